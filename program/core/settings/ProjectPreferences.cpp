#include "program/core/settings/ProjectPreferences.h"

#include "platform/settings/SettingsStore.h"

#include <algorithm>

namespace ampleton {
namespace {

const QString kApplication = QStringLiteral("Ampleton");
const QString kSection = QStringLiteral("Service Load Calculation");
const QString kEditionKey = QStringLiteral("Default Edition");
const QString kPreparerKey = QStringLiteral("Preparer");
const QString kCompanyKey = QStringLiteral("Company");
const QString kLicenseKey = QStringLiteral("License Number");

QString recentKey(std::size_t i) {
    return QStringLiteral("Recent Project %1").arg(i + 1);
}

} // namespace

ProjectPreferences loadProjectPreferences() {
    const QMap<QString, QString> stored = host::getSettings(kApplication, kSection);
    ProjectPreferences p;
    if (const auto edition = editions::editionFromName(stored.value(kEditionKey).toStdString()))
        p.defaultEdition = *edition;
    p.preparer = stored.value(kPreparerKey).toStdString();
    p.company = stored.value(kCompanyKey).toStdString();
    p.licenseNumber = stored.value(kLicenseKey).toStdString();
    for (std::size_t i = 0; i < kRecentProjects; ++i)
        if (const QString path = stored.value(recentKey(i)); !path.isEmpty())
            p.recentProjects.push_back(path.toStdString());
    return p;
}

void saveProjectPreferences(const ProjectPreferences& p) {
    QMap<QString, QString> values;
    const std::string_view edition = editions::editionName(p.defaultEdition);
    values[kEditionKey] = QString::fromUtf8(edition.data(), qsizetype(edition.size()));
    values[kPreparerKey] = QString::fromStdString(p.preparer);
    values[kCompanyKey] = QString::fromStdString(p.company);
    values[kLicenseKey] = QString::fromStdString(p.licenseNumber);
    for (std::size_t i = 0; i < kRecentProjects; ++i)
        values[recentKey(i)] =
            i < p.recentProjects.size() ? QString::fromStdString(p.recentProjects[i]) : QString();
    host::saveSettings(kApplication, kSection, values);
}

void rememberRecentProject(ProjectPreferences& p, const std::string& path) {
    auto& recent = p.recentProjects;
    recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
    recent.insert(recent.begin(), path);
    if (recent.size() > kRecentProjects)
        recent.resize(kRecentProjects);
}

} // namespace ampleton
