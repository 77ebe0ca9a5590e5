#include "component/preview/PreviewSettings.h"

#include "platform/settings/SettingsStore.h"

#include <QStringList>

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
    host::saveSettings(
        kApplication, kSection,
        {{kToolbarLocationKey, QString::number(int(settings.toolbarLocation))},
         {kWindowStateKey, stateText(settings.state)},
         {kWindowPositionKey, QStringList{QString::number(r.left), QString::number(r.top),
                                          QString::number(r.width), QString::number(r.height)}
                                  .join(',')},
         {kZoomIndexKey, QString::number(settings.zoomIndex)}});
}

} // namespace docuvel::preview
