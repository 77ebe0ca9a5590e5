#include "component/print/PrintDialogControls.h"

#include "platform/host/Events.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QWheelEvent>

#include <cmath>

namespace docuvel::print {

DigitField::DigitField(const QString& text) : QLineEdit(text) {
    // Pasting or dropping text skips the key filter; the validator keeps such text to digits.
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

void DigitField::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool dialogKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
                           key == Qt::Key_Tab || key == Qt::Key_Backtab;
    const bool control = event->modifiers() & Qt::ControlModifier;
    // A key typing a character, or a control character such as Ctrl+V: as a key press it is
    // either a digit, Backspace or refused.
    const bool typesSomething = !event->text().isEmpty() ||
                                (control && key >= Qt::Key_A && key <= Qt::Key_Z) ||
                                event->matches(QKeySequence::Paste);
    if (dialogKey || !typesSomething) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const bool digit = !control && text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
    if (!digit && key != Qt::Key_Backspace) {
        host::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (onAccepted)
        onAccepted();
}

void DigitField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Another window or a popup taking the focus is no move to another control.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    if (onLeave && window()->isVisible())
        onLeave();
}

UpwardScrollBar::UpwardScrollBar() : QScrollBar(Qt::Vertical) {
    setInvertedAppearance(true);
    // Inverting the appearance turns neither the arrows nor the track round: their step is
    // turned round before it is applied.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        const int step = action == SliderSingleStepAdd || action == SliderSingleStepSub
                             ? singleStep()
                             : pageStep();
        if (action == SliderSingleStepAdd || action == SliderPageStepAdd)
            setSliderPosition(value() - step);
        else if (action == SliderSingleStepSub || action == SliderPageStepSub)
            setSliderPosition(value() + step);
    });
}

bool UpwardScrollBar::event(QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return QScrollBar::event(event);
    // Turning the wheel away from the user raises the value, a step for each notch.
    wheelRest_ += static_cast<QWheelEvent*>(event)->angleDelta().y();
    const int notches = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRest_ %= QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0)
        setValue(value() + notches * singleStep());
    event->accept();
    return true;
}

namespace {

// The picture's design, in logical pixels: a page, the step from one page of a stack to the one in
// front of it (down and right, leaving the corner with the number of the page behind uncovered)
// and the gap between stacks.
constexpr QSizeF kPage(17, 22);
constexpr qreal kStep = 9;
constexpr qreal kStackGap = 6;
constexpr qreal kFold = 5;
constexpr QSize kPictureSize(94, 42);

void drawPage(QPainter& p, const QPointF& topLeft, int number, const QPalette& palette) {
    // Half-pixel positions put one-pixel lines on whole device pixels at 100 % and 200 %.
    const QRectF sheet(topLeft + QPointF(0.5, 0.5), kPage);
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - kFold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + kFold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    p.setPen(QPen(palette.color(QPalette::Text), 1));
    p.setBrush(palette.color(QPalette::Base));
    p.drawPath(outline);
    p.drawPolyline(QPolygonF({QPointF(sheet.right() - kFold, sheet.top()),
                              QPointF(sheet.right() - kFold, sheet.top() + kFold),
                              QPointF(sheet.right(), sheet.top() + kFold)}));
    p.drawText(QRectF(sheet.topLeft(), QSizeF(kStep, kStep)), Qt::AlignCenter,
               QString::number(number));
}

qreal stackWidth(qsizetype pages) {
    return kPage.width() + kStep * qreal(pages - 1);
}

// One stack, its front page first in `pages`, drawn from the back page at `topLeft` forwards.
void drawStack(QPainter& p, QPointF topLeft, const QList<int>& pages, const QPalette& palette) {
    for (qsizetype i = pages.size() - 1; i >= 0; --i) {
        drawPage(p, topLeft, pages[i], palette);
        topLeft += QPointF(kStep, kStep);
    }
}

} // namespace

CollatePicture::CollatePicture(Order order) : order_(order) {
    setFixedSize(kPictureSize);
}

QSize CollatePicture::sizeHint() const {
    return kPictureSize;
}

void CollatePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont small = font();
    small.setPixelSize(8);
    p.setFont(small);
    const QList<QList<int>> stacks = order_ == Order::Collated
                                         ? QList<QList<int>>{{1, 2, 3}, {1, 2, 3}}
                                         : QList<QList<int>>{{1, 1}, {2, 2}, {3, 3}};
    qreal total = kStackGap * qreal(stacks.size() - 1);
    for (const QList<int>& stack : stacks)
        total += stackWidth(stack.size());
    // Centred across, standing on the bottom edge.
    qreal left = std::floor((width() - 1 - total) / 2);
    for (const QList<int>& stack : stacks) {
        const qreal top = height() - 1 - kPage.height() - kStep * qreal(stack.size() - 1);
        drawStack(p, QPointF(left, top), stack, palette());
        left += stackWidth(stack.size()) + kStackGap;
    }
}

} // namespace docuvel::print
