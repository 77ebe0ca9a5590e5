#pragma once
// The report commands: the dwelling report and the reference tables drawn on a Docuvel object of
// the component and previewed or printed. The component is reached only through its registered
// class and the _Docuvel interface.
//
// Each command is a drawing part, which sets the document's properties and draws on an object the
// caller provides, and an output part, which creates the object, draws and hands it to the
// preview or the print job. An error of the component ends a command; the object goes with it.

#include "component/typelib/_Docuvel.h"
#include "platform/com/Unknown.h"
#include "program/core/reports/DwellingReport.h"
#include "program/core/reports/ReferenceTables.h"
#include "program/core/settings/Settings.h"

#include <optional>
#include <string>
#include <string_view>

namespace ampleton {

// Where a dwelling report goes: the two differ in the properties set and in where the body starts
// when there is no header.
enum class ReportOutput { Preview, Print };

// The report's document title: the preview's caption, the PDF's title and the print job's name.
// A reference table's is its layout's documentTitle.
inline constexpr std::string_view kDwellingReportTitle = "Dwelling Load Calculation";

// A new Docuvel object: from the registered class, or from the component library beside the
// program when the class is not registered. Raises com::Error when neither works.
com::Ptr<docuvel::_Docuvel> createDocuvel();

// "Prepared: " and today's date in the system's short format.
std::string preparedText();

// Sets the properties of `output` and draws the header block (when settings.printHeader is
// exactly 1, with `prepared` beside it) and every element of `lines`, one page.
void drawDwellingReport(docuvel::_Docuvel& doc, ReportOutput output, const ReportLines& lines,
                        const Settings& settings, std::string_view prepared);

// Sets the properties of a reference table's document, preview options included.
void setUpReferenceTable(docuvel::_Docuvel& doc, const ReferenceTableLayout& layout);
// Draws `lines`, the table of `layout`, on the document setUpReferenceTable prepared.
void drawReferenceTable(docuvel::_Docuvel& doc, const ReferenceTableLayout& layout,
                        const TableLines& lines);

// The outputs. Each returns the error that ended it; the windows ignore it (a report command ends
// without a message), the command line reports it.
using CommandError = std::optional<com::ErrorInfo>;

// Previews the report of `lines` with the settings of this run.
CommandError previewDwellingReport(const ReportLines& lines);
// Prints page 1 of the report once on the current printer, or on `printerName` when given.
CommandError printDwellingReport(const ReportLines& lines,
                                 const std::optional<std::string>& printerName = std::nullopt);

// Previews the table of `key`; an unknown key ends without a preview (and without an error).
CommandError showReferenceTable(std::string_view key);
// Prints every page of the table of `key` once, on the current printer or on `printerName`.
CommandError printReferenceTable(std::string_view key,
                                 const std::optional<std::string>& printerName = std::nullopt);

} // namespace ampleton
