// Document files rendered: the first pages of the input through RenderPage onto a small image
// at preview resolution, pictures included.
#include "component/document/DocumentFile.h"
#include "component/render/RenderPage.h"
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/Gdi.h"

#include <QImage>

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(data, size, "render.dvd");
    int pages = 1;
    try {
        pages = docuvel::DocumentReader(input.path()).pageCount();
    } catch (const docuvel::DocumentIoError&) {
    }
    constexpr int kWidth = 68, kHeight = 88, kDpi = 8;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    gdi::DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = kDpi;
    caps.physicalWidth = kWidth;
    caps.physicalHeight = kHeight;
    const auto render = [&](int k) {
        image.fill(Qt::white);
        gdi::Dc dc(image, caps);
        docuvel::setPictureSurface(&dc);
        docuvel::RenderPage(dc, input.string(), std::int16_t(k), kWidth, kHeight);
        docuvel::setPictureSurface(nullptr);
    };
    // The first two pages, and one past the end, which is not there.
    for (int k = 1; k <= std::min(pages, 2); ++k)
        render(k);
    render(pages + 1);
    return 0;
}
