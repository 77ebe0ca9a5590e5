#pragma once
// The permit report's commands: the pages of PermitReport.h drawn on a Docuvel object of the
// component and previewed, printed or written to a PDF file. Like the dwelling report's commands
// they reach the component only through its registered class and _Docuvel, and show no window of
// their own beyond the component's.
//
// Each command takes a project that passes validateProject (another ends with an error, nothing
// drawn), calculates it, and prints the date of reportDate().

#include "component/typelib/_Docuvel.h"
#include "program/core/reports/PermitReport.h"
#include "program/core/reports/ReportCommands.h"

#include <optional>
#include <string>

namespace ampleton {

// Sets the document's page and title (and, for the preview, the preview's options) and draws
// every page of `layout`. Texts are drawn as written: where a text holds "@@", "::" or "##" it is
// drawn in runs side by side, so that the component expands nothing.
void drawPermitReport(docuvel::_Docuvel& doc, ReportOutput output, const PermitReportLayout& layout,
                      TextMeasure& measure);

CommandError previewPermitReport(const editions::Project& project,
                                 const ProjectPreferences& preparedBy);
// The component's print dialog chooses the printer, the pages and the copies.
CommandError printPermitReportWithDialog(const editions::Project& project,
                                         const ProjectPreferences& preparedBy);
// Every page on the current printer, or on printerName.
CommandError printPermitReport(const editions::Project& project,
                               const ProjectPreferences& preparedBy,
                               const std::optional<std::string>& printerName = std::nullopt);
// Every page into a PDF file through the built-in "PDF File" printer; the current printer is left
// as it was.
CommandError exportPermitReportPdf(const editions::Project& project,
                                   const ProjectPreferences& preparedBy,
                                   const std::string& pdfPath);

} // namespace ampleton
