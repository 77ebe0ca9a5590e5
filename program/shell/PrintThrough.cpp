#include "program/shell/PrintThrough.h"

#include "platform/printer/Printer.h"
#include "program/core/settings/Settings.h"

#include <QApplication>

#include <filesystem>
#include <ostream>

namespace ampleton {

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitNoPrinter = 2;
constexpr int kExitPrintFailed = 1;

} // namespace

// Prints through the component as the window's commands do, with the settings file of the
// program's folder. The print job needs an application; batch use needs no screen.
int printThrough(const PrintTarget& target, const PrintCommand& print, std::ostream& err) {
    std::optional<std::string> printerName;
    if (target.kind == PrintTarget::Kind::Printer) {
        const QString name = QString::fromStdString(target.value);
        if (name == QLatin1String(host::kPdfPrinterName)) {
            err << "ampleton: use --pdf OUT.pdf to print to a PDF file\n";
            return kExitUsage;
        }
        if (!host::installedPrinters().contains(name)) {
            err << "ampleton: there is no printer named \"" << target.value << "\"\n";
            return kExitNoPrinter;
        }
        printerName = target.value;
    }

    std::optional<QApplication> ownApplication;
    if (!QCoreApplication::instance()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "ampleton";
        static char* argv[] = {name, nullptr};
        ownApplication.emplace(argc, argv);
    }
    loadStartupSettings(settingsPlaceOf(QCoreApplication::applicationDirPath().toStdString()),
                        settings());

    if (target.kind == PrintTarget::Kind::PdfFile) {
        if (!host::printer().select(QLatin1String(host::kPdfPrinterName))) {
            err << "ampleton: the built-in PDF printer is not available\n";
            return kExitNoPrinter;
        }
        host::printer().setOutputFile(
            QString::fromStdString(std::filesystem::absolute(target.value).string()));
    }
    if (const CommandError error = print(printerName)) {
        err << "ampleton: printing failed: " << error->description << " (error " << error->number
            << ")\n";
        return kExitPrintFailed;
    }
    return 0;
}

} // namespace ampleton
