#include "component/preview/ToolbarButton_p.h"

#include "component/print/PressButtonEffect.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <map>
#include <thread>
#include <tuple>

namespace docuvel::preview {

namespace {

// A page outline with a folded corner, in a unit box.
QPainterPath pageOutline(QRectF r) {
    const qreal fold = r.width() * 0.3;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    return path;
}

// A triangle pointing left or right inside r.
QPolygonF arrow(QRectF r, bool right) {
    if (right)
        return QPolygonF({r.topLeft(), QPointF(r.right(), r.center().y()), r.bottomLeft()});
    return QPolygonF({r.topRight(), QPointF(r.left(), r.center().y()), r.bottomRight()});
}

void drawPicture(QPainter& p, ButtonPicture picture, QRectF box, const QColor& ink) {
    const qreal s = box.width();
    const QRectF inner = box.adjusted(s * 0.22, s * 0.25, -s * 0.22, -s * 0.25);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const qreal bar = s * 0.09;
    switch (picture) {
    case ButtonPicture::Previous:
        p.drawPolygon(arrow(inner.adjusted(s * 0.1, 0, -s * 0.1, 0), false));
        break;
    case ButtonPicture::Next:
        p.drawPolygon(arrow(inner.adjusted(s * 0.1, 0, -s * 0.1, 0), true));
        break;
    case ButtonPicture::First:
        p.drawRect(QRectF(inner.left(), inner.top(), bar, inner.height()));
        p.drawPolygon(arrow(inner.adjusted(bar + s * 0.04, 0, 0, 0), false));
        break;
    case ButtonPicture::Last:
        p.drawRect(QRectF(inner.right() - bar, inner.top(), bar, inner.height()));
        p.drawPolygon(arrow(inner.adjusted(0, 0, -bar - s * 0.04, 0), true));
        break;
    case ButtonPicture::OnePage:
    case ButtonPicture::TwoPage: {
        p.setPen(QPen(ink, s * 0.06, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::white);
        const QRectF area = box.adjusted(s * 0.18, s * 0.14, -s * 0.18, -s * 0.14);
        if (picture == ButtonPicture::OnePage) {
            p.drawPath(pageOutline(area.adjusted(s * 0.12, 0, -s * 0.12, 0)));
        } else {
            const qreal w = (area.width() - s * 0.06) / 2;
            p.drawPath(pageOutline(QRectF(area.left(), area.top(), w, area.height())));
            p.drawPath(pageOutline(QRectF(area.right() - w, area.top(), w, area.height())));
        }
        break;
    }
    case ButtonPicture::Print: {
        // A printer: the sheet going in, the body, and the printed sheet coming out.
        p.setPen(QPen(ink, s * 0.05, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(box.left() + s * 0.32, box.top() + s * 0.16, s * 0.36, s * 0.24));
        p.setBrush(ink);
        p.drawRect(QRectF(box.left() + s * 0.16, box.top() + s * 0.40, s * 0.68, s * 0.26));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(box.left() + s * 0.28, box.top() + s * 0.58, s * 0.44, s * 0.26));
        break;
    }
    case ButtonPicture::DocInfo: {
        // A written page with an information mark on its corner.
        p.setPen(QPen(ink, s * 0.05, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::white);
        const QRectF page(box.left() + s * 0.16, box.top() + s * 0.12, s * 0.54, s * 0.72);
        p.drawPath(pageOutline(page));
        p.setPen(QPen(ink, s * 0.04));
        for (int i = 0; i < 3; ++i) {
            const qreal y = page.top() + page.height() * (0.4 + 0.17 * i);
            p.drawLine(QPointF(page.left() + s * 0.08, y), QPointF(page.right() - s * 0.08, y));
        }
        const QRectF mark(box.left() + s * 0.5, box.top() + s * 0.5, s * 0.38, s * 0.38);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 160));
        p.drawEllipse(mark);
        p.setBrush(Qt::white);
        const qreal stem = mark.width() * 0.16;
        p.drawEllipse(QPointF(mark.center().x(), mark.top() + mark.height() * 0.27), stem * 0.7,
                      stem * 0.7);
        p.drawRect(QRectF(mark.center().x() - stem / 2, mark.top() + mark.height() * 0.42, stem,
                          mark.height() * 0.4));
        break;
    }
    case ButtonPicture::Open: {
        // An open folder: its back with the tab, and the front leaning out of it.
        p.setPen(QPen(ink, s * 0.05, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::white);
        const qreal l = box.left(), t = box.top();
        QPainterPath back;
        back.moveTo(l + s * 0.14, t + s * 0.78);
        back.lineTo(l + s * 0.14, t + s * 0.24);
        back.lineTo(l + s * 0.36, t + s * 0.24);
        back.lineTo(l + s * 0.42, t + s * 0.32);
        back.lineTo(l + s * 0.74, t + s * 0.32);
        back.lineTo(l + s * 0.74, t + s * 0.44);
        p.drawPath(back);
        p.setBrush(ink);
        p.drawPolygon(
            QPolygonF({QPointF(l + s * 0.14, t + s * 0.78), QPointF(l + s * 0.28, t + s * 0.44),
                       QPointF(l + s * 0.88, t + s * 0.44), QPointF(l + s * 0.74, t + s * 0.78)}));
        break;
    }
    case ButtonPicture::Save: {
        // A diskette: the body with its cut corner, the shutter and the label.
        p.setPen(QPen(ink, s * 0.05, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(ink);
        const QRectF disk = box.adjusted(s * 0.2, s * 0.2, -s * 0.2, -s * 0.2);
        const qreal cut = disk.width() * 0.18;
        p.drawPolygon(QPolygonF({disk.topLeft(), QPointF(disk.right() - cut, disk.top()),
                                 QPointF(disk.right(), disk.top() + cut), disk.bottomRight(),
                                 disk.bottomLeft()}));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const qreal w = disk.width();
        p.drawRect(QRectF(disk.left() + w * 0.22, disk.top() + w * 0.06, w * 0.46, w * 0.28));
        p.drawRect(QRectF(disk.left() + w * 0.14, disk.top() + w * 0.52, w * 0.72, w * 0.4));
        p.setBrush(ink);
        p.drawRect(QRectF(disk.left() + w * 0.5, disk.top() + w * 0.1, w * 0.12, w * 0.2));
        break;
    }
    case ButtonPicture::Close: {
        p.setPen(QPen(ink, s * 0.1, Qt::SolidLine, Qt::RoundCap));
        const QRectF x = box.adjusted(s * 0.3, s * 0.3, -s * 0.3, -s * 0.3);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.topRight(), x.bottomLeft());
        break;
    }
    }
}

// The pictures are drawn once per look and pixel size: a page flip swaps greyed and normal buttons,
// and repainting them should not cost a path fill each. A picture on a solid background holds
// that background, so that showing it is a plain copy.
const QPixmap& cachedPicture(ButtonPicture picture, int side, qreal ratio, const QColor& ink,
                             const QColor& background) {
    using Key = std::tuple<int, int, qreal, QRgb, QRgb>;
    static std::map<Key, QPixmap> pictures;
    const Key key{int(picture), side, ratio, ink.rgba(), background.rgba()};
    auto found = pictures.find(key);
    if (found != pictures.end())
        return found->second;
    const int pixels = int(std::lround(side * ratio));
    QPixmap pixmap(pixels, pixels);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(background);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        drawPicture(p, picture, QRectF(0, 0, side, side), ink);
    }
    return pictures.emplace(key, std::move(pixmap)).first->second;
}

// A button to assistive tools, named by its tool tip.
class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(QWidget* button) : QAccessibleWidget(button, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? widget()->toolTip() : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* accessibleButton(const QString& className, QObject* object) {
    if (className == QLatin1String(ToolbarButton::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new AccessibleButton(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

ToolbarButton::ToolbarButton(ButtonPicture picture, bool greyed, const QString& toolTip,
                             QWidget* parent)
    : QWidget(parent), picture_(picture), greyed_(greyed) {
    // Setting an accessible name announces it to assistive tools even when none listens, for each
    // of the toolbar's many buttons; the factory gives the name only when one asks.
    static const bool named = (QAccessible::installFactory(accessibleButton), true);
    Q_UNUSED(named);
    setToolTip(toolTip);
    // The button fills its square with the toolbar's own background, so that turning a button
    // grey (one button hidden, its greyed form shown in its place) repaints neither the toolbar
    // nor its labels.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ToolbarButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int side = std::min(width(), height());
    const QColor ink = greyed_ ? palette().color(QPalette::Disabled, QPalette::WindowText)
                               : palette().color(QPalette::WindowText);
    const QBrush& background = palette().brush(QPalette::Window);
    const bool lit = !greyed_ && (hovered_ || down_);
    if (!lit && width() == height() && background.style() == Qt::SolidPattern) {
        p.drawPixmap(0, 0,
                     cachedPicture(picture_, side, devicePixelRatioF(), ink, background.color()));
        return;
    }
    p.setBrushOrigin(-pos());
    p.fillRect(rect(), background);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    if (lit) {
        p.setPen(QPen(palette().color(QPalette::Mid), 1));
        p.setBrush(down_ ? palette().color(QPalette::Mid) : palette().color(QPalette::Light));
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), side * 0.15, side * 0.15);
    }
    if (down_) {
        drawPicture(p, picture_, box.translated(0.5, 0.5), ink);
        return;
    }
    p.drawPixmap(box.topLeft(),
                 cachedPicture(picture_, side, devicePixelRatioF(), ink, Qt::transparent));
}

void showInPlaceOf(ToolbarButton& shown, ToolbarButton& hidden) {
    if (!shown.isHidden() && hidden.isHidden())
        return;
    if (shown.geometry() != hidden.geometry()) {
        hidden.hide();
        shown.show();
        return;
    }
    // With updates off, neither hiding nor showing marks the square for the whole window to
    // repaint; turning them on again repaints the form now shown.
    shown.setUpdatesEnabled(false);
    hidden.setUpdatesEnabled(false);
    hidden.hide();
    shown.show();
    hidden.setUpdatesEnabled(true);
    shown.setUpdatesEnabled(true);
}

void ToolbarButton::pressEffect() {
    if (greyed_ || !isVisible())
        return;
    down_ = true;
    repaint();
    std::this_thread::sleep_for(print::kPressButtonDelay);
    down_ = false;
    repaint();
}

void ToolbarButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    down_ = !greyed_;
    update();
    emit pressed();
}

void ToolbarButton::mouseReleaseEvent(QMouseEvent*) {
    down_ = false;
    update();
}

void ToolbarButton::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void ToolbarButton::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void ToolbarButton::leaveEvent(QEvent*) {
    hovered_ = false;
    down_ = false;
    update();
}

} // namespace docuvel::preview
