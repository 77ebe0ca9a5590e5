/*
 * Replays an enhanced metafile onto a device context, walking its records in order and turning
 * each into drawing, state or clip calls on the context. play() checks each record's size, and
 * record() then decodes the record at fixed offsets through a Reader. An Eof record or a malformed
 * size ends the playback. Objects the metafile creates are kept in objects_ under their metafile
 * handle until they are replaced or deleted. The mapping mode, window and viewport values and the
 * world transform are kept in mapping_, and applyTransform() folds them into the context's world
 * transform after each change. SaveDc and RestoreDc keep a stack that holds the graphics state
 * together with that mapping.
 */
#include "platform/gdi/EmfPlayer.h"

#include "platform/gdi/Coordinates.h"
#include "platform/gdi/EmfFormat.h"
#include "platform/gdi/FontFace.h"
#include "platform/text/cp1252.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <optional>

namespace gdi {
namespace {

using emf::Reader;
using emf::Record;

// A rectangle given to a call: left, top, right, bottom with right and bottom exclusive.
QRect readCallRect(const Reader& r, std::size_t off) {
    // Sorts each pair of edges so that swapped corners still give a normal rectangle, then
    // subtracts one to make the right and bottom edges inclusive. Both (10,5,0,0) and (0,0,10,5)
    // give QRect(0,0,10,5).
    const int l = r.coord(off), t = r.coord(off + 4), rt = r.coord(off + 8), b = r.coord(off + 12);
    return QRect(QPoint(std::min(l, rt), std::min(t, b)),
                 QPoint(std::max(l, rt) - 1, std::max(t, b) - 1));
}

// The 16-bit records hold points as 4-byte pairs; the others hold them as clamped 8-byte pairs. If
// the record is too short for all count points, the result is empty rather than partial.
std::vector<QPoint> readPoints(const Reader& r, std::size_t off, std::size_t count, bool small) {
    std::vector<QPoint> pts;
    const std::size_t each = small ? 4 : 8;
    if (!r.has(off, count * each))
        return pts;
    pts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t p = off + i * each;
        pts.emplace_back(small ? r.i16(p) : r.coord(p), small ? r.i16(p + 2) : r.coord(p + 4));
    }
    return pts;
}

// The six floats are eM11, eM12, eM21, eM22, eDx, eDy, in the same row-vector order as
// QTransform's m11, m12, m21, m22, dx, dy.
QTransform readXform(const Reader& r, std::size_t off) {
    return QTransform(r.f32(off), r.f32(off + 4), r.f32(off + 8), r.f32(off + 12), r.f32(off + 16),
                      r.f32(off + 20));
}

// Whether a world transform keeps a coordinate within reach of a page: its elements finite and
// within the coordinate limit. A metafile's call with any other is refused and the transform in
// force stays, as a scale of 1e30 would carry every coordinate past what a device can address.
bool isUsableWorld(const QTransform& t) {
    for (const double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
        if (!std::isfinite(v) || std::abs(v) > kCoordinateLimit)
            return false;
    return true;
}

// A device-independent bitmap (BITMAPINFO and bits) as an image; null when not understood.
QImage readDib(const Reader& r, std::size_t offBmi, std::size_t cbBmi, std::size_t offBits,
               std::size_t cbBits) {
    // Decodes only BI_RGB and BI_BITFIELDS bitmaps of 1, 4, 8, 16, 24 or 32 bits per pixel; any
    // other depth returns a null image. Width and height are capped at 30000. A negative height
    // means the rows are stored top-down.
    if (cbBmi < 40 || !r.has(offBmi, cbBmi) || !r.has(offBits, cbBits))
        return {};
    const int width = r.i32(offBmi + 4);
    const int rawHeight = r.i32(offBmi + 8);
    const int bits = r.u16(offBmi + 14);
    const std::uint32_t compression = r.u32(offBmi + 16);
    const std::uint32_t headerSize = r.u32(offBmi);
    std::uint32_t colors = r.u32(offBmi + 32);
    // Takes the absolute value of a 64-bit copy, so that the most negative height cannot overflow
    // when negated.
    const std::int64_t rows = std::llabs(std::int64_t(rawHeight));
    if (width <= 0 || rows <= 0 || width > 30000 || rows > 30000)
        return {};
    const int height = int(rows);
    if (compression != 0 && compression != 3) // BI_RGB, BI_BITFIELDS
        return {};
    // A palette bitmap that declares 0 colours has the full 2^bits entries, for example 16 entries
    // at 4 bits.
    if (bits <= 8 && colors == 0)
        colors = 1u << bits;
    std::vector<QRgb> palette;
    // The palette follows the header, after three 4-byte masks when compression is BI_BITFIELDS.
    // Entries are stored blue, green, red, reserved, so the low byte is blue. Entries missing from
    // the record are not added.
    const std::size_t palOff = offBmi + headerSize + (compression == 3 ? 12 : 0);
    for (std::uint32_t i = 0; i < colors && bits <= 8 && r.has(palOff + i * 4, 4); ++i) {
        const std::uint32_t q = r.u32(palOff + i * 4);
        palette.push_back(qRgb((q >> 16) & 0xFF, (q >> 8) & 0xFF, q & 0xFF));
    }
    // Rows are padded to a multiple of 4 bytes: a width of 10 at 24 bits is 30 bytes, which rounds
    // to a stride of 32. The bits must hold every row or the image is refused, which keeps the row
    // reads below inside the record.
    const std::size_t stride = ((std::size_t(width) * bits + 31) / 32) * 4;
    if (cbBits < stride * std::size_t(height))
        return {};
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // A positive height stores the bottom row first, so output row y reads source row
        // height-1-y.
        const int srcRow = rawHeight > 0 ? height - 1 - y : y;
        const auto* row = reinterpret_cast<const unsigned char*>(r.at(offBits + srcRow * stride));
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            switch (bits) {
            case 32:
                out[x] = qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
                break;
            case 24:
                out[x] = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
                break;
            case 16: {
                const unsigned v = row[x * 2] | (row[x * 2 + 1] << 8);
                // Reads the pixel as 5-5-5 with the top bit unused, scaling each 0..31 channel to
                // 0..255: 31 gives 255 and 16 gives 131.
                out[x] = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31,
                              (v & 31) * 255 / 31);
                break;
            }
            case 8:
            case 4:
            case 1: {
                const std::size_t bit = std::size_t(x) * bits;
                const unsigned byte = row[bit / 8];
                // Pixels below 8 bits are packed from the high end of each byte. At 4 bits, x=3 is
                // the low nibble of byte 1.
                const unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // Indices past the palette that was read paint black.
                out[x] = index < palette.size() ? palette[index] : qRgb(0, 0, 0);
                break;
            }
            default:
                return {};
            }
        }
    }
    return img;
}

// A block transfer's source rectangle and its destination: origin and signed extents, a negative
// extent mirroring the picture.
struct Blit {
    // The source rectangle is in bitmap pixels. x, y, cx and cy are the destination origin and
    // extents in the record's logical units.
    QRect source;
    int x = 0, y = 0, cx = 0, cy = 0;
};

// The part of the source that lies on the bitmap and the part of the destination that shows it.
// A bitmap has no pixels outside itself, so a larger source rectangle must not make an image of
// its own size.
std::optional<Blit> onBitmap(const QSize& bitmap, const Blit& b) {
    // Returns nothing for a source without positive width and height, or for one wholly off the
    // bitmap. Otherwise the destination is shifted and shrunk by the scale cx over the source
    // width. Example: source (-10,0,20,10) on a 10x10 bitmap, with destination x 0 and cx 40,
    // keeps part (0,0,10,10) at sx 2, so x becomes 20 and cx becomes 20. A negative extent keeps
    // its sign through sx.
    if (b.source.width() <= 0 || b.source.height() <= 0)
        return std::nullopt;
    const QRect part = b.source.intersected(QRect(QPoint(0, 0), bitmap));
    if (part.isEmpty())
        return std::nullopt;
    const double sx = double(b.cx) / b.source.width(), sy = double(b.cy) / b.source.height();
    return Blit{part, roundCoordinate(b.x + (part.left() - b.source.left()) * sx),
                roundCoordinate(b.y + (part.top() - b.source.top()) * sy),
                roundCoordinate(part.width() * sx), roundCoordinate(part.height() * sy)};
}

// Style values 0 to 4 map directly to PenStyle, the null style maps to PenStyle::Null, and
// anything else becomes solid. Negative widths become 0, and the colour's top byte is dropped.
// Only extended pens read the geometric flag, end cap and join, and unknown cap or join bits fall
// back to round.
HPEN penFromStyle(std::uint32_t style, int width, COLORREF color, bool extended) {
    auto pen = std::make_shared<Pen>();
    const std::uint32_t base = style & emf::kPenStyleMask;
    pen->style = base <= 4               ? PenStyle(base)
                 : base == emf::kPenNull ? PenStyle::Null
                                         : PenStyle::Solid;
    pen->width = std::max(0, width);
    pen->color = color & 0xFFFFFF;
    if (extended) {
        pen->cosmetic = !(style & emf::kPenGeometric);
        const std::uint32_t cap = style & emf::kEndCapMask;
        pen->cap = cap == emf::kEndCapSquare ? LineCap::Square
                   : cap == emf::kEndCapFlat ? LineCap::Flat
                                             : LineCap::Round;
        const std::uint32_t join = style & emf::kJoinMask;
        pen->join = join == emf::kJoinBevel   ? LineJoin::Bevel
                    : join == emf::kJoinMiter ? LineJoin::Miter
                                              : LineJoin::Round;
    }
    return pen;
}

} // namespace

// Reads records back to back from the start of the data. It stops at a size under 8, a size not a
// multiple of 4, or a size past the data, so one bad size ends playback instead of misaligning
// every later record. It also stops when record() returns false. Trailing bytes shorter than a
// record prefix are ignored.
void EmfPlayer::play(const char* data, std::size_t size) {
    std::size_t at = 0;
    while (at + 8 <= size) {
        Reader head(data + at, size - at);
        const std::uint32_t type = head.u32(0);
        const std::uint32_t n = head.u32(4);
        if (n < 8 || n % 4 || n > size - at)
            return;
        if (!record(type, data + at, n))
            return;
        at += n;
    }
}

// Handle 0 and handles above 0xFFFF are ignored, which bounds the table at 65536 slots. The table
// grows on demand, and a reused handle replaces its old object.
void EmfPlayer::put(std::uint32_t handle, Object object) {
    if (handle == 0 || handle > 0xFFFF)
        return;
    if (objects_.size() <= handle)
        objects_.resize(handle + 1);
    objects_[handle] = std::move(object);
}

// A handle with the stock bit selects one of the context's stock objects. Any other handle selects
// what the table holds, and empty slots and handles beyond the table change nothing.
void EmfPlayer::select(std::uint32_t handle) {
    if (handle & emf::kStock) {
        switch (handle & ~emf::kStock) {
        case emf::kWhiteBrush:
            SelectObject(dc_, GetStockObject<HBRUSH>(WHITE_BRUSH));
            break;
        case 1: // light grey, grey, dark grey
        case 2:
        case 3: {
            // Stock indices 1 to 3 are built as new solid grey brushes: index 1 gives level 191, 2
            // gives 127 and 3 gives 63.
            const int level = 255 - int(handle & ~emf::kStock) * 64;
            SelectObject(dc_, CreateSolidBrush(RGB(level, level, level)));
            break;
        }
        case emf::kBlackBrush:
            SelectObject(dc_, GetStockObject<HBRUSH>(BLACK_BRUSH));
            break;
        case emf::kNullBrush:
            SelectObject(dc_, GetStockObject<HBRUSH>(NULL_BRUSH));
            break;
        case emf::kWhitePen:
            SelectObject(dc_, GetStockObject<HPEN>(WHITE_PEN));
            break;
        case emf::kBlackPen:
            SelectObject(dc_, GetStockObject<HPEN>(BLACK_PEN));
            break;
        case emf::kNullPen:
            SelectObject(dc_, GetStockObject<HPEN>(NULL_PEN));
            break;
        default:
            break; // fonts and palettes: the context's own stay
        }
        return;
    }
    if (handle >= objects_.size())
        return;
    std::visit(
        [&](const auto& o) {
            // monostate marks an empty or deleted slot; every other alternative is passed to
            // SelectObject.
            if constexpr (!std::is_same_v<std::decay_t<decltype(o)>, std::monostate>)
                SelectObject(dc_, o);
        },
        objects_[handle]);
}

// Rebuilds the whole transform from mapping_ on every call, so the order in which window, viewport
// and mode records arrive does not matter. The page mapping subtracts the window origin, scales,
// then adds the viewport origin.
void EmfPlayer::applyTransform() {
    const Mapping& m = mapping_;
    QTransform page;
    const double dpiX = dc_.state().logicalDpiX, dpiY = dc_.state().logicalDpiY;
    // Units per inch of the fixed mapping modes; their y axis points up.
    double unitsPerInch = 0;
    switch (m.mode) {
    case 2: // MM_LOMETRIC
        unitsPerInch = 254;
        break;
    case 3: // MM_HIMETRIC
        unitsPerInch = 2540;
        break;
    case 4: // MM_LOENGLISH
        unitsPerInch = 100;
        break;
    case 5: // MM_HIENGLISH
        unitsPerInch = 1000;
        break;
    case 6: // MM_TWIPS
        unitsPerInch = 1440;
        break;
    default:
        break;
    }
    double sx = 1, sy = 1;
    // Fixed modes scale by the context's logical DPI and flip y. For MM_LOMETRIC at 96 dpi, sx is
    // 96/254 (about 0.378) and sy is about -0.378.
    if (unitsPerInch > 0) {
        sx = dpiX / unitsPerInch;
        sy = -dpiY / unitsPerInch;
    } else if (m.mode == 7 || m.mode == 8) { // MM_ISOTROPIC, MM_ANISOTROPIC
        sx = m.windowExt.width() ? double(m.viewportExt.width()) / m.windowExt.width() : 1;
        sy = m.windowExt.height() ? double(m.viewportExt.height()) / m.windowExt.height() : 1;
        if (m.mode == 7) {
            const double s = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
    }
    // Mode 1 keeps a scale of 1 but still applies both origins. Any other unknown mode leaves page
    // as the identity, which ignores the origins.
    if (unitsPerInch > 0 || m.mode == 7 || m.mode == 8 || m.mode == 1)
        page = QTransform::fromTranslate(-m.windowOrg.x(), -m.windowOrg.y()) *
               QTransform::fromScale(sx, sy) *
               QTransform::fromTranslate(m.viewportOrg.x(), m.viewportOrg.y());
    // In Qt's row-vector order, m.world * page applies the metafile's world transform first and
    // the page mapping after it.
    internal::setWorld(dc_, m.world * page);
}

// Returns false only for Eof, which ends play(). Every other record returns true, whether or not
// it is understood, and fields missing from a short record read as 0.
bool EmfPlayer::record(std::uint32_t type, const char* p, std::size_t n) {
    const Reader r(p, n);
    auto& s = dc_.state();
    switch (Record(type)) {
    case Record::Header:
        break;
    case Record::Eof:
        return false;
    case Record::PolyBezier:
    case Record::Polygon:
    case Record::Polyline:
    case Record::PolyBezierTo:
    case Record::PolylineTo:
    case Record::PolyBezier16:
    case Record::Polygon16:
    case Record::Polyline16:
    case Record::PolyBezierTo16:
    case Record::PolylineTo16: {
        // Types at or above PolyBezier16 are the 16-bit variants. Subtracting 83 gives the 32-bit
        // type, so Polyline16 (87) becomes Polyline (4). The point count is at 24 and the points
        // start at 28.
        const bool small = type >= std::uint32_t(Record::PolyBezier16);
        const std::vector<QPoint> pts = readPoints(r, 28, r.u32(24), small);
        const Record kind = small ? Record(type - 83) : Record(type);
        switch (kind) {
        case Record::PolyBezier:
            internal::polyBezier(dc_, pts);
            break;
        case Record::Polygon: {
            std::vector<POINT> gp;
            for (const QPoint& q : pts)
                gp.push_back(POINT{q.x(), q.y()});
            Polygon(dc_, gp);
            break;
        }
        case Record::Polyline:
            internal::polyline(dc_, pts);
            break;
        case Record::PolyBezierTo:
            internal::polyBezierTo(dc_, pts);
            break;
        // Only PolylineTo reaches this default, since the other four kinds have their own cases.
        default:
            internal::polylineTo(dc_, pts);
            break;
        }
        break;
    }
    case Record::PolyPolyline:
    case Record::PolyPolygon:
    case Record::PolyPolyline16:
    case Record::PolyPolygon16: {
        const bool small = type >= std::uint32_t(Record::PolyPolyline16);
        // The polygon count is at 24 and the total point count at 28, followed by one 4-byte count
        // per polygon and then the points. More than 0xFFFF polygons, or counts past the record,
        // skip the record.
        const std::uint32_t polys = r.u32(24), total = r.u32(28);
        if (polys > 0xFFFF || !r.has(32, polys * 4))
            break;
        std::vector<int> counts(polys);
        for (std::uint32_t i = 0; i < polys; ++i)
            counts[i] = int(r.u32(32 + i * 4));
        const std::vector<QPoint> pts = readPoints(r, 32 + polys * 4, total, small);
        const bool polygon = type == std::uint32_t(Record::PolyPolygon) ||
                             type == std::uint32_t(Record::PolyPolygon16);
        if (polygon) {
            internal::polyPolygon(dc_, pts, counts);
        } else {
            // Each polyline takes the next c points. A negative count, or one that runs past the
            // points read, stops the rest; the polylines already drawn stay.
            std::size_t at = 0;
            for (int c : counts) {
                if (c < 0 || at + std::size_t(c) > pts.size())
                    break;
                internal::polyline(dc_, std::span(pts).subspan(at, std::size_t(c)));
                at += std::size_t(c);
            }
        }
        break;
    }
    case Record::SetWindowExtEx:
        // Extents and origins are read at offsets 8 and 12, and each change recomputes the full
        // transform at once.
        mapping_.windowExt = QSize(r.coord(8), r.coord(12));
        applyTransform();
        break;
    case Record::SetWindowOrgEx:
        mapping_.windowOrg = QPoint(r.coord(8), r.coord(12));
        applyTransform();
        break;
    case Record::SetViewportExtEx:
        mapping_.viewportExt = QSize(r.coord(8), r.coord(12));
        applyTransform();
        break;
    case Record::SetViewportOrgEx:
        mapping_.viewportOrg = QPoint(r.coord(8), r.coord(12));
        applyTransform();
        break;
    case Record::ScaleViewportExtEx:
    case Record::ScaleWindowExtEx: {
        QSize& ext = type == std::uint32_t(Record::ScaleViewportExtEx) ? mapping_.viewportExt
                                                                       : mapping_.windowExt;
        // Each extent is scaled by the numerator and denominator pairs at 8/12 for x and 16/20 for
        // y, in 64-bit arithmetic, then clamped. A zero denominator leaves the extent unchanged. A
        // window extent of 1000 with 1/2 becomes 500.
        const std::int64_t xd = r.i32(12), yd = r.i32(20);
        if (xd && yd)
            ext = QSize(clampCoordinate(ext.width() * std::int64_t(r.i32(8)) / xd),
                        clampCoordinate(ext.height() * std::int64_t(r.i32(16)) / yd));
        applyTransform();
        break;
    }
    case Record::SetMapMode:
        mapping_.mode = int(r.u32(8));
        applyTransform();
        break;
    case Record::SetBkMode:
        // Only the value 1 selects transparent; any other value, including an unknown one, gives
        // opaque. Likewise only 2 selects winding fill below.
        SetBkMode(dc_, r.u32(8) == 1 ? BkMode::Transparent : BkMode::Opaque);
        break;
    case Record::SetPolyFillMode:
        SetPolyFillMode(dc_, r.u32(8) == 2 ? PolyFillMode::Winding : PolyFillMode::Alternate);
        break;
    case Record::SetTextAlign:
        internal::setTextAlign(dc_, r.u32(8));
        break;
    case Record::SetTextColor:
        SetTextColor(dc_, r.u32(8));
        break;
    case Record::SetBkColor:
        SetBkColor(dc_, r.u32(8));
        break;
    case Record::MoveToEx:
        MoveToEx(dc_, r.coord(8), r.coord(12));
        break;
    case Record::LineTo:
        LineTo(dc_, r.coord(8), r.coord(12));
        break;
    case Record::ExcludeClipRect:
        internal::excludeClipRect(dc_, readCallRect(r, 8));
        break;
    case Record::IntersectClipRect:
        internal::intersectClipRect(dc_, readCallRect(r, 8));
        break;
    case Record::SaveDc:
        // Saves mapping_ together with the graphics state, because applyTransform rebuilds the
        // world from mapping_. Restoring only gs would lose the mapping at the next mapping
        // record.
        saved_.push_back(Saved{s.gs, mapping_});
        break;
    case Record::RestoreDc: {
        // Only negative, relative levels are honoured. -1 restores the latest save, and a level
        // deeper than the stack restores the oldest save and empties the stack. Zero, positive
        // levels and an empty stack do nothing.
        const std::int64_t rel = r.i32(8);
        if (rel >= 0 || saved_.empty())
            break;
        const std::size_t pop = std::min<std::size_t>(saved_.size(), std::size_t(-rel));
        Saved back = saved_[saved_.size() - pop];
        saved_.resize(saved_.size() - pop);
        // clipSerial is bumped only when the restored clip differs, so a restore that keeps the
        // clip does not count as a clip change.
        const bool clipDiffers = back.gs.clip != s.gs.clip;
        s.gs = back.gs;
        mapping_ = back.mapping;
        if (clipDiffers)
            s.clipChanged();
        // Replaces the world in the restored gs with one recomputed from the restored mapping.
        applyTransform();
        break;
    }
    case Record::SetWorldTransform:
    case Record::ModifyWorldTransform: {
        // The transform is at offset 8. ModifyWorldTransform's mode follows at 32, while
        // SetWorldTransform always acts as a set. An unknown mode leaves the world as it was.
        const QTransform x = readXform(r, 8);
        QTransform world = mapping_.world;
        switch (type == std::uint32_t(Record::SetWorldTransform) ? emf::kMwtSet : r.u32(32)) {
        case emf::kMwtIdentity:
            world = QTransform();
            break;
        case emf::kMwtLeft:
            // In row-vector order, x * world applies the new transform before the current one;
            // world * x below applies it after.
            world = x * world;
            break;
        case emf::kMwtRight:
            world = world * x;
            break;
        case emf::kMwtSet:
            world = x;
            break;
        default:
            break;
        }
        // A result that fails isUsableWorld is dropped, which leaves both mapping_ and the
        // context's transform untouched.
        if (!isUsableWorld(world))
            break;
        mapping_.world = world;
        applyTransform();
        break;
    }
    case Record::SelectObject:
        select(r.u32(8));
        break;
    case Record::CreatePen:
        // The handle is at 8, the style at 12, the x width at 16 and the colour at 24; the y width
        // at 20 is not read.
        put(r.u32(8), penFromStyle(r.u32(12), r.coord(16), r.u32(24), false));
        break;
    case Record::ExtCreatePen: {
        HPEN pen =
            penFromStyle(r.u32(28), clampCoordinate(std::int64_t(r.u32(32))), r.u32(40), true);
        if (r.u32(36) == emf::kBrushNull)
            pen = CreatePen(PenStyle::Null, 0, 0);
        put(r.u32(8), pen);
        break;
    }
    case Record::CreateBrushIndirect: {
        const std::uint32_t style = r.u32(12);
        const COLORREF color = r.u32(16);
        // A null style gives the stock null brush. Hatch indices above 5 are clamped to 5 rather
        // than refused.
        HBRUSH brush =
            style == emf::kBrushNull ? GetStockObject<HBRUSH>(NULL_BRUSH)
            : style == emf::kBrushHatched
                ? CreateHatchBrush(HatchStyle(std::min<std::uint32_t>(r.u32(20), 5)), color)
                : CreateSolidBrush(color);
        put(r.u32(8), brush);
        break;
    }
    case Record::DeleteObject: {
        const std::uint32_t h = r.u32(8);
        // Deleting empties the slot, so a later selection of the same handle does nothing until
        // the handle is filled again.
        if (h < objects_.size())
            objects_[h] = std::monostate{};
        break;
    }
    case Record::Ellipse: {
        // readCallRect normalises the corners and makes the edges inclusive. Adding one back
        // passes exclusive right and bottom edges to the shape calls.
        const QRect rc = readCallRect(r, 8);
        Ellipse(dc_, rc.left(), rc.top(), rc.right() + 1, rc.bottom() + 1);
        break;
    }
    case Record::Rectangle: {
        const QRect rc = readCallRect(r, 8);
        Rectangle(dc_, rc.left(), rc.top(), rc.right() + 1, rc.bottom() + 1);
        break;
    }
    case Record::RoundRect: {
        const QRect rc = readCallRect(r, 8);
        RoundRect(dc_, rc.left(), rc.top(), rc.right() + 1, rc.bottom() + 1, r.coord(24),
                  r.coord(28));
        break;
    }
    case Record::ExtFloodFill:
        // Only border fills (mode 0) are played. The start point is at 8 and 12 and the border
        // colour at 16.
        if (r.u32(20) == 0) // FLOODFILLBORDER
            FloodFill(dc_, r.coord(8), r.coord(12), r.u32(16));
        break;
    case Record::BeginPath:
        internal::beginPath(dc_);
        break;
    case Record::EndPath:
        internal::endPath(dc_);
        break;
    case Record::CloseFigure:
        internal::closeFigure(dc_);
        break;
    case Record::AbortPath:
        internal::abortPath(dc_);
        break;
    case Record::FillPath:
        internal::fillPath(dc_, true, false);
        break;
    case Record::StrokeAndFillPath:
        internal::fillPath(dc_, true, true);
        break;
    case Record::StrokePath:
        internal::fillPath(dc_, false, true);
        break;
    case Record::SelectClipPath: {
        // Takes the path being built and leaves path mode. The path is mapped by the world
        // transform alone and flattened into an alternate-fill pixel region. That region is
        // combined with the clip using the mode at offset 8.
        QPainterPath path = std::exchange(s.path, QPainterPath());
        s.inPath = false;
        const QPolygon poly = s.gs.world.map(path).toFillPolygon().toPolygon();
        internal::selectClipRegion(dc_, internal::polygonRegion(poly, PolyFillMode::Alternate),
                                   int(r.u32(8)));
        break;
    }
    case Record::GdiComment:
        break; // EMF+ and private data: the plain records that follow draw the same
    case Record::FillRgn:
    case Record::PaintRgn: {
        const bool fill = type == std::uint32_t(Record::FillRgn);
        // FillRgn holds a brush handle at 28 before its region data at 32, while PaintRgn's region
        // data starts at 28. Both keep the region size at 24.
        const std::size_t data = fill ? 32 : 28;
        const QRegion region = emf::readRegion(r, data, r.u32(24));
        HBRUSH keep;
        // FillRgn selects its brush only for this call and puts the previous brush back
        // afterwards. If the handle is not a brush, the current brush paints the region.
        if (fill) {
            const std::uint32_t h = r.u32(28);
            if (h < objects_.size() && std::holds_alternative<HBRUSH>(objects_[h]))
                keep = SelectObject(dc_, std::get<HBRUSH>(objects_[h]));
        }
        PaintRgn(dc_, internal::makeRegion(region));
        if (keep)
            SelectObject(dc_, keep);
        break;
    }
    case Record::ExtSelectClipRgn: {
        const std::uint32_t size = r.u32(8);
        const int mode = int(r.u32(12));
        // A region size of 0 passes no region at all to selectClipRegion, only the mode.
        if (size == 0)
            internal::selectClipRegion(dc_, std::nullopt, mode);
        else
            internal::selectClipRegion(dc_, emf::readRegion(r, 16, size), mode);
        break;
    }
    case Record::BitBlt:
    case Record::StretchBlt: {
        // The destination x, y, width and height are at 24 to 36, and the raster operation is at
        // 40. The source origin is at 44 and 48, and the bitmap's header and bits offsets and
        // sizes are at 84 to 96.
        const QRect dest(r.coord(24), r.coord(28), r.coord(32), r.coord(36));
        const std::uint32_t cbBmi = r.u32(88);
        // Without a bitmap, only PATCOPY is drawn: the brush fills the destination with the null
        // pen selected, so no outline is added. Other operations without a source are skipped.
        if (cbBmi == 0) {
            // No source: a pattern fill of the destination with the brush.
            if (r.u32(40) == emf::kPatCopy) {
                HPEN keep = SelectObject(dc_, GetStockObject<HPEN>(NULL_PEN));
                Rectangle(dc_, dest.left(), dest.top(), dest.left() + dest.width() + 1,
                          dest.top() + dest.height() + 1);
                SelectObject(dc_, keep);
            }
            break;
        }
        QImage img = readDib(r, r.u32(84), cbBmi, r.u32(92), r.u32(96));
        if (img.isNull())
            break;
        // BitBlt has no source extent, so its source is the size of the destination; StretchBlt
        // reads the extent at 100 and 104.
        const QRect src(r.coord(44), r.coord(48),
                        type == std::uint32_t(Record::StretchBlt) ? r.coord(100) : dest.width(),
                        type == std::uint32_t(Record::StretchBlt) ? r.coord(104) : dest.height());
        const auto blit =
            onBitmap(img.size(), {src, dest.left(), dest.top(), dest.width(), dest.height()});
        if (!blit)
            break;
        // The destination passed on is the one trimmed by onBitmap, with right and bottom taken as
        // x+cx and y+cy.
        StretchImage(dc_, RECT{blit->x, blit->y, blit->x + blit->cx, blit->y + blit->cy},
                     img.copy(blit->source));
        break;
    }
    case Record::StretchDiBits: {
        QImage img = readDib(r, r.u32(48), r.u32(52), r.u32(56), r.u32(60));
        if (img.isNull())
            break;
        // The source origin and extents are at 32 to 44, the destination origin at 24 and 28, and
        // the destination extents at 72 and 76. With a 100-row bitmap, a source y of 0 and height
        // of 20 select image rows 80 to 99.
        const int xs = r.coord(32), cxs = r.coord(40), cys = r.coord(44);
        // Source rows count from the bottom of the bitmap.
        const int ys = img.height() - r.coord(36) - cys;
        const auto blit = onBitmap(img.size(), {QRect(xs, ys, cxs, cys), r.coord(24), r.coord(28),
                                                r.coord(72), r.coord(76)});
        if (!blit)
            break;
        const int x = blit->x, y = blit->y, cx = blit->cx, cy = blit->cy;
        // A negative destination extent mirrors the picture.
        const QImage part = img.copy(blit->source).mirrored(cx < 0, cy < 0);
        // The rectangle is normalised after mirroring, so a destination x of 50 with cx -30 covers
        // 20 to 50.
        StretchImage(dc_,
                     RECT{std::min(x, x + cx), std::min(y, y + cy), std::max(x, x + cx),
                          std::max(y, y + cy)},
                     part);
        break;
    }
    case Record::ExtCreateFontIndirectW: {
        // The LOGFONTW must fit after the handle at 8. Height and width are clamped as
        // coordinates, while escapement, orientation and weight are taken as read.
        if (!r.has(12, emf::kLogFontSize))
            break;
        LogFont lf;
        lf.height = r.coord(12);
        lf.width = r.coord(16);
        lf.escapement = r.i32(20);
        lf.orientation = r.i32(24);
        lf.weight = r.i32(28);
        lf.italic = r.u8(32);
        lf.underline = r.u8(33);
        lf.strikeOut = r.u8(34);
        QString face;
        // The face name is up to 32 UTF-16 units at offset 40, ending at the first zero. It
        // reaches the font through UTF-8 and cp1252::fromUtf8.
        for (int i = 0; i < 32; ++i) {
            const char16_t c = r.u16(40 + std::size_t(i) * 2);
            if (!c)
                break;
            face.append(QChar(c));
        }
        lf.faceName = cp1252::fromUtf8(face.toStdString());
        put(r.u32(8), CreateFontIndirect(lf));
        break;
    }
    case Record::ExtTextOutA:
    case Record::ExtTextOutW: {
        const bool wide = type == std::uint32_t(Record::ExtTextOutW);
        // The reference point is at 36 and 40, the count at 44, the string offset at 48, the
        // options at 52, the clip rectangle at 56 and the advance offset at 72. Counts above
        // 0xFFFFF, or strings that run past the record, skip the record.
        const std::uint32_t count = r.u32(44), offString = r.u32(48), options = r.u32(52),
                            offDx = r.u32(72);
        if (count > 0xFFFFF || !r.has(offString, count * (wide ? 2 : 1)))
            break;
        TextRun run;
        run.ref = QPoint(r.coord(36), r.coord(40));
        run.options = options & (ETO_OPAQUE | ETO_CLIPPED);
        run.rect = readCallRect(r, 56);
        // ANSI text becomes one QChar per byte, using the byte value as its code, with no
        // code-page decoding here.
        for (std::uint32_t i = 0; i < count; ++i)
            run.text.append(
                wide ? QChar(char16_t(r.u16(offString + i * 2)))
                     : QChar(char16_t(static_cast<unsigned char>(*r.at(offString + i)))));
        const bool pairs = options & 0x2000; // ETO_PDY: x and y advance per character
        // With ETO_PDY each advance is an x,y pair and only x is kept, so the step is 8 bytes.
        // Without usable advances, the selected font computes them from the text.
        if (offDx && r.has(offDx, count * 4 * (pairs ? 2 : 1))) {
            run.dx.resize(count);
            for (std::uint32_t i = 0; i < count; ++i)
                run.dx[i] = r.coord(offDx + i * 4 * (pairs ? 2 : 1));
        } else {
            s.gs.font->face->advances(run.text, run.dx);
        }
        internal::extTextOut(dc_, run);
        break;
    }
    default:
        break; // records with no effect on what is drawn here (ROP2, stretch mode, ICM, ...)
    }
    return true;
}

} // namespace gdi
