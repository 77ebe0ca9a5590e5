#include "component/print/PrintJob.h"

#include "component/document/DocumentWindows.h"
#include "component/print/PrintWindow.h"
#include "platform/host/Pointer.h"
#include "platform/printer/PagePaper.h"
#include "platform/printer/Printer.h"

#include <QGuiApplication>
#include <QScreen>

namespace docuvel::print {

std::optional<com::ErrorInfo> startPrintJob(const std::string& docPath, std::int16_t fromPage,
                                            std::int16_t toPage, bool collate, std::int16_t copies,
                                            std::optional<QPoint> position) {
    PrintWindow& window = PrintWindow::instance();
    // The one window is busy with a job whose events let another request in: that request is
    // refused, as showing a modal window that is already shown fails.
    if (window.isVisible())
        return std::nullopt;
    window.job = {docPath, fromPage, toPage, copies, collate};
    window.ensurePolished();
    window.adjustSize();
    if (position) {
        window.move(*position);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        window.move(s.x() + s.width() / 2 - window.width() / 2,
                    s.y() + s.height() / 2 - window.height() / 2);
    }
    window.setWindowTitle(QString(kCaptionPrefix) + host::printer().deviceName());
    window.exec();
    const std::optional<com::ErrorInfo> failure = window.handOverFailure();
    // Nothing of the job outlives it.
    PrintWindow::unload();
    return failure;
}

void printDocument(const PrintRequest& request) {
    // The default pointer comes back however the job ends, an error of the job included.
    const struct DefaultPointerAtEnd {
        ~DefaultPointerAtEnd() { host::setMousePointer(host::MousePointer::Default); }
    } atEnd;
    host::setMousePointer(host::MousePointer::Hourglass);
    host::SelectPrinterPaper(request.pageWidth, request.pageHeight);
    host::printer().setOrientation(request.pageWidth > request.pageHeight
                                       ? host::Orientation::Landscape
                                       : host::Orientation::Portrait);
    if (const auto failure = startPrintJob(request.documentPath, request.fromPage, request.toPage,
                                           request.collate, request.copies))
        com::raise(failure->number, failure->description);
}

} // namespace docuvel::print
