/*
 * Tests the text side of the GDI emulation: how fonts are created and their faces chosen, text
 * metrics at several resolutions, text extents, drawing text onto an image, and DrawText layout. A
 * test measures through a Dc built from test::capsAt or through a Canvas, and draws only on a
 * Canvas. In either case it selects a font from the font helper. It then compares GetTextMetricsA
 * and GetTextExtentPoint32A results with each other, or with the ink that inkBounds finds in the
 * image returned by canvas.done(). Other tests check that extreme heights, widths and line lengths
 * are held at kCoordinateLimit.
 */
#include "Canvas.h"

#include "platform/gdi/Coordinates.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/FontFace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <vector>

using namespace gdi;
using gdi::test::Canvas;
using gdi::test::inkBounds;

namespace {

// Builds a font with every other CreateFontA argument fixed. The same escapement value is passed
// as both escapement and orientation, so a rotated font turns its glyphs along with its base line.
HFONT font(int height, std::string_view face = "Times New Roman", int width = 0, int escapement = 0,
           int weight = 400) {
    return CreateFontA(height, width, escapement, escapement, weight, false, false, false,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                       DEFAULT_PITCH, face);
}

TEST(Fonts, TimesNewRomanAndArialResolveToTheirMetricTwins) {
    EXPECT_EQ(font(-20)->face->raw.familyName(), "Liberation Serif");
    EXPECT_EQ(font(-20, "Arial")->face->raw.familyName(), "Liberation Sans");
    EXPECT_EQ(font(-20, "\xAE")->face->raw.familyName(), "Liberation Serif");
    EXPECT_EQ(font(-20, "\xAF")->face->raw.familyName(), "Liberation Sans");
    EXPECT_EQ(font(-20, "Courier New")->face->raw.familyName(), "Liberation Mono");
}

// The +50 before dividing by 100 rounds to the nearest pixel: 8333 + 50 = 8383, and 8383 / 100 =
// 83. A negative height asks for the em height without internal leading, so height minus leading
// must come back as exactly 83.
TEST(Fonts, NegativeHeightIsTheCharacterHeight) {
    // 10 points at 600 dpi: MulDiv(1000, 600, 72) = 8333, height -83.
    const int height = -((MulDiv(1000, 600, 72) + 50) / 100);
    ASSERT_EQ(height, -83);
    Dc dc(test::capsAt(600));
    SelectObject(dc, font(height));
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 83);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    // Times New Roman's cell is 1.107 em high, with the ascent 0.891 em.
    EXPECT_EQ(tm.tmHeight, 92);
    EXPECT_EQ(tm.tmAscent, 74);
}

// A positive height asks for the whole cell, leading included. So tmHeight lands within one pixel
// of 40, and some of it must be internal leading.
TEST(Fonts, PositiveHeightIsTheCellHeight) {
    Dc dc(test::capsAt(96));
    SelectObject(dc, font(40, "Arial"));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    EXPECT_NEAR(tm.tmHeight, 40, 1);
    EXPECT_GT(tm.tmInternalLeading, 0);
}

// First measures the string at the natural width (width 0). Asking for width 25 must then set
// tmAveCharWidth exactly while leaving the em height at 50. The run must scale by 25 /
// naturalAverage, within 3%.
TEST(Fonts, WideFontHasTheRequestedAverageWidth) {
    // 12 points wide at 300 dpi: height -50, width half of it.
    Dc dc(test::capsAt(300));
    SelectObject(dc, font(-50));
    SIZE natural{};
    GetTextExtentPoint32A(dc, "Wide letters", &natural);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    const int naturalAverage = tm.tmAveCharWidth;

    SelectObject(dc, font(-50, "Times New Roman", 25));
    SIZE wide{};
    GetTextExtentPoint32A(dc, "Wide letters", &wide);
    GetTextMetricsA(dc, &tm);
    EXPECT_EQ(tm.tmAveCharWidth, 25);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 50);
    EXPECT_NEAR(double(wide.cx) / natural.cx, 25.0 / naturalAverage, 0.03);
}

// Weight 700 must make the same run wider than weight 400. The second font sets italic, underline
// and strike-out, and all three must show up in TEXTMETRICA.
TEST(Fonts, WeightsAndStylesReachTheMetrics) {
    Dc dc(test::capsAt(96));
    SIZE plain{}, bold{};
    SelectObject(dc, font(-20, "Arial"));
    GetTextExtentPoint32A(dc, "Heavy weight", &plain);
    SelectObject(dc, font(-20, "Arial", 0, 0, 700));
    GetTextExtentPoint32A(dc, "Heavy weight", &bold);
    EXPECT_GT(bold.cx, plain.cx);
    TEXTMETRICA tm;
    SelectObject(dc, CreateFontA(-20, 0, 0, 0, 1000, true, true, true, 1, 0, 0, 2, 0, "Arial"));
    GetTextMetricsA(dc, &tm);
    EXPECT_TRUE(tm.tmItalic && tm.tmUnderlined && tm.tmStruckOut);
}

// One HFONT is selected into both contexts, and each string, the empty one included, must measure
// the same on both.
TEST(Text, ExtentIsTheSameOnEveryContextOfAResolution) {
    // A measuring-only printer context and an image of the same resolution agree.
    Dc measuring(test::capsAt(600));
    Canvas canvas(10, 10, 600);
    HFONT f = font(-83);
    SelectObject(measuring, f);
    SelectObject(*canvas.dc, f);
    for (std::string_view text : {"", "A", "Net Computed Load", "caf\xE9 \x80 100"}) {
        SIZE a{}, b{};
        GetTextExtentPoint32A(measuring, text, &a);
        GetTextExtentPoint32A(*canvas.dc, text, &b);
        EXPECT_EQ(a, b) << text;
    }
    SIZE s{};
    GetTextExtentPoint32A(measuring, "Load", &s);
    // The cell height of the -83 font at 600 dpi is 92, the same value the metrics test expects
    // for tmHeight.
    EXPECT_EQ(s.cy, 92);
    EXPECT_GT(s.cx, 100);
}

// The run is measured before drawing, and the tolerances allow for the side bearings of the first
// and last H.
TEST(Text, DrawnTextLandsWhereItWasMeasured) {
    Canvas canvas(700, 120, 600);
    SelectObject(*canvas.dc, font(-83));
    SetBkMode(*canvas.dc, TRANSPARENT);
    const std::string_view text = "HIHIHIH";
    SIZE s{};
    GetTextExtentPoint32A(*canvas.dc, text, &s);
    TEXTMETRICA tm;
    GetTextMetricsA(*canvas.dc, &tm);
    TextOutA(*canvas.dc, 20, 10, text);
    const QRect ink = inkBounds(canvas.done());
    EXPECT_NEAR(ink.left(), 20 + 2, 4); // side bearing of H
    EXPECT_NEAR(ink.right(), 20 + s.cx - 2, 5);
    // Capitals stand on the base line and reach the cap height (0.66 em).
    EXPECT_NEAR(ink.bottom(), 10 + tm.tmAscent - 1, 1);
    EXPECT_NEAR(ink.top(), 10 + tm.tmAscent - 55, 2);
}

// In OPAQUE mode the whole cell is filled with the background colour, starting at the drawing
// origin. inkBounds therefore starts exactly at (10, 5) and spans s.cx columns. Pixel (11, 6) is
// inside the cell but away from the glyph ink, so it must read green.
TEST(Text, OpaqueBackgroundFillsTheCell) {
    Canvas canvas(200, 40);
    SelectObject(*canvas.dc, font(-20, "Arial"));
    SetBkMode(*canvas.dc, OPAQUE);
    SetBkColor(*canvas.dc, RGB(0, 255, 0));
    SetTextColor(*canvas.dc, RGB(255, 0, 0));
    TextOutA(*canvas.dc, 10, 5, "Opaque");
    SIZE s{};
    GetTextExtentPoint32A(*canvas.dc, "Opaque", &s);
    const QImage img = canvas.done();
    const QRect ink = inkBounds(img);
    EXPECT_EQ(ink.topLeft(), QPoint(10, 5));
    EXPECT_EQ(ink.right(), 10 + s.cx - 1);
    EXPECT_NEAR(ink.bottom(), 5 + s.cy - 1, 1); // a descender's anti-aliased edge may pass it
    EXPECT_EQ(test::pixel(img, 11, 6), RGB(0, 255, 0));
}

// Each case pairs an out-of-range height or width (INT_MIN or INT_MAX) with the value it should be
// held to. The metrics and the extent of "Wg" must match between the two fonts. A fresh Canvas is
// made for each case.
TEST(Fonts, HeightsAndWidthsAreHeldWithinTheCoordinateLimit) {
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const struct {
        int height, width;
        int heldHeight, heldWidth;
    } cases[] = {
        {lo, 0, -kCoordinateLimit, 0},
        {hi, 0, kCoordinateLimit, 0},
        {-8, lo, -8, -kCoordinateLimit},
        {-8, hi, -8, kCoordinateLimit},
    };
    for (const auto& c : cases) {
        TEXTMETRICA extreme{}, held{};
        SIZE extremeSize{}, heldSize{};
        Canvas canvas(1, 1);
        SelectObject(*canvas.dc, font(c.height, "Arial", c.width));
        GetTextMetricsA(*canvas.dc, &extreme);
        GetTextExtentPoint32A(*canvas.dc, "Wg", &extremeSize);
        SelectObject(*canvas.dc, font(c.heldHeight, "Arial", c.heldWidth));
        GetTextMetricsA(*canvas.dc, &held);
        GetTextExtentPoint32A(*canvas.dc, "Wg", &heldSize);
        EXPECT_EQ(extreme.tmHeight, held.tmHeight) << c.height << " " << c.width;
        EXPECT_EQ(extreme.tmAveCharWidth, held.tmAveCharWidth) << c.height << " " << c.width;
        EXPECT_EQ(extremeSize, heldSize) << c.height << " " << c.width;
    }
}

TEST(Text, ALineLongerThanTheCoordinateLimitStopsThere) {
    // Forty letters of the largest height reach past 2^31 units.
    Canvas canvas(1, 1);
    SelectObject(*canvas.dc, font(-kCoordinateLimit, "Arial"));
    SIZE extent{};
    GetTextExtentPoint32A(*canvas.dc, std::string(40, 'W'), &extent);
    // The extent saturates at kCoordinateLimit instead of wrapping around to a negative width.
    EXPECT_EQ(extent.cx, kCoordinateLimit);
}

TEST(Text, AFontAsHighAsTheLargestPageMeasuresAndDrawsLikeASmallOne) {
    // 32767 points at 1200 dpi is 546117 pixels. Text measures in proportion to its height, and
    // a window of 20 pixels placed at the same share of the glyph finds ink where a 1000-pixel
    // glyph has it.
    const auto sample = [](int height) {
        SIZE extent{};
        Canvas probe(1, 1, 1200);
        SelectObject(*probe.dc, font(-height, "Arial"));
        GetTextExtentPoint32A(*probe.dc, "Wg", &extent);
        std::vector<bool> ink;
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                Canvas canvas(20, 20, 1200);
                SelectObject(*canvas.dc, font(-height, "Arial"));
                TextOutA(*canvas.dc, -int(height * (0.05 + 0.15 * i)),
                         -int(height * (0.1 + 0.15 * j)), "W");
                ink.push_back(canvas.done().pixel(10, 10) != qRgb(255, 255, 255));
            }
        return std::pair{double(extent.cx) / height, ink};
    };
    const auto [smallWidth, smallInk] = sample(1000);
    // At least six of the 36 samples must hit ink, or the comparison below would say little.
    ASSERT_GT(std::count(smallInk.begin(), smallInk.end(), true), 5);
    for (const int height : {300000, 546117}) {
        const auto [width, ink] = sample(height);
        EXPECT_NEAR(width, smallWidth, 0.002) << height;
        // inner_product with plus and not_equal_to counts the grid positions where large and small
        // glyphs disagree. At most 2 of the 36 may differ.
        const auto differ = std::inner_product(ink.begin(), ink.end(), smallInk.begin(), 0,
                                               std::plus<>(), std::not_equal_to<>());
        EXPECT_LE(differ, 2) << height;
    }
}

TEST(Text, RotatedTextRunsAlongTheEscapement) {
    Canvas canvas(120, 220);
    // Escapement 900 is in tenths of a degree, which is 90°.
    SelectObject(*canvas.dc, font(-20, "Arial", 0, 900));
    SetBkMode(*canvas.dc, TRANSPARENT);
    SIZE s{};
    // The extent is measured unrotated: cx runs along the line and cy across it. After the 90°
    // turn, cx becomes the vertical span and cy the horizontal one.
    GetTextExtentPoint32A(*canvas.dc, "Upwards text", &s);
    TextOutA(*canvas.dc, 40, 200, "Upwards text");
    const QRect ink = inkBounds(canvas.done());
    // 90 degrees counter-clockwise: the line climbs from (40, 200), its top edge on x = 40.
    EXPECT_GE(ink.left(), 40);
    EXPECT_LE(ink.right(), 40 + s.cy);
    EXPECT_NEAR(ink.bottom(), 200, 3);
    EXPECT_NEAR(ink.top(), 200 - s.cx, 4);
}

// width is the box width in columns of 'x' in the fixed-pitch font, and lines is the expected line
// count.
struct Layout {
    const char* name;
    std::string_view text;
    int width;
    unsigned flags;
    int lines;
};

class DrawTextLayout : public testing::TestWithParam<Layout> {};

// The box starts with zero height at top 20. With DT_CALCRECT only the bottom moves, and the
// returned height must be lines × tmHeight. Because the font is fixed-pitch, a width of N columns
// fits exactly N characters.
TEST_P(DrawTextLayout, CalcRectGivesTheHeightOfItsLines) {
    const Layout& l = GetParam();
    Dc dc(test::capsAt(96));
    SelectObject(dc, font(-16, "Courier New"));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SIZE columns{};
    GetTextExtentPoint32A(dc, std::string(std::size_t(l.width), 'x'), &columns);
    RECT r{10, 20, 10 + columns.cx, 20};
    const int h = DrawTextA(dc, l.text, &r, l.flags | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(h, l.lines * tm.tmHeight);
    EXPECT_EQ(r.bottom, 20 + h);
    EXPECT_EQ(r.top, 20);
}

// ExactFit: "abc def" is 7 columns in a 7-column box, so it stays one line. LongWordStaysWhole:
// the 12-letter word is not split across its 5 columns, and "mn" goes to line two. LineBreaks:
// \r\n, \n and \r each count as one break, giving 4 lines.
const Layout kLayouts[] = {
    {"Empty", "", 10, DT_WORDBREAK, 0},
    {"OneLine", "abc def", 10, DT_WORDBREAK, 1},
    {"BreaksAtSpaces", "abc def ghi", 7, DT_WORDBREAK, 2},
    {"ExactFit", "abc def", 7, DT_WORDBREAK, 1},
    {"LongWordStaysWhole", "abcdefghijkl mn", 5, DT_WORDBREAK, 2},
    {"SpacesAtTheBreakVanish", "abc     def", 4, DT_WORDBREAK, 2},
    {"LineBreaks", "a\r\nb\nc\rd", 10, 0, 4},
    {"EmptyLineCounts", "a\n\nb", 10, DT_WORDBREAK, 3},
    {"FinalBreakAddsNoLine", "a\n", 10, 0, 1},
    {"SingleLineIgnoresBreaks", "a\r\nb c d e f", 2, DT_SINGLELINE | DT_WORDBREAK, 1},
};

// Names each instance after Layout::name, so gtest reports read as the case name.
INSTANTIATE_TEST_SUITE_P(Gdi, DrawTextLayout, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// With no DT_WORDBREAK and a zero-width box, DT_CALCRECT widens the box to the longest line,
// "abcde".
TEST(DrawText, CalcRectWidthIsTheWidestLine) {
    Dc dc(test::capsAt(96));
    SelectObject(dc, font(-16, "Courier New"));
    SIZE widest{};
    GetTextExtentPoint32A(dc, "abcde", &widest);
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, "ab\nabcde\nabc", &r, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(r.right, widest.cx);
}

// The box is 100×40, and a returned height over 40 shows the wrapped text needs more room than
// that. The ink must stay within the inclusive pixel ranges 20–119 and 10–49.
TEST(DrawText, WrappedTextIsClippedToTheRectangle) {
    Canvas canvas(200, 100);
    SelectObject(*canvas.dc, font(-16, "Arial"));
    SetBkMode(*canvas.dc, TRANSPARENT);
    RECT r{20, 10, 120, 50};
    const int h = DrawTextA(*canvas.dc, "many words that wrap onto several lines of text here", &r,
                            DT_WORDBREAK | DT_NOPREFIX);
    const QRect ink = inkBounds(canvas.done());
    EXPECT_GT(h, 40);
    EXPECT_GE(ink.top(), 10);
    EXPECT_LE(ink.bottom(), 49);
    EXPECT_GE(ink.left(), 20);
    EXPECT_LE(ink.right(), 119);
    EXPECT_GT(ink.bottom(), 40); // the second line shows, cut at the bottom
}

// Centring within 10..190 gives 10 + (180 − s.cx) / 2, which equals (200 − s.cx) / 2. The +1
// allows for the side bearing of I, with a tolerance of 3.
TEST(DrawText, AlignmentPlacesEachLine) {
    for (unsigned align : {DT_LEFT, DT_CENTER, DT_RIGHT}) {
        Canvas canvas(200, 30);
        SelectObject(*canvas.dc, font(-16, "Arial"));
        SetBkMode(*canvas.dc, TRANSPARENT);
        SIZE s{};
        GetTextExtentPoint32A(*canvas.dc, "IIII", &s);
        RECT r{10, 5, 190, 25};
        DrawTextA(*canvas.dc, "IIII", &r, DT_SINGLELINE | DT_NOPREFIX | align);
        const QRect ink = inkBounds(canvas.done());
        const int expectedLeft = align == DT_LEFT     ? 10
                                 : align == DT_CENTER ? (200 - s.cx) / 2
                                                      : 190 - s.cx;
        EXPECT_NEAR(ink.left(), expectedLeft + 1, 3) << align;
    }
}

} // namespace
