#include "component/render/RenderPage.h"

#include "component/document/Placeholders.h"
#include "component/document/Units.h"
#include "component/render/HolderPicture.h"
#include "component/render/PagePlayback.h"
#include "component/render/RendererMessages.h"
#include "component/render/RendererState.h"
#include "platform/files/FileExists.h"

#include <exception>

namespace docuvel {
namespace {

gdi::Dc* gPictureSurface = nullptr;

} // namespace

void setPictureSurface(gdi::Dc* surface) {
    gPictureSurface = surface;
}
gdi::Dc* pictureSurface() {
    return gPictureSurface;
}

void RenderPage(gdi::Dc& targetDC, const std::string& documentPath, std::int16_t pageNumber,
                std::optional<std::int32_t> targetWidth, std::optional<std::int32_t> targetHeight) {
    // A message box runs a nested event loop, in which a window could ask for another page;
    // the shared state serves one page at a time, so such a request is refused.
    static bool rendering = false;
    if (rendering)
        return;
    // The surface is a context the caller owns and may end right after this page; it is not
    // kept past the page, so a later rendering never paints into a context that is gone.
    const struct Guard {
        Guard() { rendering = true; }
        ~Guard() {
            rendering = false;
            gPictureSurface = nullptr;
        }
    } guard;

    RendererState& s = rendererState();
    s.pageNumber = pageNumber;
    setCurrentPageNumber(pageNumber);
    s.targetDC = &targetDC;
    s.recording.reset();
    s.documentFile.reset();
    s.text.faceName.clear();
    s.text.rotation = 0;

    if (!files::FileExists(documentPath)) {
        showRendererMessage(kDocumentMissingMessage);
        return;
    }

    bool unknownDocument = false;
    try {
        DocumentReader& file = s.documentFile.emplace(documentPath);
        s.pageCount = file.pageCount();
        // The header's page size sets the recording frame; it is a length like any other.
        s.pageWidth = float(clampLength(file.header().pageWidth));
        s.pageHeight = float(clampLength(file.header().pageHeight));
        PageCursor page = file.page(s.pageNumber);
        std::optional<RecordCode> code = page.nextCode();
        if (!code) {
            s.documentFile.reset();
            return;
        }
        s.printer = printerDeviceCaps();
        s.targetWidth = targetWidth.value_or(s.printer.physicalWidth);
        s.targetHeight = targetHeight.value_or(s.printer.physicalHeight);
        for (; code; code = page.nextCode()) {
            if (!s.recording)
                BeginPageRecording(s);
            s.recordType = std::int16_t(*code);
            s.x1 = s.y1 = s.x2 = s.y2 = s.x3 = s.y3 = 0;
            playRecord(s, page);
        }
    } catch (const DocumentIoError&) {
        // A page table that names no page, a code outside the records, a record that runs past
        // the end of the file, an absurd count or length, or a file that ends before its page
        // break: the file is not what its header says.
        unknownDocument = true;
    } catch (const std::exception& e) {
        // No room for a recording or a picture file: the page stops with what was played.
        qWarning("RenderPage: %s", e.what());
    }
    if (unknownDocument)
        showRendererMessage(kUnknownDocumentMessage);
    s.documentFile.reset();
    FinishPageRecording(s);
}

} // namespace docuvel
