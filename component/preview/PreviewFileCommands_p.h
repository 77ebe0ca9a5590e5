#pragma once
// The preview's open and save commands: the file dialogs, the checks on the name chosen with the
// message that refuses it, and the copy a save writes. FileCommandRules holds the rules that need
// no window; the window loads what these commands hand back.

#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace docuvel::preview {

class PreviewFileCommands {
public:
    // The dialogs and messages belong to window; toolbar is painted again as a dialog closes.
    PreviewFileCommands(QWidget& window, QWidget& toolbar) : window_(window), toolbar_(toolbar) {}

    // Another document to show in place of docFilePath: nothing when the dialog was cancelled or
    // the choice refused (the same file, or not a document), the user told why.
    std::optional<std::string> open(const std::string& docFilePath);

    struct SaveResult {
        enum class Outcome {
            NotSaved,
            Saved,
            // The document in view vanished meanwhile: the user was told, the window must close.
            DocumentGone
        };
        Outcome outcome = Outcome::NotSaved;
        std::string copyPath;
    };
    // A copy of docFilePath under a name chosen in the save dialog.
    SaveResult save(const std::string& docFilePath);

private:
    void exclamation(const QString& title, const QString& text);

    QWidget& window_;
    QWidget& toolbar_;
};

} // namespace docuvel::preview
