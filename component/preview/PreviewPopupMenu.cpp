#include "component/preview/PreviewPopupMenu_p.h"

#include "component/preview/PreviewGeometry_p.h"

#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace docuvel::preview {

PreviewPopupMenu::PreviewPopupMenu(const Options& options, QWidget* window)
    : QObject(window), options_(options), window_(window) {}

QMenu& PreviewPopupMenu::menu() {
    if (!mnuPop_)
        build();
    return *mnuPop_;
}

void PreviewPopupMenu::build() {
    mnuPop_ = new QMenu(window_);
    mnuPop_->setObjectName("mnuPop");
    auto entry = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* action = menu->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    mnuPopZoomToHere_ = entry(mnuPop_, "mnuPopZoomToHere", zoomToHereText_);
    connect(mnuPopZoomToHere_, &QAction::triggered, this, [this] {
        const ClickedPoint& p = clicked_;
        emit zoomToClickedAreaChosen(p.x, p.y, p.surfaceWidth, p.surfaceHeight, p.leftPage);
    });
    mnuPopDash1_ = separator(mnuPop_, "mnuPopDash1");
    mnuPopToolbar_ = entry(mnuPop_, "mnuPopToolbar", QStringLiteral("Auto Hide Toolbar"));
    mnuPopToolbar_->setCheckable(true);
    connect(mnuPopToolbar_, &QAction::triggered, this, &PreviewPopupMenu::autoHideToolbarChosen);
    separator(mnuPop_, "mnuPopDash2");

    QMenu* zoom = mnuPop_->addMenu(QStringLiteral("Zoom"));
    zoom->setObjectName("mnuPopZoomMenu");
    zoom->menuAction()->setObjectName("mnuPopZoom");
    mnuPopZoomTwoPageView_ = entry(zoom, "mnuPopZoomTwoPageView", QStringLiteral("Two Page View"));
    connect(mnuPopZoomTwoPageView_, &QAction::triggered, this,
            &PreviewPopupMenu::twoPageViewChosen);
    mnuPopZoomOnePageView_ = entry(zoom, "mnuPopZoomOnePageView", QStringLiteral("One Page View"));
    connect(mnuPopZoomOnePageView_, &QAction::triggered, this,
            &PreviewPopupMenu::onePageViewChosen);
    mnuPopZoomDash1_ = separator(zoom, "mnuPopZoomDash1");
    for (std::size_t i = 0; i < kZoomTexts.size(); ++i) {
        const std::string_view text = kZoomTexts[i];
        const QString caption = int(i) == kFitIndex
                                    ? QStringLiteral("Fit in Window")
                                    : QString::fromLatin1(text.data(), qsizetype(text.size()));
        const QString name = int(i) == kFitIndex ? QStringLiteral("mnuPopZoomFit")
                                                 : QStringLiteral("mnuPopZoom%1").arg(20 + 10 * i);
        mnuPopZooms_[i] = entry(zoom, name.toLatin1().constData(), caption);
        mnuPopZooms_[i]->setCheckable(true);
        connect(mnuPopZooms_[i], &QAction::triggered, this, [this, i] { emit zoomChosen(int(i)); });
    }

    mnuPopDash3_ = separator(mnuPop_, "mnuPopDash3");
    const std::array<std::pair<const char*, const char*>, 4> pages = {{
        {"mnuPopFirstPage", "First Page"},
        {"mnuPopPreviousPage", "Previous Page"},
        {"mnuPopNextPage", "Next Page"},
        {"mnuPopLastPage", "Last Page"},
    }};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        mnuPopPages_[i] = entry(mnuPop_, pages[i].first, QString::fromLatin1(pages[i].second));
        const auto to = Navigation(i);
        connect(mnuPopPages_[i], &QAction::triggered, this,
                [this, to] { emit navigationChosen(to); });
    }
    QAction* dash4 = separator(mnuPop_, "mnuPopDash4");
    QAction* print = entry(mnuPop_, "mnuPopPrint", QStringLiteral("Print..."));
    connect(print, &QAction::triggered, this, &PreviewPopupMenu::printChosen);
    QAction* dash5 = separator(mnuPop_, "mnuPopDash5");
    QAction* docInfo = entry(mnuPop_, "mnuPopShowDocInfo", QStringLiteral("Document Info..."));
    connect(docInfo, &QAction::triggered, this, &PreviewPopupMenu::documentInfoChosen);
    QMenu* saveOpen = mnuPop_->addMenu(QStringLiteral("Save/Open Document..."));
    saveOpen->setObjectName("mnuPopSaveOpenDocMenu");
    saveOpen->menuAction()->setObjectName("mnuPopSaveOpenDoc");
    connect(entry(saveOpen, "mnuPopSaveDoc", QStringLiteral("Save Document...")),
            &QAction::triggered, this, &PreviewPopupMenu::saveChosen);
    connect(entry(saveOpen, "mnuPopOpenDoc", QStringLiteral("Open Document...")),
            &QAction::triggered, this, &PreviewPopupMenu::openChosen);

    dash4->setVisible(options_.printEntry);
    print->setVisible(options_.printEntry);
    docInfo->setVisible(options_.docInfoEntry);
    saveOpen->menuAction()->setVisible(options_.saveOpenEntries);
    // The separator stands above the document entries when any of them is offered.
    const QList<QAction*> entries = mnuPop_->actions();
    dash5->setVisible(std::any_of(entries.begin() + entries.indexOf(dash5) + 1, entries.end(),
                                  [](const QAction* a) { return a->isVisible(); }));

    // The menu hides "Zoom To Clicked Area" for a press beside the pages only while it is open.
    connect(mnuPop_, &QMenu::aboutToHide, this, [this] {
        mnuPopZoomToHere_->setVisible(true);
        mnuPopDash1_->setVisible(true);
    });
}

void PreviewPopupMenu::openOnPage(QPoint globalPosition, const ClickedPoint& point,
                                  const ViewState& view) {
    clicked_ = point;
    open(globalPosition, true, view);
}

void PreviewPopupMenu::openBeside(QPoint globalPosition, const ViewState& view) {
    open(globalPosition, false, view);
}

void PreviewPopupMenu::open(QPoint globalPosition, bool onPage, const ViewState& view) {
    menu();
    const bool severalPages = view.pageCount > 1;
    mnuPopZoomTwoPageView_->setVisible(severalPages && !view.twoPageView);
    mnuPopZoomOnePageView_->setVisible(severalPages && view.twoPageView);
    mnuPopZoomDash1_->setVisible(severalPages);
    mnuPopDash3_->setVisible(severalPages);
    for (std::size_t i = 0; i < mnuPopPages_.size(); ++i) {
        mnuPopPages_[i]->setVisible(severalPages);
        mnuPopPages_[i]->setEnabled(i < 2 ? view.currentPage != 1
                                          : view.currentPage != view.pageCount);
    }
    for (std::size_t i = 0; i < mnuPopZooms_.size(); ++i)
        mnuPopZooms_[i]->setChecked(int(i) == view.zoomIndex);
    mnuPopToolbar_->setChecked(view.autoHideToolbar);
    mnuPopZoomToHere_->setVisible(onPage);
    mnuPopDash1_->setVisible(onPage);
    mnuPop_->popup(globalPosition);
}

void PreviewPopupMenu::zoomChanged(int zoomIndex) {
    if (!captionFollowsZoom_)
        return;
    zoomToHereText_ = zoomIndex == kFullSizeIndex ? QStringLiteral("Fit in Window")
                                                  : QStringLiteral("Zoom 100% To Clicked Area");
    if (mnuPopZoomToHere_)
        mnuPopZoomToHere_->setText(zoomToHereText_);
}

} // namespace docuvel::preview
