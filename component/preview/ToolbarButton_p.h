#pragma once
// A toolbar button of the preview: a picture drawn with the painter (sharp at any pixel ratio)
// that acts on the press of the mouse button; a double click is another press. Its greyed form
// is a button of its own that only beeps.

#include <QWidget>

namespace docuvel::preview {

enum class ButtonPicture {
    First,
    Previous,
    Next,
    Last,
    OnePage,
    TwoPage,
    Print,
    DocInfo,
    Open,
    Save,
    Close
};

class ToolbarButton : public QWidget {
    Q_OBJECT
public:
    ToolbarButton(ButtonPicture picture, bool greyed, const QString& toolTip, QWidget* parent);
    // A command run from a key or the popup shows its button pressed for a moment, as a click
    // does: as long as the component's picture buttons (print::kPressButtonDelay).
    void pressEffect();

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ButtonPicture picture_;
    bool greyed_;
    bool down_ = false;
    bool hovered_ = false;
};

// Shows one form of a button in place of the other. The two forms share one square and each paints
// all of it, so the form coming into view repaints the square alone: the toolbar beneath, with its
// labels, is left as it is.
void showInPlaceOf(ToolbarButton& shown, ToolbarButton& hidden);

} // namespace docuvel::preview
