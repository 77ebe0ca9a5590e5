#pragma once
// The component's picture-box buttons: a picture that acts as a button, and the pressed-button
// animation every one of them plays when clicked (the print job's stop button, the preview
// window's toolbar, the document-information dialog).

#include <QPixmap>
#include <QWidget>

#include <chrono>
#include <functional>

namespace docuvel::print {

class PictureButton : public QWidget {
public:
    // The edge lines the last PressButtonEffect left: none before the first press.
    enum class Look { Plain, Sunken, Raised };

    explicit PictureButton(QPixmap picture, QWidget* parent = nullptr);

    // Runs on a left click released over the button.
    std::function<void()> onClick;

    Look look() const { return look_; }
    void setLook(Look look);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Taken here, so that the window under the button does not see the move as its own.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    Look look_ = Look::Plain;
    bool pressed_ = false;
};

inline constexpr std::chrono::milliseconds kPressButtonDelay{75};

// Shows the button sunken, waits (blocking: the press is seen, nothing else runs), then shows it
// raised.
void PressButtonEffect(PictureButton& button, std::chrono::milliseconds delay = kPressButtonDelay);

} // namespace docuvel::print
