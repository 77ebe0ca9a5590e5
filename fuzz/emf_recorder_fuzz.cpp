// The metafile recorder: a sequence of drawing calls taken from the input, recorded to a file and
// played back onto an image. Sizes and colours are the input's raw values; coordinates are held
// within the coordinate limit, as every caller (the renderer, the metafile player) holds them; so
// is the frame of the recording, which otherwise sizes its pictures up to the flood-fill limit.
// The first byte chooses how far coordinates reach.
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/Coordinates.h"
#include "platform/gdi/Gdi.h"

#include <QImage>

#include <string>
#include <vector>

namespace {

// Coordinates on and around the picture, except in the one input in eight whose first byte asks
// for far reach: there coordinates come from the whole 32-bit range, held within the coordinate
// limit. A shape or region that reaches the limit is built as far as a device can have pixels,
// and a recording grows to what is drawn on it, so were far coordinates in every input, runs
// would do little else than build page-sized regions and fill page-sized pictures.
bool gFarReach = false;

int coord(fuzz::Bytes& in) {
    const std::int32_t v = in.i32();
    return gFarReach ? gdi::clampCoordinate(v) : v % 4096;
}

std::vector<gdi::POINT> points(fuzz::Bytes& in) {
    std::vector<gdi::POINT> out(in.u8() % 12);
    for (auto& p : out)
        p = {coord(in), coord(in)};
    return out;
}

std::string text(fuzz::Bytes& in) {
    std::string out(in.u8() % 24, ' ');
    for (char& c : out)
        c = char(in.u8());
    return out;
}

gdi::HRGN makeRegion(fuzz::Bytes& in) {
    switch (in.u8() % 4) {
    case 0:
        return gdi::CreateRectRgn(coord(in), coord(in), coord(in), coord(in));
    case 1:
        return gdi::CreateEllipticRgn(coord(in), coord(in), coord(in), coord(in));
    case 2:
        return gdi::CreateRoundRectRgn(coord(in), coord(in), coord(in), coord(in), coord(in),
                                       coord(in));
    default: {
        const auto p = points(in);
        return gdi::CreatePolygonRgn(p, in.u8() % 2 ? gdi::WINDING : gdi::ALTERNATE);
    }
    }
}

// A region reaching the coordinate limit has rows as far as a device can have pixels, millions,
// and so does its record: one such region per input, the others near the picture.
int gFarRegions = 0;

gdi::HRGN region(fuzz::Bytes& in) {
    const bool farReach = gFarReach;
    gFarReach = farReach && gFarRegions++ == 0;
    gdi::HRGN made = makeRegion(in);
    gFarReach = farReach;
    return made;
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
        MoveToEx(dc, coord(in), coord(in));
        break;
    case 5:
        LineTo(dc, coord(in), coord(in));
        break;
    case 6:
        Rectangle(dc, coord(in), coord(in), coord(in), coord(in));
        break;
    case 7:
        RoundRect(dc, coord(in), coord(in), coord(in), coord(in), coord(in), coord(in));
        break;
    case 8:
        Ellipse(dc, coord(in), coord(in), coord(in), coord(in));
        break;
    case 9:
        Polygon(dc, points(in));
        break;
    case 10:
        FloodFill(dc, coord(in), coord(in), COLORREF(in.i32()));
        break;
    case 11:
        TextOutA(dc, coord(in), coord(in), text(in));
        break;
    case 12: {
        RECT r{coord(in), coord(in), coord(in), coord(in)};
        const std::string t = text(in);
        DrawTextA(dc, t, &r, unsigned(in.i16()));
        break;
    }
    case 13:
        SetBkMode(dc, in.u8() % 2 ? OPAQUE : TRANSPARENT);
        break;
    case 14:
        SetBkColor(dc, COLORREF(coord(in)));
        break;
    case 15:
        SetTextColor(dc, COLORREF(coord(in)));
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
        StretchImage(dc, RECT{coord(in), coord(in), coord(in), coord(in)}, picture);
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
    gFarReach = in.u8() % 8 == 0;
    gFarRegions = 0;
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    gdi::DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = 96;
    caps.physicalWidth = caps.physicalHeight = 64;
    gdi::Dc target(image, caps);

    const std::string path = (fuzz::folder() / "recording.emf").string();
    const gdi::RECT frame{coord(in), coord(in), coord(in), coord(in)};
    auto recording = gdi::CreateEnhMetaFileA(&target, path, in.u8() % 2 ? &frame : nullptr, "");
    if (!recording)
        return 0;
    // Far-reaching calls each can build a region as tall as a device: fewer of them.
    const int callLimit = gFarReach ? 8 : 64;
    for (int calls = 0; !in.empty() && calls < callLimit; ++calls)
        call(*recording, in);
    gdi::HENHMETAFILE metafile = gdi::CloseEnhMetaFile(std::move(recording));
    if (metafile)
        gdi::PlayEnhMetaFile(target, metafile, gdi::RECT{0, 0, 64, 64});
    gdi::DeleteEnhMetaFile(metafile);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return 0;
}
