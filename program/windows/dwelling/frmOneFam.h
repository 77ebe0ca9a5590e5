#pragma once
// The dwelling window: the 20 numeric entries, the other loads, the method and heat type, and the
// Net Computed Load that follows every change.

#include "program/core/dwelling/DwellingInput.h"
#include "program/core/reports/DwellingReport.h"

#include <QMainWindow>

#include <array>
#include <optional>

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ampleton {

class IconBar;

inline constexpr const char* kDwellingWindowTitle = "OneFamily Dwelling";

// An option pair: index 0 the first button ("Motor", "Fixed", "Continuous"), 1 the second.
using OptionButtons = std::array<QRadioButton*, 2>;

class frmOneFam : public QMainWindow {
    Q_OBJECT
public:
    explicit frmOneFam(QWidget* owner = nullptr);

    std::array<QLineEdit*, kEntryCount> Text1;
    std::array<QLabel*, kEntryCount> Label1;
    std::array<QRadioButton*, 3> optNecMethod;
    QComboBox* txtHeatType;
    QLineEdit* txtOthApp1;
    QLineEdit* txtOthApp2;
    QLineEdit* txtOthLight;
    OptionButtons optOthApp1Motor, optOthApp1Fixed;
    OptionButtons optOthApp2Motor, optOthApp2Fixed;
    OptionButtons optOthLightCont;
    QLabel* lblNclVa;
    QLabel* lblNclAmps;
    // What the calculation leaves out, beside the result; hidden when nothing is.
    QLabel* lblWarnings;
    ampleton::IconBar* IconBar;
    QLabel* StatusPanel;

    QAction* mnuPreview;
    QAction* mnuPrint;
    QAction* mnuPrinterSetup;
    QAction* mnuPreferences;
    QAction* mnuExit;
    QAction* mnuHelpContents;
    QAction* mnuHelpSearch;
    QAction* mnuAbout;

    // The window's content as the calculation and the dwelling file read it.
    DwellingInput readInput() const;

    // Recalculates with mode "ReportNo" and shows the Net Computed Load.
    void recalculate();

    // The open and save operations of the toolbar's first two buttons. Opening first asks
    // whether to save a changed dwelling; saving adds ".dwl" to a name typed without an extension.
    void openDwelling(const QString& dialogTitle);
    void saveDwelling(const QString& dialogTitle);
    // Reads a dwelling file into the window as "Open" does once a name is chosen.
    void openDwellingFile(const QString& name);

    // The file the dwelling was last opened from or saved to; empty for a new one.
    const QString& fileName() const { return fileName_; }
    // Whether the window holds something other than what was last opened or saved.
    bool isModified() const;

    // "Print Preview" and "Print...": nothing before a completed calculation; otherwise the
    // window recalculates and the report of that calculation is previewed or printed.
    void previewReport();
    void printReport();

    // Sets or clears one option button; setting selects it within its pair or group.
    static void setOptionButton(QRadioButton* button, bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A changed dwelling is closed only after the save question.
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildEntries();
    QWidget* buildOtherLoads();
    QWidget* buildBottom();
    void buildMenus();
    void numericFieldChanged(int index);
    void applyEnablingRule();
    void toolbarButtonClicked(int index);
    int numericFieldIndex(const QObject* object) const;
    // The report of a new calculation, or nothing while no calculation has completed.
    std::optional<ReportLines> calculateReport();
    // Asks for a name and saves; false when cancelled or failed (the failure was shown).
    bool saveWithDialog(const QString& dialogTitle);
    bool saveTo(const QString& name);
    // The save question for a changed dwelling: true when the caller may go on (saved, or the
    // changes are to be dropped), false on Cancel or a save that did not happen.
    bool changesSetAside();
    void rememberSaved(const QString& name, const DwellingInput& input);

    std::array<QWidget*, 3> nameLabels_{};
    // The last text each numeric field held that it may hold, with its caret.
    struct Accepted {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };
    std::array<Accepted, kEntryCount> accepted_{};
    bool showingDryerMessage_ = false;
    QString fileName_;
    DwellingInput savedInput_; // what fileName_ holds, or a new window's content
};

// Opens a new, empty dwelling window modally over `owner` without blocking the caller; the window
// deletes itself on closing.
frmOneFam* showDwellingWindow(QWidget* owner);

} // namespace ampleton
