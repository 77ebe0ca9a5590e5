/*
 * Builds the start panel and the recent-projects menu, both from the recent paths in the stored
 * project preferences. The panel turns its New and Open buttons into its newProject and
 * openProject signals. It makes one flat button per recent path, each emitting openRecent with
 * that path. Refresh rebuilds those buttons and must be called again for later changes to the list
 * to show. The menu filler reads the same list on each call.
 */
#include "program/windows/service/ProjectStartPanel.h"

#include "program/core/settings/ProjectPreferences.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace ampleton {

ProjectStartPanel::ProjectStartPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProjectStartPanel"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Service load by NEC 2017, 2020 or 2023"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);

    auto* buttons = new QHBoxLayout;
    newButton = new QPushButton(QStringLiteral("&New Project"));
    newButton->setObjectName(QStringLiteral("newProject"));
    openButton = new QPushButton(QStringLiteral("&Open Project..."));
    openButton->setObjectName(QStringLiteral("openProject"));
    buttons->addStretch();
    // Turning off auto-default keeps either button from becoming the one Enter presses when the
    // panel sits in a dialog.
    for (QPushButton* b : {newButton, openButton}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    recentTitle_ = new QLabel(QStringLiteral("Recent projects"));
    recentTitle_->setAlignment(Qt::AlignCenter);
    recentTitle_->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(recentTitle_);
    recentList_ = new QVBoxLayout;
    recentList_->setSpacing(0);
    layout->addLayout(recentList_);

    connect(newButton, &QPushButton::clicked, this, &ProjectStartPanel::newProject);
    connect(openButton, &QPushButton::clicked, this, &ProjectStartPanel::openProject);
    refresh();
}

void ProjectStartPanel::refresh() {
    // Later: the button clicked may be the one that asked for this.
    for (QPushButton* b : recent_) {
        // Hiding takes the button off the panel at once, before deleteLater removes it.
        b->hide();
        b->deleteLater();
    }
    recent_.clear();
    const ProjectPreferences preferences = loadProjectPreferences();
    for (const std::string& stored : preferences.recentProjects) {
        const QString path = QString::fromStdString(stored);
        const QFileInfo file(path);
        // The caption is the file name, a dash and its folder in the platform's separators; the
        // tooltip shows the whole path.
        auto* b = new QPushButton(QStringLiteral("%1  \u2014  %2")
                                      .arg(file.fileName(), QDir::toNativeSeparators(file.path())));
        b->setObjectName(QStringLiteral("recentProject"));
        b->setFlat(true);
        b->setAutoDefault(false);
        b->setToolTip(QDir::toNativeSeparators(path));
        b->setCursor(Qt::PointingHandCursor);
        // The path is captured by value, so each button emits the path it was made for.
        connect(b, &QPushButton::clicked, this, [this, path] { emit openRecent(path); });
        recentList_->addWidget(b, 0, Qt::AlignHCenter);
        recent_ << b;
    }
    // The title shows only when at least one project is listed.
    recentTitle_->setVisible(!recent_.isEmpty());
}

void fillRecentProjectsMenu(QMenu& menu, std::function<void(const QString&)> open) {
    // Clearing first lets the menu be refilled on each call without piling up entries.
    menu.clear();
    int n = 0;
    for (const std::string& recent : loadProjectPreferences().recentProjects) {
        const QString path = QString::fromStdString(recent);
        QAction* a =
            menu.addAction(QStringLiteral("&%1 %2").arg(++n).arg(QFileInfo(path).fileName()), &menu,
                           [open, path] { open(path); });
        a->setToolTip(path);
        a->setStatusTip(path);
    }
    // An empty list still leaves one disabled entry, so the menu is never blank.
    if (n == 0)
        menu.addAction(QStringLiteral("No recent projects"))->setEnabled(false);
}

} // namespace ampleton
