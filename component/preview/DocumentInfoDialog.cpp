#include "component/preview/DocumentInfoDialog_p.h"

#include "component/document/DocumentFile.h"
#include "component/print/PressButtonEffect.h"
#include "platform/host/Dialogs.h"
#include "platform/host/Pointer.h"
#include "platform/text/cp1252.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>

#include <cmath>

namespace docuvel::preview {

namespace {

// Logical pixels of the dialog; fonts and pictures follow the screen's scale on their own.
constexpr Twips kTwipsPerPixel = 15;

int px(Twips t) {
    return int(std::lround(double(t) / kTwipsPerPixel));
}

Twips twips(int pixels) {
    return pixels * kTwipsPerPixel;
}

// A path label keeps this much of its width free.
constexpr Twips kPathMargin = 150;

// The layout, in twips. The file-name row stands above the three value rows; without it the rows
// move up by kFileRowStep and the dialog gets kNoFileRowShrink lower. OK and Cancel stand at the
// right, level with the first row either way.
struct Place {
    Twips left, top, width, height;
};
constexpr Twips kLabelLeft = 120;
constexpr Twips kLabelWidth = 1000;
constexpr Twips kValueLeft = 1200;
constexpr Twips kValueWidth = 4500;
constexpr Twips kRowHeight = 330;
constexpr Twips kFirstRowTop = 135;
constexpr Twips kFileRowHeight = 255;
constexpr Twips kFileRowStep = 315;
constexpr Twips kRowStep = 435;
constexpr Twips kCommentHeight = 1440;
constexpr Twips kButtonLeft = 5880;
constexpr Twips kButtonWidth = 1350;
constexpr Twips kButtonHeight = 495;
constexpr Twips kButtonStep = 555;
constexpr Twips kDialogWidth = 7380;
constexpr Twips kDialogHeight = 2925;
constexpr Twips kNoFileRowShrink = 285;

constexpr Twips kTitleTop = kFirstRowTop + kFileRowStep;
constexpr Twips kAuthorTop = kTitleTop + kRowStep;
constexpr Twips kCommentTop = kAuthorTop + kRowStep;

void place(QWidget* w, const Place& p) {
    w->setGeometry(px(p.left), px(p.top), px(p.width), px(p.height));
}

void moveUp(QWidget* w, Twips by) {
    w->move(w->x(), w->y() - px(by));
}

const QString kWarningTitle = QStringLiteral("Please Save Document!");
const QString kWarningText =
    QStringLiteral("If the document is not saved before closing, this information will be lost!");
const QString kWriteFailedTitle = QStringLiteral("Cannot Save Document Information!");
const QString kWriteFailedText = QStringLiteral(
    "The document information could not be written to the document file. The file may have been "
    "deleted, or it may be read-only!");

// The header holds cp1252 text; a line break of the comment is stored as CR LF.
std::string headerText(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    return cp1252::fromUtf8(s.toStdString());
}

// The length a comment takes in the header.
int storedLength(const QString& text) {
    return int(text.size() + text.count(u'\n'));
}

// The button faces: a mark and a caption on a plain face, drawn at the screen's pixel ratio so
// that they stay sharp when the screen is scaled.
enum class Face { Ok, Cancel };

QPixmap facePicture(Face face, const QFont& font) {
    const QSize size(px(kButtonWidth) - 4, px(kButtonHeight) - 4);
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(QColor(240, 240, 240));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = size.height();
    const QRectF mark(8, h * 0.22, h * 0.56, h * 0.56);
    if (face == Face::Ok) {
        QPainterPath tick;
        tick.moveTo(mark.left(), mark.top() + mark.height() * 0.55);
        tick.lineTo(mark.left() + mark.width() * 0.38, mark.bottom());
        tick.lineTo(mark.right(), mark.top());
        p.setPen(QPen(QColor(0, 128, 0), h * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    } else {
        p.setPen(QPen(QColor(192, 0, 0), h * 0.12, Qt::SolidLine, Qt::RoundCap));
        const QRectF x = mark.adjusted(2, 2, -2, -2);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.topRight(), x.bottomLeft());
    }
    QFont caption = font;
    caption.setBold(true);
    p.setFont(caption);
    p.setPen(Qt::black);
    const QRectF text(mark.right() + 6, 0, size.width() - mark.right() - 14, h);
    p.drawText(text, Qt::AlignCenter,
               face == Face::Ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
    return pixmap;
}

// A button that is only there for its Alt key: the key clicks it at once, where a push button
// would first show itself pressed for a while.
class AcceleratorButton final : public QPushButton {
public:
    AcceleratorButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
        setFocusPolicy(Qt::NoFocus);
        setAutoDefault(false);
        // Out of sight, yet shown: a hidden button takes no keys.
        setGeometry(-200, -200, 20, 20);
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Shortcut) {
            click();
            return true;
        }
        return QPushButton::event(event);
    }
};

} // namespace

QString shortenedPath(const QString& path, const std::function<Twips(const QString&)>& width,
                      Twips labelWidth, QChar separator) {
    const Twips room = labelWidth - kPathMargin;
    if (width(path) < room)
        return path;
    const QString dots = QStringLiteral("...");
    for (qsizetype k = path.size(); k >= 1; --k) {
        const QString tail = path.right(k);
        if (width(dots + tail) < room) {
            const qsizetype at = tail.indexOf(separator);
            return dots + (at < 0 ? tail : tail.mid(at));
        }
    }
    return dots;
}

DocumentInfoDialog::DocumentInfoDialog(const DocumentInfoRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
    setObjectName(QStringLiteral("DocInfo"));
    setWindowTitle(QStringLiteral("Document Information"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    buildControls();
    layOutControls();
    load();
}

DocumentInfoDialog::~DocumentInfoDialog() = default;

void DocumentInfoDialog::buildControls() {
    auto label = [this](const QString& text, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    lblFileName = label(QStringLiteral("File Name"), "lblFileName");
    lblDocFileName = label(QStringLiteral("XXX"), "lblDocFileName");
    lblTitle = label(QStringLiteral("Title"), "lblTitle");
    lblAuthor = label(QStringLiteral("Author"), "lblAuthor");
    lblComments = label(QStringLiteral("Comment"), "lblComments");
    lblDocTitle = label(QStringLiteral("XXX"), "lblDocTitle");
    lblDocAuthor = label(QStringLiteral("XXX"), "lblDocAuthor");
    lblDocComment = label(QStringLiteral("XXX"), "lblDocComment");
    for (QLabel* value : {lblDocTitle, lblDocAuthor, lblDocComment}) {
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setTextFormat(Qt::PlainText);
        value->setIndent(3);
    }
    lblDocFileName->setTextFormat(Qt::PlainText);
    lblDocComment->setWordWrap(true);
    lblDocComment->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The text fields stand over their value labels and come after them in the tab order.
    txtDocTitle = new QLineEdit(this);
    txtDocTitle->setObjectName(QStringLiteral("txtDocTitle"));
    txtDocTitle->setMaxLength(kMaxTitleLength);
    txtDocAuthor = new QLineEdit(this);
    txtDocAuthor->setObjectName(QStringLiteral("txtDocAuthor"));
    txtDocAuthor->setMaxLength(kMaxAuthorLength);
    txtDocComments = new QPlainTextEdit(this);
    txtDocComments->setObjectName(QStringLiteral("txtDocComments"));
    txtDocComments->setTabChangesFocus(true);
    connect(txtDocComments, &QPlainTextEdit::textChanged, this, &DocumentInfoDialog::limitComment);
    for (QWidget* field :
         std::initializer_list<QWidget*>{txtDocTitle, txtDocAuthor, txtDocComments})
        field->installEventFilter(this);

    const QFont face = font();
    btnOK = new PictureButton(facePicture(Face::Ok, face), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setToolTip(QStringLiteral("OK"));
    btnCancel = new PictureButton(facePicture(Face::Cancel, face), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Cancel"));
    for (PictureButton* b : {btnOK, btnCancel})
        b->setLook(PictureButton::Look::Raised);
    btnOK->onClick = [this] {
        ok();
    };
    btnCancel->onClick = [this] {
        cancel();
    };

    auto accelerator = [this](const QString& caption, const char* name) {
        auto* b = new AcceleratorButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    btnRealOKButton = accelerator(QStringLiteral("&O"), "btnRealOKButton");
    btnRealCloseButton = accelerator(QStringLiteral("&C"), "btnRealCloseButton");
    connect(btnRealOKButton, &QPushButton::clicked, this, &DocumentInfoDialog::ok);
    connect(btnRealCloseButton, &QPushButton::clicked, this, &DocumentInfoDialog::cancel);
}

void DocumentInfoDialog::layOutControls() {
    place(lblFileName, {kLabelLeft, kFirstRowTop, kLabelWidth, kFileRowHeight});
    place(lblDocFileName, {kValueLeft, kFirstRowTop, kValueWidth, kFileRowHeight});
    place(lblTitle, {kLabelLeft, kTitleTop, kLabelWidth, kRowHeight});
    place(lblAuthor, {kLabelLeft, kAuthorTop, kLabelWidth, kRowHeight});
    place(lblComments, {kLabelLeft, kCommentTop, kLabelWidth, kRowHeight});
    for (QWidget* w : std::initializer_list<QWidget*>{lblDocTitle, txtDocTitle})
        place(w, {kValueLeft, kTitleTop, kValueWidth, kRowHeight});
    for (QWidget* w : std::initializer_list<QWidget*>{lblDocAuthor, txtDocAuthor})
        place(w, {kValueLeft, kAuthorTop, kValueWidth, kRowHeight});
    for (QWidget* w : std::initializer_list<QWidget*>{lblDocComment, txtDocComments})
        place(w, {kValueLeft, kCommentTop, kValueWidth, kCommentHeight});
    place(btnOK, {kButtonLeft, kFirstRowTop, kButtonWidth, kButtonHeight});
    place(btnCancel, {kButtonLeft, kFirstRowTop + kButtonStep, kButtonWidth, kButtonHeight});
    setFixedSize(px(kDialogWidth), px(kDialogHeight));
}

void DocumentInfoDialog::load() {
    // Centred on the screen; the caller may move it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    if (request_.PrevSaveOpenOption) {
        const QFontMetrics metrics = lblDocFileName->fontMetrics();
        lblDocFileName->setText(shortenedPath(
            request_.PrevDocPath,
            [&](const QString& s) { return twips(metrics.horizontalAdvance(s)); },
            twips(lblDocFileName->width())));
    } else {
        lblFileName->hide();
        lblDocFileName->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{
                 lblTitle, lblAuthor, lblComments, lblDocTitle, lblDocAuthor, lblDocComment,
                 txtDocTitle, txtDocAuthor, txtDocComments})
            moveUp(w, kFileRowStep);
        setFixedSize(width(), px(kDialogHeight - kNoFileRowShrink));
    }
    const QString title = request_.PrevDocTitle.trimmed();
    const QString author = request_.PrevDocAuthor.trimmed();
    QString comment = request_.PrevDocComment.trimmed();
    comment.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lblDocTitle->setText(title);
    lblDocAuthor->setText(author);
    lblDocComment->setText(comment);
    txtDocTitle->setText(title);
    txtDocTitle->selectAll();
    txtDocAuthor->setText(author);
    txtDocAuthor->selectAll();
    txtDocComments->setPlainText(comment);
    txtDocComments->selectAll();
    if (!request_.PrevChangeInfoOption) {
        txtDocTitle->hide();
        txtDocAuthor->hide();
        txtDocComments->hide();
        btnCancel->hide();
    }
}

void DocumentInfoDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    host::setMousePointer(host::MousePointer::Default);
    if (txtDocTitle->isVisibleTo(this))
        txtDocTitle->setFocus();
}

void DocumentInfoDialog::limitComment() {
    if (limiting_)
        return;
    const QString text = txtDocComments->toPlainText();
    int excess = storedLength(text) - kMaxCommentLength;
    if (excess <= 0)
        return;
    // What was typed or pasted last goes: the characters just before the cursor.
    limiting_ = true;
    QTextCursor cursor = txtDocComments->textCursor();
    while (excess > 0 && cursor.position() > 0) {
        cursor.clearSelection();
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        excess -= cursor.selectedText() == QChar(QChar::ParagraphSeparator) ? 2 : 1;
        cursor.removeSelectedText();
    }
    txtDocComments->setTextCursor(cursor);
    limiting_ = false;
}

bool DocumentInfoDialog::write() {
    try {
        rewriteDocumentInformation(request_.PrevRealDocPath,
                                   {headerText(txtDocTitle->text()),
                                    headerText(txtDocAuthor->text()),
                                    headerText(txtDocComments->toPlainText())});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void DocumentInfoDialog::ok() {
    print::PressButtonEffect(*btnOK);
    if (btnCancel->isVisibleTo(this)) {
        // A file that cannot take the values says so; the dialog stays, with what was typed.
        if (!write()) {
            host::messageBox(this, {kWriteFailedTitle, kWriteFailedText, host::MsgIcon::Exclamation,
                                    host::MsgButtons::Ok});
            return;
        }
        if (request_.PrevDocPath == QLatin1String(kNotSavedPath) && infoChanged_)
            host::messageBox(this, {kWarningTitle, kWarningText, host::MsgIcon::Exclamation,
                                    host::MsgButtons::Ok});
        result_ = DocumentInfoResult::Written;
    } else {
        result_ = DocumentInfoResult::Closed;
    }
    QDialog::done(Accepted);
}

void DocumentInfoDialog::cancel() {
    if (btnCancel->isVisibleTo(this))
        print::PressButtonEffect(*btnCancel);
    result_ = DocumentInfoResult::Cancelled;
    QDialog::done(Rejected);
}

void DocumentInfoDialog::reject() {
    // Closed by the window's close box or Escape elsewhere: nothing is written.
    result_ = DocumentInfoResult::Cancelled;
    QDialog::reject();
}

bool DocumentInfoDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == txtDocTitle || watched == txtDocAuthor || watched == txtDocComments)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty())
            infoChanged_ = true;
        if (key->key() == Qt::Key_Escape) {
            cancel();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

DocumentInfoResult showDocumentInfo(const DocumentInfoRequest& request, QWidget* over) {
    DocumentInfoDialog dialog(request, over);
    if (over) {
        const QRect frame = over->frameGeometry();
        dialog.move(frame.left() + frame.width() / 2 - dialog.width() / 2,
                    frame.top() + frame.height() / 2 - dialog.height() / 2);
    }
    dialog.exec();
    return dialog.result();
}

} // namespace docuvel::preview
