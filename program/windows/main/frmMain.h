#pragma once
// The main window: a menu bar over a client area that offers the service load calculation's
// projects. It opens the dwelling window, the service load windows, the preferences and the About
// window, and asks before the program ends.

#include <QMainWindow>

#include <filesystem>
#include <optional>

class QAction;
class QMenu;

namespace ampleton {

class ProjectStartPanel;
class ServiceLoadWindow;

inline constexpr const char* kProgramTitle = "Ampleton 97";
inline constexpr const char* kQuitQuestion = "Quit to Windows?";

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain();

    QAction* mnuPrinterSetup;
    QAction* mnuPreferences;
    QAction* mnuExit;
    QAction* mnuDwelling;
    QAction* mnuCookingUnitDemand;
    QAction* mnuGroundElectrode;
    QAction* mnuServiceFeeder;
    QAction* mnuHelpContents;
    QAction* mnuHelpSearch;
    QAction* mnuAbout;
    // The service load calculation of the current editions.
    QMenu* mnuServiceLoad;
    QAction* mnuNewProject;
    QAction* mnuOpenProject;
    QMenu* mnuRecentProjects;
    QAction* mnuProjectPreferences;
    ProjectStartPanel* startPanel = nullptr;

    // The quit question; true when answered OK.
    bool confirmQuit();

    // A service load window over this one: a new project, or the project or dwelling of `file`
    // (the window that shows that project already, if one does).
    ServiceLoadWindow* openServiceLoad(const QString& file = {});
    // Open: the Open dialog of a new service load window, which goes again when nothing is
    // opened.
    ServiceLoadWindow* openServiceLoadWithDialog();
    // Closes every service load window, each after its save question; false when one stays.
    bool closeServiceLoadWindows();

signals:
    // "Exit To Windows" was confirmed: the program ends at once.
    void exitToWindows();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
};

// The start-up steps over a created main window: prepare help, show it, make the program's folder
// current and load the settings.
void startAmpleton(frmMain& window, const std::filesystem::path& folder);

class frmOneFam;

// `ampleton FILE.dwl`: the dwelling window opened over the started main window, showing that
// dwelling, or empty after the open error when the file cannot be read.
frmOneFam* openDwellingAtStart(frmMain& window, const std::filesystem::path& file);

// `ampleton FILE.ampl`: the service load window over the started main window, showing that
// project, or a new one after the open error when the file cannot be read.
ServiceLoadWindow* openProjectAtStart(frmMain& window, const std::filesystem::path& file);

// What `ampleton FILE` opens at start.
struct StartFile {
    enum class Kind { Dwelling, Project } kind;
    std::filesystem::path path;
};

// `ampleton` without arguments, or with a file to open: the main window until the user quits.
int runWindows(int& argc, char** argv, const std::optional<StartFile>& file = {});

} // namespace ampleton
