// The metafile recorder: a sequence of drawing calls taken from the input, with the input's raw
// values as coordinates, sizes and colours, recorded to a file and played back onto an image.
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/Gdi.h"

#include <QImage>

#include <string>
#include <vector>

namespace {

std::vector<gdi::POINT> points(fuzz::Bytes& in) {
    std::vector<gdi::POINT> out(in.u8() % 12);
    for (auto& p : out)
        p = {in.i32(), in.i32()};
    return out;
}

std::string text(fuzz::Bytes& in) {
    std::string out(in.u8() % 24, ' ');
    for (char& c : out)
        c = char(in.u8());
    return out;
}

gdi::HRGN region(fuzz::Bytes& in) {
    switch (in.u8() % 4) {
    case 0:
        return gdi::CreateRectRgn(in.i32(), in.i32(), in.i32(), in.i32());
    case 1:
        return gdi::CreateEllipticRgn(in.i32(), in.i32(), in.i32(), in.i32());
    case 2:
        return gdi::CreateRoundRectRgn(in.i32(), in.i32(), in.i32(), in.i32(), in.i32(), in.i32());
    default: {
        const auto p = points(in);
        return gdi::CreatePolygonRgn(p, in.u8() % 2 ? gdi::WINDING : gdi::ALTERNATE);
    }
    }
}

void call(gdi::Dc& dc, fuzz::Bytes& in) {
    using namespace gdi;
    switch (in.u8() % 20) {
    case 0:
        SelectObject(dc, CreatePen(PenStyle(in.u8() % 6), in.i32(), COLORREF(in.i32())));
        break;
    case 1:
        SelectObject(dc, CreateSolidBrush(COLORREF(in.i32())));
        break;
    case 2:
        SelectObject(dc, CreateHatchBrush(HatchStyle(in.u8() % 6), COLORREF(in.i32())));
        break;
    case 3: {
        LogFont f;
        f.height = in.i32();
        f.width = in.i32();
        f.escapement = in.i32();
        f.orientation = in.i32();
        f.weight = in.i32();
        const std::uint8_t flags = in.u8();
        f.italic = flags & 1;
        f.underline = flags & 2;
        f.strikeOut = flags & 4;
        f.faceName = text(in);
        SelectObject(dc, CreateFontIndirect(f));
        break;
    }
    case 4:
        MoveToEx(dc, in.i32(), in.i32());
        break;
    case 5:
        LineTo(dc, in.i32(), in.i32());
        break;
    case 6:
        Rectangle(dc, in.i32(), in.i32(), in.i32(), in.i32());
        break;
    case 7:
        RoundRect(dc, in.i32(), in.i32(), in.i32(), in.i32(), in.i32(), in.i32());
        break;
    case 8:
        Ellipse(dc, in.i32(), in.i32(), in.i32(), in.i32());
        break;
    case 9:
        Polygon(dc, points(in));
        break;
    case 10:
        FloodFill(dc, in.i32(), in.i32(), COLORREF(in.i32()));
        break;
    case 11:
        TextOutA(dc, in.i32(), in.i32(), text(in));
        break;
    case 12: {
        RECT r{in.i32(), in.i32(), in.i32(), in.i32()};
        const std::string t = text(in);
        DrawTextA(dc, t, &r, unsigned(in.i16()));
        break;
    }
    case 13:
        SetBkMode(dc, in.u8() % 2 ? OPAQUE : TRANSPARENT);
        break;
    case 14:
        SetBkColor(dc, COLORREF(in.i32()));
        break;
    case 15:
        SetTextColor(dc, COLORREF(in.i32()));
        break;
    case 16:
        SetPolyFillMode(dc, in.u8() % 2 ? WINDING : ALTERNATE);
        break;
    case 17:
        SelectClipRgn(dc, in.u8() % 4 ? region(in) : HRGN());
        break;
    case 18:
        PaintRgn(dc, region(in));
        break;
    default: {
        QImage picture(1 + in.u8() % 4, 1 + in.u8() % 4, QImage::Format_RGB32);
        picture.fill(QColor::fromRgb(QRgb(in.i32())));
        StretchImage(dc, RECT{in.i32(), in.i32(), in.i32(), in.i32()}, picture);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes in(data, size);
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    gdi::DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = 96;
    caps.physicalWidth = caps.physicalHeight = 64;
    gdi::Dc target(image, caps);

    const std::string path = (fuzz::folder() / "recording.emf").string();
    const gdi::RECT frame{in.i32(), in.i32(), in.i32(), in.i32()};
    auto recording = gdi::CreateEnhMetaFileA(&target, path, in.u8() % 2 ? &frame : nullptr, "");
    if (!recording)
        return 0;
    for (int calls = 0; !in.empty() && calls < 64; ++calls)
        call(*recording, in);
    gdi::HENHMETAFILE metafile = gdi::CloseEnhMetaFile(std::move(recording));
    if (metafile)
        gdi::PlayEnhMetaFile(target, metafile, gdi::RECT{0, 0, 64, 64});
    gdi::DeleteEnhMetaFile(metafile);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return 0;
}
