/*
 * Records drawing calls as a metafile byte stream, either into memory or into a stdio file. Each
 * drawing method first brings the recorded state up to the context's through syncDrawing and the
 * text and fill helpers, which emit only the records whose value changed (transform, clip, pen,
 * brush, background, font). It then writes its own drawing record through write(), which counts
 * records and bytes and grows the device bounds via extend(). Pens, brushes and fonts get
 * object-table handles that are recycled once another object replaces them. For files, a header is
 * written first as a placeholder and rewritten by finish() after the end record, once bounds,
 * record count and total size are known.
 */
#include "platform/gdi/EmfRecorder.h"

#include "platform/gdi/Coordinates.h"
#include "platform/gdi/EmfFormat.h"
#include "platform/gdi/FontFace.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

#include <cmath>
#include <optional>

namespace gdi {
namespace {

using emf::Record;
using emf::Writer;

class EmfRecorder final : public Surface {
public:
    // file may be null, which selects memory mode; frame is needed only in file mode, because
    // writeHeader dereferences it.
    EmfRecorder(QSize deviceSize, std::FILE* file, std::optional<RecordingFrame> frame)
        : size_(deviceSize), file_(file), frame_(std::move(frame)) {
        // The placeholder header has the same size as the final one: the description and fixed
        // fields do not change, so finish() can overwrite it in place without touching the records
        // after it.
        if (file_)
            writeHeader(); // placeholder, patched at the end
    }
    // The recorder owns the FILE it was given and closes it here, whether or not finish() ran.
    ~EmfRecorder() override {
        if (file_)
            std::fclose(file_);
    }

    void lineTo(Dc::State& s, QPoint from, QPoint to) override {
        syncDrawing(s, true, false);
        // A MoveToEx is emitted only when the recorded current position is unknown or differs from
        // the line's start, so connected segments produce just LineTo records.
        if (!pos_ || *pos_ != from)
            point(Record::MoveToEx, from);
        point(Record::LineTo, to);
        pos_ = to;
        extend(s, QRectF(from, to).normalized());
    }

    void polyline(Dc::State& s, std::span<const QPoint> points) override {
        syncDrawing(s, true, false);
        poly(Record::Polyline, points);
    }

    void rectangle(Dc::State& s, const QRect& r) override {
        syncDrawing(s, true, true);
        Writer w(Record::Rectangle);
        w.ltrb(r);
        write(w);
        extend(s, r);
    }

    void roundRect(Dc::State& s, const QRect& r, QSize corner) override {
        syncDrawing(s, true, true);
        Writer w(Record::RoundRect);
        w.ltrb(r);
        w.i32(corner.width());
        w.i32(corner.height());
        write(w);
        extend(s, r);
    }

    void ellipse(Dc::State& s, const QRect& r) override {
        syncDrawing(s, true, true);
        Writer w(Record::Ellipse);
        w.ltrb(r);
        write(w);
        extend(s, r);
    }

    void polygon(Dc::State& s, std::span<const QPoint> points) override {
        syncDrawing(s, true, true);
        syncPolyFill(s.gs.polyFill);
        poly(Record::Polygon, points);
    }

    // Qt's fill rule is mapped to the poly-fill mode before the path is opened, so the fill that
    // closes the path uses it.
    void path(Dc::State& s, const QPainterPath& path, bool fill, bool stroke) override {
        syncDrawing(s, stroke, fill);
        syncPolyFill(path.fillRule() == Qt::WindingFill ? PolyFillMode::Winding
                                                        : PolyFillMode::Alternate);
        write(Writer(Record::BeginPath));
        std::vector<QPoint> curve;
        // Consecutive curve elements are gathered and emitted as one PolyBezierTo, which is
        // flushed whenever a move or line breaks the run and once after the loop.
        const auto flushCurve = [&] {
            if (!curve.empty())
                poly(Record::PolyBezierTo, curve);
            curve.clear();
        };
        QPointF start;
        // Element coordinates are rounded to integers, but the closing test compares the unrounded
        // values.
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            const QPoint p(int(std::lround(e.x)), int(std::lround(e.y)));
            if (e.isMoveTo()) {
                flushCurve();
                point(Record::MoveToEx, p);
                start = QPointF(e.x, e.y);
            } else if (e.isLineTo()) {
                flushCurve();
                // A line back to the subpath's start that ends the path or is followed by a move
                // becomes CloseFigure rather than a LineTo. For example, a square whose fourth
                // line returns to its first point gets a closed corner instead of two open ends.
                const bool closes =
                    QPointF(e.x, e.y) == start &&
                    (i + 1 == path.elementCount() || path.elementAt(i + 1).isMoveTo());
                if (closes)
                    write(Writer(Record::CloseFigure));
                else
                    point(Record::LineTo, p);
            } else {
                curve.push_back(p);
            }
        }
        flushCurve();
        write(Writer(Record::EndPath));
        Writer w(fill && stroke ? Record::StrokeAndFillPath
                 : fill         ? Record::FillPath
                                : Record::StrokePath);
        w.rect((path.boundingRect().toAlignedRect()));
        write(w);
        // Path records leave the recorded current position unknown, so the next lineTo writes an
        // explicit MoveToEx.
        pos_.reset();
        extend(s, path.boundingRect());
    }

    void paintRegion(Dc::State& s, const QRegion& region, bool deviceUnits) override {
        // With deviceUnits the transform is synced to identity, so the region's coordinates are
        // taken as device pixels. For the same reason the bounds are widened directly rather than
        // mapped through extend.
        syncDrawing(s, false, true, deviceUnits);
        Writer w(Record::PaintRgn);
        w.rect((region.boundingRect()));
        w.u32(emf::regionSize(region));
        emf::writeRegion(w, region);
        write(w);
        if (deviceUnits)
            bounds_ |= region.boundingRect();
        else
            extend(s, region.boundingRect());
    }

    void text(Dc::State& s, const TextRun& run) override {
        syncDrawing(s, false, false);
        syncFont(s);
        syncText(s);
        const auto n = std::uint32_t(run.text.size());
        const std::uint32_t offString = 76;
        // The string starts at offset 76 and takes two bytes per UTF-16 unit, rounded up to a
        // multiple of four. The dx array follows it. For example, n = 3 gives 76 + ((6 + 3) & ~3)
        // = 76 + 8 = 84.
        const std::uint32_t offDx = offString + ((n * 2 + 3) & ~3u);
        // Advances are summed in 64 bits and clamped, so a long run cannot overflow the cell
        // width. Width and height are both kept at least 1.
        std::int64_t total = 0;
        for (int d : run.dx)
            total += d;
        const int height = s.gs.font->face->metrics.tmHeight;
        const QRect cell(run.ref, QSize(std::max(1, clampCoordinate(total)), std::max(1, height)));
        Writer w(Record::ExtTextOutW);
        w.rect((s.toDevice().mapRect(QRectF(cell)).toAlignedRect()));
        w.u32(1); // GM_COMPATIBLE
        w.f32(0);
        w.f32(0);
        w.i32(run.ref.x());
        w.i32(run.ref.y());
        w.u32(n);
        w.u32(offString);
        w.u32(run.options);
        w.ltrb(run.rect);
        w.u32(offDx);
        w.raw(run.text.utf16(), n * 2);
        w.pad();
        for (std::uint32_t i = 0; i < n; ++i)
            w.i32(i < run.dx.size() ? run.dx[i] : 0);
        write(w);
        // The bounds grow by one font height on every side of the cell. For example, at ref (5,5)
        // with advances summing to 30 and height 12, the device rectangle starts from left and top
        // -7.
        extend(s, cell.adjusted(-height, -height, height, height));
    }

    void image(Dc::State& s, const QRectF& dest, const QImage& image) override {
        syncDrawing(s, false, false);
        // The image is composited onto an opaque white RGB32 copy, so any alpha is flattened over
        // white before the pixels are stored.
        QImage rgb(image.size(), QImage::Format_RGB32);
        rgb.fill(Qt::white);
        {
            QPainter p(&rgb);
            p.drawImage(0, 0, image);
        }
        const QRect d = dest.toRect();
        const auto w32 = std::uint32_t(rgb.width()), h32 = std::uint32_t(rgb.height());
        Writer w(Record::StretchDiBits);
        w.rect(d);
        w.i32(d.left());
        w.i32(d.top());
        w.i32(0);
        w.i32(0);
        w.i32(rgb.width());
        w.i32(rgb.height());
        w.u32(80);  // offBmiSrc
        w.u32(40);  // cbBmiSrc
        w.u32(120); // offBitsSrc
        w.u32(w32 * h32 * 4);
        w.u32(0); // DIB_RGB_COLORS
        w.u32(emf::kSrcCopy);
        w.i32(d.width());
        w.i32(d.height());
        // BITMAPINFOHEADER, top-down 32 bits per pixel
        w.u32(40);
        w.i32(rgb.width());
        // A negative height marks the bitmap as top-down, which matches the order in which the
        // scanlines are written below.
        w.i32(-rgb.height());
        w.u16(1);
        w.u16(32);
        w.u32(0);
        w.u32(w32 * h32 * 4);
        w.i32(0);
        w.i32(0);
        w.u32(0);
        w.u32(0);
        for (int y = 0; y < rgb.height(); ++y)
            w.raw(rgb.constScanLine(y), w32 * 4);
        write(w);
        extend(s, dest);
    }

    QSize deviceSize() const override { return size_; }

    // Offsets count record bytes only, excluding the header. end receives the current total, so a
    // caller can pass it back next time to get only newer records.
    QByteArray recordedSince(std::size_t offset, std::size_t& end) override {
        if (!file_) {
            end = std::size_t(memory_.size());
            return memory_.mid(qsizetype(offset));
        }
        // The stream is flushed so that fread sees everything fwrite buffered. The file position
        // is then restored so later records still append at the end.
        std::fflush(file_);
        end = recordBytes_;
        QByteArray out;
        // An offset at or past the recorded bytes yields an empty array. A failed seek or short
        // read also yields an empty array.
        if (offset >= recordBytes_)
            return out;
        out.resize(qsizetype(recordBytes_ - offset));
        const long at = long(headerBytes_ + offset);
        const long keep = std::ftell(file_);
        if (std::fseek(file_, at, SEEK_SET) != 0 ||
            std::fread(out.data(), 1, std::size_t(out.size()), file_) != std::size_t(out.size()))
            out.clear();
        std::fseek(file_, keep, SEEK_SET);
        return out;
    }

    // Call once, after the last drawing. The end record goes through write() so it is counted in
    // the header's size and record total. In memory mode nothing more is needed and the result is
    // always true.
    bool finish() {
        Writer eof(Record::Eof);
        eof.u32(0);  // palette entries
        eof.u32(16); // their offset
        eof.u32(20); // size of this record, repeated last
        write(eof);
        if (!file_)
            return true;
        std::fflush(file_);
        if (std::fseek(file_, 0, SEEK_SET) != 0)
            return false;
        writeHeader();
        // failed_ is sticky, so a short write anywhere, including either header write, makes the
        // whole recording report failure.
        return !failed_ && std::fflush(file_) == 0;
    }

private:
    // Counters advance even when fwrite fails, so header totals describe the intended stream.
    void write(Writer& w) {
        const QByteArray& bytes = w.finish();
        ++records_;
        recordBytes_ += std::size_t(bytes.size());
        if (file_) {
            if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file_) !=
                std::size_t(bytes.size()))
                failed_ = true;
        } else {
            memory_.append(bytes);
        }
    }
    void write(Writer&& w) { write(w); }

    void point(Record type, QPoint p) {
        Writer w(type);
        w.i32(p.x());
        w.i32(p.y());
        write(w);
    }

    void u32Record(Record type, std::uint32_t v) {
        Writer w(type);
        w.u32(v);
        write(w);
    }

    // The bounds are the union of one-pixel cells around each point, then trimmed by one on the
    // right and bottom.
    void poly(Record type, std::span<const QPoint> points) {
        QRect b;
        for (const QPoint& p : points)
            b |= QRect(p, QSize(1, 1));
        Writer w(type);
        w.rect(b.adjusted(0, 0, -1, -1));
        w.u32(std::uint32_t(points.size()));
        for (const QPoint& p : points) {
            w.i32(p.x());
            w.i32(p.y());
        }
        write(w);
        // After Polyline or PolyBezierTo the recorded position is treated as unknown, forcing a
        // MoveToEx before the next lineTo.
        if (type == Record::PolyBezierTo || type == Record::Polyline)
            pos_.reset();
    }

    void extend(const Dc::State& s, const QRectF& logical) {
        // Bounds are padded by the pen width on every side, plus one more on the right and bottom.
        // For example, a device rectangle from (10,10) to (20,20) with a 2-wide pen grows to
        // (8,8)–(23,23).
        const int pad = s.gs.pen ? s.gs.pen->width : 0;
        // Held within the coordinate limit first, so that the padding cannot overflow.
        const QRectF d = s.toDevice().mapRect(logical);
        // NaN becomes 0 and other values are held to ±kCoordinateLimit, so toAlignedRect and the
        // padding stay within int.
        const auto hold = [](double v) {
            return std::isnan(v) ? 0.0 : std::clamp<double>(v, -kCoordinateLimit, kCoordinateLimit);
        };
        const QRectF device(QPointF(hold(d.left()), hold(d.top())),
                            QPointF(hold(d.right()), hold(d.bottom())));
        bounds_ |= device.toAlignedRect().adjusted(-pad, -pad, pad + 1, pad + 1);
    }

    // Brings the recorded state up to the context's before a drawing record.
    void syncDrawing(Dc::State& s, bool pen, bool brush, bool deviceUnits = false) {
        // The clip is synced after the transform, and pen, brush and background only when the
        // record uses them. Text skips pen and brush and syncs its own state.
        syncTransform(deviceUnits ? QTransform() : s.toDevice());
        syncClip(s);
        if (pen)
            syncPen(s.gs.pen);
        if (brush) {
            syncBrush(s.gs.brush);
            syncBackground(s);
        }
    }

    void syncTransform(const QTransform& t) {
        if (t == world_)
            return;
        // Identity is restored with a ModifyWorldTransform in identity mode. Any other matrix is
        // written whole with SetWorldTransform, narrowed to float. Comparing against world_ keeps
        // repeated identical transforms from being re-emitted.
        if (t.isIdentity()) {
            Writer w(Record::ModifyWorldTransform);
            for (float f : {1.f, 0.f, 0.f, 1.f, 0.f, 0.f})
                w.f32(f);
            w.u32(emf::kMwtIdentity);
            write(w);
        } else {
            Writer w(Record::SetWorldTransform);
            for (double f : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
                w.f32(float(f));
            write(w);
        }
        world_ = t;
    }

    void syncClip(const Dc::State& s) {
        // The serial check skips recomputing the clip when the context's clip is unchanged. The
        // region comparison then still suppresses a record when a new serial yields an equal
        // region.
        if (s.clipSerial == clipSerial_)
            return;
        clipSerial_ = s.clipSerial;
        const std::optional<QRegion> clip = s.effectiveClip();
        if (clip == clip_)
            return;
        clip_ = clip;
        Writer w(Record::ExtSelectClipRgn);
        // No clip is recorded as a zero-size region in copy mode.
        if (!clip) {
            w.u32(0);
            w.u32(emf::kRgnCopy);
        } else {
            w.u32(emf::regionSize(*clip));
            w.u32(emf::kRgnCopy);
            emf::writeRegion(w, *clip);
        }
        write(w);
    }

    void syncBackground(const Dc::State& s) {
        if (s.gs.bkMode != bkMode_) {
            bkMode_ = s.gs.bkMode;
            u32Record(Record::SetBkMode, std::uint32_t(bkMode_));
        }
        if (s.gs.bkColor != bkColor_) {
            bkColor_ = s.gs.bkColor;
            u32Record(Record::SetBkColor, bkColor_);
        }
    }

    void syncText(const Dc::State& s) {
        syncBackground(s);
        if (s.gs.textColor != textColor_) {
            textColor_ = s.gs.textColor;
            u32Record(Record::SetTextColor, textColor_);
        }
        if (s.gs.textAlign != textAlign_) {
            textAlign_ = s.gs.textAlign;
            u32Record(Record::SetTextAlign, textAlign_);
        }
    }

    void syncPolyFill(PolyFillMode mode) {
        if (mode != polyFill_) {
            polyFill_ = mode;
            u32Record(Record::SetPolyFillMode, std::uint32_t(mode));
        }
    }

    // A handle for a new object; the table stays small because an object's slot is freed as soon
    // as another object replaces it.
    std::uint32_t newHandle() {
        if (!free_.empty()) {
            const std::uint32_t h = free_.back();
            free_.pop_back();
            return h;
        }
        return nextHandle_++;
    }

    void release(std::optional<std::uint32_t>& handle) {
        if (handle) {
            u32Record(Record::DeleteObject, *handle);
            free_.push_back(*handle);
        }
        handle.reset();
    }

    // Stock pens are selected by flag without creating an object. Other pens are created, then
    // selected, and only then is the previous pen deleted, so the old object is never deleted
    // while it is still selected.
    void syncPen(const HPEN& pen) {
        if (pen == pen_)
            return;
        std::optional<std::uint32_t> old = penHandle_;
        pen_ = pen;
        penHandle_.reset();
        std::uint32_t select = 0;
        if (pen == GetStockObject<HPEN>(BLACK_PEN))
            select = emf::kStock | emf::kBlackPen;
        else if (pen == GetStockObject<HPEN>(NULL_PEN))
            select = emf::kStock | emf::kNullPen;
        else if (pen == GetStockObject<HPEN>(WHITE_PEN))
            select = emf::kStock | emf::kWhitePen;
        else {
            const std::uint32_t h = newHandle();
            // Only a non-cosmetic pen with round caps and round joins uses the simple CreatePen
            // record. Anything else needs ExtCreatePen with geometric, cap and join bits; round
            // caps and joins add no bits.
            const bool plain =
                pen->cap == LineCap::Round && pen->join == LineJoin::Round && !pen->cosmetic;
            if (plain) {
                Writer w(Record::CreatePen);
                w.u32(h);
                w.u32(std::uint32_t(pen->style));
                w.i32(pen->width);
                w.i32(0);
                w.u32(pen->color);
                write(w);
            } else {
                std::uint32_t style = std::uint32_t(pen->style);
                if (!pen->cosmetic)
                    style |= emf::kPenGeometric;
                style |= pen->cap == LineCap::Square ? std::uint32_t(emf::kEndCapSquare)
                         : pen->cap == LineCap::Flat ? std::uint32_t(emf::kEndCapFlat)
                                                     : 0u;
                style |= pen->join == LineJoin::Bevel   ? std::uint32_t(emf::kJoinBevel)
                         : pen->join == LineJoin::Miter ? std::uint32_t(emf::kJoinMiter)
                                                        : 0u;
                Writer w(Record::ExtCreatePen);
                w.u32(h);
                for (int i = 0; i < 4; ++i)
                    w.u32(0); // no pattern bitmap
                w.u32(style);
                w.u32(std::uint32_t(pen->width));
                w.u32(emf::kBrushSolid);
                w.u32(pen->color);
                w.u32(0);
                w.u32(0);
                write(w);
            }
            penHandle_ = h;
            select = h;
        }
        u32Record(Record::SelectObject, select);
        release(old);
    }

    // The brush follows the same order as the pen: create or pick a stock brush, select it, then
    // delete the brush it replaced.
    void syncBrush(const HBRUSH& brush) {
        if (brush == brush_)
            return;
        std::optional<std::uint32_t> old = brushHandle_;
        brush_ = brush;
        brushHandle_.reset();
        std::uint32_t select = 0;
        if (brush == GetStockObject<HBRUSH>(WHITE_BRUSH))
            select = emf::kStock | emf::kWhiteBrush;
        else if (brush == GetStockObject<HBRUSH>(NULL_BRUSH))
            select = emf::kStock | emf::kNullBrush;
        else if (brush == GetStockObject<HBRUSH>(BLACK_BRUSH))
            select = emf::kStock | emf::kBlackBrush;
        else {
            const std::uint32_t h = newHandle();
            Writer w(Record::CreateBrushIndirect);
            w.u32(h);
            w.u32(std::uint32_t(brush->style));
            w.u32(brush->color);
            w.u32(std::uint32_t(brush->hatch));
            write(w);
            brushHandle_ = h;
            select = h;
        }
        u32Record(Record::SelectObject, select);
        release(old);
    }

    // Fonts have no stock path: every change creates a new object, selects it and releases the
    // previous font.
    void syncFont(const Dc::State& s) {
        const HFONT& font = s.gs.font;
        if (font == font_)
            return;
        std::optional<std::uint32_t> old = fontHandle_;
        font_ = font;
        const LogFont& lf = font->logFont;
        const std::uint32_t h = newHandle();
        Writer w(Record::ExtCreateFontIndirectW);
        w.u32(h);
        w.i32(lf.height);
        w.i32(lf.width);
        w.i32(lf.escapement);
        w.i32(lf.orientation);
        w.i32(lf.weight);
        w.u8(lf.italic);
        w.u8(lf.underline);
        w.u8(lf.strikeOut);
        w.u8(DEFAULT_CHARSET);
        w.u8(0);
        w.u8(0);
        w.u8(PROOF_QUALITY);
        w.u8(0);
        // The face name is cut to 31 units, so the zero-filled 32-unit array always ends in a
        // null. Its 64 bytes are the whole array.
        QString face = FontFace::familyName(lf.faceName).left(31);
        std::array<char16_t, 32> name{};
        for (qsizetype i = 0; i < face.size(); ++i)
            name[std::size_t(i)] = face[i].unicode();
        w.raw(name.data(), 64);
        write(w);
        fontHandle_ = h;
        u32Record(Record::SelectObject, h);
        release(old);
    }

    void writeHeader() {
        const RecordingFrame& f = *frame_;
        QByteArray desc;
        if (!f.description.empty()) {
            const QString d = QString::fromStdString(f.description);
            // The description is stored as UTF-16 followed by two null units. The whole block is
            // then padded to a four-byte boundary, and its length in units is desc.size() / 2.
            desc.append(reinterpret_cast<const char*>(d.utf16()), d.size() * 2);
            desc.append(4, '\0'); // two terminating nulls
        }
        while (desc.size() % 4)
            desc.append('\0');
        Writer w(emf::Record::Header);
        // Bounds are clipped to the device size. When they are empty, as on the placeholder pass,
        // a one-pixel rectangle at the origin is written instead.
        const QRect b =
            bounds_.isEmpty() ? QRect(0, 0, 1, 1) : bounds_ & QRect(QPoint(0, 0), size_);
        w.rect(b.isEmpty() ? QRect(0, 0, 1, 1) : b);
        w.rect(f.frame);
        w.u32(emf::kSignature);
        w.u32(emf::kVersion);
        w.u32(std::uint32_t(emf::kHeaderSize + desc.size() + recordBytes_));
        // The record count includes the header itself, and the size field adds the header, the
        // description and all records, including the end record written by finish().
        w.u32(records_ + 1);
        // Handles start at 1, so nextHandle_ is one past the highest handle used, capped to fit 16
        // bits. For example, handles 1–3 give 4.
        w.u16(std::uint16_t(std::min<std::uint32_t>(nextHandle_, 0xFFFF)));
        w.u16(0);
        w.u32(desc.isEmpty() ? 0 : std::uint32_t(desc.size() / 2));
        w.u32(desc.isEmpty() ? 0 : emf::kHeaderSize);
        w.u32(0); // palette entries
        w.i32(f.device.width());
        w.i32(f.device.height());
        // The physical size is written both in millimetres (microns / 1000, rounded) and, further
        // on, in microns.
        w.i32(int(std::lround(f.microns.width() / 1000)));
        w.i32(int(std::lround(f.microns.height() / 1000)));
        w.u32(0); // no pixel format
        w.u32(0);
        w.u32(0); // not OpenGL
        w.i32(int(std::lround(f.microns.width())));
        w.i32(int(std::lround(f.microns.height())));
        w.raw(desc.constData(), std::size_t(desc.size()));
        const QByteArray& bytes = w.finish();
        // headerBytes_ lets recordedSince skip the header when it reads records back from the
        // file.
        headerBytes_ = std::size_t(bytes.size());
        if (std::fwrite(bytes.constData(), 1, headerBytes_, file_) != headerBytes_)
            failed_ = true;
    }

    QSize size_;
    // Null in memory mode, where records go to memory_ instead.
    std::FILE* file_;
    std::optional<RecordingFrame> frame_;
    QByteArray memory_;
    std::size_t headerBytes_ = 0;
    std::size_t recordBytes_ = 0;
    std::uint32_t records_ = 0;
    bool failed_ = false;
    QRect bounds_;

    // The state as recorded so far; a fresh metafile starts at the device defaults.
    QTransform world_;
    // The recorded clip state starts out as no clip, and the clip serial starts at 1.
    unsigned clipSerial_ = 1;
    std::optional<QRegion> clip_;
    HPEN pen_ = GetStockObject<HPEN>(BLACK_PEN);
    HBRUSH brush_ = GetStockObject<HBRUSH>(WHITE_BRUSH);
    // Default-constructed, so the first text call always compares unequal and creates a font.
    HFONT font_;
    std::optional<std::uint32_t> penHandle_, brushHandle_, fontHandle_;
    BkMode bkMode_ = BkMode::Opaque;
    COLORREF bkColor_ = RGB(255, 255, 255);
    COLORREF textColor_ = 0;
    unsigned textAlign_ = 0;
    PolyFillMode polyFill_ = PolyFillMode::Alternate;
    // The current position starts at the origin. Once unknown it is empty, which forces the next
    // lineTo to write a MoveToEx.
    std::optional<QPoint> pos_ = QPoint(0, 0);
    std::uint32_t nextHandle_ = 1;
    // Handles freed by release, reused last-in first-out by newHandle.
    std::vector<std::uint32_t> free_;
};

} // namespace

// A memory recorder has no frame and writes no header; recordedSince returns bytes straight from
// its buffer.
std::unique_ptr<Surface> makeMemoryRecorder(QSize deviceSize) {
    return std::make_unique<EmfRecorder>(deviceSize, nullptr, std::nullopt);
}

std::unique_ptr<Surface> makeFileRecorder(std::FILE* file, const RecordingFrame& frame) {
    // Device pixels per micron come from the frame's device and physical sizes, falling back to 96
    // per 25400 microns when a physical size is not positive.
    const double dpmX =
        frame.microns.width() > 0 ? frame.device.width() / frame.microns.width() : 96 / 25400.0;
    const double dpmY =
        frame.microns.height() > 0 ? frame.device.height() / frame.microns.height() : 96 / 25400.0;
    // The frame's right and bottom, times 10, are in microns, so multiplying by pixels per micron
    // gives the device size. For example, a right edge of 2540 at the fallback ratio gives 25400 ×
    // 96 / 25400 = 96 pixels.
    const QSize size(roundCoordinate(std::ceil(frame.frame.right() * 10.0 * dpmX)),
                     roundCoordinate(std::ceil(frame.frame.bottom() * 10.0 * dpmY)));
    return std::make_unique<EmfRecorder>(size, file, frame);
}

// The static_cast assumes the surface came from makeFileRecorder or makeMemoryRecorder; on a
// memory recorder, finish only appends the end record.
bool finishFileRecorder(Surface& recorder) {
    return static_cast<EmfRecorder&>(recorder).finish();
}

} // namespace gdi
