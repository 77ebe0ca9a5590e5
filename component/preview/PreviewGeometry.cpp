#include "component/preview/PreviewGeometry_p.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace docuvel::preview {

namespace {

Twips toTwips(double inches) {
    return Twips(std::lround(inches * kTwipsPerInch));
}

std::optional<int> parseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int> zoomIndexForLevel(float level) {
    if (level == -1.0f)
        return kFitIndex;
    for (int i = 0; i < kFitIndex; ++i)
        if (level == float(i + 2) / 10.0f)
            return i;
    return std::nullopt;
}

int savedZoomIndex(std::string_view text) {
    if (text.empty())
        return kFitIndex;
    const std::optional<int> index = parseInt(text);
    if (!index || *index < 0 || *index > kFitIndex)
        return kFitIndex;
    return *index;
}

SurfaceSize zoomedSurfaceSize(const ZoomInput& in) {
    // A list without a selection reads as zero: empty surfaces until a zoom is chosen.
    if (in.zoomIndex < 0 || in.zoomIndex > kFitIndex)
        return {};
    if (in.zoomIndex != kFitIndex) {
        const double zoom = double(in.zoomIndex + 2) / 10.0;
        return {toTwips(in.pageWidth * zoom), toTwips(in.pageHeight * zoom)};
    }
    // Single precision, as the allowances are computed.
    const float availableHeight =
        float(in.windowHeight - in.captionAllowance - in.frameAllowance - 500) / kTwipsPerInch -
        float(in.toolbarHeight) / kTwipsPerInch;
    const float share = in.twoPageView ? 0.5f : 1.0f;
    const float availableWidth =
        float(in.windowWidth - (in.twoPageView ? 450 : 400) - 2 * in.frameAllowance) /
        kTwipsPerInch;
    const float fittedHeight = availableWidth * share / in.pageWidth * in.pageHeight;
    if (fittedHeight <= availableHeight)
        return {toTwips(availableWidth * share), toTwips(fittedHeight)};
    return {toTwips(in.pageWidth * availableHeight / in.pageHeight), toTwips(availableHeight)};
}

Twips pagesWidth(SurfaceSize surface, bool twoPageView) {
    return twoPageView ? 2 * surface.width + kPageGap : surface.width;
}

int centredValue(const ScrollBarLayout& bar) {
    return int(std::floor(0.5 * bar.min + 200));
}

ScrollLayout setupScrolling(const ScrollInput& in) {
    const Twips W = in.clientWidth, H = in.usableHeight, T = in.usableTop, B = T + H;
    const Twips PH = in.surface.height, PW = pagesWidth(in.surface, in.twoPageView);
    const Twips magnetWidth = in.verBarWidth, magnetHeight = in.horBarHeight;
    ScrollLayout out;
    ScrollBarLayout& hor = out.hor;
    ScrollBarLayout& ver = out.ver;
    hor.left = 0;
    hor.height = in.horBarHeight;
    ver.width = in.verBarWidth;
    ver.left = W - ver.width;
    // In one-page view the centred page leaves room for the vertical bar's half.
    const Twips centredLeft = W / 2 - PW / 2 - (in.twoPageView ? 0 : ver.width / 2);

    if (PH > H - 200) {
        ver.visible = true;
        ver.top = T;
        ver.max = T + 200;
        if (PW + ver.width + 200 > W) {
            ver.height = B - magnetWidth - T;
            ver.min = B - magnetHeight - (PH + 200);
            hor.visible = true;
            hor.top = B - hor.height;
            hor.width = W - magnetWidth;
            hor.max = 200;
            hor.min = ver.left - (PW + 200);
            out.magnetLeft = ver.left;
            out.magnetTop = hor.top;
        } else {
            ver.height = H - magnetWidth + 10;
            ver.min = B - (PH + 200);
            out.magnetLeft = ver.left;
            out.magnetTop = ver.top + ver.height - (in.toolbarAtTop ? 10 : 0);
            out.surfaceLeft = centredLeft;
        }
        out.magnetVisible = true;
    } else if (PW + 200 > W) {
        hor.visible = true;
        hor.top = B - hor.height;
        hor.width = W - magnetWidth;
        hor.max = 200;
        hor.min = W - (PW + 200);
        out.magnetVisible = true;
        out.magnetLeft = hor.width;
        out.magnetTop = hor.top;
        out.surfaceTop = in.toolbarAtTop ? (B - hor.height + in.toolbarHeight) / 2 - PH / 2
                                         : (B - hor.height) / 2 - PH / 2;
    } else {
        out.surfaceLeft = centredLeft;
        out.surfaceTop = in.toolbarAtTop ? (B + in.toolbarHeight) / 2 - PH / 2 : B / 2 - PH / 2;
    }
    ver.largeChange = H;
    ver.smallChange = int(std::lround(H / 30.0));
    hor.largeChange = W;
    hor.smallChange = int(std::lround(W / 30.0));
    return out;
}

ClickedAreaValues clickedAreaValues(const ScrollLayout& layout, int x, int y, int sw, int sh,
                                    bool twoPageView, bool leftPage) {
    ClickedAreaValues values;
    // Shares in fixed point with four decimals.
    auto share = [](int at, int size) {
        return std::round(double(at) / size * 10000) / 10000;
    };
    if (layout.hor.visible && sw > 0) {
        const int min = layout.hor.min, max = layout.hor.max;
        const bool two = twoPageView;
        const double f = share(x, sw);
        if (x < sw / 20)
            values.hor = (!two || leftPage) ? max : centredValue(layout.hor);
        else if (x > sw - sw / 20)
            values.hor = (two && leftPage) ? centredValue(layout.hor) : min;
        else if (two && leftPage)
            values.hor = int(std::floor((min + 200) / 2.0 * f));
        else if (two)
            values.hor = int(std::floor((min + 200) / 2.0 * f + (min + 200) / 2.0));
        else
            values.hor = int(std::floor(f * min + 200));
    }
    if (layout.ver.visible && sh > 0) {
        const double g = share(y, sh);
        if (y < sh / 20)
            values.ver = layout.ver.max;
        else if (y > sh - sh / 20)
            values.ver = layout.ver.min;
        else
            values.ver = int(std::floor(g * layout.ver.min + 200));
    }
    return values;
}

PagePositions positionPages(const ScrollLayout& layout, int horValue, int verValue,
                            PagePositions current) {
    if (layout.hor.visible)
        current.left = horValue;
    if (layout.ver.visible)
        current.top = verValue;
    return current;
}

ToolbarPlace toolbarPlace(ToolbarLocation location, bool collapsed, Twips windowWidth,
                          Twips windowHeight, Twips captionAllowance, Twips frameAllowance) {
    ToolbarPlace place;
    place.left = -10;
    place.width = windowWidth - frameAllowance + 20;
    if (location == ToolbarLocation::Top) {
        place.height = collapsed ? kToolbarCollapsed : kToolbarHeightTop;
        place.top = -10;
    } else {
        place.height = collapsed ? kToolbarCollapsed : kToolbarHeightBottom;
        place.top = windowHeight - captionAllowance - frameAllowance - place.height;
    }
    return place;
}

UsableArea usableArea(ToolbarLocation location, const ToolbarPlace& toolbar, Twips clientHeight) {
    if (location == ToolbarLocation::Top) {
        const Twips top = toolbar.height - toolbar.top - 20;
        return {top, clientHeight - top};
    }
    return {0, toolbar.top};
}

TwipsRect restoredPlacement(std::string_view savedPosition, Twips screenWidth, Twips screenHeight) {
    auto centred = [&](Twips width, Twips height) {
        return TwipsRect{(screenWidth - width) / 2, (screenHeight - height) / 2, width, height};
    };
    if (savedPosition.empty())
        return centred(kDefaultWindowWidth, kDefaultWindowHeight);
    std::vector<int> values;
    std::size_t start = 0;
    while (start <= savedPosition.size()) {
        const std::size_t comma = std::min(savedPosition.find(',', start), savedPosition.size());
        const std::optional<int> value = parseInt(savedPosition.substr(start, comma - start));
        if (!value)
            return centred(kDefaultWindowWidth, kDefaultWindowHeight);
        values.push_back(*value);
        start = comma + 1;
    }
    if (values.size() != 4)
        return centred(kDefaultWindowWidth, kDefaultWindowHeight);
    const TwipsRect saved{values[0], values[1], values[2], values[3]};
    if (saved.left > screenWidth - 200 || saved.top > screenHeight - 200 || saved.top < 0 ||
        saved.left < 0 || saved.width > screenWidth || saved.height > screenHeight - 300)
        return centred(std::min(saved.width, screenWidth), kDefaultWindowHeight);
    return saved;
}

TwipsRect keptInside(const TwipsRect& place, const TwipsRect& area) {
    TwipsRect kept = place;
    kept.width = std::min(place.width, area.width);
    kept.height = std::min(place.height, area.height);
    kept.left = std::clamp(place.left, area.left, area.left + area.width - kept.width);
    kept.top = std::clamp(place.top, area.top, area.top + area.height - kept.height);
    return kept;
}

} // namespace docuvel::preview
