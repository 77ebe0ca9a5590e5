#include "component/preview/PageView_p.h"

#include "component/render/RenderPage.h"
#include "platform/com/Error.h"
#include "platform/printer/PagePaper.h"
#include "platform/printer/Printer.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <cmath>

namespace docuvel::preview {

namespace {

double logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

// The corner square between the two bars; a press scrolls to the end of the page.
class ScrollMagnet : public QWidget {
public:
    ScrollMagnet(QWidget* parent, std::function<void()> onPress)
        : QWidget(parent), onPress_(std::move(onPress)) {
        setObjectName("pctScrollMagnet");
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            onPress_();
    }

private:
    std::function<void()> onPress_;
};

} // namespace

PageSurface::PageSurface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

const QImage& PageSurface::image() const {
    static const QImage none;
    return blank_ ? none : image_;
}

void PageSurface::clear() {
    blank_ = true;
    update();
}

QImage& PageSurface::canvas() {
    const qreal ratio = devicePixelRatioF();
    const QSize size(int(std::lround(width() * ratio)), int(std::lround(height() * ratio)));
    if (image_.size() != size)
        image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(Qt::white);
    blank_ = false;
    update();
    return image_;
}

void PageSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (blank_ || image_.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawImage(QRectF(rect()), image_);
}

void PageSurface::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->position().toPoint(), event->button());
}
void PageSurface::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position().toPoint());
}
void PageSurface::mouseReleaseEvent(QMouseEvent*) {
    emit released();
}
void PageSurface::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked(event->position().toPoint());
}

PageView::PageView(QWidget* parent)
    : QWidget(parent), left_(new PageSurface(this)), right_(new PageSurface(this)),
      hor_(new QScrollBar(Qt::Horizontal, this)), ver_(new QScrollBar(Qt::Vertical, this)),
      magnet_(new ScrollMagnet(this, [this] { emit magnetPressed(); })),
      renderer_([](gdi::Dc& dc, const std::string& path, std::int16_t page, int w, int h) {
          RenderPage(dc, path, page, w, h);
      }) {
    left_->setObjectName("pctLeftPage");
    right_->setObjectName("pctRightPage");
    hor_->setObjectName("scrHor");
    ver_->setObjectName("scrVer");
    setMouseTracking(true);
    for (QWidget* w : {static_cast<QWidget*>(left_), static_cast<QWidget*>(right_),
                       static_cast<QWidget*>(hor_), static_cast<QWidget*>(ver_), magnet_})
        w->hide();
    // The bars hold page positions with Max at the start; Qt's run upwards from 0 at the start.
    connect(hor_, &QScrollBar::valueChanged, this, [this] {
        if (!scrollGuard_)
            positionPages();
    });
    connect(ver_, &QScrollBar::valueChanged, this, [this] {
        if (!scrollGuard_)
            positionPages();
    });
    for (PageSurface* surface : {left_, right_}) {
        connect(surface, &PageSurface::pressed, this,
                [this, surface](QPoint p, Qt::MouseButton b) { pressOn(*surface, p, b); });
        connect(surface, &PageSurface::moved, this, [this](QPoint p) {
            emit pointerOverPages();
            if (dragging())
                dragPage(pointerUnit(p), pointerUnitY(p));
        });
        connect(surface, &PageSurface::released, this, [this] {
            unsetCursor();
            left_->unsetCursor();
            right_->unsetCursor();
            dragOriginX_ = dragOriginY_ = 0;
            emit wantsDefaultFocus();
        });
        connect(surface, &PageSurface::doubleClicked, this, [this, surface](QPoint p) {
            const bool slow = slowDrag_;
            const int w = slow ? surface->width() : toTwips(surface->width());
            const int h = slow ? surface->height() : toTwips(surface->height());
            emit doubleClickedPage(pointerUnit(p), pointerUnitY(p), w, h, surface == left_);
        });
    }
}

void PageView::setRenderer(PageRenderer renderer) {
    renderer_ = std::move(renderer);
}

void PageView::setDocument(const std::string& path, float pageWidth, float pageHeight,
                           std::int16_t pageCount) {
    documentPath_ = path;
    pageWidth_ = pageWidth;
    pageHeight_ = pageHeight;
    pageCount_ = pageCount;
    currentPage_ = 1;
}

void PageView::setTwoPageView(bool on) {
    twoPageView_ = on;
}

Twips PageView::twipsPerPixel() {
    return Twips(std::lround(kTwipsPerInch / logicalDpi()));
}

int PageView::toPixels(Twips twips) {
    return int(std::lround(twips * logicalDpi() / kTwipsPerInch));
}

Twips PageView::toTwips(int pixels) {
    return Twips(std::lround(pixels * kTwipsPerInch / logicalDpi()));
}

void PageView::applyZoom(const ZoomInput& in, bool force) {
    const SurfaceSize size = zoomedSurfaceSize(in);
    if (size == surface_ && !force)
        return;
    surface_ = size;
    forgetShownPages();
    for (PageSurface* surface : {left_, right_})
        surface->resize(toPixels(size.width), toPixels(size.height));
    clearPages();
}

int PageView::surfaceWidthPx() const {
    return int(std::lround(left_->width() * left_->devicePixelRatioF()));
}

int PageView::surfaceHeightPx() const {
    return int(std::lround(left_->height() * left_->devicePixelRatioF()));
}

void PageView::setupScrolling(const ScrollInput& in, bool horCentre) {
    scrollGuard_ = true;
    layout_ = preview::setupScrolling(in);
    auto applyBar = [](QScrollBar& bar, const ScrollBarLayout& l) {
        bar.setVisible(l.visible);
        if (!l.visible)
            return;
        bar.setGeometry(toPixels(l.left), toPixels(l.top), toPixels(l.width), toPixels(l.height));
        // Qt's bar runs 0..Max-Min from the page start: value = Max - Qt's value.
        bar.setRange(0, std::max(0, l.max - l.min));
        bar.setSingleStep(std::max(1, l.smallChange));
        bar.setPageStep(std::max(1, l.largeChange));
    };
    const int horBefore = horValue(), verBefore = verValue();
    applyBar(*hor_, layout_.hor);
    applyBar(*ver_, layout_.ver);
    // A bar keeps its value, held inside its new range.
    if (layout_.hor.visible)
        setHorValue(horCentre ? centredValue(layout_.hor) : horBefore);
    if (layout_.ver.visible)
        setVerValue(verBefore);
    magnet_->setVisible(layout_.magnetVisible);
    if (layout_.magnetVisible)
        magnet_->setGeometry(toPixels(layout_.magnetLeft), toPixels(layout_.magnetTop),
                             toPixels(in.verBarWidth), toPixels(in.horBarHeight));
    if (layout_.surfaceLeft)
        positions_.left = *layout_.surfaceLeft;
    if (layout_.surfaceTop)
        positions_.top = *layout_.surfaceTop;
    scrollGuard_ = false;
    hor_->raise();
    ver_->raise();
    magnet_->raise();
    positionPages();
}

int PageView::horValue() const {
    return layout_.hor.max - hor_->value();
}
int PageView::verValue() const {
    return layout_.ver.max - ver_->value();
}
void PageView::setHorValue(int value) {
    hor_->setValue(layout_.hor.max - std::clamp(value, layout_.hor.min, layout_.hor.max));
}
void PageView::setVerValue(int value) {
    ver_->setValue(layout_.ver.max - std::clamp(value, layout_.ver.min, layout_.ver.max));
}

bool PageView::stepBar(Qt::Orientation orientation, int delta) {
    const bool horizontal = orientation == Qt::Horizontal;
    const ScrollBarLayout& l = horizontal ? layout_.hor : layout_.ver;
    const int value = horizontal ? horValue() : verValue();
    if (!l.visible || (delta > 0 && value >= l.max) || (delta <= 0 && value <= l.min))
        return false;
    const int target = delta > 0 ? std::min(value + delta, l.max) : std::max(value + delta, l.min);
    if (horizontal)
        setHorValue(target);
    else
        setVerValue(target);
    return true;
}

bool PageView::scrollToStart() {
    const bool horMoves = layout_.hor.visible && horValue() != layout_.hor.max;
    const bool verMoves = layout_.ver.visible && verValue() != layout_.ver.max;
    if (!horMoves && !verMoves)
        return false;
    scrollGuard_ = true;
    if (layout_.hor.visible)
        setHorValue(layout_.hor.max);
    if (layout_.ver.visible)
        setVerValue(layout_.ver.max);
    scrollGuard_ = false;
    positionPages();
    return true;
}

bool PageView::scrollToEnd() {
    const bool horMoves = layout_.hor.visible && horValue() != layout_.hor.min;
    const bool verMoves = layout_.ver.visible && verValue() != layout_.ver.min;
    if (!horMoves && !verMoves)
        return false;
    scrollGuard_ = true;
    if (layout_.hor.visible)
        setHorValue(layout_.hor.min);
    if (layout_.ver.visible)
        setVerValue(layout_.ver.min);
    scrollGuard_ = false;
    positionPages();
    return true;
}

void PageView::positionPages() {
    positions_ = preview::positionPages(layout_, horValue(), verValue(), positions_);
    placeSurfaces();
}

void PageView::placeSurfaces() {
    left_->move(toPixels(positions_.left), toPixels(positions_.top));
    right_->move(toPixels(positions_.left + surface_.width + kPageGap), toPixels(positions_.top));
}

std::pair<std::int16_t, std::int16_t> PageView::pagesToShow() const {
    if (!twoPageView_)
        return {currentPage_, 0};
    if (currentPage_ == pageCount_ && pageCount_ > 1)
        return {std::int16_t(currentPage_ - 1), currentPage_};
    // A one-page document in two-page view has no second page: the right surface stays white.
    return {currentPage_, currentPage_ < pageCount_ ? std::int16_t(currentPage_ + 1) : 0};
}

std::vector<DrawError> PageView::drawPages() {
    std::vector<DrawError> errors;
    const auto [left, right] = pagesToShow();
    if (left != leftShown_) {
        host::SelectPrinterPaper(pageWidth_, pageHeight_);
        try {
            host::printer().setOrientation(pageWidth_ > pageHeight_ ? 2 : 1);
        } catch (const com::Error& e) {
            errors.push_back({e.number()});
        }
        left_->clear();
        if (twoPageView_)
            right_->clear();
        renderOnto(*left_, left, errors);
        if (twoPageView_ && right != 0)
            renderOnto(*right_, right, errors);
        leftShown_ = left;
        rightShown_ = right;
    }
    left_->update();
    right_->update();
    return errors;
}

void PageView::renderOnto(PageSurface& surface, std::int16_t page, std::vector<DrawError>& errors) {
    if (surface.width() <= 0 || surface.height() <= 0 || page < 1)
        return;
    QImage& image = surface.canvas();
    try {
        gdi::DeviceCaps caps;
        caps.logPixelsX = caps.logPixelsY =
            std::max(1, int(std::lround(image.width() / double(pageWidth_))));
        caps.physicalWidth = image.width();
        caps.physicalHeight = image.height();
        gdi::Dc dc(image, caps);
        setPictureSurface(&dc);
        renderer_(dc, documentPath_, page, image.width(), image.height());
        setPictureSurface(nullptr);
    } catch (const com::Error& e) {
        setPictureSurface(nullptr);
        errors.push_back({e.number()});
    } catch (const std::exception&) {
        setPictureSurface(nullptr);
        errors.push_back({0});
    }
}

void PageView::forgetShownPages() {
    leftShown_ = rightShown_ = 0;
}

void PageView::clearPages() {
    left_->clear();
    right_->clear();
}

void PageView::showSurfaces(bool show) {
    left_->setVisible(show);
    right_->setVisible(show && twoPageView_);
}

void PageView::hideBars() {
    hor_->hide();
    ver_->hide();
    magnet_->hide();
}

int PageView::pointerUnit(QPoint position) const {
    return slowDrag_ ? position.x() : toTwips(position.x());
}
int PageView::pointerUnitY(QPoint position) const {
    return slowDrag_ ? position.y() : toTwips(position.y());
}

void PageView::pressOn(PageSurface& surface, QPoint position, Qt::MouseButton button) {
    if (button == Qt::RightButton)
        emit rightPressedPage(&surface, position);
    if (button != Qt::LeftButton)
        return;
    if (!layout_.hor.visible && !layout_.ver.visible) {
        emit wantsDefaultFocus();
        return;
    }
    if (!dragging()) {
        dragOriginX_ = pointerUnit(position);
        dragOriginY_ = pointerUnitY(position);
    }
}

void PageView::dragPage(int x, int y) {
    const bool horizontal = layout_.hor.visible, vertical = layout_.ver.visible;
    if (!horizontal && !vertical)
        return;
    const Qt::CursorShape shape = horizontal && vertical ? Qt::SizeAllCursor
                                  : horizontal           ? Qt::SizeHorCursor
                                                         : Qt::SizeVerCursor;
    left_->setCursor(shape);
    right_->setCursor(shape);
    scrollGuard_ = true;
    Twips top = positions_.top, left = positions_.left;
    if (vertical) {
        const int d = y - dragOriginY_;
        const int v = verValue() + d;
        top = d > 0 ? std::min(v, layout_.ver.max) : std::max(v, layout_.ver.min);
    }
    if (horizontal) {
        const int d = x - dragOriginX_;
        const int v = horValue() + d;
        left = d > 0 ? std::min(v, layout_.hor.max) : std::max(v, layout_.hor.min);
    }
    positions_ = {left, top};
    placeSurfaces();
    if (vertical)
        setVerValue(top);
    if (horizontal)
        setHorValue(left);
    scrollGuard_ = false;
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
    emit pointerOverPages();
    QWidget::mouseMoveEvent(event);
}

} // namespace docuvel::preview
