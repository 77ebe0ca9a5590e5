#include "component/preview/PreviewFileCommands_p.h"

#include "component/document/DocumentFile.h"
#include "component/document/TemporaryDocument.h"
#include "component/preview/FileCommandRules_p.h"
#include "platform/files/FileExists.h"
#include "platform/files/ReplacingFile.h"
#include "platform/host/Dialogs.h"
#include "platform/host/Pointer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <filesystem>
#include <system_error>

namespace docuvel::preview {

namespace {

const QString kAlreadyOpenTitle = QStringLiteral("Already Open!");
const QString kAlreadyOpenText = QStringLiteral("This document is currently open!");
const QString kInvalidFormatTitle = QStringLiteral("Invalid File Format!");
const QString kInvalidFormatText =
    QStringLiteral("The document you chose to open is not a compatible document!");
const QString kMissingTitle = QStringLiteral("Document Missing or Damaged!");
const QString kMissingText =
    QStringLiteral("The document which you are currently previewing has been deleted or "
                   "damaged!\r\rThis window will be forced to close!");
const QString kCannotReplaceTitle = QStringLiteral("Cannot Replace File!");
const QString kInUseText =
    QStringLiteral("The file you wish to replace is in use by the preview window!");
const QString kCannotDeleteText =
    QStringLiteral("The file you chose to replace cannot be deleted. It may be read-only or "
                   "locked by another file!");
const QString kCannotSaveTitle = QStringLiteral("Cannot Save Document!");
const QString kCannotSaveText =
    QStringLiteral("The document could not be copied to the file you chose. The folder may be "
                   "read-only or the disk full!");

// Whether two names stand for the same file: the same absolute path, or one file reached both
// ways.
bool sameFile(const QString& a, const QString& b) {
    if (QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
        QDir::cleanPath(QFileInfo(b).absoluteFilePath()))
        return true;
    std::error_code error;
    return std::filesystem::equivalent(a.toStdString(), b.toStdString(), error);
}

bool hasDocumentSignature(const QString& path) {
    try {
        return DocumentReader(path.toStdString()).header().signature == kSignature;
    } catch (const std::exception&) {
        return false;
    }
}

// Where the dialogs start: the folder of a saved document; the user's home for a temporary one,
// whose folder is no place to keep documents.
QString dialogFolder(const std::string& docFilePath) {
    if (docFilePath.empty() || isTemporaryFileName(docFilePath))
        return QDir::homePath();
    return QFileInfo(QString::fromStdString(docFilePath)).absolutePath();
}

// What the open and save dialogs share: the filters built from the document's extension, the
// folder to start in, no read-only box, and an existing folder.
host::FileDialogRequest documentDialog(host::FileDialogKind kind, const char* title,
                                       const std::string& docFilePath) {
    host::FileDialogRequest request;
    request.kind = kind;
    request.title = QString::fromLatin1(title);
    request.filter = documentFilter(QString::fromStdString(docFilePath));
    request.initialDir = dialogFolder(docFilePath);
    request.hideReadOnly = true;
    request.pathMustExist = true;
    return request;
}

} // namespace

void PreviewFileCommands::exclamation(const QString& title, const QString& text) {
    host::setMousePointer(host::MousePointer::Default);
    host::messageBox(&window_, {title, text, host::MsgIcon::Exclamation, host::MsgButtons::Ok});
}

std::optional<std::string> PreviewFileCommands::open(const std::string& docFilePath) {
    host::FileDialogRequest request =
        documentDialog(host::FileDialogKind::Open, "Open Document", docFilePath);
    request.fileMustExist = true;
    const std::optional<host::FileChoice> choice = host::chooseFile(&window_, request);
    toolbar_.repaint();
    if (!choice)
        return std::nullopt;
    if (sameFile(choice->path, QString::fromStdString(docFilePath))) {
        exclamation(kAlreadyOpenTitle, kAlreadyOpenText);
        return std::nullopt;
    }
    host::setMousePointer(host::MousePointer::Hourglass);
    if (!hasDocumentSignature(choice->path)) {
        exclamation(kInvalidFormatTitle, kInvalidFormatText);
        return std::nullopt;
    }
    return choice->path.toStdString();
}

PreviewFileCommands::SaveResult PreviewFileCommands::save(const std::string& docFilePath) {
    using Outcome = SaveResult::Outcome;
    const QString current = QString::fromStdString(docFilePath);
    host::FileDialogRequest request =
        documentDialog(host::FileDialogKind::Save, "Save Document", docFilePath);
    request.promptOverwrite = true;
    // The document in view is not offered as a file to replace.
    request.excludedPaths = {current};
    const std::optional<host::FileChoice> choice = host::chooseFile(&window_, request);
    toolbar_.repaint();
    if (!choice)
        return {};
    if (!files::FileExists(docFilePath)) {
        exclamation(kMissingTitle, kMissingText);
        return {Outcome::DocumentGone, {}};
    }
    host::setMousePointer(host::MousePointer::Hourglass);
    // The extension is settled first, so that the checks below see the name that is written.
    const QString target =
        savedFileName(choice->path, choice->filterIndex, request.filter, current);
    if (target.isEmpty()) {
        host::setMousePointer(host::MousePointer::Default);
        return {};
    }
    if (sameFile(target, current)) {
        exclamation(kCannotReplaceTitle, kInUseText);
        return {};
    }
    const QFileInfo existing(target);
    if (existing.exists() && (!existing.isFile() || !existing.isWritable() ||
                              !QFileInfo(existing.absolutePath()).isWritable())) {
        exclamation(kCannotReplaceTitle, kCannotDeleteText);
        return {};
    }
    // A copy that fails leaves the target as it was.
    if (files::copyFileAtomically(QFile::encodeName(current).toStdString(),
                                  QFile::encodeName(target).toStdString())) {
        exclamation(kCannotSaveTitle, kCannotSaveText);
        return {};
    }
    return {Outcome::Saved, target.toStdString()};
}

} // namespace docuvel::preview
