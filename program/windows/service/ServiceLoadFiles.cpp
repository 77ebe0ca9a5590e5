// The service load window's files: New, Open (projects, and 1996 dwellings converted), Save,
// Save As, the recent projects and the save question.

#include "platform/host/Dialogs.h"
#include "platform/host/Pointer.h"
#include "program/core/dwelling/DwellingFile.h"
#include "program/core/editions/DwellingConversion.h"
#include "program/core/editions/ProjectFile.h"
#include "program/core/settings/ProjectPreferences.h"
#include "program/core/settings/Settings.h"
#include "program/windows/service/ServiceLoadWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace ampleton {

using editions::Project;

namespace {

// Uses the view's explicit length, so the text does not need a terminating null.
QString qtext(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Converts the path through the string's UTF-8 bytes.
std::filesystem::path pathOf(const QString& name) {
    return std::filesystem::path(name.toStdString());
}

// Written as caption|pattern pairs; openFilter joins more pairs with the same separator.
const QString kProjectFilter = QStringLiteral("Service Load Projects (*.ampl)|*.ampl");

// Projects come first, then dwellings, then every file.
QString openFilter() {
    return kProjectFilter + QLatin1Char('|') + qtext(kDwellingFilter) +
           QStringLiteral("|All Files (*)|*");
}

QString title() {
    return QString::fromLatin1(kServiceWindowTitle);
}

void showError(QWidget* owner, const QString& text) {
    host::messageBox(owner, {title(), text, host::MsgIcon::Exclamation, host::MsgButtons::Ok});
}

// Compares only the suffix, ignoring case, so "HOUSE.EXT" and "house.ext" both count as dwellings.
bool isDwellingName(const QString& path) {
    return QFileInfo(path).suffix().compare(qtext(kDwellingExtension), Qt::CaseInsensitive) == 0;
}

} // namespace

// Does nothing if the user cancels the save question. The new project takes the default edition
// from the stored preferences and has neither a file name nor a converted source.
void ServiceLoadWindow::newProject() {
    if (!changesSetAside())
        return;
    Project fresh;
    fresh.edition = loadProjectPreferences().defaultEdition;
    showProject(std::move(fresh), {}, {});
}

// Returns false when the save question is cancelled, the dialog is dismissed or the file cannot be
// opened. The dialog starts in the folder of the current file or converted dwelling, or else in
// the default data folder.
bool ServiceLoadWindow::openProject() {
    if (!changesSetAside())
        return false;
    host::FileDialogRequest request;
    request.kind = host::FileDialogKind::Open;
    request.title = QStringLiteral("Open Project");
    request.filter = openFilter();
    const QString shown = !fileName_.isEmpty() ? fileName_ : convertedFrom_;
    request.initialDir = !shown.isEmpty() ? QFileInfo(shown).absolutePath()
                                          : QString::fromStdString(settings().defaultDataDir);
    request.fileMustExist = true;
    request.hideReadOnly = true;
    const auto name = host::fileDialog(this, request);
    return name && openFile(*name);
}

void ServiceLoadWindow::openRecentProject(const QString& path) {
    if (!changesSetAside())
        return;
    openFile(path);
}

// Does not ask about unsaved changes itself: openProject and openRecentProject ask first, and
// showServiceLoadWindow calls it on a window that has just been created.
bool ServiceLoadWindow::openFile(const QString& path) {
    host::HourglassPointer busy;
    const ProjectPreferences preferences = loadProjectPreferences();
    // A file with the dwelling extension whose content is a project file is opened as a project.
    if (isDwellingName(path) && !editions::isProjectFile(pathOf(path))) {
        DwellingInput input;
        DwellingInputTarget target(input);
        if (readDwellingFile(pathOf(path), target) != DwellingReadStatus::Ok) {
            showError(this, QString::fromStdString(dwellingOpenErrorText(path.toStdString())));
            return false;
        }
        Project project = editions::projectFromDwelling(input, preferences.defaultEdition);
        // The converted project is checked before it is shown; only the first problem goes into
        // the message, and nothing is replaced when the check fails.
        if (const auto problems = editions::validateProject(project); !problems.empty()) {
            showError(this, QStringLiteral("%1 cannot be converted: %2")
                                .arg(QFileInfo(path).fileName(),
                                     QString::fromStdString(problems.front().text())));
            return false;
        }
        const QString edition = qtext(editions::editionName(project.edition));
        // An empty file name with the source as convertedFrom_ makes Save go through Save As, and
        // the dwelling is not added to the recent projects.
        showProject(std::move(project), {}, QFileInfo(path).absoluteFilePath());
        host::messageBox(
            this, {title(),
                   QStringLiteral("%1 is a dwelling of Ampleton 97, calculated by the 1996 rules. "
                                  "It is converted into a project calculated by %2, whose rules "
                                  "may give a different result.\n\nSave it as a project (.ampl) "
                                  "to keep it.")
                       .arg(QFileInfo(path).fileName(), edition),
                   host::MsgIcon::Information, host::MsgButtons::Ok});
        return true;
    }
    auto read = editions::readProjectFile(pathOf(path));
    if (const auto* problem = std::get_if<editions::ProjectProblem>(&read)) {
        showError(this,
                  QStringLiteral("%1 cannot be opened.\n\n%2")
                      .arg(QFileInfo(path).fileName(), QString::fromStdString(problem->text())));
        return false;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The read holds a Project here, since the problem case has already returned.
    showProject(std::move(std::get<Project>(read)), absolute, {});
    // Only project files join the recent list, each under its absolute path.
    rememberRecent(absolute);
    return true;
}

// An untitled or converted project has no file name, so it goes through the Save As dialog.
bool ServiceLoadWindow::save() {
    return fileName_.isEmpty() ? saveAs() : saveTo(fileName_);
}

bool ServiceLoadWindow::saveAs() {
    host::FileDialogRequest request;
    request.kind = host::FileDialogKind::Save;
    request.title = QStringLiteral("Save Project As");
    request.filter = kProjectFilter;
    request.defaultExt = qtext(editions::kProjectExtension);
    request.promptOverwrite = true;
    request.pathMustExist = true;
    // The dialog starts at the file, or at a converted dwelling's name as a project.
    if (!fileName_.isEmpty()) {
        request.initialDir = fileName_;
    } else if (!convertedFrom_.isEmpty()) {
        const QFileInfo dwelling(convertedFrom_);
        // Proposes the dwelling's folder and base name with the project extension, e.g. "a.b.x"
        // becomes "a.b" plus the extension, since completeBaseName keeps everything before the
        // last dot.
        request.initialDir = dwelling.absoluteDir().filePath(
            dwelling.completeBaseName() + QLatin1Char('.') + qtext(editions::kProjectExtension));
    } else {
        request.initialDir = QString::fromStdString(settings().defaultDataDir);
    }
    const auto name = host::fileDialog(this, request);
    return name && saveTo(*name);
}

bool ServiceLoadWindow::saveTo(const QString& path) {
    // problems_ comes from the last projectChanged, so the count is the one the results panel
    // shows. Answering No, or closing the box, saves nothing.
    if (!project_.isCalculable()) {
        const auto n = problems_.size();
        const QString text =
            n == 1 ? QStringLiteral("One entry is marked wrong and is not part of the project. "
                                    "Save the project without it?")
                   : QStringLiteral("%1 entries are marked wrong and are not part of the "
                                    "project. Save the project without them?")
                         .arg(n);
        if (host::messageBox(this, {title(), text, host::MsgIcon::Question,
                                    host::MsgButtons::YesNo}) != host::MsgAnswer::Yes)
            return false;
    }
    host::HourglassPointer busy;
    // A nonzero error code is a failure; the file name and title stay as they were.
    if (const std::error_code ec = editions::writeProjectFile(pathOf(path), project_.project())) {
        showError(this, QStringLiteral("%1 could not be saved: %2")
                            .arg(path, QString::fromStdString(ec.message())));
        return false;
    }
    // Only after a successful write: the saved path becomes the project's file, the converted
    // source is forgotten and the project counts as saved before the title is rebuilt.
    fileName_ = QFileInfo(path).absoluteFilePath();
    convertedFrom_.clear();
    project_.markSaved();
    rememberRecent(fileName_);
    updateTitle();
    return true;
}

// Returns true when the caller may replace or close the project. Yes returns the result of save,
// so a Save As that is cancelled or fails keeps the project; Cancel, or any other answer, returns
// false.
bool ServiceLoadWindow::changesSetAside() {
    if (!project_.isChanged())
        return true;
    const QString name =
        !fileName_.isEmpty() ? QFileInfo(fileName_).fileName()
        : !convertedFrom_.isEmpty()
            ? QStringLiteral("the converted %1").arg(QFileInfo(convertedFrom_).fileName())
            : QStringLiteral("the new project");
    const auto answer =
        host::messageBox(this, {title(), QStringLiteral("Save changes to %1?").arg(name),
                                host::MsgIcon::Question, host::MsgButtons::YesNoCancel});
    switch (answer) {
    case host::MsgAnswer::Yes:
        return save();
    case host::MsgAnswer::No:
        return true;
    default:
        return false;
    }
}

// Reads the stored preferences, adds the path, writes them back, then signals so the recent lists
// can be rebuilt.
void ServiceLoadWindow::rememberRecent(const QString& path) {
    ProjectPreferences preferences = loadProjectPreferences();
    rememberRecentProject(preferences, path.toStdString());
    saveProjectPreferences(preferences);
    emit recentProjectsChanged();
}

} // namespace ampleton
