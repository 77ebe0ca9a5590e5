#include "component/print/PressButtonEffect.h"

#include <QMouseEvent>
#include <QPainter>

#include <thread>

namespace docuvel::print {

PictureButton::PictureButton(QPixmap picture, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureButton::setLook(Look look) {
    look_ = look;
    // Painted now: the caller may block right after.
    repaint();
}

QSize PictureButton::sizeHint() const {
    return picture_.deviceIndependentSize().toSize() + QSize(4, 4);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QSize pic = picture_.deviceIndependentSize().toSize();
    p.drawPixmap(QRect(QPoint((width() - pic.width()) / 2, (height() - pic.height()) / 2), pic),
                 picture_);
    if (look_ == Look::Plain)
        return;
    // One-pixel edges: grey above and left with white below and right is sunken, the other way
    // round raised.
    const QColor grey(128, 128, 128), white(255, 255, 255);
    const QColor topLeft = look_ == Look::Sunken ? grey : white;
    const QColor bottomRight = look_ == Look::Sunken ? white : grey;
    const int r = width() - 1, b = height() - 1;
    p.setPen(topLeft);
    p.drawLine(0, 0, 0, b);
    p.drawLine(0, 0, r, 0);
    p.setPen(bottomRight);
    p.drawLine(r, 0, r, b);
    p.drawLine(0, b, r, b);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && onClick)
        onClick();
}

void PictureButton::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void PressButtonEffect(PictureButton& button, std::chrono::milliseconds delay) {
    button.setLook(PictureButton::Look::Sunken);
    std::this_thread::sleep_for(delay);
    button.setLook(PictureButton::Look::Raised);
}

} // namespace docuvel::print
