// The preview's geometry in twips: surface sizes per zoom, the scroll bars as page positions, and
// where the pages and the toolbar stand.
#include "component/preview/PreviewGeometry_p.h"

#include <gtest/gtest.h>

#include <optional>

using namespace docuvel::preview;

namespace {

TEST(PreviewGeometry, InitialZoomLevelsMapToListIndices) {
    const struct {
        float level;
        std::optional<int> index;
    } cases[] = {{0.2f, 0},
                 {0.5f, 3},
                 {0.9f, 7},
                 {1.0f, 8},
                 {-1.0f, 9},
                 {0.25f, std::nullopt},
                 {1.5f, std::nullopt},
                 {0.0f, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(zoomIndexForLevel(c.level), c.index) << c.level;
    // As the document object stores PreviewInitialZoom 20 ... 100.
    for (int percent = 20; percent <= 100; percent += 10)
        EXPECT_EQ(zoomIndexForLevel(float(percent * 0.01)), percent / 10 - 2) << percent;
}

TEST(PreviewGeometry, SavedZoomIndexFallsBackToFit) {
    EXPECT_EQ(savedZoomIndex(""), kFitIndex);
    EXPECT_EQ(savedZoomIndex("3"), 3);
    EXPECT_EQ(savedZoomIndex("10"), kFitIndex);
    EXPECT_EQ(savedZoomIndex("-1"), kFitIndex);
    EXPECT_EQ(savedZoomIndex("two"), kFitIndex);
}

ZoomInput letterWindow(Twips width, Twips height, int zoomIndex, bool twoPages = false) {
    ZoomInput in;
    in.windowWidth = width;
    in.windowHeight = height;
    in.captionAllowance = 345;
    in.frameAllowance = 115;
    in.toolbarHeight = 435;
    in.twoPageView = twoPages;
    in.zoomIndex = zoomIndex;
    return in;
}

TEST(PreviewGeometry, PercentagesShowThePageAtThatShareOfItsLogicalSize) {
    EXPECT_EQ(zoomedSurfaceSize(letterWindow(9075, 6000, kFullSizeIndex)),
              (SurfaceSize{12240, 15840})); // 8.5 x 11 logical inches
    EXPECT_EQ(zoomedSurfaceSize(letterWindow(9075, 6000, 3)), (SurfaceSize{6120, 7920}));
    EXPECT_EQ(zoomedSurfaceSize(letterWindow(100, 100, 0)), (SurfaceSize{2448, 3168}));
    EXPECT_EQ(zoomedSurfaceSize(letterWindow(9075, 6000, -1)), (SurfaceSize{}));
}

TEST(PreviewGeometry, FitUsesTheWindowAllowances) {
    // Width-bound: (9075 - 400 - 2 x 115) twips wide, the page's aspect kept.
    EXPECT_EQ(zoomedSurfaceSize(letterWindow(9075, 13000, kFitIndex)), (SurfaceSize{8445, 10929}));
    // Height-bound: 6000 - 345 - 115 - 500 - 435 twips high.
    EXPECT_EQ(zoomedSurfaceSize(letterWindow(9075, 6000, kFitIndex)), (SurfaceSize{3558, 4605}));
    // Two pages share (9076 - 450 - 230) twips.
    EXPECT_EQ(zoomedSurfaceSize(letterWindow(9076, 13000, kFitIndex, true)),
              (SurfaceSize{4198, 5433}));
}

ScrollInput area(SurfaceSize surface, bool twoPages = false, bool toolbarAtTop = false) {
    ScrollInput in;
    in.clientWidth = 9000;
    in.usableHeight = 5000;
    in.usableTop = toolbarAtTop ? 455 : 0;
    in.toolbarHeight = toolbarAtTop ? 465 : 435;
    in.toolbarAtTop = toolbarAtTop;
    in.surface = surface;
    in.twoPageView = twoPages;
    in.verBarWidth = 255;
    in.horBarHeight = 255;
    return in;
}

TEST(PreviewGeometry, APageLargerThanTheAreaGetsBothBars) {
    const ScrollLayout l = setupScrolling(area({12240, 15840}));
    ASSERT_TRUE(l.hor.visible && l.ver.visible && l.magnetVisible);
    EXPECT_EQ(l.ver.max, 200);
    EXPECT_EQ(l.ver.min, 5000 - 255 - (15840 + 200));
    EXPECT_EQ(l.hor.max, 200);
    EXPECT_EQ(l.hor.min, (9000 - 255) - (12240 + 200));
    EXPECT_EQ(l.magnetLeft, 9000 - 255);
    EXPECT_EQ(l.magnetTop, 5000 - 255);
    EXPECT_EQ(l.ver.largeChange, 5000);
    EXPECT_EQ(l.hor.smallChange, 300);
    EXPECT_FALSE(l.surfaceLeft || l.surfaceTop);
}

TEST(PreviewGeometry, WithTheToolbarAtTheTopTheVerticalStartMovesDown) {
    const ScrollLayout l = setupScrolling(area({12240, 15840}, false, true));
    EXPECT_EQ(l.ver.top, 455);
    EXPECT_EQ(l.ver.max, 455 + 200);
    EXPECT_EQ(l.ver.min, 5455 - 255 - 16040);
}

TEST(PreviewGeometry, OneBarCentresTheOtherDirection) {
    const ScrollLayout vertical = setupScrolling(area({6000, 15840}));
    EXPECT_TRUE(vertical.ver.visible);
    EXPECT_FALSE(vertical.hor.visible);
    EXPECT_EQ(vertical.ver.min, 5000 - 16040);
    EXPECT_EQ(vertical.surfaceLeft, 4500 - 3000 - 127);

    const ScrollLayout horizontal = setupScrolling(area({12240, 3000}));
    EXPECT_TRUE(horizontal.hor.visible);
    EXPECT_FALSE(horizontal.ver.visible);
    EXPECT_EQ(horizontal.hor.min, 9000 - 12440);
    EXPECT_EQ(horizontal.surfaceTop, (5000 - 255) / 2 - 1500);
    EXPECT_EQ(horizontal.magnetLeft, 9000 - 255);
}

TEST(PreviewGeometry, APageThatFitsIsCentredWithoutBars) {
    const ScrollLayout one = setupScrolling(area({4000, 3000}));
    EXPECT_FALSE(one.hor.visible || one.ver.visible || one.magnetVisible);
    EXPECT_EQ(one.surfaceLeft, 4500 - 2000 - 127);
    EXPECT_EQ(one.surfaceTop, 2500 - 1500);
    // Two pages and their gap are centred as one; the top toolbar's height shifts the middle.
    const ScrollLayout two = setupScrolling(area({4000, 3000}, true, true));
    EXPECT_EQ(two.surfaceLeft, 4500 - 4025);
    EXPECT_EQ(two.surfaceTop, (5455 + 465) / 2 - 1500);
}

TEST(PreviewGeometry, HiddenBarsLeaveTheirCoordinateAlone) {
    const ScrollLayout l = setupScrolling(area({12240, 3000}));
    EXPECT_EQ(positionPages(l, -1000, 77, {10, 20}), (PagePositions{-1000, 20}));
    EXPECT_EQ(centredValue(l.hor), int(0.5 * (9000 - 12440)) + 200);
}

TEST(PreviewGeometry, ZoomToClickedAreaShowsThePressedShareOfThePage) {
    ScrollLayout layout;
    layout.hor = {.visible = true, .min = -8000, .max = 200};
    layout.ver = {.visible = true, .min = -12000, .max = 200};
    const int sw = 12000, sh = 16000; // edges: the outer 600 and 800
    const struct {
        int x;
        bool two, left;
        int hor;
    } horizontal[] = {
        {100, false, true, 200},     {11900, false, true, -8000}, {6000, false, true, -3800},
        {100, true, true, 200},      {100, true, false, -3800},   {11900, true, true, -3800},
        {11900, true, false, -8000}, {6000, true, true, -1950},   {6000, true, false, -5850},
    };
    for (const auto& c : horizontal)
        EXPECT_EQ(clickedAreaValues(layout, c.x, 8000, sw, sh, c.two, c.left).hor, c.hor)
            << c.x << (c.two ? (c.left ? " left" : " right") : "");
    const std::pair<int, int> vertical[] = {{100, 200}, {15900, -12000}, {8000, -5800}};
    for (const auto& [y, ver] : vertical)
        EXPECT_EQ(clickedAreaValues(layout, 6000, y, sw, sh, false, true).ver, ver) << y;

    layout.hor.visible = layout.ver.visible = false;
    const ClickedAreaValues none = clickedAreaValues(layout, 6000, 8000, sw, sh, false, true);
    EXPECT_FALSE(none.hor);
    EXPECT_FALSE(none.ver);
}

TEST(PreviewGeometry, ToolbarStandsAtEitherEdge) {
    const ToolbarPlace bottom = toolbarPlace(ToolbarLocation::Bottom, false, 9075, 6000, 345, 115);
    EXPECT_EQ(bottom, (ToolbarPlace{-10, 6000 - 345 - 115 - 435, 9075 - 115 + 20, 435}));
    EXPECT_EQ(usableArea(ToolbarLocation::Bottom, bottom, 5540).height, bottom.top);

    const ToolbarPlace top = toolbarPlace(ToolbarLocation::Top, false, 9075, 6000, 345, 115);
    EXPECT_EQ(top.top, -10);
    EXPECT_EQ(top.height, 465);
    const UsableArea below = usableArea(ToolbarLocation::Top, top, 5540);
    EXPECT_EQ(below.top, 455);
    EXPECT_EQ(below.height, 5540 - 455);

    EXPECT_EQ(toolbarPlace(ToolbarLocation::Bottom, true, 9075, 6000, 345, 115).top,
              6000 - 345 - 115 - 50);
}

TEST(PreviewGeometry, SavedPlacementsOffTheScreenAreRefused) {
    const Twips sw = 19200, sh = 14400;
    EXPECT_EQ(restoredPlacement("100,200,9000,7000", sw, sh), (TwipsRect{100, 200, 9000, 7000}));
    EXPECT_EQ(restoredPlacement("", sw, sh),
              (TwipsRect{(sw - 9075) / 2, (sh - 6000) / 2, 9075, 6000}));
    EXPECT_EQ(restoredPlacement("-15,200,9000,7000", sw, sh),
              (TwipsRect{(sw - 9000) / 2, (sh - 6000) / 2, 9000, 6000}));
    const char* refused[] = {"19100,0,9000,7000", "0,14300,9000,7000", "0,-1,9000,7000",
                             "0,0,9000,14200"};
    for (const char* saved : refused)
        EXPECT_EQ(restoredPlacement(saved, sw, sh).height, 6000) << saved;
    EXPECT_EQ(restoredPlacement("1,2,3", sw, sh).width, 9075);
}

TEST(PreviewGeometry, APlacementReachingPastTheUsableAreaIsMovedInThenShrunk) {
    // A usable area below a 600-twip bar at the top of the screen.
    const TwipsRect area{0, 600, 19200, 13200};
    const struct {
        TwipsRect place, kept;
    } cases[] = {
        {{100, 900, 9000, 7000}, {100, 900, 9000, 7000}},     // inside: as it was
        {{15000, 900, 9000, 7000}, {10200, 900, 9000, 7000}}, // past the right edge
        {{100, 9000, 9000, 7000}, {100, 6800, 9000, 7000}},   // past the bottom
        {{100, 0, 9000, 7000}, {100, 600, 9000, 7000}},       // under the bar
        {{500, 100, 9000, 14000}, {500, 600, 9000, 13200}},   // too tall: only the height shrinks
        {{-50, 700, 20000, 7000}, {0, 700, 19200, 7000}},     // too wide
    };
    for (const auto& c : cases)
        EXPECT_EQ(keptInside(c.place, area), c.kept) << c.place.left << "," << c.place.top;
}

} // namespace
