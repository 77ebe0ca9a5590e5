#include "program/windows/main/frmMain.h"

#include "platform/host/Dialogs.h"
#include "platform/host/PrinterSetup.h"
#include "program/core/reports/ReportCommands.h"
#include "program/core/settings/Settings.h"
#include "program/windows/dwelling/frmOneFam.h"
#include "program/windows/main/Help.h"
#include "program/windows/main/frmAboutAmpleton.h"
#include "program/windows/main/frmPref.h"
#include "program/windows/service/ProjectPreferencesDialog.h"
#include "program/windows/service/ProjectStartPanel.h"
#include "program/windows/service/ServiceLoadWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

namespace ampleton {

frmMain::frmMain() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(kProgramTitle));

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    mnuPrinterSetup = file->addAction(QStringLiteral("&Printer Setup"));
    mnuPreferences = file->addAction(QStringLiteral("Pre&ferences"));
    file->addSeparator();
    mnuExit = file->addAction(QStringLiteral("&Exit To Windows"));

    // The menu title itself is the command.
    mnuDwelling = menuBar()->addAction(QStringLiteral("&Dwelling"));

    QMenu* reference = menuBar()->addMenu(QStringLiteral("&Reference"));
    mnuCookingUnitDemand = reference->addAction(QStringLiteral("&Cooking Unit Demand Loads"));
    mnuGroundElectrode = reference->addAction(QStringLiteral("&Grounding Electrode Conductors"));
    mnuServiceFeeder = reference->addAction(QStringLiteral("&Service/Feeder Conductors"));

    mnuServiceLoad = menuBar()->addMenu(QStringLiteral("&Service Load"));
    mnuNewProject = mnuServiceLoad->addAction(QStringLiteral("&New Project"));
    mnuOpenProject = mnuServiceLoad->addAction(QStringLiteral("&Open Project..."));
    mnuRecentProjects = mnuServiceLoad->addMenu(QStringLiteral("Open &Recent"));
    mnuServiceLoad->addSeparator();
    mnuProjectPreferences = mnuServiceLoad->addAction(QStringLiteral("&Preferences..."));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpContents = help->addAction(QStringLiteral("&Contents"));
    mnuHelpSearch = help->addAction(QStringLiteral("&Search For Help On..."));
    help->addSeparator();
    mnuAbout = help->addAction(QStringLiteral("&About Ampleton 97"));

    const std::pair<QAction*, std::string_view> tables[] = {
        {mnuCookingUnitDemand, kCookingUnitDemandKey},
        {mnuGroundElectrode, kGroundElectrodeKey},
        {mnuServiceFeeder, kNote3Key}};
    for (const auto& [action, key] : tables) {
        // A table that cannot be shown ends without a message.
        connect(action, &QAction::triggered, this, [key] { showReferenceTable(key); });
    }

    // Failures and cancel are ignored.
    connect(mnuPrinterSetup, &QAction::triggered, this, [this] { host::printerSetup(this); });

    connect(mnuPreferences, &QAction::triggered, this, [this] { showPreferences(this); });
    connect(mnuExit, &QAction::triggered, this, [this] {
        if (confirmQuit() && closeServiceLoadWindows())
            emit exitToWindows();
    });
    connect(mnuDwelling, &QAction::triggered, this, [this] { showDwellingWindow(this); });
    connect(mnuHelpContents, &QAction::triggered, this, [] { helpContents(); });
    connect(mnuHelpSearch, &QAction::triggered, this, [] { helpSearch(); });
    connect(mnuAbout, &QAction::triggered, this, [this] { showAbout(this); });
    connect(mnuNewProject, &QAction::triggered, this, [this] { openServiceLoad(); });
    connect(mnuOpenProject, &QAction::triggered, this, &frmMain::openServiceLoadWithDialog);
    connect(mnuRecentProjects, &QMenu::aboutToShow, this, [this] {
        fillRecentProjectsMenu(*mnuRecentProjects,
                               [this](const QString& path) { openServiceLoad(path); });
    });
    connect(mnuProjectPreferences, &QAction::triggered, this,
            [this] { showProjectPreferences(this); });

    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("frmMainClient"));
    auto* layout = new QVBoxLayout(client);
    auto* title = new QLabel(QString::fromLatin1(kProgramTitle));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 2.2);
    big.setBold(true);
    title->setFont(big);
    auto* line = new QLabel(QStringLiteral("Dwelling service load by the NEC methods"));
    for (QLabel* l : {title, line}) {
        l->setAlignment(Qt::AlignCenter);
        l->setForegroundRole(QPalette::PlaceholderText);
    }
    startPanel = new ProjectStartPanel;
    connect(startPanel, &ProjectStartPanel::newProject, this, [this] { openServiceLoad(); });
    connect(startPanel, &ProjectStartPanel::openProject, this, &frmMain::openServiceLoadWithDialog);
    connect(startPanel, &ProjectStartPanel::openRecent, this,
            [this](const QString& path) { openServiceLoad(path); });
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(line);
    layout->addSpacing(line->fontMetrics().lineSpacing() * 2);
    layout->addWidget(startPanel);
    layout->addStretch();
    setCentralWidget(client);
    resize(640, 420);
}

bool frmMain::confirmQuit() {
    return host::messageBox(this, {QString::fromLatin1(kProgramTitle),
                                   QString::fromLatin1(kQuitQuestion), host::MsgIcon::Question,
                                   host::MsgButtons::OkCancel}) == host::MsgAnswer::Ok;
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!confirmQuit() || !closeServiceLoadWindows()) {
        event->ignore();
        return;
    }
    helpQuit();
    event->accept();
}

ServiceLoadWindow* frmMain::openServiceLoad(const QString& file) {
    if (!file.isEmpty()) {
        const QString wanted = QFileInfo(file).absoluteFilePath();
        for (ServiceLoadWindow* open : findChildren<ServiceLoadWindow*>())
            if (open->isVisible() && open->fileName() == wanted) {
                open->raise();
                open->activateWindow();
                return open;
            }
    }
    ServiceLoadWindow* window = showServiceLoadWindow(this, file);
    connect(window, &ServiceLoadWindow::recentProjectsChanged, startPanel,
            &ProjectStartPanel::refresh);
    return window;
}

ServiceLoadWindow* frmMain::openServiceLoadWithDialog() {
    ServiceLoadWindow* window = openServiceLoad();
    if (window->openProject())
        return window;
    window->close();
    return nullptr;
}

bool frmMain::closeServiceLoadWindows() {
    for (ServiceLoadWindow* open : findChildren<ServiceLoadWindow*>())
        if (open->isVisible() && !open->close())
            return false;
    return true;
}

void frmMain::changeEvent(QEvent* event) {
    // Back from another window: the recent projects may have changed there.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && startPanel)
        startPanel->refresh();
    QMainWindow::changeEvent(event);
}

void startAmpleton(frmMain& window, const std::filesystem::path& folder) {
    helpInit(&window);
    setProgramFolder(folder);
    setSettingsPlace(settingsPlaceOf(folder));
    window.show();
    QDir::setCurrent(QString::fromStdString(folder.string()));
    loadStartupSettings(currentSettingsPlace(), settings());
}

frmOneFam* openDwellingAtStart(frmMain& window, const std::filesystem::path& file) {
    frmOneFam* dwelling = showDwellingWindow(&window);
    dwelling->openDwellingFile(QString::fromStdString(file.string()));
    return dwelling;
}

ServiceLoadWindow* openProjectAtStart(frmMain& window, const std::filesystem::path& file) {
    return window.openServiceLoad(QString::fromStdString(file.string()));
}

int runWindows(int& argc, char** argv, const std::optional<StartFile>& start) {
    // Start-up makes the program's folder current: a name given relative to the caller's folder
    // is resolved first.
    std::error_code ec;
    const auto file = start ? std::optional(std::filesystem::absolute(start->path, ec))
                            : std::optional<std::filesystem::path>();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kProgramTitle));
    frmMain window;
    QObject::connect(&window, &frmMain::exitToWindows, &app, [] { QApplication::exit(0); });
    startAmpleton(window, std::filesystem::path(QApplication::applicationDirPath().toStdString()));
    if (file && start->kind == StartFile::Kind::Dwelling)
        openDwellingAtStart(window, *file);
    else if (file)
        openProjectAtStart(window, *file);
    return app.exec();
}

} // namespace ampleton
