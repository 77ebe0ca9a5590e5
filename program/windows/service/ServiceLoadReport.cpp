// The service load window's permit report: Print Preview, Print with the print dialog and Export
// PDF, on the project as it stands, prepared by whom the preferences name.

#include "platform/host/Dialogs.h"
#include "platform/host/Pointer.h"
#include "program/core/reports/PermitReportCommands.h"
#include "program/core/settings/ProjectPreferences.h"
#include "program/core/settings/Settings.h"
#include "program/windows/service/ServiceLoadWindow.h"

#include <QDir>
#include <QFileInfo>

namespace ampleton {

namespace {

// A CommandError that tests false means success and shows nothing. what completes the sentence
// "The report could not be …".
void showReportError(QWidget* owner, const QString& what, const CommandError& error) {
    if (!error)
        return;
    host::messageBox(owner, {QString::fromLatin1(kServiceWindowTitle),
                             QStringLiteral("The report could not be %1.\n\n%2")
                                 .arg(what, QString::fromStdString(error->description)),
                             host::MsgIcon::Exclamation, host::MsgButtons::Ok});
}

} // namespace

// A project with wrong entries gives no report; projectChanged also disables these actions then.
void ServiceLoadWindow::previewReport() {
    if (!project_.isCalculable())
        return;
    showReportError(this, QStringLiteral("shown"),
                    previewPermitReport(project_.project(), loadProjectPreferences()));
}

void ServiceLoadWindow::printReport() {
    if (!project_.isCalculable())
        return;
    showReportError(this, QStringLiteral("printed"),
                    printPermitReportWithDialog(project_.project(), loadProjectPreferences()));
}

// Returns true only when the PDF was written. The suggested name sits beside the project, e.g. a
// project "house" in some folder proposes "house.pdf" in that folder; with neither a file nor a
// converted source, the window title plus ".pdf" in the default data folder.
bool ServiceLoadWindow::exportPdf() {
    if (!project_.isCalculable())
        return false;
    host::FileDialogRequest request;
    request.kind = host::FileDialogKind::Save;
    request.title = QStringLiteral("Export PDF");
    request.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
    request.defaultExt = QStringLiteral("pdf");
    request.promptOverwrite = true;
    request.pathMustExist = true;
    // Beside the project, by its name.
    const QString shown = !fileName_.isEmpty() ? fileName_ : convertedFrom_;
    const QFileInfo file(shown);
    request.initialDir =
        shown.isEmpty()
            ? QDir(QString::fromStdString(settings().defaultDataDir))
                  .filePath(QString::fromLatin1(kServiceWindowTitle) + QStringLiteral(".pdf"))
            : file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
    const auto path = host::fileDialog(this, request);
    if (!path)
        return false;
    CommandError error;
    {
        // The busy pointer is scoped to the export, so it is gone before any error box appears.
        host::HourglassPointer busy;
        error = exportPermitReportPdf(project_.project(), loadProjectPreferences(),
                                      path->toStdString());
    }
    showReportError(this, QStringLiteral("written to %1").arg(*path), error);
    return !error;
}

} // namespace ampleton
