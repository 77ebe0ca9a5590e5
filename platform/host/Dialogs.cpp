#include "platform/host/Dialogs.h"

#include "platform/host/PrinterSetup.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QSortFilterProxyModel>

#include <algorithm>

namespace host {

namespace {

DialogResponder* gResponder = nullptr;

struct ButtonSpec {
    QMessageBox::StandardButton qt;
    MsgAnswer answer;
};

std::vector<ButtonSpec> buttonsOf(MsgButtons buttons) {
    using B = QMessageBox;
    switch (buttons) {
    case MsgButtons::Ok:
        return {{B::Ok, MsgAnswer::Ok}};
    case MsgButtons::OkCancel:
        return {{B::Ok, MsgAnswer::Ok}, {B::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{B::Abort, MsgAnswer::Abort},
                {B::Retry, MsgAnswer::Retry},
                {B::Ignore, MsgAnswer::Ignore}};
    case MsgButtons::YesNoCancel:
        return {{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}, {B::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::YesNo:
        return {{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}};
    case MsgButtons::RetryCancel:
        return {{B::Retry, MsgAnswer::Retry}, {B::Cancel, MsgAnswer::Cancel}};
    }
    return {{B::Ok, MsgAnswer::Ok}};
}

QMessageBox::Icon qtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString displayText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

std::optional<PrinterSetupChoice> DialogResponder::printerSetup(const PrinterSetupRequest&) {
    return std::nullopt;
}

void setDialogResponder(DialogResponder* responder) {
    gResponder = responder;
}

DialogResponder* dialogResponder() {
    return gResponder;
}

MsgAnswer messageBox(QWidget* owner, const MessageBoxRequest& request) {
    if (gResponder)
        return gResponder->messageBox(request);

    const auto buttons = buttonsOf(request.buttons);
    QMessageBox box(qtIcon(request.icon), request.title, displayText(request.text),
                    QMessageBox::NoButton, owner);
    for (const ButtonSpec& b : buttons)
        box.addButton(b.qt);
    box.setDefaultButton(buttons.front().qt);
    // Escape answers Cancel where there is one, else the only button.
    for (const ButtonSpec& b : buttons)
        if (b.answer == MsgAnswer::Cancel || buttons.size() == 1)
            box.setEscapeButton(b.qt);
    const auto clicked = QMessageBox::StandardButton(box.exec());
    for (const ButtonSpec& b : buttons)
        if (b.qt == clicked)
            return b.answer;
    return buttons.size() == 1 ? buttons.front().answer : MsgAnswer::Cancel;
}

QStringList qtNameFilters(const QString& filter) {
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt takes the patterns from the last parentheses of the entry.
        out << (description.contains(QLatin1Char('(')) && description.contains(patterns)
                    ? description
                    : description + QLatin1String(" (") + patterns + QLatin1Char(')'));
    }
    return out;
}

QString withDefaultExtension(const QString& path, const QString& ext) {
    if (ext.isEmpty() || path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + ext;
}

namespace {

QString comparablePath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Leaves the excluded files out of the dialog's list.
class ExcludingProxy : public QSortFilterProxyModel {
public:
    ExcludingProxy(const QStringList& excluded, QObject* parent) : QSortFilterProxyModel(parent) {
        for (const QString& path : excluded)
            excluded_ << comparablePath(path);
        sort(0);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        return !excluded_.contains(QDir::cleanPath(files->filePath(files->index(row, 0, parent))));
    }

    // As the file model orders its own list: folders first whichever way, then by the column.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return QSortFilterProxyModel::lessThan(left, right);
        const bool leftDir = files->isDir(left), rightDir = files->isDir(right);
        if (leftDir != rightDir)
            return sortOrder() == Qt::AscendingOrder ? leftDir : rightDir;
        switch (left.column()) {
        case 1:
            if (files->size(left) != files->size(right))
                return files->size(left) < files->size(right);
            break;
        case 2:
            if (const int c = files->type(left).compare(files->type(right), Qt::CaseInsensitive))
                return c < 0;
            break;
        case 3:
            if (files->lastModified(left) != files->lastModified(right))
                return files->lastModified(left) < files->lastModified(right);
            break;
        default:
            break;
        }
        return QString::localeAwareCompare(files->fileName(left).toLower(),
                                           files->fileName(right).toLower()) < 0;
    }

private:
    QStringList excluded_;
};

class HostFileDialog : public QFileDialog {
public:
    HostFileDialog(QWidget* owner, const FileDialogRequest& request)
        : QFileDialog(owner, request.title, request.initialDir),
          pathMustExist_(request.pathMustExist) {
        const bool open = request.kind == FileDialogKind::Open;
        // Only Qt's own dialog can leave files out of its list.
        if (!request.excludedPaths.isEmpty()) {
            setOption(QFileDialog::DontUseNativeDialog);
            setProxyModel(new ExcludingProxy(request.excludedPaths, this));
        }
        setNameFilters(qtNameFilters(request.filter));
        if (request.filterIndex > 0 && request.filterIndex < nameFilters().size())
            selectNameFilter(nameFilters().at(request.filterIndex));
        setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        setFileMode(open && request.fileMustExist ? QFileDialog::ExistingFile
                                                  : QFileDialog::AnyFile);
        if (!request.defaultExt.isEmpty())
            setDefaultSuffix(request.defaultExt);
        setOption(QFileDialog::DontConfirmOverwrite, !request.promptOverwrite);
        setOption(QFileDialog::ReadOnly, false);
    }

    int chosenFilterIndex() const {
        return std::max<int>(0, int(nameFilters().indexOf(selectedNameFilter())));
    }

    void accept() override {
        if (pathMustExist_) {
            const QStringList files = selectedFiles();
            if (!files.isEmpty() && !QFileInfo(QFileInfo(files.front()).absolutePath()).isDir()) {
                QMessageBox::warning(this, windowTitle(),
                                     QStringLiteral("The path does not exist.\nCheck the path and "
                                                    "try again."));
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    bool pathMustExist_;
};

} // namespace

std::optional<FileChoice> chooseFile(QWidget* owner, const FileDialogRequest& request) {
    std::optional<FileChoice> chosen;
    if (gResponder) {
        chosen = gResponder->fileDialog(request);
    } else {
        HostFileDialog dialog(owner, request);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = FileChoice{dialog.selectedFiles().front(), dialog.chosenFilterIndex()};
    }
    if (!chosen || chosen->path.isEmpty())
        return std::nullopt;
    // A name typed without extension gets the default one, unless it names a file as it stands.
    if (!QFileInfo(chosen->path).isFile())
        chosen->path = withDefaultExtension(chosen->path, request.defaultExt);
    return chosen;
}

std::optional<QString> fileDialog(QWidget* owner, const FileDialogRequest& request) {
    if (std::optional<FileChoice> chosen = chooseFile(owner, request))
        return chosen->path;
    return std::nullopt;
}

std::optional<QString> folderDialog(QWidget* owner, const FolderDialogRequest& request) {
    std::optional<QString> chosen;
    if (gResponder) {
        chosen = gResponder->folderDialog(request);
    } else {
        const QString dir =
            QFileDialog::getExistingDirectory(owner, request.title, request.initialDir);
        if (!dir.isEmpty())
            chosen = dir;
    }
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace host
