#pragma once
// The component's picture-box buttons (the print job's stop button, the document-information
// dialog's OK and Cancel): a picture that acts as a button, and the pressed-button animation it
// plays when clicked. The preview's toolbar draws its own buttons and their pressed look; it holds
// them pressed for the same kPressButtonDelay.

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
