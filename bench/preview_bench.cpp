// The preview window against the renderer it stands on: from PreviewDoc to the first page drawn
// for the one-page dwelling report at "Fit" and a page flip at "Fit", each timed beside RenderPage
// of the same page onto an image of the surface's size (x_RenderPage is the ratio), and scrolling,
// which renders nothing.

#include "component/document/DocumentWindows.h"
#include "component/document/Docuvel.h"
#include "component/preview/Preview.h"
#include "component/preview/PreviewWindow_p.h"
#include "component/render/RenderPage.h"
#include "platform/gdi/Gdi.h"
#include "platform/settings/SettingsStore.h"
#include "program/core/dwelling/LoadCalculation.h"
#include "program/core/reports/DwellingReport.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

ampleton::ReportLines reportLines() {
    ampleton::DwellingInput in;
    const char* values[] = {"2400", "2",    "1",    "10000", "6000", "3000", "12000",
                            "4000", "4500", "4500", "400",   "800",  "1200", "900",
                            "1500", "600",  "1200", "2000",  "800",  "1000"};
    for (int i = 0; i < ampleton::kEntryCount; ++i)
        in.entryTexts[i] = values[i];
    in.setMethod(ampleton::NecMethod::Standard);
    return *ampleton::buildDwellingReport(ampleton::calculateLoad(in).result, in);
}

// The report as the report command draws it: fixed-pitch lines on a letter page.
void drawReport(docuvel::_Docuvel& doc, int pages) {
    doc.let_FontName("Courier New");
    doc.let_FontSize(10);
    const ampleton::ReportLines lines = reportLines();
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            doc.NewPage();
        for (std::size_t i = 1; i < lines.size(); ++i)
            doc.DrawText(lines[i], 0.75f, 0.75f + 0.17f * float(i));
    }
}

// PreviewDoc hands its request here, as the server frame does.
class BenchWindows final : public docuvel::DocumentWindows {
public:
    void preview(const docuvel::PreviewRequest& request) override {
        docuvel::preview::showPreview(request);
    }
    void print(const docuvel::PrintRequest&) override {}
    void printWithDialog(const docuvel::PrintDialogRequest&) override {}
};

// RenderPage of one page of a saved document onto a white image, as the window's surface gets it;
// the seconds it took.
double renderPageSeconds(const std::string& path, std::int16_t page, QImage& image) {
    const Clock::time_point start = Clock::now();
    image.fill(Qt::white);
    gdi::DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = int(std::lround(image.width() / 8.5));
    caps.physicalWidth = image.width();
    caps.physicalHeight = image.height();
    gdi::Dc dc(image, caps);
    docuvel::RenderPage(dc, path, page, image.width(), image.height());
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each iteration times the window and then RenderPage of the same page, so that both see the
// machine alike; the ratio of their sums is the figure the window is held to.
void reportRatio(benchmark::State& state, double windowSeconds, double renderSeconds) {
    state.counters["RenderPage_ms"] = 1000 * renderSeconds / double(state.iterations());
    state.counters["x_RenderPage"] = windowSeconds / renderSeconds;
}

// The report saved to a file of its own, removed again at the end.
struct SavedReport {
    SavedReport(int pages, const char* name)
        : path((std::filesystem::temp_directory_path() /
                ("bench-preview-" + std::to_string(::getpid()) + "-" + name + ".doc"))
                   .string()) {
        com::ServerLock lock;
        auto doc = com::Ptr<docuvel::_Docuvel>::adopt(new docuvel::Docuvel(lock));
        drawReport(*doc, pages);
        doc->SaveDoc(path, com::Variant(true));
    }
    ~SavedReport() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    SavedReport(const SavedReport&) = delete;
    SavedReport& operator=(const SavedReport&) = delete;
    const std::string path;
};

void BM_PreviewDocToFirstPage(benchmark::State& state) {
    BenchWindows windows;
    docuvel::setDocumentWindows(&windows);
    com::ServerLock lock;
    auto doc = com::Ptr<docuvel::_Docuvel>::adopt(new docuvel::Docuvel(lock));
    drawReport(*doc, 1);
    doc->let_PreviewInitialZoom(-1);
    const SavedReport baseline(1, "baseline");
    QImage image;
    QSize fit;
    double windowSeconds = 0, renderSeconds = 0;
    for (auto _ : state) {
        Clock::time_point shown;
        // Runs inside the window's modal loop, once the window drew its page and was shown; the
        // events the window lets run while it draws come too early and look again.
        std::function<void()> whenShown = [&] {
            auto* window =
                qobject_cast<docuvel::preview::PreviewWindow*>(QApplication::activeModalWidget());
            if (!window) {
                QTimer::singleShot(0, whenShown);
                return;
            }
            shown = Clock::now();
            fit = QSize(window->pageView().surfaceWidthPx(), window->pageView().surfaceHeightPx());
            window->closeWindow();
        };
        QTimer::singleShot(0, whenShown);
        const Clock::time_point start = Clock::now();
        doc->PreviewDoc();
        const double seconds = std::chrono::duration<double>(shown - start).count();
        state.SetIterationTime(seconds);
        windowSeconds += seconds;
        if (image.size() != fit)
            image = QImage(fit, QImage::Format_RGB32);
        renderSeconds += renderPageSeconds(baseline.path, 1, image);
    }
    reportRatio(state, windowSeconds, renderSeconds);
    docuvel::setDocumentWindows(nullptr);
}

// The window to flip and scroll in: a report of two pages unless told, not modal.
struct OpenWindow {
    explicit OpenWindow(int zoomIndex, int pages = 2)
        : report(pages, "window"), window({report.path, atZoom(zoomIndex)}) {
        window.windowStart();
        window.show();
        window.pageView().setRenderer(
            [this](gdi::Dc& dc, const std::string& p, std::int16_t page, int w, int h) {
                ++renders;
                docuvel::RenderPage(dc, p, page, w, h);
            });
    }
    ~OpenWindow() { window.close(); }
    static docuvel::PreviewOptions atZoom(int zoomIndex) {
        docuvel::PreviewOptions options;
        options.initialZoom =
            zoomIndex == docuvel::preview::kFitIndex ? -1.0f : float(zoomIndex + 2) / 10.0f;
        return options;
    }
    const SavedReport report;
    docuvel::preview::PreviewWindow window;
    int renders = 0;
};

// Flips between two pages of a report: with two pages every flip greys the buttons that led there
// and brings back the others; between the middle pages of four the buttons stay.
void BM_PageFlipAtFit(benchmark::State& state) {
    const int pages = int(state.range(0));
    OpenWindow open(docuvel::preview::kFitIndex, pages);
    using Navigation = docuvel::preview::PreviewWindow::Navigation;
    const std::int16_t first = pages > 2 ? 2 : 1;
    if (first > 1)
        open.window.navigate(Navigation::Next);
    bool forward = true;
    QImage image(open.window.pageView().surfaceWidthPx(), open.window.pageView().surfaceHeightPx(),
                 QImage::Format_RGB32);
    double windowSeconds = 0, renderSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        open.window.navigate(forward ? Navigation::Next : Navigation::Previous);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        windowSeconds += seconds;
        renderSeconds +=
            renderPageSeconds(open.report.path, std::int16_t(forward ? first + 1 : first), image);
        forward = !forward;
    }
    state.counters["renders/flip"] =
        double(open.renders - (first > 1 ? 1 : 0)) / double(state.iterations());
    reportRatio(state, windowSeconds, renderSeconds);
}

void BM_ScrollOneSmallChange(benchmark::State& state) {
    OpenWindow open(docuvel::preview::kFullSizeIndex);
    docuvel::preview::PageView& view = open.window.pageView();
    const int step = view.scrollLayout().ver.smallChange;
    bool down = true;
    for (auto _ : state) {
        view.setVerValue(view.verValue() + (down ? -step : step));
        down = !down;
    }
    state.counters["renders"] = open.renders;
}

BENCHMARK(BM_PreviewDocToFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageFlipAtFit)
    ->ArgName("pages")
    ->Arg(2)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollOneSmallChange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window saves its settings on closing; keep them out of the user's store.
    const QTemporaryDir settings;
    host::setSettingsStoreFolder(settings.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    host::setSettingsStoreFolder(QString());
    return 0;
}
