#pragma once
// Printing a range of a finished document file on the application's current printer, while the
// shared PrintWindow shows the progress and offers to stop. Every way of printing ends here.

#include "platform/com/Error.h"

#include <QPoint>

#include <cstdint>
#include <optional>
#include <string>

namespace docuvel {
struct PrintRequest;
}

namespace docuvel::print {

// Runs the job in PrintWindow, placed at `position` (screen pixels) or centred on the screen;
// returns when the window has closed, with the printer's error when it could not take the finished
// document. The caller has checked the range and the copy count and prepared the printer's paper
// and orientation.
std::optional<com::ErrorInfo> startPrintJob(const std::string& docPath, std::int16_t fromPage,
                                            std::int16_t toPage, bool collate, std::int16_t copies,
                                            std::optional<QPoint> position = std::nullopt);

// What the document object's print members do once the range is checked: the hourglass, paper
// for the page size, landscape when the page is wider than high, the job, the pointer back. A
// document the printer could not take raises the printer's error, so that nobody takes it for
// printed.
void printDocument(const PrintRequest& request);

} // namespace docuvel::print
