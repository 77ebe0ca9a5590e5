#pragma once
// Flood fills computed on pixels: of the device itself, or of a raster replay of what was drawn.

#include "platform/gdi/DcState.h"

#include <QTransform>

#include <utility>
#include <vector>

namespace gdi {

class EmfPlayer;

// A raster replay of the records of a context, kept up to date lazily.
class Shadow {
public:
    // At most kPixelLimit pixels: a larger device is drawn scaled down by `scale`, so that a
    // flood fill on a giant page costs what one on a legal sheet at 600 dpi does.
    static constexpr double kPixelLimit = 8.5 * 14 * 600 * 600;
    Shadow(QSize size, const Dc::State& owner);
    ~Shadow();
    double scale = 1; // shadow pixels per device pixel
    QImage image;
    std::unique_ptr<Dc> dc;
    std::unique_ptr<EmfPlayer> player;
    std::size_t played = 0;
};

// The pixels reached from `seed` without crossing pixels of the border colour, as a region;
// empty when the seed is outside the image or is itself of the border colour.
QRegion floodRegion(const QImage& image, QPoint seed, COLORREF borderColor);

// A region built from pixel spans (first, last) given row by row from the top down: rows with the
// same spans one under another become one band of a y-x banded rectangle list. Rows need no
// storage of their own, so a region as tall as a device can be is built in one pass.
class RegionBuilder {
public:
    // The spans of `count` rows starting at y, below every row given so far; they may come in any
    // order and may touch. Sorts `spans`.
    void addRows(int y, int count, std::vector<std::pair<int, int>>& spans);
    QRegion region();

private:
    void closeBand();
    std::vector<QRect> rects_;
    std::vector<std::pair<int, int>> bandSpans_, merged_;
    std::size_t bandStart_ = 0;
    int bandBottom_ = 0; // of the open band, the last one in rects_
};

// `region` under a transform of positive scale and translation, pixel for pixel as Qt's
// QTransform::map gives it, in time linear in its rectangles.
QRegion mapRegionByScale(const QRegion& region, const QTransform& t);

// A raster of everything drawn on the context so far, at its device resolution.
const QImage& shadowPixels(Dc::State& state);

} // namespace gdi
