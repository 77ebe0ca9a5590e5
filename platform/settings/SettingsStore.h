#pragma once
// The per-user settings store: values kept by application, section and key across runs.

#include <QMap>
#include <QString>

namespace host {

QString getSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
void saveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value);
// Every key of one section in one read, and several keys written at once: a window that starts
// or closes with a handful of settings touches the store once.
QMap<QString, QString> getSettings(const QString& application, const QString& section);
void saveSettings(const QString& application, const QString& section,
                  const QMap<QString, QString>& values);
void deleteSetting(const QString& application, const QString& section, const QString& key);

// The folder that holds one file per application; tests point it at a folder of their own.
void setSettingsStoreFolder(const QString& folder);
QString settingsStoreFolder();

} // namespace host
