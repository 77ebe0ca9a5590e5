// The built-in printer: the job's pages become a PDF file at 600 dpi, written whole or not at all,
// with a quarter inch left unprinted on each side.

#include "platform/files/ReplacingFile.h"
#include "platform/printer/PrintDevice.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrinterErrors.h"

namespace host {
namespace {

PdfFileChooser gPdfFileChooser = nullptr;

// The quarter inch that common office printers leave on every side: a page laid out for paper
// from its printable corner prints on the file as it would on them.
constexpr double kUnprintableEdgePt = 18;

Media mediaOf(const Paper& p) {
    const double e = kUnprintableEdgePt;
    return Media{int(p.code), QSizeF(p.widthPt, p.heightPt), QMarginsF(e, e, e, e),
                 QString(p.pwgName)};
}

class PdfFileDevice final : public PrintDevice {
public:
    QString deviceName() const override { return QString::fromLatin1(kPdfPrinterName); }
    int dotsPerInch() const override { return kPdfPrinterDpi; }
    // A file holds one copy; more would be the same pages again.
    int maxCopies() const override { return 1; }
    Media defaultMedia() const override { return mediaOf(*paperByCode(int(PaperCode::Letter))); }
    std::optional<Media> media(int code) const override {
        const Paper* p = paperByCode(code);
        return p ? std::optional(mediaOf(*p)) : std::nullopt;
    }

    std::vector<int> paperCodes() const override {
        std::vector<int> codes;
        for (const Paper& p : paperSizes())
            codes.push_back(int(p.code));
        return codes;
    }

    void submit(const QString& spoolPdf, const JobSettings& job) override {
        QString target = job.outputFile;
        if (target.isEmpty()) {
            const auto chosen = gPdfFileChooser ? gPdfFileChooser() : std::nullopt;
            if (!chosen)
                return; // the user chose not to print
            target = *chosen;
        }
        // A failure leaves the file that was there.
        if (const std::error_code ec =
                files::copyFileAtomically(spoolPdf.toStdString(), target.toStdString()))
            raisePrinterError(PrinterError::PrinterFailure,
                              "cannot write " + target.toStdString() + ": " + ec.message());
    }
};

} // namespace

void setPdfFileChooser(PdfFileChooser chooser) {
    gPdfFileChooser = chooser;
}

std::unique_ptr<PrintDevice> makePdfFileDevice() {
    return std::make_unique<PdfFileDevice>();
}

} // namespace host
