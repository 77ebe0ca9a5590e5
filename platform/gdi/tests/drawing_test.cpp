/*
 * Tests for the drawing layer. Each test calls the platform's functions on a Dc, mostly through a
 * Canvas, takes the finished image from done() and checks pixels with pixel(), inkBounds() or
 * countColor(). The suites cover shape coverage and pen rules, object selection and deletion,
 * state defaults, MulDiv rounding, hatch spacing at different resolutions, regions and clipping,
 * including coordinates at the ends of 32 bits, and flood fill. Region building and mapping are
 * compared pixel by pixel with Qt's own QRegion and QTransform results, and flood fill with a
 * reference search.
 */
#include "Canvas.h"

#include "platform/gdi/Coordinates.h"
#include "platform/gdi/FloodFill.h"

#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <vector>

using namespace gdi;
using gdi::test::Canvas;
using gdi::test::inkBounds;
using gdi::test::pixel;

namespace {

// White is the untouched canvas, as the many kWhite checks show; black is the default pen and text
// colour.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct Coverage {
    const char* name;
    int penWidth; // -1: null pen
    std::function<void(Dc&)> draw;
    QRect covered; // inclusive pixel box of the ink
};

class ShapeCoverage : public testing::TestWithParam<Coverage> {};

// Each case picks its own pen over a blue solid brush, draws, and compares the ink's bounding box
// with the expected one.
TEST_P(ShapeCoverage, InkStaysWhereThePlatformPutsIt) {
    const Coverage& c = GetParam();
    Canvas canvas(40, 40);
    HPEN pen = c.penWidth < 0 ? CreatePen(PS_NULL, 1, 0) : CreatePen(PS_SOLID, c.penWidth, kBlack);
    SelectObject(*canvas.dc, pen);
    SelectObject(*canvas.dc, CreateSolidBrush(kBlue));
    c.draw(*canvas.dc);
    EXPECT_EQ(inkBounds(canvas.done()), c.covered);
}

// The boxes encode the platform's exclusive right and bottom edges. Rectangle(5,5,15,12) covers x
// 5–14 and y 5–11 (10×7), and 9×6 with a null pen. A 5-wide pen on 10..20 spreads 2 pixels out on
// each side, giving 8..21, a 14×14 box.
const Coverage kCoverage[] = {
    {"RectangleThinPen", 1, [](Dc& dc) { Rectangle(dc, 5, 5, 15, 12); }, QRect(5, 5, 10, 7)},
    {"RectangleNullPenIsOneSmaller", -1, [](Dc& dc) { Rectangle(dc, 5, 5, 15, 12); },
     QRect(5, 5, 9, 6)},
    {"RectangleSwappedCorners", 1, [](Dc& dc) { Rectangle(dc, 15, 12, 5, 5); }, QRect(5, 5, 10, 7)},
    {"RectangleWidePenCentred", 5, [](Dc& dc) { Rectangle(dc, 10, 10, 20, 20); },
     QRect(8, 8, 14, 14)},
    {"EllipseThinPen", 1, [](Dc& dc) { Ellipse(dc, 5, 5, 25, 15); }, QRect(5, 5, 20, 10)},
    {"RoundRectThinPen", 1, [](Dc& dc) { RoundRect(dc, 5, 5, 25, 15, 6, 6); }, QRect(5, 5, 20, 10)},
    {"LineStopsBeforeItsEnd", 1,
     [](Dc& dc) {
         // The line covers x 3–12, 10 pixels: the end point at 13 is left out.
         MoveToEx(dc, 3, 7);
         LineTo(dc, 13, 7);
     },
     QRect(3, 7, 10, 1)},
    {"VerticalLine", 1,
     [](Dc& dc) {
         // y 2–19: 18 pixels, again stopping before the end.
         MoveToEx(dc, 4, 2);
         LineTo(dc, 4, 20);
     },
     QRect(4, 2, 1, 18)},
    {"TriangleThinPen", 1,
     [](Dc& dc) {
         // The box is 21 wide (5–25): unlike LineTo, the closed outline reaches every vertex.
         const POINT pts[] = {{5, 5}, {25, 5}, {5, 25}};
         Polygon(dc, pts);
     },
     QRect(5, 5, 21, 21)},
};

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Gdi, ShapeCoverage, testing::ValuesIn(kCoverage),
                         [](const auto& info) { return std::string(info.param.name); });

// A 6-wide pen has round caps that reach 3 pixels past each end (10 − 3 = 7, 30 + 3 = 33) and lies
// centred on y = 10. A tolerance of 1 allows for rounding at the edges.
TEST(Drawing, WideLineHasRoundEndsBeyondItsPoints) {
    Canvas canvas(40, 20);
    SelectObject(*canvas.dc, CreatePen(PS_SOLID, 6, kRed));
    MoveToEx(*canvas.dc, 10, 10);
    LineTo(*canvas.dc, 30, 10);
    const QImage img = canvas.done();
    const QRect ink = inkBounds(img);
    EXPECT_NEAR(ink.left(), 7, 1);
    EXPECT_NEAR(ink.right(), 33, 1);
    EXPECT_NEAR(ink.height(), 6, 1);
    EXPECT_EQ(pixel(img, 20, 10), kRed);
}

// MoveToEx reports the previous position, which starts at (0,0). Each LineTo starts where the last
// one ended, and its own end pixel (20,20) stays white.
TEST(Drawing, LineToMovesTheCurrentPosition) {
    Canvas canvas(30, 30);
    POINT previous{};
    MoveToEx(*canvas.dc, 2, 2, &previous);
    EXPECT_EQ(previous, (POINT{0, 0}));
    LineTo(*canvas.dc, 20, 2);
    LineTo(*canvas.dc, 20, 20);
    const QImage img = canvas.done();
    EXPECT_EQ(pixel(img, 10, 2), kBlack);
    EXPECT_EQ(pixel(img, 20, 10), kBlack);
    EXPECT_EQ(pixel(img, 20, 20), kWhite);
}

// In alternate mode the centre pentagon lies inside two crossings and stays empty, while the
// star's arm at (30,10) is filled.
TEST(Drawing, PolygonAlternateLeavesTheStarCentreEmpty) {
    Canvas canvas(60, 60);
    SelectObject(*canvas.dc, GetStockObject<HPEN>(NULL_PEN));
    SelectObject(*canvas.dc, CreateSolidBrush(kBlue));
    const POINT star[] = {{30, 2}, {47, 55}, {3, 21}, {57, 21}, {13, 55}};
    Polygon(*canvas.dc, star);
    const QImage img = canvas.done();
    EXPECT_EQ(pixel(img, 30, 30), kWhite);
    EXPECT_EQ(pixel(img, 30, 10), kBlue);
}

// (5,15) lies on the left edge, drawn by the default black pen; the inside keeps the background.
TEST(Drawing, NullBrushDrawsOnlyTheOutline) {
    Canvas canvas(30, 30);
    SelectObject(*canvas.dc, GetStockObject<HBRUSH>(NULL_BRUSH));
    Rectangle(*canvas.dc, 5, 5, 25, 25);
    const QImage img = canvas.done();
    EXPECT_EQ(pixel(img, 5, 15), kBlack);
    EXPECT_EQ(pixel(img, 15, 15), kWhite);
}

// A Dc built from device caps alone starts with BLACK_PEN and WHITE_BRUSH selected. DeleteObject
// clears the handle, so deleting it a second time fails.
TEST(Objects, SelectObjectReturnsWhatItReplaced) {
    Dc dc(test::capsAt(96));
    HPEN red = CreatePen(PS_SOLID, 2, kRed);
    HPEN first = SelectObject(dc, red);
    EXPECT_EQ(first, GetStockObject<HPEN>(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, first), red);
    HBRUSH hollow = GetStockObject<HBRUSH>(NULL_BRUSH);
    EXPECT_EQ(SelectObject(dc, hollow), GetStockObject<HBRUSH>(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_FALSE(red);
    EXPECT_FALSE(DeleteObject(red));
}

// The deleted brush still fills while it stays selected.
TEST(Objects, DeletingASelectedObjectKeepsItUsableUntilReplaced) {
    Canvas canvas(20, 20);
    HBRUSH brush = CreateSolidBrush(kRed);
    SelectObject(*canvas.dc, brush);
    DeleteObject(brush);
    SelectObject(*canvas.dc, GetStockObject<HPEN>(NULL_PEN));
    Rectangle(*canvas.dc, 0, 0, 10, 10);
    EXPECT_EQ(pixel(canvas.done(), 4, 4), kRed);
}

// Defaults are OPAQUE background mode, a white background and black text. A Dc with caps and no
// device reports canDraw() false, and drawing fails.
TEST(State, ModesAndColoursReturnTheirPreviousValues) {
    Dc dc(test::capsAt(300, 2550, 3300));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(SetBkColor(dc, kRed), kWhite);
    EXPECT_EQ(GetBkColor(dc), kRed);
    EXPECT_EQ(SetTextColor(dc, kBlue), kBlack);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 3300);
    EXPECT_FALSE(dc.canDraw());
    EXPECT_FALSE(Rectangle(dc, 0, 0, 10, 10));
}

// MulDiv rounds to the nearest integer: 1000·600/72 = 8333.3 gives 8333. Halves round away from
// zero: −5·3/2 = −7.5 gives −8. 2,000,000,000·2 exceeds 32 bits, so the product is kept wider
// before dividing. Division by zero gives −1.
TEST(State, MulDivRoundsAndGuardsDivisionByZero) {
    EXPECT_EQ(MulDiv(1000, 600, 72), 8333);
    EXPECT_EQ(MulDiv(1200, 300, 72), 5000);
    EXPECT_EQ(MulDiv(75, 600, 72), 625);
    EXPECT_EQ(MulDiv(-5, 3, 2), -8);
    EXPECT_EQ(MulDiv(2000000000, 2, 4), 1000000000);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

// ----- hatches -------------------------------------------------------------------------------

struct Hatch {
    HatchStyle style;
    std::vector<QPoint> ink;  // pixels the lines cover
    std::vector<QPoint> gaps; // pixels between lines
};

class HatchPattern : public testing::TestWithParam<Hatch> {};

// Each pattern is drawn in both modes over a green underlay. OPAQUE paints the gaps with the blue
// background colour; TRANSPARENT leaves them green. With a null pen, Rectangle(0,0,41,41) fills
// 0–39, the whole canvas.
TEST_P(HatchPattern, LinesEveryEighthPixelAt96Dpi) {
    const Hatch& h = GetParam();
    for (BkMode mode : {TRANSPARENT, OPAQUE}) {
        Canvas canvas(40, 40);
        SelectObject(*canvas.dc, GetStockObject<HPEN>(NULL_PEN));
        // A green underlay shows whether the gaps were painted.
        SelectObject(*canvas.dc, CreateSolidBrush(RGB(0, 255, 0)));
        Rectangle(*canvas.dc, 0, 0, 41, 41);
        SelectObject(*canvas.dc, CreateHatchBrush(h.style, kRed));
        SetBkMode(*canvas.dc, mode);
        SetBkColor(*canvas.dc, kBlue);
        Rectangle(*canvas.dc, 0, 0, 41, 41);
        const QImage img = canvas.done();
        for (QPoint p : h.ink)
            EXPECT_EQ(pixel(img, p.x(), p.y()), kRed) << p.x() << "," << p.y();
        for (QPoint p : h.gaps)
            EXPECT_EQ(pixel(img, p.x(), p.y()), mode == OPAQUE ? kBlue : RGB(0, 255, 0))
                << p.x() << "," << p.y();
    }
}

// At 96 dpi the period is round(96/12) = 8 and the line is 1 wide. Vertical lines hit x = 8 and
// 16; forward diagonals have x − y a multiple of 8, such as (10,2) and (18,10); backward diagonals
// have x + y ≡ 7 mod 8, as with 13 + 2 = 15. Gaps fall between them, for example x − y = 4 at
// (14,10).
const Hatch kHatches[] = {
    {HS_VERTICAL, {{8, 3}, {16, 30}}, {{10, 3}, {12, 30}}},
    {HS_HORIZONTAL, {{3, 8}, {30, 16}}, {{3, 10}, {30, 12}}},
    {HS_CROSS, {{8, 3}, {3, 16}}, {{10, 12}, {20, 20}}},
    {HS_FDIAGONAL, {{10, 2}, {18, 10}}, {{14, 10}, {4, 2}}},
    {HS_BDIAGONAL, {{13, 2}, {5, 10}}, {{10, 10}, {20, 2}}},
    {HS_DIAGCROSS, {{10, 2}, {13, 2}}, {{12, 5}, {20, 5}}},
};

INSTANTIATE_TEST_SUITE_P(Gdi, HatchPattern, testing::ValuesIn(kHatches));

// At 600 dpi the period is round(600/12) = 50 and the width is round(600/96) = round(6.25) = 6.
// The first line starts at x = 0, so the row reads as 6 ink pixels and 44 gaps, repeated.
TEST(Hatch, SpacingFollowsTheResolutionSoPaperAndPreviewLookAlike) {
    Canvas canvas(200, 20, 600);
    SelectObject(*canvas.dc, GetStockObject<HPEN>(NULL_PEN));
    SelectObject(*canvas.dc, CreateHatchBrush(HS_VERTICAL, kRed));
    SetBkMode(*canvas.dc, TRANSPARENT);
    Rectangle(*canvas.dc, 0, 0, 201, 21);
    const QImage img = canvas.done();
    std::string row;
    for (int x = 0; x < 120; ++x)
        row += pixel(img, x, 10) == kRed ? '#' : '.';
    // 600 dpi: a 6-pixel line every 50 pixels (1/12 inch).
    EXPECT_EQ(row, std::string(6, '#') + std::string(44, '.') + std::string(6, '#') +
                       std::string(44, '.') + std::string(6, '#') + std::string(14, '.'));
}

// ----- regions and clipping ------------------------------------------------------------------

TEST(Regions, ShapesHoldTheirPixels) {
    // Region edges are exclusive on the right and bottom: (9,9) lies inside 2..10, while (10,5)
    // does not. The ellipse and rounded corners at (0,0) lie outside, and (15,15) falls beyond the
    // triangle's hypotenuse x + y = 20.
    EXPECT_TRUE(PtInRegion(CreateRectRgn(2, 2, 10, 10), 9, 9));
    EXPECT_FALSE(PtInRegion(CreateRectRgn(2, 2, 10, 10), 10, 5));
    EXPECT_TRUE(PtInRegion(CreateEllipticRgn(0, 0, 20, 10), 10, 5));
    EXPECT_FALSE(PtInRegion(CreateEllipticRgn(0, 0, 20, 10), 1, 1));
    EXPECT_FALSE(PtInRegion(CreateRoundRectRgn(0, 0, 20, 20, 10, 10), 0, 0));
    EXPECT_TRUE(PtInRegion(CreateRoundRectRgn(0, 0, 20, 20, 10, 10), 10, 0));
    const POINT tri[] = {{0, 0}, {20, 0}, {0, 20}};
    EXPECT_TRUE(PtInRegion(CreatePolygonRgn(tri, ALTERNATE), 3, 3));
    EXPECT_FALSE(PtInRegion(CreatePolygonRgn(tri, ALTERNATE), 15, 15));
}

TEST(Regions, ShapesAtTheEndsOf32BitsKeepTheirPixelsNearThePage) {
    // Rows are made only where a device can have pixels: the shapes hold what a page shows, and
    // no more than that is built, however far their boxes reach.
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const int big = 1 << 25; // within the coordinate limit, past any device
    // Each outside point lies geometrically inside its shape but beyond kDevicePixelLimit, so it
    // is absent. The flat ellipse's (0,20) lies on its exclusive bottom edge.
    const struct {
        const char* name;
        HRGN region;
        POINT inside, outside;
    } cases[] = {
        {"ellipse", CreateEllipticRgn(lo, lo, hi, hi), {0, 0}, {-kDevicePixelLimit - 1, 0}},
        {"round", CreateRoundRectRgn(lo, lo, hi, hi, lo, hi), {0, 0}, {0, kDevicePixelLimit + 1}},
        {"large ellipse",
         CreateEllipticRgn(-big, -big, big, big),
         {1000000, 1000000},
         {-kDevicePixelLimit - 1, 0}},
        {"flat ellipse", CreateEllipticRgn(-big, 0, big, 20), {-1000000, 10}, {0, 20}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(PtInRegion(c.region, c.inside.x, c.inside.y)) << c.name;
        EXPECT_FALSE(PtInRegion(c.region, c.outside.x, c.outside.y)) << c.name;
    }
}

TEST(Regions, RoundedShapesHoldEachPixelWhoseCentreTheyCover) {
    // Straight sides between the corners, and corners as quarter ellipses, row by row.
    const struct {
        int left, top, right, bottom, cornerWidth, cornerHeight;
    } boxes[] = {{0, 0, 20, 20, 10, 10}, {2, 1, 31, 17, 12, 6},   {0, 0, 9, 30, 9, 30},
                 {3, 3, 18, 9, 0, 0},    {-7, -12, 8, 19, 4, 15}, {0, 0, 25, 11, 40, 40}};
    for (const auto& b : boxes) {
        // When the corner equals the box, the elliptic region is used, and the reference formula
        // must still agree with it.
        const HRGN region = b.cornerWidth == b.right - b.left && b.cornerHeight == b.bottom - b.top
                                ? CreateEllipticRgn(b.left, b.top, b.right, b.bottom)
                                : CreateRoundRectRgn(b.left, b.top, b.right, b.bottom,
                                                     b.cornerWidth, b.cornerHeight);
        // A corner larger than the box is clamped to half the box, so {0,0,25,11,40,40} is checked
        // as an ellipse.
        const double rx = std::min(b.cornerWidth, b.right - b.left) / 2.0;
        const double ry = std::min(b.cornerHeight, b.bottom - b.top) / 2.0;
        // The scan runs one pixel beyond every side, so pixels just outside must be absent.
        for (int y = b.top - 1; y <= b.bottom; ++y)
            for (int x = b.left - 1; x <= b.right; ++x) {
                const double cx = x + 0.5, cy = y + 0.5;
                // dy is the normalised depth into a corner band, and 0 between the corners. For
                // the 0..20 box with ry = 5, row 0 (centre 0.5) gives (5 − 0.5)/5 = 0.9.
                const double dy = cy < b.top + ry      ? (b.top + ry - cy) / ry
                                  : cy > b.bottom - ry ? (cy - (b.bottom - ry)) / ry
                                                       : 0;
                // Continuing that example: the inset is 5·(1 − √(1 − 0.81)) ≈ 2.82, so pixel x = 2
                // (centre 2.5) is out and x = 3 (centre 3.5) is in.
                const double inset = dy > 0 ? rx * (1 - std::sqrt(std::max(0.0, 1 - dy * dy))) : 0;
                // Top and bottom are strict, while the sides include a centre lying exactly on
                // them.
                const bool inside = cy > b.top && cy < b.bottom && dy <= 1 &&
                                    cx >= b.left + inset && cx <= b.right - inset;
                EXPECT_EQ(PtInRegion(region, x, y), inside)
                    << b.left << "," << b.top << " " << b.right << "," << b.bottom << " at " << x
                    << "," << y;
            }
    }
}

// The third shape is an outer and an inner square traced in the same direction. Winding fills the
// inner square and alternate leaves it a hole.
TEST(Regions, PolygonsHoldThePixelsWhosePointsTheyCover) {
    // The same pixels as Qt's polygon regions, in both fill modes; and a polygon reaching the
    // ends of 32 bits keeps its pixels near the page.
    const std::vector<std::vector<POINT>> shapes = {
        {{2, 3}, {17, 5}, {9, 18}},
        {{10, 1}, {13, 19}, {1, 7}, {19, 7}, {6, 19}}, // a star crossing itself
        {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}},
    };
    for (const auto& shape : shapes)
        for (const auto mode : {ALTERNATE, WINDING}) {
            QPolygon polygon;
            for (const POINT& p : shape)
                polygon << QPoint(p.x, p.y);
            const QRegion expected(polygon, mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
            const HRGN region = CreatePolygonRgn(shape, mode);
            for (int y = -1; y <= 21; ++y)
                for (int x = -1; x <= 21; ++x)
                    EXPECT_EQ(PtInRegion(region, x, y), expected.contains(QPoint(x, y)))
                        << shape.size() << " points, mode " << int(mode) << " at " << x << "," << y;
        }
    // The triangle reaching INT_MAX must still hold (1000,1000) and exclude (−1,1000), which lies
    // left of its x = 0 edge.
    const int hi = std::numeric_limits<int>::max();
    const POINT far[] = {{0, 0}, {hi, 0}, {0, hi}};
    const HRGN region = CreatePolygonRgn(far, ALTERNATE);
    EXPECT_TRUE(PtInRegion(region, 1000, 1000));
    EXPECT_FALSE(PtInRegion(region, -1, 1000));
}

// PaintRgn fills with the brush and draws no outline. The ellipse's box 5..25 is exclusive, and
// the corner pixel (5,5) stays white.
TEST(Regions, PaintRgnFillsWithTheBrush) {
    Canvas canvas(30, 30);
    SelectObject(*canvas.dc, CreateSolidBrush(kRed));
    PaintRgn(*canvas.dc, CreateEllipticRgn(5, 5, 25, 25));
    const QImage img = canvas.done();
    EXPECT_EQ(inkBounds(img), QRect(5, 5, 20, 20));
    EXPECT_EQ(pixel(img, 15, 15), kRed);
    EXPECT_EQ(pixel(img, 5, 5), kWhite);
}

// An empty handle removes the clip, so the later blue rectangle reaches (2,2). (11,11) lies in the
// ellipse's box but outside its curve.
TEST(Regions, ClipLimitsDrawingUntilRemoved) {
    Canvas canvas(40, 40);
    SelectObject(*canvas.dc, GetStockObject<HPEN>(NULL_PEN));
    SelectObject(*canvas.dc, CreateSolidBrush(kRed));
    SelectClipRgn(*canvas.dc, CreateEllipticRgn(10, 10, 30, 30));
    Rectangle(*canvas.dc, 0, 0, 41, 41);
    SelectClipRgn(*canvas.dc, {});
    SelectObject(*canvas.dc, CreateSolidBrush(kBlue));
    Rectangle(*canvas.dc, 0, 0, 6, 6);
    const QImage img = canvas.done();
    EXPECT_EQ(pixel(img, 20, 20), kRed);
    EXPECT_EQ(pixel(img, 11, 11), kWhite);
    EXPECT_EQ(pixel(img, 35, 20), kWhite);
    EXPECT_EQ(pixel(img, 2, 2), kBlue);
}

// The second clip replaces the first rather than intersecting it: blue appears at (25,20), outside
// the first clip's 0..20 columns. Red at (2,2) survives from before the change.
TEST(Regions, ShapedClipAfterAnEarlierClip) {
    Canvas canvas(40, 40);
    SelectObject(*canvas.dc, GetStockObject<HPEN>(NULL_PEN));
    SelectObject(*canvas.dc, CreateSolidBrush(kRed));
    SelectClipRgn(*canvas.dc, CreateRectRgn(0, 0, 20, 40));
    Rectangle(*canvas.dc, 0, 0, 41, 41);
    SelectClipRgn(*canvas.dc, CreateEllipticRgn(10, 10, 30, 30));
    SelectObject(*canvas.dc, CreateSolidBrush(kBlue));
    Rectangle(*canvas.dc, 0, 0, 41, 41);
    const QImage img = canvas.done();
    EXPECT_EQ(pixel(img, 20, 20), kBlue);
    EXPECT_EQ(pixel(img, 25, 20), kBlue);
    EXPECT_EQ(pixel(img, 2, 2), kRed);     // outside the ellipse: the first fill stays
    EXPECT_EQ(pixel(img, 35, 35), kWhite); // outside both clips
    EXPECT_EQ(pixel(img, 29, 11), kWhite);
}

// ----- flood fill ----------------------------------------------------------------------------

void drawRing(Dc& dc) {
    // A thin red outline covering 5–34 × 5–24 with no fill. Selecting blue last makes the next
    // FloodFill paint blue.
    SelectObject(dc, CreatePen(PS_SOLID, 1, kRed));
    SelectObject(dc, GetStockObject<HBRUSH>(NULL_BRUSH));
    Rectangle(dc, 5, 5, 35, 25);
    SelectObject(dc, CreateSolidBrush(kBlue));
}

// (6,6) checks that the fill reaches the corner just inside the border; (5,15) is the border
// itself.
void expectFilledRing(const QImage& img) {
    EXPECT_EQ(pixel(img, 20, 15), kBlue);
    EXPECT_EQ(pixel(img, 6, 6), kBlue);
    EXPECT_EQ(pixel(img, 5, 15), kRed);
    EXPECT_EQ(pixel(img, 2, 2), kWhite);
    EXPECT_EQ(pixel(img, 38, 28), kWhite);
}

TEST(FloodFill, FillsUpToTheBorderColourOnAnImage) {
    Canvas canvas(40, 30);
    drawRing(*canvas.dc);
    EXPECT_TRUE(FloodFill(*canvas.dc, 20, 15, kRed));
    expectFilledRing(canvas.done());
}

TEST(FloodFill, ReachesEveryPixelAPathAvoidingTheBorderReachesAndNoOther) {
    // Random mazes, where the fill must wind up and down, against a pixel-by-pixel search.
    std::mt19937 random(7);
    for (int maze = 0; maze < 12; ++maze) {
        // Mazes are 5–44 pixels wide and 5–34 high.
        const int w = 5 + int(random() % 40), h = 5 + int(random() % 30);
        const int density = 30 + int(random() % 20); // percent of border pixels
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(
                    x, y, int(random() % 100) < density ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
        // The seed may land on a border pixel; the reference set then stays empty, and so must the
        // region.
        const QPoint seed(int(random() % unsigned(w)), int(random() % unsigned(h)));
        std::vector<bool> reached(std::size_t(w * h), false);
        const auto isBorder = [&](QPoint p) {
            return image.pixel(p) == qRgb(255, 0, 0);
        };
        if (!isBorder(seed)) {
            std::vector<QPoint> todo{seed};
            reached[std::size_t(seed.y() * w + seed.x())] = true;
            // Depth-first search over the four edge neighbours only: the fill must not leak
            // through diagonal gaps.
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h || isBorder(q) ||
                        reached[std::size_t(q.y() * w + q.x())])
                        continue;
                    reached[std::size_t(q.y() * w + q.x())] = true;
                    todo.push_back(q);
                }
            }
        }
        // ASSERT stops at the first mismatching pixel instead of reporting every one.
        const QRegion region = floodRegion(image, seed, kRed);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(region.contains(QPoint(x, y)), bool(reached[std::size_t(y * w + x)]))
                    << "maze " << maze << " at " << x << "," << y;
    }
}

TEST(FloodFill, RegionsMapUnderAScalingAsQtMapsThem) {
    // Random regions of many rectangles, under scalings down and up with odd offsets: each pixel
    // must be in the mapped region exactly when it is in Qt's.
    std::minstd_rand random(7);
    // The scalings include downscales with fractional offsets, the identity and a pure
    // translation.
    const QTransform scalings[] = {
        QTransform::fromScale(0.37, 0.37),    QTransform(0.5, 0, 0, 0.25, 3.5, -2.25),
        QTransform::fromScale(1.0, 1.0),      QTransform::fromTranslate(-4, 9),
        QTransform(2.6, 0, 0, 1.7, 0.5, 0.5), QTransform(0.999, 0, 0, 0.5, -0.5, 0.49)};
    for (int round = 0; round < 20; ++round) {
        QRegion region;
        for (int i = 0; i < 40; ++i)
            region += QRect(int(random() % 120) - 20, int(random() % 90) - 10,
                            int(random() % 30) + 1, int(random() % 12) + 1);
        for (const QTransform& t : scalings) {
            const QRegion ours = gdi::mapRegionByScale(region, t);
            const QRegion qts = t.map(region);
            // An empty XOR means the two regions hold exactly the same pixels.
            EXPECT_TRUE(ours.xored(qts).isEmpty())
                << "round " << round << " scale " << t.m11() << "," << t.m22() << ": differs in "
                << ours.xored(qts).boundingRect().x() << "," << ours.xored(qts).boundingRect().y();
        }
    }
}

TEST(Regions, ARectangleUnderATurnOrShearCoversThePixelsQtGivesIt) {
    // Clip rectangles under a world transform are built from their mapped outline by the
    // platform's own polygon rule, which must agree with Qt's mapping of the rectangle.
    const QRect rects[] = {QRect(3, 4, 40, 25), QRect(-20, 7, 13, 90), QRect(0, 0, 1, 1)};
    for (const QRect& r : rects)
        for (const double degrees : {10.0, 30.0, 45.0, 90.0, 135.0, 200.0, 333.0}) {
            for (const QTransform& t :
                 {QTransform().rotate(degrees),
                  QTransform(1, 0.3, -0.2, 1.5, 4.5, -3.25).rotate(degrees)}) {
                // Rotations of several angles, alone and after a shear, include a 1×1 rectangle.
                const QRegion ours = gdi::internal::worldRectRegion(t, r);
                const QRegion qts = t.map(QRegion(r));
                EXPECT_TRUE(ours.xored(qts).isEmpty())
                    << degrees << " degrees, " << ours.xored(qts).rectCount()
                    << " rectangles differ";
            }
        }
}

TEST(FloodFill, RefusesASeedOfTheBorderColourOrOutside) {
    Canvas canvas(40, 30);
    drawRing(*canvas.dc);
    // Both a seed of the border colour and a seed off the canvas fail, and no blue is painted.
    EXPECT_FALSE(FloodFill(*canvas.dc, 5, 15, kRed));
    EXPECT_FALSE(FloodFill(*canvas.dc, 100, 15, kRed));
    EXPECT_EQ(gdi::test::countColor(canvas.done(), kBlue), 0);
}

TEST(FloodFill, WorksOnAVectorDevice) {
    QPicture picture;
    {
        // The Dc draws onto a QPicture rather than an image. Its scope ends before playback, and
        // the picture is replayed onto a white image for checking.
        Dc dc(picture, test::capsAt(96, 40, 30));
        drawRing(dc);
        EXPECT_TRUE(FloodFill(dc, 20, 15, kRed));
    }
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.drawPicture(0, 0, picture);
    }
    expectFilledRing(img);
}

TEST(FloodFill, ANewPageStartsFromABlankPage) {
    QPicture picture;
    {
        Dc dc(picture, test::capsAt(96, 40, 30));
        drawRing(dc);
        // The fill ignores the ring drawn before newPage, so it spreads to (2,2), outside the
        // ring.
        dc.newPage();
        // The ring belongs to the page before: nothing bounds the fill now.
        EXPECT_TRUE(FloodFill(dc, 20, 15, kRed));
    }
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.drawPicture(0, 0, picture);
    }
    EXPECT_EQ(pixel(img, 2, 2), kBlue);
}

TEST(FloodFill, HatchBrushFillsTheAreaWithItsPattern) {
    Canvas canvas(40, 30);
    drawRing(*canvas.dc);
    SelectObject(*canvas.dc, CreateHatchBrush(HS_VERTICAL, kBlue));
    SetBkMode(*canvas.dc, TRANSPARENT);
    FloodFill(*canvas.dc, 20, 15, kRed);
    const QImage img = canvas.done();
    // The vertical hatch repeats every 8 pixels: x = 16 is ink and x = 18 is a gap left white in
    // TRANSPARENT mode.
    EXPECT_EQ(pixel(img, 16, 15), kBlue);
    EXPECT_EQ(pixel(img, 18, 15), kWhite);
}

} // namespace
