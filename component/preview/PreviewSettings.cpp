#include "component/preview/PreviewSettings_p.h"

#include "platform/settings/SettingsStore.h"

#include <QStringList>

#include <algorithm>

namespace docuvel::preview {

namespace {

const QString kApplication = QStringLiteral("Docuvel 4.0 Previewer");
const QString kSection = QStringLiteral("User Settings");
const QString kZoomIndexKey = QStringLiteral("Zoom Index");
const QString kWindowPositionKey = QStringLiteral("Window Position");
const QString kWindowStateKey = QStringLiteral("Window State");
const QString kToolbarLocationKey = QStringLiteral("Toolbar Location");

QString stateText(WindowState state) {
    switch (state) {
    case WindowState::Maximized:
        return QStringLiteral("Maximized");
    case WindowState::Minimized:
        return QStringLiteral("Minimized");
    case WindowState::Normal:
        break;
    }
    return QStringLiteral("Normal");
}

} // namespace

StoredWindowSettings PreviewSettings::load() {
    const QMap<QString, QString> values = host::getSettings(kApplication, kSection);
    StoredWindowSettings stored;
    stored.zoomIndex = values.value(kZoomIndexKey);
    stored.windowPosition = values.value(kWindowPositionKey);
    stored.maximized =
        values.value(kWindowStateKey).compare(QStringLiteral("maximized"), Qt::CaseInsensitive) ==
        0;
    const QString location = values.value(kToolbarLocationKey).trimmed();
    if (location == QStringLiteral("1"))
        stored.toolbarLocation = ToolbarLocation::Bottom;
    else if (location == QStringLiteral("2"))
        stored.toolbarLocation = ToolbarLocation::Top;
    return stored;
}

void PreviewSettings::save(const SavedWindowSettings& settings) {
    const TwipsRect& r = settings.position;
    const QMap<QString, QString> values = {
        {kToolbarLocationKey, QString::number(int(settings.toolbarLocation))},
        {kWindowStateKey, stateText(settings.state)},
        {kWindowPositionKey, QStringList{QString::number(r.left), QString::number(r.top),
                                         QString::number(r.width), QString::number(r.height)}
                                 .join(',')},
        {kZoomIndexKey, QString::number(settings.zoomIndex)}};
    // Writing the store syncs it to disk: a window closed as it was opened leaves it alone.
    const QMap<QString, QString> stored = host::getSettings(kApplication, kSection);
    const bool unchanged =
        std::all_of(values.keyValueBegin(), values.keyValueEnd(), [&](const auto& entry) {
            const auto found = stored.find(entry.first);
            return found != stored.end() && *found == entry.second;
        });
    if (!unchanged)
        host::saveSettings(kApplication, kSection, values);
}

} // namespace docuvel::preview
