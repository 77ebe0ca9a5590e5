#pragma once
// Printing through the print dialog: the callers' protocol of the dialog (fill it, show it, read
// the choice, unload it) and PrintDocWithDialog's way from a finished document to the print job.

#include "component/document/DocumentWindows.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace docuvel::print {

// The page or the two pages side by side that a preview shows.
struct CurrentPages {
    std::int16_t first = 1;
    std::int16_t last = 1;
};

struct PrintDialogSetup {
    std::int16_t pageCount = 1;
    // What the current-page choice prints; without it the choice is disabled.
    std::optional<CurrentPages> currentPages;
};

struct PrintChoice {
    std::int16_t fromPage = 1;
    std::int16_t toPage = 1;
    std::int16_t copies = 1;
    bool collate = false;

    friend bool operator==(const PrintChoice&, const PrintChoice&) = default;
};

// "Current &Page (3)", or "Current &Pages (3-4)" for two pages side by side.
QString currentPageCaption(const CurrentPages& pages);

// Shows the shared print dialog modally, filled for a document of setup.pageCount pages, and
// unloads it again. Nothing when the user cancelled, or when the process has no widgets to show
// it with. A range typed and confirmed with Enter, without leaving its field, is read within the
// document as leaving the field would have put it.
std::optional<PrintChoice> askPrintChoice(const PrintDialogSetup& setup);

// PrintDocWithDialog after finishing: the dialog, then printDocument with the range, copies and
// collation chosen. Returns at once when the user cancels.
void printWithDialog(const PrintDialogRequest& request);

} // namespace docuvel::print
