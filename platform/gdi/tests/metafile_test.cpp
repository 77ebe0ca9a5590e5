#include "Canvas.h"

#include "platform/gdi/Coordinates.h"
#include "platform/gdi/RasterPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

using namespace gdi;
using gdi::test::Canvas;
using gdi::test::capsAt;
using gdi::test::countColor;
using gdi::test::inkAgreement;
using gdi::test::inkBounds;
using gdi::test::mismatch;
using gdi::test::pixel;

namespace {

constexpr int kWidth = 240, kHeight = 180; // the scene at 96 dpi

// A page of everything a recording must keep, drawn at k times 96 dpi.
void drawScene(Dc& dc, int k) {
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, CreatePen(PS_SOLID, 2 * k, RGB(0, 0, 128)));
    SelectObject(dc, CreateSolidBrush(RGB(255, 200, 0)));
    Rectangle(dc, 10 * k, 10 * k, 70 * k, 50 * k);
    SelectObject(dc, CreateHatchBrush(HS_DIAGCROSS, RGB(200, 0, 0)));
    Ellipse(dc, 80 * k, 10 * k, 150 * k, 50 * k);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(220, 255, 220));
    SelectObject(dc, CreateHatchBrush(HS_HORIZONTAL, RGB(0, 120, 0)));
    RoundRect(dc, 160 * k, 10 * k, 230 * k, 50 * k, 16 * k, 16 * k);
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, CreatePen(PS_SOLID, 1, 0));
    SelectObject(dc, CreateSolidBrush(RGB(100, 100, 255)));
    const POINT tri[] = {{10 * k, 110 * k}, {40 * k, 60 * k}, {70 * k, 110 * k}};
    Polygon(dc, tri);
    SelectObject(dc, CreatePen(PS_SOLID, 6 * k, RGB(128, 0, 128)));
    MoveToEx(dc, 80 * k, 60 * k);
    LineTo(dc, 150 * k, 100 * k);
    // A ring filled outward from its centre.
    SelectObject(dc, CreatePen(PS_SOLID, k, RGB(255, 0, 0)));
    SelectObject(dc, GetStockObject<HBRUSH>(NULL_BRUSH));
    Ellipse(dc, 160 * k, 60 * k, 230 * k, 110 * k);
    SelectObject(dc, CreateSolidBrush(RGB(0, 200, 200)));
    FloodFill(dc, 195 * k, 85 * k, RGB(255, 0, 0));
    // A clipped region and text.
    SelectClipRgn(dc, CreateEllipticRgn(10 * k, 120 * k, 90 * k, 175 * k));
    SelectObject(dc, CreateSolidBrush(RGB(255, 150, 150)));
    PaintRgn(dc, CreateRectRgn(0, 115 * k, 100 * k, 180 * k));
    SelectClipRgn(dc, {});
    SelectObject(dc,
                 CreateFontA(-14 * k, 0, 0, 0, 700, false, true, false, 1, 0, 0, 2, 0, "Arial"));
    SetTextColor(dc, RGB(0, 0, 160));
    TextOutA(dc, 100 * k, 115 * k, "Service 200 A");
    SelectObject(dc,
                 CreateFontA(-11 * k, 0, 0, 0, 400, false, false, false, 1, 0, 0, 2, 0, "\xAE"));
    SetTextColor(dc, 0);
    RECT box{100 * k, 135 * k, 230 * k, 175 * k};
    DrawTextA(dc, "Net computed load in volt-amperes, wrapped into the box", &box,
              DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(
        dc, CreateFontA(-10 * k, 0, 900, 900, 400, false, false, false, 1, 0, 0, 2, 0, "Arial"));
    TextOutA(dc, 92 * k, 175 * k, "Up");
}

QImage direct(int k) {
    Canvas canvas(kWidth * k, kHeight * k, 96 * k);
    drawScene(*canvas.dc, k);
    return canvas.done();
}

struct Recording {
    QTemporaryDir dir;
    std::string path() const { return dir.filePath("page.emf").toStdString(); }
};

HENHMETAFILE record(const std::string& path, int k) {
    const Dc printer(capsAt(96 * k, kWidth * k, kHeight * k));
    const RECT frame{0, 0, kWidth * 2540 / 96, kHeight * 2540 / 96};
    std::unique_ptr<Dc> rec = CreateEnhMetaFileA(&printer, path, &frame, "");
    EXPECT_TRUE(rec);
    drawScene(*rec, k);
    return CloseEnhMetaFile(std::move(rec));
}

QImage play(const HENHMETAFILE& mf, int width, int height) {
    Canvas canvas(width, height);
    EXPECT_TRUE(PlayEnhMetaFile(*canvas.dc, mf, RECT{0, 0, width, height}));
    return canvas.done();
}

TEST(Metafile, PlayedOneToOneMatchesDrawingDirectly) {
    Recording r;
    HENHMETAFILE mf = record(r.path(), 1);
    ASSERT_TRUE(mf);
    const QImage played = play(mf, kWidth, kHeight);
    if (qEnvironmentVariableIsSet("GDI_TEST_IMAGES")) {
        played.save(qEnvironmentVariable("GDI_TEST_IMAGES") + "/scene-played.png");
        direct(1).save(qEnvironmentVariable("GDI_TEST_IMAGES") + "/scene-direct.png");
        play(record(r.dir.filePath("q.emf").toStdString(), 4), kWidth, kHeight)
            .save(qEnvironmentVariable("GDI_TEST_IMAGES") + "/scene-quarter.png");
    }
    EXPECT_LT(mismatch(played, direct(1)), 0.002);
}

TEST(Metafile, PlayedAtAQuarterMatchesDrawingAtAQuarter) {
    Recording r;
    HENHMETAFILE mf = record(r.path(), 4);
    ASSERT_TRUE(mf);
    const QImage played = play(mf, kWidth, kHeight);
    EXPECT_GT(inkAgreement(played, direct(1), 1), 0.97);
}

TEST(Metafile, ReopenedFilePlaysTheSame) {
    Recording r;
    HENHMETAFILE mf = record(r.path(), 1);
    HENHMETAFILE again = GetEnhMetaFileA(r.path());
    ASSERT_TRUE(again);
    EXPECT_EQ(mismatch(play(mf, kWidth, kHeight), play(again, kWidth, kHeight), 0), 0.0);
    EXPECT_TRUE(DeleteEnhMetaFile(again));
    EXPECT_FALSE(again);
}

TEST(Metafile, RecordingOverALongerFileReplacesIt) {
    Recording r;
    {
        QFile old(QString::fromStdString(r.path()));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(1 << 20, 'x'));
    }
    const Dc printer(capsAt(96, kWidth, kHeight));
    std::unique_ptr<Dc> rec = CreateEnhMetaFileA(&printer, r.path(), nullptr, "");
    ASSERT_TRUE(rec);
    Rectangle(*rec, 10, 10, 50, 40);
    HENHMETAFILE mf = CloseEnhMetaFile(std::move(rec));
    ASSERT_TRUE(mf);
    const auto size = QFileInfo(QString::fromStdString(r.path())).size();
    EXPECT_LT(size, 4096);
    HENHMETAFILE again = GetEnhMetaFileA(r.path());
    ASSERT_TRUE(again);
    EXPECT_GE(GetEnhMetaFileHeader(again).records, 3u);
}

TEST(Metafile, FileIsAnEnhancedMetafileOthersCanRead) {
    Recording r;
    HENHMETAFILE mf = record(r.path(), 1);
    QFile file(QString::fromStdString(r.path()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto u32 = [&](qsizetype at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.constData() + at, 4);
        return v;
    };
    EXPECT_EQ(u32(0), 1u);               // header record
    EXPECT_EQ(bytes.mid(40, 4), " EMF"); // signature at 1-based positions 41 to 44
    EXPECT_EQ(u32(48), std::uint32_t(bytes.size()));
    // Walk the records: sizes add up and the last is the end record.
    qsizetype at = 0;
    std::uint32_t records = 0, last = 0;
    while (at < bytes.size()) {
        last = u32(at);
        const std::uint32_t size = u32(at + 4);
        ASSERT_GE(size, 8u);
        ASSERT_EQ(size % 4, 0u);
        at += size;
        ++records;
    }
    EXPECT_EQ(at, bytes.size());
    EXPECT_EQ(last, 14u);
    EXPECT_EQ(u32(52), records);
    const EnhMetaHeader h = GetEnhMetaFileHeader(mf);
    EXPECT_EQ(h.frame, (RECT{0, 0, 6350, 4762}));
    EXPECT_EQ(h.device, (SIZE{kWidth, kHeight}));
}

TEST(Metafile, PlayingLeavesTheContextAsItWas) {
    Recording r;
    HENHMETAFILE mf = record(r.path(), 1);
    Canvas canvas(kWidth, kHeight);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
    SelectObject(*canvas.dc, pen);
    SetBkMode(*canvas.dc, OPAQUE);
    SetTextColor(*canvas.dc, RGB(9, 9, 9));
    SelectClipRgn(*canvas.dc, CreateRectRgn(0, 0, kWidth / 2, kHeight));
    PlayEnhMetaFile(*canvas.dc, mf, RECT{0, 0, kWidth, kHeight});
    EXPECT_EQ(SelectObject(*canvas.dc, GetStockObject<HPEN>(BLACK_PEN)), pen);
    EXPECT_EQ(GetBkMode(*canvas.dc), OPAQUE);
    EXPECT_EQ(GetTextColor(*canvas.dc), RGB(9, 9, 9));
    // The clip in force when playing began still held during the playback.
    const QImage img = canvas.done();
    EXPECT_EQ(gdi::test::inkBounds(img.copy(kWidth / 2, 0, kWidth / 2, kHeight)), QRect());
}

TEST(Metafile, AMetafileInsideARecordingBecomesPartOfIt) {
    Recording inner;
    HENHMETAFILE picture = record(inner.path(), 1);
    Recording outer;
    const Dc printer(capsAt(192, 2 * kWidth, 2 * kHeight));
    std::unique_ptr<Dc> rec = CreateEnhMetaFileA(&printer, outer.path(), nullptr, "page");
    ASSERT_TRUE(rec);
    PlayEnhMetaFile(*rec, picture, RECT{0, 0, 2 * kWidth, 2 * kHeight});
    HENHMETAFILE page = CloseEnhMetaFile(std::move(rec));
    ASSERT_TRUE(page);
    EXPECT_GT(inkAgreement(play(page, kWidth, kHeight), play(picture, kWidth, kHeight), 1), 0.95);
}

TEST(Metafile, ThePenOfAShapeAtTheEndOf32BitsWidensTheBoundsWithinTheLimit) {
    QTemporaryDir dir;
    const Dc reference(capsAt(96, 40, 40));
    std::unique_ptr<Dc> rec =
        CreateEnhMetaFileA(&reference, dir.filePath("pen.emf").toStdString(), nullptr, "");
    ASSERT_TRUE(rec);
    SelectObject(*rec, CreatePen(PS_SOLID, std::numeric_limits<int>::max(), 0));
    Ellipse(*rec, 0, 0, 10, 10);
    const EnhMetaHeader h = GetEnhMetaFileHeader(CloseEnhMetaFile(std::move(rec)));
    EXPECT_LE(h.bounds.left, 0);
    EXPECT_LE(h.bounds.top, 0);
    EXPECT_GE(h.bounds.right, 10);
    EXPECT_GE(h.bounds.bottom, 10);
}

TEST(Metafile, AFloodFillInARecordingOfAGiantPageFillsUpToItsBorder) {
    // 30000 pixels a side is 900 million pixels, more than the fill's picture of the recording
    // holds: it is made smaller, and the fill still stops at the red square.
    QTemporaryDir dir;
    const Dc reference(capsAt(600, 30000, 30000));
    std::unique_ptr<Dc> rec =
        CreateEnhMetaFileA(&reference, dir.filePath("giant.emf").toStdString(), nullptr, "");
    ASSERT_TRUE(rec);
    SelectObject(*rec, CreatePen(PS_SOLID, 100, RGB(255, 0, 0)));
    SelectObject(*rec, GetStockObject<HBRUSH>(NULL_BRUSH));
    Rectangle(*rec, 10000, 10000, 20000, 20000);
    SelectObject(*rec, CreateSolidBrush(RGB(0, 0, 255)));
    FloodFill(*rec, 15000, 15000, RGB(255, 0, 0));
    const QImage played = play(CloseEnhMetaFile(std::move(rec)), 60, 60);
    EXPECT_EQ(pixel(played, 30, 30), RGB(0, 0, 255));
    EXPECT_EQ(pixel(played, 10, 10), RGB(255, 255, 255));
    EXPECT_EQ(pixel(played, 50, 30), RGB(255, 255, 255));
}

TEST(Metafile, RejectsWhatIsNotAMetafile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("not.emf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(200, 'x'));
    f.close();
    EXPECT_FALSE(GetEnhMetaFileA(path.toStdString()));
    EXPECT_FALSE(GetEnhMetaFileA(dir.filePath("missing.emf").toStdString()));
    EXPECT_FALSE(
        CreateEnhMetaFileA(nullptr, dir.filePath("no/such/dir.emf").toStdString(), nullptr, ""));
}

TEST(Metafile, HeaderSizesAtTheEndsOf32BitsAreHeldWithinTheCoordinateLimit) {
    QFile in(QString(GDI_FIXTURES) + "/shapes.emf");
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    const std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    const std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    // Bounds and frame from one end to the other, device and millimetres at the far end.
    const std::int32_t fields[] = {lo, lo, hi, hi, lo, lo, hi, hi};
    std::memcpy(bytes.data() + 8, fields, sizeof fields);
    const std::int32_t sizes[] = {hi, hi, hi, hi};
    std::memcpy(bytes.data() + 72, sizes, sizeof sizes);
    QTemporaryDir dir;
    const QString path = dir.filePath("extreme.emf");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    const HENHMETAFILE mf = GetEnhMetaFileA(path.toStdString());
    ASSERT_TRUE(mf);
    const EnhMetaHeader h = GetEnhMetaFileHeader(mf);
    EXPECT_EQ(h.bounds,
              (RECT{-kCoordinateLimit, -kCoordinateLimit, kCoordinateLimit, kCoordinateLimit}));
    EXPECT_EQ(h.device.cx, kCoordinateLimit);
    Canvas canvas(60, 40);
    PlayEnhMetaFile(*canvas.dc, mf, RECT{0, 0, 60, 40});
}

TEST(Metafile, ABitmapSourceLargerThanTheBitmapShowsOnlyTheBitmap) {
    // A red 2 x 2 bitmap stretched over 40 x 40 pixels, then its source rectangle widened: the
    // bitmap keeps its share of the destination and the rest stays untouched.
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    const struct {
        std::int32_t cxSrc, cySrc;
        int redAtLeast, redAtMost;
    } cases[] = {
        {2, 2, 1600, 1600}, // as recorded
        {4, 4, 400, 400},   // the top left quarter
        {big, big, 0, 0},   // far less than a pixel
        {-2, 2, 0, 0},      // no source
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const std::string path = dir.filePath("bitmap.emf").toStdString();
        {
            const Dc reference(capsAt(96, 40, 40));
            std::unique_ptr<Dc> rec = CreateEnhMetaFileA(&reference, path, nullptr, "");
            ASSERT_TRUE(rec);
            QImage red(2, 2, QImage::Format_RGB32);
            red.fill(Qt::red);
            StretchImage(*rec, RECT{0, 0, 40, 40}, red);
            CloseEnhMetaFile(std::move(rec));
        }
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // Walk the records to the bitmap and set its source extents.
        for (qsizetype at = 0; at + 8 <= bytes.size();) {
            std::uint32_t type, size;
            std::memcpy(&type, bytes.data() + at, 4);
            std::memcpy(&size, bytes.data() + at + 4, 4);
            if (type == 81) { // StretchDIBits
                std::memcpy(bytes.data() + at + 40, &c.cxSrc, 4);
                std::memcpy(bytes.data() + at + 44, &c.cySrc, 4);
            }
            at += size ? size : bytes.size();
        }
        file.seek(0);
        file.write(bytes);
        file.close();
        const QImage played = play(GetEnhMetaFileA(path), 40, 40);
        const int red = countColor(played, RGB(255, 0, 0));
        EXPECT_GE(red, c.redAtLeast) << c.cxSrc;
        EXPECT_LE(red, c.redAtMost) << c.cxSrc;
        EXPECT_EQ(countColor(played, RGB(255, 255, 255)), 1600 - red) << c.cxSrc;
    }
}

// Metafile records written by hand: type, size and 32-bit fields.
class Records {
public:
    Records& add(std::uint32_t type, std::initializer_list<std::uint32_t> fields) {
        put(type);
        put(std::uint32_t(8 + 4 * fields.size()));
        for (const std::uint32_t f : fields)
            put(f);
        return *this;
    }
    Records& xform(std::uint32_t type, std::array<float, 6> m, std::uint32_t mode = 0) {
        put(type);
        put(type == 36 ? 36u : 32u);
        for (const float f : m)
            put(std::bit_cast<std::uint32_t>(f));
        if (type == 36)
            put(mode);
        return *this;
    }
    // An Arial font of the height and width, its base line turned by the escapement.
    // Italic, underline, strike-out and character set are the bytes of `flags`, low first.
    Records& font(std::int32_t height, std::int32_t width, std::int32_t escapement = 0,
                  std::int32_t weight = 400, std::int32_t flags = 0) {
        put(82);
        put(104);
        for (const std::int32_t v : {1, height, width, escapement, escapement, weight, flags, 0})
            put(std::uint32_t(v));
        QByteArray face(64, '\0');
        std::memcpy(face.data(), u"Arial", 10);
        bytes_ += face;
        return *this;
    }
    // ExtTextOutW of "WW" at (x, y), advances from the font.
    Records& text(std::int32_t x, std::int32_t y) {
        add(84, {0, 0, 0, 0, 1, 0, 0, std::uint32_t(x), std::uint32_t(y), 2, 76, 0, 0, 0, 0, 0, 0,
                 0x570057});
        return *this;
    }
    // A metafile of 40 x 40 device pixels holding these records, written to path; a frame in
    // 0.01 mm and the reference device's pixels and millimetres map it otherwise.
    HENHMETAFILE write(const QString& path, std::array<std::uint32_t, 4> frame = {},
                       std::array<std::uint32_t, 4> device = {1000, 1000, 264, 264}) const {
        QByteArray header(88, '\0');
        const std::uint32_t fields[] = {
            1, 88, 0, 0, 39, 39, frame[0], frame[1], frame[2], frame[3], 0x464D4520, 0x10000};
        std::memcpy(header.data(), fields, sizeof fields);
        std::memcpy(header.data() + 72, device.data(), sizeof device);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(header + bytes_ + eof());
        out.close();
        return GetEnhMetaFileA(path.toStdString());
    }

private:
    void put(std::uint32_t v) { bytes_.append(reinterpret_cast<const char*>(&v), 4); }
    static QByteArray eof() {
        const std::uint32_t r[] = {14, 20, 0, 0, 20};
        return QByteArray(reinterpret_cast<const char*>(r), sizeof r);
    }
    QByteArray bytes_;
};

TEST(Metafile, AWorldTransformBeyondTheCoordinateLimitIsRefused) {
    // A red square at 10..30 after a transform, then a flood fill of a point the transform may
    // carry far off the page: a refused transform leaves the square where it is.
    constexpr std::uint32_t kSet = 35, kModify = 36;
    const struct {
        const char* name;
        std::uint32_t type;
        std::array<float, 6> m;
        std::uint32_t mode;
        bool applied;
    } cases[] = {
        {"scale 1e30", kSet, {1e30f, 0, 0, 1e30f, 0, 0}, 0, false},
        {"infinite shear", kSet, {1, INFINITY, 0, 1, 0, 0}, 0, false},
        {"offset 1e12", kSet, {1, 0, 0, 1, 1e12f, 0}, 0, false},
        {"times 1e30", kModify, {1e30f, 0, 0, 1e30f, 0, 0}, 2, false},
        {"scale 2", kSet, {2, 0, 0, 2, 0, 0}, 0, true},
        {"times 2", kModify, {2, 0, 0, 2, 0, 0}, 3, true},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        Records records;
        records.add(39, {1, 0, 0x0000FF, 0}).add(37, {1}); // a red brush, selected
        records.xform(c.type, c.m, c.mode);
        records.add(43, {10, 10, 30, 30});         // Rectangle
        records.add(53, {5000000, 5000000, 0, 0}); // ExtFloodFill, up to a black border
        const QImage played = play(records.write(dir.filePath("world.emf")), 40, 40);
        EXPECT_EQ(pixel(played, 15, 15), c.applied ? RGB(255, 255, 255) : RGB(255, 0, 0)) << c.name;
        EXPECT_EQ(pixel(played, 35, 35), c.applied ? RGB(255, 0, 0) : RGB(255, 255, 255)) << c.name;
    }
}

TEST(Metafile, EveryPictureTheFuzzerFoundWrongPlays) {
    // Each once crashed the player or ran out of memory (a sheared turned glyph, a squeezed
    // hatch, a fill far off the page...); under the sanitizers this is their regression test.
    int played = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FUZZ_EMF_CORPUS)) {
        if (entry.path().filename().string().rfind("regress-", 0) != 0)
            continue;
        const HENHMETAFILE mf = GetEnhMetaFileA(entry.path().string());
        ASSERT_TRUE(mf) << entry.path();
        Canvas canvas(64, 64);
        EXPECT_TRUE(PlayEnhMetaFile(*canvas.dc, mf, RECT{2, 2, 62, 62})) << entry.path();
        ++played;
    }
    EXPECT_GE(played, 4);
}

TEST(Metafile, AHatchSqueezedBelowAPixelFillsWithItsColour) {
    // A world transform of one millionth squeezes a hatched rectangle of 2^26 units onto the
    // picture: its lines would be millions, closer than a pixel, so the hatch colour fills it.
    QTemporaryDir dir;
    Records records;
    records.add(39, {1, 2, 0x0000FF, 1}).add(37, {1}); // a red vertical hatch, selected
    records.add(37, {0x80000008});                     // the null pen
    records.xform(35, {1e-6f, 0, 0, 1e-6f, 0, 0});
    records.add(43, {std::uint32_t(-(1 << 26)), std::uint32_t(-(1 << 26)), 1 << 26, 1 << 26});
    const QImage played = play(records.write(dir.filePath("hatch.emf")), 40, 40);
    EXPECT_EQ(countColor(played, RGB(255, 0, 0)), 40 * 40);
}

TEST(Metafile, TextStretchedFarInOneDirectionAndSqueezedInTheOtherIsDrawn) {
    // A reference device of 134 million pixels over 39 mm squeezes the picture's height to almost
    // nothing, and a font 2^26 units wide on a height of 8, turned by 45 degrees, stretches its
    // glyphs past any bitmap: they are filled from their outlines, within a sliver of the picture.
    QTemporaryDir dir;
    Records records;
    records.font(-8, 1 << 26, 450).add(37, {1}).text(0, 0).text(20, 20);
    const auto mf =
        records.write(dir.filePath("stretched.emf"), {0, 0, 800, 800}, {32, 134217760, 0, 39});
    ASSERT_TRUE(mf);
    const QImage played = play(mf, 40, 40);
    EXPECT_LE(inkBounds(played).height(), 2);
}

// ----- metafiles of other programs -----------------------------------------------------------

struct Foreign {
    const char* name;
    QRect frame;      // where the picture frame lies on the rendering beside it
    double agreement; // least share of ink found in the other picture
};

class ForeignMetafile : public testing::TestWithParam<Foreign> {};

TEST_P(ForeignMetafile, PlaysLikeTheRenderingBesideIt) {
    const Foreign& f = GetParam();
    const QString base = QStringLiteral(GDI_FIXTURES "/") + f.name;
    const QImage expected = QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull());
    HENHMETAFILE mf = GetEnhMetaFileA((base + ".emf").toStdString());
    ASSERT_TRUE(mf);
    const QRect frame = f.frame.isNull() ? expected.rect() : f.frame;
    Canvas canvas(expected.width(), expected.height());
    PlayEnhMetaFile(*canvas.dc, mf,
                    RECT{frame.left(), frame.top(), frame.left() + frame.width(),
                         frame.top() + frame.height()});
    const QImage played = canvas.done();
    if (qEnvironmentVariableIsSet("GDI_TEST_IMAGES"))
        played.save(qEnvironmentVariable("GDI_TEST_IMAGES") + "/" + f.name + ".png");
    // Anti-aliasing and hinting differ; shapes, colours and places must not. What lies outside
    // the frame is clipped by the metafile itself.
    const QRect inside = frame.adjusted(3, 3, -3, -3);
    EXPECT_GT(inkAgreement(played.copy(inside), expected.copy(inside)), f.agreement);
}

// Inkscape's frame is the whole drawing. LibreOffice's frame leaves out the outer stroke, so its
// picture starts a few pixels into the drawing; it also keeps the raster picture's aspect ratio
// (as SVG asks), where the rendering beside it stretched the picture.
const Foreign kForeign[] = {
    {"shapes", {}, 0.95},
    {"curves", {}, 0.97},
    {"text", {}, 0.95},
    {"textlo", QRect(7, 8, 284, 104), 0.93},
    {"bitmap", QRect(7, 7, 187, 107), 0.8},
};

INSTANTIATE_TEST_SUITE_P(Gdi, ForeignMetafile, testing::ValuesIn(kForeign),
                         [](const auto& info) { return std::string(info.param.name); });

// ----- raster pictures -----------------------------------------------------------------------

TEST(RasterPicture, NaturalSizeComesFromTheResolution) {
    QTemporaryDir dir;
    QImage img(300, 150, QImage::Format_RGB32);
    img.fill(Qt::blue);
    img.setDotsPerMeterX(11811); // 300 dpi
    img.setDotsPerMeterY(11811);
    ASSERT_TRUE(img.save(dir.filePath("p.png")));
    const auto png = LoadRasterPicture(dir.filePath("p.png").toStdString());
    ASSERT_TRUE(png);
    EXPECT_NEAR(png->widthInches, 1.0, 0.01);
    EXPECT_NEAR(png->heightInches, 0.5, 0.01);
}

TEST(RasterPicture, WithoutAResolutionCountsNinetySixDpi) {
    QTemporaryDir dir;
    QImage img(192, 96, QImage::Format_RGB32);
    img.fill(Qt::red);
    img.setDotsPerMeterX(0);
    img.setDotsPerMeterY(0);
    for (const char* format : {"bmp", "gif", "jpg"}) {
        const QString path = dir.filePath(QStringLiteral("p.") + format);
        QImageWriter writer(path, format);
        if (!writer.canWrite())
            continue; // a reader-only format here
        ASSERT_TRUE(writer.write(img)) << format;
        const auto pic = LoadRasterPicture(path.toStdString());
        ASSERT_TRUE(pic) << format;
        EXPECT_NEAR(pic->widthInches, 2.0, 0.05) << format;
        EXPECT_NEAR(pic->heightInches, 1.0, 0.05) << format;
    }
    EXPECT_FALSE(LoadRasterPicture(dir.filePath("none.png").toStdString()));
}

} // namespace
