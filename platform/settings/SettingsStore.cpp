#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace host {

namespace {

QString gFolder;

QString fileFor(const QString& application) {
    QString name = application;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QDir(settingsStoreFolder()).filePath(name + QLatin1String(".ini"));
}

QString keyOf(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

} // namespace

void setSettingsStoreFolder(const QString& folder) {
    gFolder = folder;
}

QString settingsStoreFolder() {
    if (!gFolder.isEmpty())
        return gFolder;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("program-settings"));
}

QString getSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue) {
    QSettings store(fileFor(application), QSettings::IniFormat);
    return store.value(keyOf(section, key), defaultValue).toString();
}

void saveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value) {
    QDir().mkpath(settingsStoreFolder());
    QSettings store(fileFor(application), QSettings::IniFormat);
    store.setValue(keyOf(section, key), value);
}

QMap<QString, QString> getSettings(const QString& application, const QString& section) {
    QSettings store(fileFor(application), QSettings::IniFormat);
    store.beginGroup(section);
    QMap<QString, QString> values;
    for (const QString& key : store.childKeys())
        values.insert(key, store.value(key).toString());
    return values;
}

void saveSettings(const QString& application, const QString& section,
                  const QMap<QString, QString>& values) {
    QDir().mkpath(settingsStoreFolder());
    QSettings store(fileFor(application), QSettings::IniFormat);
    for (auto it = values.begin(); it != values.end(); ++it)
        store.setValue(keyOf(section, it.key()), it.value());
}

void deleteSetting(const QString& application, const QString& section, const QString& key) {
    QSettings store(fileFor(application), QSettings::IniFormat);
    store.remove(keyOf(section, key));
}

} // namespace host
