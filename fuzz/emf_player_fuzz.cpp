// Enhanced metafiles from other programs: read from a file, then played stretched onto a small
// image.
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/Gdi.h"

#include <QImage>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(data, size, "picture.emf");
    gdi::HENHMETAFILE metafile = gdi::GetEnhMetaFileA(input.string());
    if (!metafile)
        return 0;
    (void)gdi::GetEnhMetaFileHeader(metafile);
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    gdi::DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = 96;
    caps.physicalWidth = caps.physicalHeight = 64;
    gdi::Dc dc(image, caps);
    gdi::PlayEnhMetaFile(dc, metafile, gdi::RECT{2, 2, 62, 62});
    gdi::DeleteEnhMetaFile(metafile);
    return 0;
}
