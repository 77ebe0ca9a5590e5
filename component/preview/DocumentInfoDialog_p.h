#pragma once
// "Document Information": title, author and comment of a document file, shown and, when the
// caller allows it, changed in place in the file's header. One dialog per request, modal over the
// caller's window; the caller reads the values back from the file afterwards.

#include <QDialog>
#include <QString>

#include <filesystem>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace docuvel::print {
class PictureButton;
}

namespace docuvel::preview {

using print::PictureButton;

using Twips = int;

// What the caller hands over; nothing in it is a widget.
struct DocumentInfoRequest {
    QString PrevDocTitle;
    QString PrevDocAuthor;
    QString PrevDocComment;
    // The file name shown; kNotSavedPath for a document that lives only in a temporary file.
    QString PrevDocPath;
    // The document file the values are written into.
    std::filesystem::path PrevRealDocPath;
    // The user may change the values.
    bool PrevChangeInfoOption = false;
    // The file-name row is shown only when the caller offers saving and opening.
    bool PrevSaveOpenOption = false;
};

inline constexpr const char* kNotSavedPath = "Not Saved";

// Field lengths of the header texts, in characters.
inline constexpr int kMaxTitleLength = 50;
inline constexpr int kMaxAuthorLength = 50;
inline constexpr int kMaxCommentLength = 255;

// The path as a label `labelWidth` wide shows it: unchanged when it fits, else "..." and the
// longest tail that fits, cut back to begin at its first separator (a tail without one is shown
// as it is). `width` measures a text; all widths in twips.
QString shortenedPath(const QString& path, const std::function<Twips(const QString&)>& width,
                      Twips labelWidth, QChar separator = QChar(u'/'));

// How the dialog was left.
enum class DocumentInfoResult { Written, Closed, Cancelled };

class DocumentInfoDialog final : public QDialog {
public:
    explicit DocumentInfoDialog(const DocumentInfoRequest& request, QWidget* parent = nullptr);
    ~DocumentInfoDialog() override;

    QLabel* lblFileName;
    QLabel* lblDocFileName;
    QLabel* lblTitle;
    QLabel* lblAuthor;
    QLabel* lblComments;
    QLabel* lblDocTitle;
    QLabel* lblDocAuthor;
    QLabel* lblDocComment;
    QLineEdit* txtDocTitle;
    QLineEdit* txtDocAuthor;
    QPlainTextEdit* txtDocComments;
    PictureButton* btnOK;
    PictureButton* btnCancel;
    QPushButton* btnRealOKButton;
    QPushButton* btnRealCloseButton;

    DocumentInfoResult result() const { return result_; }
    bool infoChanged() const { return infoChanged_; }

    // OK and Cancel as their buttons run them.
    void ok();
    void cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void buildControls();
    void layOutControls();
    void load();
    bool write();
    void limitComment();

    DocumentInfoRequest request_;
    DocumentInfoResult result_ = DocumentInfoResult::Cancelled;
    bool infoChanged_ = false;
    bool activated_ = false;
    bool limiting_ = false;
};

// Shows the dialog for the request modally, centred over `over` (on the screen without one), and
// returns when it closes.
DocumentInfoResult showDocumentInfo(const DocumentInfoRequest& request, QWidget* over);

} // namespace docuvel::preview
