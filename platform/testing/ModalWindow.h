#pragma once
// Acting inside a modal window's loop. A modal window (QDialog::exec, or a nested event loop
// showing a modal widget) runs its own loop until it closes, so a test arms a handler first and
// then makes the call that shows the window:
//
//     testsupport::NextModalWindow modal([](QWidget& window) {
//         testsupport::click(testsupport::button(window, "OK"));
//     });
//     EXPECT_TRUE(host::printerSetup(nullptr));
//
// The handler runs once, inside that loop, as soon as the window is shown. Nothing waits: a test
// whose handler never ran fails when the NextModalWindow goes; a window the handler left open is
// closed, and the test fails. A handler that opens a further modal window arms another
// NextModalWindow before it does.

#include "platform/host/Screen.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class QWidget;

namespace testsupport {

class NextModalWindow : public QObject {
public:
    using Handler = std::function<void(QWidget& window)>;

    // The limit is a safety: when a modal window is still open that far from now and the handler
    // has not run (it was shown before this was armed, say), the window is closed and the test
    // fails instead of hanging.
    explicit NextModalWindow(Handler handler,
                             std::chrono::milliseconds limit = std::chrono::seconds(10));
    ~NextModalWindow() override;
    NextModalWindow(const NextModalWindow&) = delete;
    NextModalWindow& operator=(const NextModalWindow&) = delete;

    bool ran() const { return ran_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run(QWidget* window);
    void giveUp();

    // The window is answered here, so it may be shown on a platform without a display.
    host::WindowDriver driver_;
    Handler handler_;
    bool seen_ = false;
    bool ran_ = false;
    QTimer safety_;
};

} // namespace testsupport
