#pragma once
// Whether a window this process shows can be seen and answered. On the offscreen and minimal
// platforms nobody sees it: a modal window there would wait for ever, so callers refuse instead.
// Tests and benchmarks drive the windows they open themselves and say so with a WindowDriver.

namespace host {

// True on a platform with a display, or while a WindowDriver lives.
bool screenForWindows();

// While one exists, the windows of the process are driven by the program itself (a test acting
// inside a modal loop), so they count as answered without a display.
class WindowDriver {
public:
    WindowDriver();
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;
};

} // namespace host
