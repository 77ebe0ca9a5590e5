#pragma once
// The preview window's geometry as plain functions: page surface sizes for a zoom choice, the
// scroll bars that move the surfaces, and where the surfaces then stand. Everything is in twips
// (1440 per logical inch of the screen); the window converts to pixels in one place.
//
// Scroll values are page positions: Max is where the page's start shows 200 twips inside the
// usable area, Min the smaller position where its far end shows. Scrolling towards the end of the
// page lowers the value.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace docuvel::preview {

using Twips = int;
inline constexpr int kTwipsPerInch = 1440;

// ----- the zoom list ---------------------------------------------------------------------------

inline constexpr std::array<std::string_view, 10> kZoomTexts = {"20%", "30%", "40%", "50%",  "60%",
                                                                "70%", "80%", "90%", "100%", "Fit"};
inline constexpr int kFitIndex = 9;
inline constexpr int kFullSizeIndex = 8;

// The list index for PrevInitialZoomLevel (0.2 ... 1, -1 for "Fit"); nothing for any other value.
// 0 (use the saved setting) is not a level: see savedZoomIndex.
std::optional<int> zoomIndexForLevel(float level);

// The saved "Zoom Index" text as a list index: empty selects "Fit", an index outside the list the
// last entry.
int savedZoomIndex(std::string_view text);

// ----- ApplyZoom ---------------------------------------------------------------------------------

struct ZoomInput {
    Twips windowWidth = 0;  // outer width, frame included
    Twips windowHeight = 0; // outer height, caption and frame included
    Twips captionAllowance = 0;
    Twips frameAllowance = 0;
    Twips toolbarHeight = 0;
    float pageWidth = 8.5f; // inches
    float pageHeight = 11.0f;
    bool twoPageView = false;
    int zoomIndex = kFitIndex; // -1: the list has no selection
};

struct SurfaceSize {
    Twips width = 0;
    Twips height = 0;
    friend bool operator==(const SurfaceSize&, const SurfaceSize&) = default;
};

// The size of each page surface for the zoom: a percentage shows the page at that share of its
// size in logical inches, "Fit" the largest size with the page's aspect that fits the window's
// allowances (half the width each in two-page view), no selection an empty surface.
SurfaceSize zoomedSurfaceSize(const ZoomInput& in);

// ----- SetupScrolling and PositionPages ----------------------------------------------------------

// One scroll bar in page positions, Max at the page start and Min (smaller) at its end.
struct ScrollBarLayout {
    bool visible = false;
    Twips left = 0, top = 0, width = 0, height = 0;
    int min = 0, max = 0;
    int smallChange = 1, largeChange = 1;
    friend bool operator==(const ScrollBarLayout&, const ScrollBarLayout&) = default;
};

struct ScrollInput {
    Twips clientWidth = 0;  // W
    Twips usableHeight = 0; // H
    Twips usableTop = 0;    // T
    Twips toolbarHeight = 0;
    bool toolbarAtTop = false;
    SurfaceSize surface;
    bool twoPageView = false;
    Twips verBarWidth = 255; // the vertical bar's width, and the magnet's
    Twips horBarHeight = 255;
};

struct ScrollLayout {
    ScrollBarLayout hor, ver;
    bool magnetVisible = false;
    Twips magnetLeft = 0, magnetTop = 0;
    // Where the surfaces stand when the bars do not set it: nothing keeps the current value.
    std::optional<Twips> surfaceLeft, surfaceTop;
};

// The width both surfaces take side by side: two pages and the 50-twip gap in two-page view.
Twips pagesWidth(SurfaceSize surface, bool twoPageView);

// The bars, the corner square and the centred positions for a surface size in the usable area.
ScrollLayout setupScrolling(const ScrollInput& in);

// The horizontal value that shows the middle of two pages side by side.
int centredValue(const ScrollBarLayout& bar);

// Zoom To Clicked Area: the bar values at 100 % that bring a point pressed on a page (x, y on a
// surface of that size, in one unit) into view. Within a twentieth of a surface's edge the page's
// edge shows; elsewhere the bar takes the point's share of its range, in two-page view of the
// pressed page's half. A bar that is hidden gets no value.
struct ClickedAreaValues {
    std::optional<int> hor, ver;
};
ClickedAreaValues clickedAreaValues(const ScrollLayout& layout, int x, int y, int surfaceWidth,
                                    int surfaceHeight, bool twoPageView, bool leftPage);

// Where the pages stand: the left surface at (left, top), the right one 50 twips to its right.
struct PagePositions {
    Twips left = 0, top = 0;
    friend bool operator==(const PagePositions&, const PagePositions&) = default;
};
inline constexpr Twips kPageGap = 50;

// Bar values move the surfaces; a hidden bar leaves that coordinate where it is.
PagePositions positionPages(const ScrollLayout& layout, int horValue, int verValue,
                            PagePositions current);

// ----- the toolbar -------------------------------------------------------------------------------

enum class ToolbarLocation { Bottom = 1, Top = 2 };
inline constexpr Twips kToolbarHeightBottom = 435;
inline constexpr Twips kToolbarHeightTop = 465;
inline constexpr Twips kToolbarCollapsed = 50;

// The toolbar's strip in client coordinates (it overhangs the client by 10 twips on each side).
struct ToolbarPlace {
    Twips left = -10, top = 0, width = 0, height = 0;
    friend bool operator==(const ToolbarPlace&, const ToolbarPlace&) = default;
};

ToolbarPlace toolbarPlace(ToolbarLocation location, bool collapsed, Twips windowWidth,
                          Twips windowHeight, Twips captionAllowance, Twips frameAllowance);

// The usable area below or above the toolbar: T and H of the scrolling geometry.
struct UsableArea {
    Twips top = 0;
    Twips height = 0;
};
UsableArea usableArea(ToolbarLocation location, const ToolbarPlace& toolbar, Twips clientHeight);

// ----- the window's placement --------------------------------------------------------------------

struct TwipsRect {
    Twips left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

inline constexpr Twips kDefaultWindowWidth = 9075;
inline constexpr Twips kDefaultWindowHeight = 6000;

// The window's rectangle from the saved "Window Position" text on a screen of that size: the
// saved one when it lies on the screen, else the default size (or the saved width with the
// default height) centred.
TwipsRect restoredPlacement(std::string_view savedPosition, Twips screenWidth, Twips screenHeight);

// A placement that passed those rules can still reach past the usable part of the screen (saved
// at another scale, or a task bar since): moved inside the area, shrunk only where it is larger.
TwipsRect keptInside(const TwipsRect& place, const TwipsRect& area);

} // namespace docuvel::preview
