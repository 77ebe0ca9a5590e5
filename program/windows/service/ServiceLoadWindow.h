#pragma once
// The Service Load Calculation window: a one-family dwelling by NEC 2017, 2020 or 2023, entered
// field by field and load by load, checked as it is typed and calculated on every change, with
// Standard and Optional side by side, the existing service checked and each method's steps.
// Its files are projects (.ampl); a 1996 dwelling (.dwl) opens converted.

#include "program/windows/service/ServiceProject.h"

#include <QMainWindow>

#include <map>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace ampleton {

class ResultsPanel;
class StepsPanel;

inline constexpr const char* kServiceWindowTitle = "Service Load Calculation";

class ServiceLoadWindow : public QMainWindow {
    Q_OBJECT
public:
    // A new project, of the edition the preferences name.
    explicit ServiceLoadWindow(QWidget* owner = nullptr);
    ~ServiceLoadWindow() override;

    ServiceProject& project() { return project_; }
    // The file the project was opened from or last saved to; empty for a new or converted one.
    const QString& fileName() const { return fileName_; }

    // New, Open and Open Recent ask first whether to save a changed project. Open is true when
    // it opened a file.
    void newProject();
    bool openProject();
    void openRecentProject(const QString& path);
    // Opens a project, or converts a 1996 dwelling, in place of the one shown, without asking;
    // false, after saying why, when the file cannot be read.
    bool openFile(const QString& path);
    // False when cancelled or failed (the failure was shown).
    bool save();
    bool saveAs();

    // The permit report of the project, prepared by whom the preferences name: nothing while an
    // entry is wrong. A report that fails says why.
    void previewReport();
    void printReport();
    // True when the PDF was written.
    bool exportPdf();

    // The control of a field outside the loads.
    QWidget* control(ProjectField field) const { return controls_.at(field); }

    QComboBox* edition;
    QLineEdit* jobName;
    QLineEdit* jobAddress;
    QLineEdit* jobOwner;
    QLineEdit* jobPermit;
    QPlainTextEdit* jobNotes;
    QLineEdit* floorArea;
    QLineEdit* garageArea;
    QSpinBox* smallApplianceCircuits;
    QSpinBox* laundryCircuits;
    QGroupBox* existing;
    QLineEdit* existingRating;
    QLineEdit* measuredPeak;
    QComboBox* record;
    QComboBox* interval;
    QCheckBox* renewables;
    QTableView* loadTable;
    QPushButton* addButton;
    QPushButton* duplicateButton;
    QPushButton* removeButton;
    QPushButton* upButton;
    QPushButton* downButton;
    ResultsPanel* results;
    StepsPanel* stepsPanel;

    QAction* actNew;
    QAction* actOpen;
    QMenu* recentMenu;
    QAction* actSave;
    QAction* actSaveAs;
    QAction* actPreview;
    QAction* actPrint;
    QAction* actExportPdf;
    QAction* actClose;
    QAction* actUndo;
    QAction* actRedo;
    QAction* actAddLoad;
    QAction* actDuplicateLoad;
    QAction* actRemoveLoad;
    QAction* actMoveUp;
    QAction* actMoveDown;
    QAction* actPreferences;
    QAction* actHelp;
    QAction* actHelpContents;

signals:
    // A project was opened or saved: the recent projects changed.
    void recentProjectsChanged();

protected:
    // A changed project is closed only after the save question.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildJob();
    QWidget* buildDwelling();
    QWidget* buildExisting();
    QWidget* buildLoads();
    void buildMenus();
    QLineEdit* lineField(ProjectField field);
    void refreshFields();
    void projectChanged();
    void updateRowActions();
    void updateTitle();
    void showProblem(int index);
    std::vector<int> selectedRows() const;
    void addLoad();
    void duplicateLoads();
    void removeLoads();
    void moveLoad(int step);

    // The save question for a changed project: true when the caller may go on (saved, or the
    // changes are to be dropped), false on Cancel or a save that did not happen.
    bool changesSetAside();
    bool saveTo(const QString& path);
    void rememberRecent(const QString& path);
    // A new project, or one read or converted, takes the window's place.
    void showProject(editions::Project project, const QString& fileName,
                     const QString& convertedFrom);

    ServiceProject project_;
    QString fileName_;
    // The dwelling a converted project came from, until it is saved as a project.
    QString convertedFrom_;
    std::map<ProjectField, QWidget*> controls_;
    std::vector<EntryProblem> problems_;
    bool refreshing_ = false;
};

// Opens a service load window over `owner`, a window of its own that goes when it is closed: a
// new project, or the project or dwelling of `file`.
ServiceLoadWindow* showServiceLoadWindow(QWidget* owner, const QString& file = {});

} // namespace ampleton
