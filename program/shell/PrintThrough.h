#pragma once
// Printing from the command line: `--pdf OUT.pdf` or `--printer NAME` after `report` or `table`,
// through the component as the windows print.

#include "program/core/reports/ReportCommands.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace ampleton {

// Where `report` and `table` send their pages instead of printing text.
struct PrintTarget {
    enum class Kind { PdfFile, Printer } kind;
    std::string value; // the PDF file or the printer's name
};

// A print command of the core, on the printer named or on the current one.
using PrintCommand = std::function<CommandError(const std::optional<std::string>& printerName)>;

// Prints through the component as the window's commands do, with the settings file of the
// program's folder; a PDF file through the built-in "PDF File" printer. The print job needs an
// application, made here when there is none; batch use needs no screen. Returns the exit status:
// 2 for a printer that is not installed, 1 for a failed job (its error on `err`).
int printThrough(const PrintTarget& target, const PrintCommand& print, std::ostream& err);

} // namespace ampleton
