#pragma once
// Controls of the print dialog only: its number fields and its collate illustrations.

#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

#include <functional>

namespace docuvel::print {

// A text field that takes digits and Backspace only; any other character beeps and is dropped.
// Keys that type nothing (arrows, Delete, Tab) and the dialog's Return and Escape pass as usual.
// `onAccepted` runs after an accepted key has edited the field, `onLeave` when the focus moves
// to another control of the same window.
class DigitField final : public QLineEdit {
public:
    explicit DigitField(const QString& text);

    std::function<void()> onAccepted;
    std::function<void()> onLeave;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// A vertical scroll bar whose upper end is its maximum: the upper arrow, a click above the handle
// and dragging upwards all raise the value, as a count's spinner does.
class UpwardScrollBar final : public QScrollBar {
public:
    UpwardScrollBar();

protected:
    bool event(QEvent* event) override;

private:
    int wheelRest_ = 0; // eighths of a degree short of a whole notch
};

// Three pages twice over, drawn as vectors so they stay crisp at any scale: collated (1 2 3,
// 1 2 3) or not (1 1, 2 2, 3 3).
class CollatePicture final : public QWidget {
public:
    enum class Order { Collated, Uncollated };
    explicit CollatePicture(Order order);

    Order order() const { return order_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Order order_;
};

} // namespace docuvel::print
