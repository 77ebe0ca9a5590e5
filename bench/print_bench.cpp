// The uncollated print job of 100 text pages on the built-in PDF printer, against dvrender
// printing the same pages to PDF: what the job's window, progress and event handling cost on top
// of rendering. Goal: at most 1.2 times dvrender.

#include "component/document/DocumentFile.h"
#include "component/print/PrintJob.h"
#include "platform/printer/Printer.h"
#include "tools/dvrender/Dvrender.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kPages = 100;
constexpr int kLinesPerPage = 45;

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Report-like pages of fixed-pitch text.
std::string benchDocument() {
    static const std::string path = [] {
        const std::string p = folder().filePath("bench-print.doc").toStdString();
        docuvel::DocumentFile file = docuvel::DocumentFile::create(p, docuvel::DocumentHeader{});
        std::vector<std::int32_t> starts{file.nextRecordStart()};
        using docuvel::RecordCode;
        for (int page = 1; page <= kPages; ++page) {
            if (page > 1) {
                file.append(RecordCode::PageBreak, {});
                starts.push_back(file.nextRecordStart());
            }
            file.append(RecordCode::Font, {std::string_view("Courier New"), 10.0f,
                                           std::string_view(""), std::int32_t(0), std::int32_t(1)});
            for (int line = 0; line < kLinesPerPage; ++line) {
                const std::string text = "Page " + std::to_string(page) + " line " +
                                         std::to_string(line) +
                                         "   General lighting load ........ 3 VA x 2000 sq ft";
                file.append(RecordCode::Text,
                            {0.75f, 1.0f + 0.2f * float(line), 0.0f, std::int16_t(1),
                             std::string_view(text), std::int16_t(4)});
            }
        }
        file.finish(starts);
        return p;
    }();
    return path;
}

QString pdfPath() {
    return folder().filePath("bench-print.pdf");
}

void BM_PrintJobUncollated(benchmark::State& state) {
    const std::string doc = benchDocument();
    host::Printer& printer = host::printer();
    printer.select(host::kPdfPrinterName);
    for (auto _ : state) {
        printer.setOutputFile(pdfPath());
        docuvel::print::startPrintJob(doc, 1, kPages, false, 1);
    }
}

void BM_DvrenderToPdf(benchmark::State& state) {
    const QString doc = QString::fromStdString(benchDocument());
    for (auto _ : state)
        benchmark::DoNotOptimize(dvrender::run({doc, "-o", pdfPath()}));
}

BENCHMARK(BM_PrintJobUncollated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DvrenderToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
