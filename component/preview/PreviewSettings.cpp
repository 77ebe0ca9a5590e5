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

QString read(const QString& key) {
    return host::getSetting(kApplication, kSection, key);
}

void write(const QString& key, const QString& value) {
    host::saveSetting(kApplication, kSection, key, value);
}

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

QString PreviewSettings::zoomIndex() {
    return read(kZoomIndexKey);
}

QString PreviewSettings::windowPosition() {
    return read(kWindowPositionKey);
}

bool PreviewSettings::savedMaximized() {
    return read(kWindowStateKey).compare(QStringLiteral("maximized"), Qt::CaseInsensitive) == 0;
}

std::optional<ToolbarLocation> PreviewSettings::toolbarLocation() {
    const QString text = read(kToolbarLocationKey).trimmed();
    if (text == QStringLiteral("1"))
        return ToolbarLocation::Bottom;
    if (text == QStringLiteral("2"))
        return ToolbarLocation::Top;
    return std::nullopt;
}

void PreviewSettings::save(const SavedWindowSettings& settings) {
    write(kToolbarLocationKey, QString::number(int(settings.toolbarLocation)));
    write(kWindowStateKey, stateText(settings.state));
    const TwipsRect& r = settings.position;
    write(kWindowPositionKey, QStringList{QString::number(r.left), QString::number(r.top),
                                          QString::number(r.width), QString::number(r.height)}
                                  .join(','));
    write(kZoomIndexKey, QString::number(settings.zoomIndex));
}

} // namespace docuvel::preview
