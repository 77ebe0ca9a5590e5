#include "component/preview/PreviewKeys_p.h"

#include "component/preview/PreviewGeometry_p.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <array>

namespace docuvel::preview {

namespace {

using enum KeyCommand;

constexpr std::array kKeyMap = {
    KeyBinding{Qt::Key_Up, Ctrl::Ignored, StepUp},
    KeyBinding{Qt::Key_Down, Ctrl::Ignored, StepDown},
    KeyBinding{Qt::Key_Left, Ctrl::Ignored, StepLeft},
    KeyBinding{Qt::Key_Right, Ctrl::Ignored, StepRight},
    KeyBinding{Qt::Key_PageUp, Ctrl::NotHeld, ScreenUp},
    KeyBinding{Qt::Key_PageDown, Ctrl::NotHeld, ScreenDown},
    KeyBinding{Qt::Key_Home, Ctrl::NotHeld, PageStart},
    KeyBinding{Qt::Key_End, Ctrl::NotHeld, PageEnd},
    KeyBinding{Qt::Key_Home, Ctrl::Held, FirstPage},
    KeyBinding{Qt::Key_PageUp, Ctrl::Held, PreviousPage},
    KeyBinding{Qt::Key_PageDown, Ctrl::Held, NextPage},
    KeyBinding{Qt::Key_End, Ctrl::Held, LastPage},
    KeyBinding{Qt::Key_Escape, Ctrl::Ignored, Close},
    // Ctrl+2 to Ctrl+9 pick 20 % to 90 %, Ctrl+1 100 %, Ctrl+F "Fit".
    KeyBinding{Qt::Key_2, Ctrl::Held, Zoom, 0},
    KeyBinding{Qt::Key_3, Ctrl::Held, Zoom, 1},
    KeyBinding{Qt::Key_4, Ctrl::Held, Zoom, 2},
    KeyBinding{Qt::Key_5, Ctrl::Held, Zoom, 3},
    KeyBinding{Qt::Key_6, Ctrl::Held, Zoom, 4},
    KeyBinding{Qt::Key_7, Ctrl::Held, Zoom, 5},
    KeyBinding{Qt::Key_8, Ctrl::Held, Zoom, 6},
    KeyBinding{Qt::Key_9, Ctrl::Held, Zoom, 7},
    KeyBinding{Qt::Key_1, Ctrl::Held, Zoom, kFullSizeIndex},
    KeyBinding{Qt::Key_F, Ctrl::Held, Zoom, kFitIndex},
    KeyBinding{Qt::Key_P, Ctrl::Held, Print},
    KeyBinding{Qt::Key_I, Ctrl::Held, DocumentInfo},
    KeyBinding{Qt::Key_S, Ctrl::Held, Save},
    KeyBinding{Qt::Key_O, Ctrl::Held, Open},
};

} // namespace

std::optional<KeyBinding> findKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
    const auto found = std::find_if(kKeyMap.begin(), kKeyMap.end(), [&](const KeyBinding& b) {
        return b.key == key && (b.ctrl == Ctrl::Ignored || (b.ctrl == Ctrl::Held) == ctrl);
    });
    if (found == kKeyMap.end())
        return std::nullopt;
    return *found;
}

KeyPreview::KeyPreview(QWidget& window, std::function<bool(const QKeyEvent&)> handler)
    : window_(window), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == &window_ && handler_(*static_cast<QKeyEvent*>(event));
}

} // namespace docuvel::preview
