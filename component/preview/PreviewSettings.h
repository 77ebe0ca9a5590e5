#pragma once
// The preview window's four saved settings in the per-user settings store: one place that knows
// the application, section, keys and value formats.

#include "component/preview/PreviewGeometry.h"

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

class PreviewSettings {
public:
    // "Zoom Index" as stored, empty when never saved.
    static QString zoomIndex();
    // "Window Position" as stored ("left,top,width,height" in twips), empty when never saved.
    static QString windowPosition();
    // "Window State" reads "maximized" in any letter case.
    static bool savedMaximized();
    // "Toolbar Location" when it reads 1 or 2.
    static std::optional<ToolbarLocation> toolbarLocation();

    static void save(const SavedWindowSettings& settings);
};

} // namespace docuvel::preview
