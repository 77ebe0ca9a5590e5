#pragma once
// "Print Document", the component's own print dialog: printer, pages and copies. It only collects
// the choice; the caller reads it, unloads the dialog and starts the print job
// (PrintDialogPrinting.h runs that protocol for both callers).
//
// One shared instance: printDialog() creates and loads it on first use, unloadPrintDialog() ends
// it, and the next use loads a fresh one. Loading centres the dialog and lists the printers.
//
// The page and copies fields take digits and Backspace only; what they hold is put right when the
// focus leaves them. Values past the 16-bit range count as past every maximum, so no typing makes
// the dialog fail.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace docuvel::print {

class CollatePicture;
class DigitField;

// The copy count's range, shared by the copies field and its scroll bar.
inline constexpr int kMinCopies = 1;
inline constexpr int kMaxCopies = 32000;

// The device name the dialog never lists.
inline constexpr const char* kHiddenPrinterName = "Rendering Subsystem";

// The installed printers as the dialog lists them: in the platform's order, without the hidden one.
QStringList printerListEntries(const QStringList& installed);

// The whole number a field's text starts with (leading spaces and a sign allowed, 0 when there
// is none), held at the bounds of 32 bits so that any run of digits compares as very large.
std::int32_t wholeNumber(const QString& text);

class PrintDialog final : public QDialog {
public:
    // Set by the caller before showing.
    std::int16_t MaxPages = 0;
    // Set when the dialog was left with Cancel (or closed without OK).
    bool UserCanceled = false;

    QLabel* Label3;
    QComboBox* cmbPrinterList;
    QPushButton* btnSetup;
    QGroupBox* Frame2;
    QRadioButton* rdoAllPages;
    QRadioButton* rdoCurrentPage;
    QRadioButton* rdoFrom;
    QLineEdit* txtFrom;
    QLabel* Label2;
    QLineEdit* txtTo;
    QGroupBox* Frame1;
    QLabel* Label1;
    QLineEdit* txtNumCopies;
    QScrollBar* VScroll1;
    QCheckBox* chkCollate;
    QWidget* pctCollate;
    QWidget* pctNoCollate;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // The device name of the current printer when the dialog was loaded; empty when it was not
    // among the listed printers.
    const QString& printerAtLoad() const { return printerAtLoad_; }

    // Cancel: the printer of the moment of loading is current again.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    PrintDialog();
    ~PrintDialog() override;
    friend PrintDialog& printDialog();
    friend void unloadPrintDialog();

    void buildControls();
    void layOutControls();
    void load();

    void printerChosen(int index);
    void setupClicked();
    void rangeKeyAccepted();
    void fromChosen(bool checked);
    void leaveFrom();
    void leaveTo();
    void copiesEdited(const QString& text);
    void leaveCopies();
    void scrollMoved(int value);
    void collateToggled(bool checked);

    QString printerAtLoad_;
    bool dialogActivated_ = false;
    bool copiesSync_ = false;
    bool typingRange_ = false;
};

// The shared instance, created and loaded when there is none.
PrintDialog& printDialog();
// Ends the shared instance, if there is one.
void unloadPrintDialog();
bool printDialogLoaded();

} // namespace docuvel::print
