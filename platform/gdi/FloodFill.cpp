#include "platform/gdi/FloodFill.h"

#include "platform/gdi/EmfPlayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>
#include <utility>

namespace gdi {

namespace {

double shadowScale(QSize size) {
    const double pixels = double(std::max(1, size.width())) * std::max(1, size.height());
    return std::min(1.0, std::sqrt(Shadow::kPixelLimit / pixels));
}

} // namespace

Shadow::Shadow(QSize size, const Dc::State& owner)
    : scale(shadowScale(size)),
      image(QSize(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)))
                .expandedTo(QSize(1, 1)),
            QImage::Format_RGB32) {
    image.fill(Qt::white);
    dc = std::make_unique<Dc>(image, owner.caps);
    dc->state().base = QTransform::fromScale(scale, scale);
    dc->state().logicalDpiX = owner.logicalDpiX;
    dc->state().logicalDpiY = owner.logicalDpiY;
    player = std::make_unique<EmfPlayer>(*dc);
}

Shadow::~Shadow() = default;

const QImage& shadowPixels(Dc::State& s) {
    if (!s.shadow) {
        // Some vector devices (pictures) only learn their size from what is drawn on them.
        QSize size = s.surface->deviceSize();
        if (size.isEmpty())
            size = QSize(s.caps.physicalWidth, s.caps.physicalHeight);
        s.shadow = std::make_unique<Shadow>(size, s);
    }
    Shadow& sh = *s.shadow;
    std::size_t end = sh.played;
    const QByteArray records = s.surface->recordedSince(sh.played, end);
    sh.player->play(records.constData(), std::size_t(records.size()));
    sh.played = end;
    return sh.image;
}

void RegionBuilder::addRows(int y, int count, std::vector<std::pair<int, int>>& spans) {
    if (spans.empty() || count <= 0)
        return;
    std::sort(spans.begin(), spans.end());
    merged_.clear();
    for (const auto& sp : spans) {
        if (!merged_.empty() && sp.first <= merged_.back().second + 1)
            merged_.back().second = std::max(merged_.back().second, sp.second);
        else
            merged_.push_back(sp);
    }
    const int last = y + count - 1;
    if (!rects_.empty() && y == bandBottom_ + 1 && merged_ == bandSpans_) {
        bandBottom_ = last;
        return;
    }
    if (!rects_.empty())
        closeBand();
    std::swap(bandSpans_, merged_);
    bandStart_ = rects_.size();
    bandBottom_ = last;
    for (const auto& sp : bandSpans_)
        rects_.emplace_back(QPoint(sp.first, y), QPoint(sp.second, y));
}

void RegionBuilder::closeBand() {
    for (std::size_t i = bandStart_; i < rects_.size(); ++i)
        rects_[i].setBottom(bandBottom_);
}

QRegion RegionBuilder::region() {
    if (!rects_.empty())
        closeBand();
    QRegion region;
    region.setRects(rects_.data(), int(rects_.size()));
    rects_.clear();
    bandSpans_.clear();
    return region;
}

QRegion mapRegionByScale(const QRegion& region, const QTransform& t) {
    // Each edge goes to the nearest whole coordinate, as Qt rounds a mapped rectangle. The bands
    // of a region come from the top down, and so do the rows they are mapped to.
    const auto edge = [](double v) {
        return qRound(std::clamp(v, double(INT_MIN / 2), double(INT_MAX / 2)));
    };
    RegionBuilder builder;
    std::vector<std::pair<int, int>> spans;
    int bandTop = 0, bandBottom = -1;
    const auto flush = [&] {
        const int top = edge(bandTop * t.m22() + t.dy());
        const int bottom = edge((double(bandBottom) + 1) * t.m22() + t.dy());
        if (bottom > top)
            builder.addRows(top, bottom - top, spans);
        spans.clear();
    };
    for (const QRect& r : region) {
        if (r.top() != bandTop || r.bottom() != bandBottom) {
            flush();
            bandTop = r.top();
            bandBottom = r.bottom();
        }
        const int left = edge(r.left() * t.m11() + t.dx());
        const int right = edge((double(r.right()) + 1) * t.m11() + t.dx());
        if (right > left)
            spans.emplace_back(left, right - 1);
    }
    flush();
    return builder.region();
}

QRegion floodRegion(const QImage& image, QPoint seed, COLORREF borderColor) {
    const int w = image.width(), h = image.height();
    if (seed.x() < 0 || seed.y() < 0 || seed.x() >= w || seed.y() >= h)
        return {};
    const QRgb border =
        qRgb(GetRValue(borderColor), GetGValue(borderColor), GetBValue(borderColor)) & 0xFFFFFF;
    // Read in place: a copy of an image being painted on is a deep copy.
    const bool direct = image.format() == QImage::Format_RGB32 ||
                        image.format() == QImage::Format_ARGB32 ||
                        image.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage converted = direct ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    const QImage& img = direct ? image : converted;
    const auto pixels = [&](int y) {
        return reinterpret_cast<const QRgb*>(img.constScanLine(y));
    };
    if ((pixels(seed.y())[seed.x()] & 0xFFFFFF) == border)
        return {};

    // The fill is every maximal run of non-border pixels of a row that touches, above or below,
    // a run already in it, starting from the seed's run. Each row reached is read once, into its
    // runs, and the search goes from run to run.
    struct Run {
        int first, last;
        bool filled;
    };
    // The runs of every row read, one after another; a row keeps where its runs start, and how
    // many, once read. A picture can be hundreds of thousands of rows tall: nothing is allocated
    // per row.
    struct Row {
        std::size_t begin = 0;
        int count = -1; // not read yet
    };
    std::vector<Run> runs;
    std::vector<Row> rows(static_cast<std::size_t>(h));
    const auto runsOf = [&](int y) -> std::span<Run> {
        Row& row = rows[std::size_t(y)];
        if (row.count < 0) {
            row.begin = runs.size();
            const QRgb* line = pixels(y);
            int start = -1;
            for (int x = 0; x < w; ++x) {
                const bool isBorder = (line[x] & 0xFFFFFF) == border;
                if (!isBorder && start < 0) {
                    start = x;
                } else if (isBorder && start >= 0) {
                    runs.push_back({start, x - 1, false});
                    start = -1;
                }
            }
            if (start >= 0)
                runs.push_back({start, w - 1, false});
            row.count = int(runs.size() - row.begin);
        }
        return std::span<Run>(runs.data() + row.begin, std::size_t(row.count));
    };
    const auto runAt = [](std::span<Run> row, int x) {
        // The first run that ends at or after x.
        return std::lower_bound(row.begin(), row.end(), x,
                                [](const Run& r, int v) { return r.last < v; });
    };

    std::vector<std::pair<int, std::size_t>> stack; // row, index into runs
    {
        const std::span<Run> row = runsOf(seed.y());
        const auto it = runAt(row, seed.x());
        it->filled = true;
        stack.emplace_back(seed.y(),
                           rows[std::size_t(seed.y())].begin + std::size_t(it - row.begin()));
    }
    while (!stack.empty()) {
        const int y = stack.back().first;
        const Run run = runs[stack.back().second];
        stack.pop_back();
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            // Reading the row may move the runs; the span is taken after.
            const std::span<Run> next = runsOf(ny);
            for (auto it = runAt(next, run.first); it != next.end() && it->first <= run.last;
                 ++it) {
                if (it->filled)
                    continue;
                it->filled = true;
                stack.emplace_back(ny,
                                   rows[std::size_t(ny)].begin + std::size_t(it - next.begin()));
            }
        }
    }

    // The filled runs, row by row: within a row they come in order and apart.
    RegionBuilder builder;
    std::vector<std::pair<int, int>> spans;
    for (int y = 0; y < h; ++y) {
        spans.clear();
        const Row& row = rows[std::size_t(y)];
        for (int i = 0; i < row.count; ++i) {
            const Run& r = runs[row.begin + std::size_t(i)];
            if (r.filled)
                spans.emplace_back(r.first, r.last);
        }
        builder.addRows(y, 1, spans);
    }
    return builder.region();
}

} // namespace gdi
