// The built-in PDF printer asks for its file with the save dialog. Installed when this library is
// loaded, so every process with a user interface asks, and a window-free one never does.

#include "platform/host/Dialogs.h"
#include "platform/printer/Printer.h"

namespace host {
namespace {

std::optional<QString> askForPdfFile() {
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.title = QStringLiteral("Print to PDF File");
    request.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
    request.defaultExt = QStringLiteral("pdf");
    request.promptOverwrite = true;
    return fileDialog(nullptr, request);
}

[[maybe_unused]] const bool installed = (setPdfFileChooser(&askForPdfFile), true);

} // namespace
} // namespace host
