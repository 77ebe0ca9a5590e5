#pragma once
// The preview window's four saved settings in the per-user settings store: one place that knows
// the application, section, keys and value formats.

#include "component/preview/PreviewGeometry_p.h"

#include <QString>

#include <optional>

namespace docuvel::preview {

enum class WindowState { Normal, Minimized, Maximized };

struct SavedWindowSettings {
    ToolbarLocation toolbarLocation = ToolbarLocation::Bottom;
    WindowState state = WindowState::Normal;
    TwipsRect position; // the normal (restored) rectangle
    int zoomIndex = kFitIndex;
};

// The settings as the window starts with them, read from the store at once.
struct StoredWindowSettings {
    QString zoomIndex;      // "Zoom Index", empty when never saved
    QString windowPosition; // "left,top,width,height" in twips, empty when never saved
    bool maximized = false; // "Window State" reads "maximized" in any letter case
    std::optional<ToolbarLocation> toolbarLocation; // "Toolbar Location" when it reads 1 or 2
};

class PreviewSettings {
public:
    static StoredWindowSettings load();
    static void save(const SavedWindowSettings& settings);
};

} // namespace docuvel::preview
