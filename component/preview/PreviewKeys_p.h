#pragma once
// The preview window's keys: which key, with or without Ctrl, runs which command (the table is in
// PreviewKeys.cpp), and the filter that shows the window every key before its controls see it.

#include <QObject>
#include <QtCore/qnamespace.h>

#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace docuvel::preview {

enum class KeyCommand {
    // A small step on a bar, toward the start of the page (up, left) or its end.
    StepUp,
    StepDown,
    StepLeft,
    StepRight,
    // A large step on the vertical bar.
    ScreenUp,
    ScreenDown,
    // Every bar to the start of the page, or to its end (the scroll magnet).
    PageStart,
    PageEnd,
    // Paging beeps at the first or last page instead.
    FirstPage,
    PreviousPage,
    NextPage,
    LastPage,
    Zoom,
    Print,
    DocumentInfo,
    Save,
    Open,
    Close
};

// Held: Ctrl and no other modifier, the keypad's aside (its digits count as digits).
enum class Ctrl { Ignored, Held, NotHeld };

struct KeyBinding {
    int key;
    Ctrl ctrl;
    KeyCommand command;
    int zoomIndex = -1; // for KeyCommand::Zoom
};

// The binding for a key press; nothing for a key the window leaves to its controls.
std::optional<KeyBinding> findKey(int key, Qt::KeyboardModifiers modifiers);

// Hands every key press meant for the window or one of its controls to `handler` first; the
// control sees the key only when the handler returns false.
class KeyPreview final : public QObject {
public:
    KeyPreview(QWidget& window, std::function<bool(const QKeyEvent&)> handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<bool(const QKeyEvent&)> handler_;
};

} // namespace docuvel::preview
