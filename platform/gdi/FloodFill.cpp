#include "platform/gdi/FloodFill.h"

#include "platform/gdi/EmfPlayer.h"

#include <algorithm>
#include <cmath>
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

QRegion regionFromRows(int top, std::vector<std::vector<std::pair<int, int>>>& rows) {
    RegionBuilder builder;
    for (std::size_t i = 0; i < rows.size(); ++i)
        builder.addRows(top + int(i), 1, rows[i]);
    return builder.region();
}

QRegion floodRegion(const QImage& image, QPoint seed, COLORREF borderColor) {
    const int w = image.width(), h = image.height();
    if (seed.x() < 0 || seed.y() < 0 || seed.x() >= w || seed.y() >= h)
        return {};
    const QRgb border =
        qRgb(GetRValue(borderColor), GetGValue(borderColor), GetBValue(borderColor)) & 0xFFFFFF;
    const QImage img = image.format() == QImage::Format_RGB32 ||
                               image.format() == QImage::Format_ARGB32 ||
                               image.format() == QImage::Format_ARGB32_Premultiplied
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    const auto pixels = [&](int y) {
        return reinterpret_cast<const QRgb*>(img.constScanLine(y));
    };
    const auto isBorder = [border](const QRgb* row, int x) {
        return (row[x] & 0xFFFFFF) == border;
    };
    if (isBorder(pixels(seed.y()), seed.x()))
        return {};

    std::vector<std::uint8_t> done(std::size_t(w) * std::size_t(h), 0);
    std::vector<std::vector<std::pair<int, int>>> rows;
    rows.resize(std::size_t(h));
    std::vector<QPoint> stack{seed};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        const int y = p.y();
        std::uint8_t* row = done.data() + std::size_t(y) * std::size_t(w);
        const QRgb* line = pixels(y);
        if (row[p.x()] || isBorder(line, p.x()))
            continue;
        int x0 = p.x(), x1 = p.x();
        while (x0 > 0 && !row[x0 - 1] && !isBorder(line, x0 - 1))
            --x0;
        while (x1 + 1 < w && !row[x1 + 1] && !isBorder(line, x1 + 1))
            ++x1;
        std::fill(row + x0, row + x1 + 1, std::uint8_t(1));
        rows[std::size_t(y)].emplace_back(x0, x1);
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            const std::uint8_t* nrow = done.data() + std::size_t(ny) * std::size_t(w);
            const QRgb* nline = pixels(ny);
            bool inRun = false;
            for (int x = x0; x <= x1; ++x) {
                const bool open = !nrow[x] && !isBorder(nline, x);
                if (open && !inRun)
                    stack.emplace_back(x, ny);
                inRun = open;
            }
        }
    }

    return regionFromRows(0, rows);
}

} // namespace gdi
