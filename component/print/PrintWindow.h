#pragma once
// PrintWindow: the small modal window of a print job, with its progress bar and stop button. The
// job runs as the window is shown and closes it at its end; startPrintJob (PrintJob.h) is how
// callers use it.

#include "component/print/PressButtonEffect.h"
#include "platform/com/Error.h"
#include "platform/printer/PrintDevice.h"

#include <QDialog>
#include <QFrame>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace docuvel::print {

// The progress bar: blocks ten pixels apart across its inner width.
class ProgressBar : public QFrame {
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    // Blocks drawn so far; they stay until the bar goes.
    int filledBlocks() const { return filled_; }
    void fillBlocks(int count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int filled_ = 0;
};

// Blocks that fit an inner width of `innerWidth` pixels; a bordered bar loses six pixels to it. A
// fraction of a block above 0.4 still counts.
int progressBlockCount(int innerWidth, bool bordered);
// Blocks that show `percent` of `count`.
int progressBlocksFilled(int count, int percent);
// Shows `percent` on the bar; blocks drawn earlier stay.
void drawProgress(ProgressBar& bar, int percent);

// What the job prints: a range of a finished document, as whole sets or with the copies made by
// the printer.
struct PrintJobParameters {
    std::string docPath;
    std::int16_t startPage = 1;
    std::int16_t endPage = 1;
    std::int16_t printCopies = 1;
    bool collateOption = false;
};

inline constexpr const char* kInitialCaption = "Printing Document...";
inline constexpr const char* kCaptionPrefix = "Printing to ";
inline constexpr const char* kCopiesRefusedTitle = "Multiple Copies Not Allowed!";
inline constexpr const char* kCopiesRefusedText =
    "Some printers cannot print more than one copy at a time (typically fax drivers). Continuing "
    "to print will adjust the copy count to 1.\r\rContinue?";

class PrintWindow : public QDialog {
public:
    // The one window of the process, created on first use.
    static PrintWindow& instance();
    // Destroys it; the next use creates a fresh one.
    static void unload();
    static bool loaded();

    PrintJobParameters job;

    // Runs after every page the job has handed to the printer, with the pages done so far.
    std::function<void(int pagesDone)> onPagePrinted;

    ProgressBar& progressBar() { return *bar_; }
    PictureButton& stopButton() { return *stop_; }
    bool stopRequested() const { return stopRequested_; }
    // The printer's error when it could not take the finished document (a PDF file that cannot
    // be written, a queue that refuses the job); nothing was printed then.
    const std::optional<com::ErrorInfo>& handOverFailure() const { return handOverFailure_; }

    // Stops the job as the stop button does; also what closing the window or Escape does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PrintWindow();
    void runJob();
    void runCollated();
    // False when the user chose not to print at all.
    bool runUncollated();
    bool askToPrintOneCopy();
    void waitLettingEventsRun();
    host::Orientation pageOrientation() const;
    bool printPage(std::int16_t page);
    // Prints `page`, shows the progress and starts the next sheet unless the page ends the range.
    // False when the job ended: a page or sheet failed (the job is killed), or Stop was pressed.
    bool printStep(std::int16_t page, int total, bool lastOfRange);
    void pagePrinted(int total);
    void stopClicked();

    ProgressBar* bar_;
    PictureButton* stop_;
    bool stopRequested_ = false;
    bool jobStarted_ = false;
    std::optional<com::ErrorInfo> handOverFailure_;
    float pageWidth_ = 8.5f;
    float pageHeight_ = 11.0f;
    int pagesDone_ = 0;
};

} // namespace docuvel::print
