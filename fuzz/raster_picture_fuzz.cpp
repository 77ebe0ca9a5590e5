// Raster pictures (PNG, BMP, whatever the image reader takes): loaded as a picture file, and drawn
// from inside a document's picture record through the renderer's picture path.
#include "component/document/DocumentFile.h"
#include "component/render/RenderPage.h"
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterPicture.h"

#include <QImage>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(data, size, "picture.img");
    (void)gdi::LoadRasterPicture(input.string());

    // One page holding the picture at its natural size and once stretched.
    const auto documentPath = fuzz::folder() / "picture.dvd";
    {
        docuvel::FileHandle bytes(std::fopen(input.string().c_str(), "rb"));
        if (!bytes)
            return 0;
        docuvel::DocumentHeader header;
        // Half an inch: a small recording at the printer's resolution keeps the target fast.
        header.pageWidth = header.pageHeight = 0.5f;
        auto doc = docuvel::DocumentFile::create(documentPath, header);
        const std::int32_t length = std::int32_t(size);
        doc.append(docuvel::RecordCode::Picture,
                   {0.02f, 0.02f, 0.f, 0.f, docuvel::ByteSource{bytes.get(), length}});
        std::rewind(bytes.get());
        doc.append(docuvel::RecordCode::Picture,
                   {0.1f, 0.1f, 0.4f, 0.48f, docuvel::ByteSource{bytes.get(), length}});
        const std::int32_t pageStarts[] = {docuvel::kFirstPageStart};
        doc.finish(pageStarts);
    }
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    gdi::DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = 96;
    caps.physicalWidth = caps.physicalHeight = 48;
    {
        gdi::Dc dc(image, caps);
        docuvel::setPictureSurface(&dc);
        docuvel::RenderPage(dc, documentPath.string(), 1, 48, 48);
        docuvel::setPictureSurface(nullptr);
    }
    std::error_code ec;
    std::filesystem::remove(documentPath, ec);
    return 0;
}
