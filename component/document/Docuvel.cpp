#include "component/document/Docuvel.h"

#include "component/document/Arguments.h"
#include "component/document/DocumentWindows.h"
#include "component/document/Environment.h"
#include "component/document/FillStyles.h"
#include "component/document/Palette.h"
#include "component/document/TemporaryDocument.h"
#include "component/document/TextUtil.h"
#include "component/typelib/Docuvel40Dispatch.h"
#include "platform/files/FileCopy.h"
#include "platform/files/TemporaryFile.h"
#include "platform/printer/Printer.h"
#include "platform/text/cp1252.h"

#include <QGuiApplication>
#include <QPalette>

#include <system_error>

namespace docuvel {
namespace {

std::string padded(const std::string& value, std::size_t length) {
    const std::size_t n = cp1252::length(value);
    return n >= length ? value : value + std::string(length - n, ' ');
}

} // namespace

Docuvel::Docuvel(com::ServerLock& lock) : Object(lock) {
    initialize();
}

Docuvel::~Docuvel() {
    try {
        if (isTemporary()) {
            file_.reset();
            std::error_code ec;
            std::filesystem::remove(path_, ec);
        } else if (file_) {
            finishDocument();
        }
    } catch (...) {
        // A failing disk at release cannot be reported to anyone.
    }
}

void Docuvel::initialize() {
    if (printerDeviceName().empty())
        fail(DocuvelError::NoPrinter);
    std::filesystem::path path;
    try {
        path = MakeTempFileName();
    } catch (const files::TemporaryFileError&) {
        fail(DocuvelError::DeviceIo);
    }
    DocumentHeader header;
    DocumentFile file = [&] {
        try {
            return DocumentFile::create(path, header);
        } catch (const DocumentIoError&) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
            fail(DocuvelError::DeviceIo);
        }
    }();
    // The abandoned document of a second initialisation is closed; its temporary file goes.
    if (file_) {
        try {
            if (isTemporary())
                file_.reset();
            else
                finishDocument();
        } catch (...) {
        }
    }
    if (!path_.empty() && isTemporary()) {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    path_ = std::move(path);
    pageStarts_ = {file.nextRecordStart()};
    file_.emplace(std::move(file));
    pageCount_ = 1;
    pageWidth_ = header.pageWidth;
    pageHeight_ = header.pageHeight;
    title_ = header.title;
    author_ = header.author;
    comment_ = header.comment;
    fontEmitted_ = penEmitted_ = fillEmitted_ = false;
    clipping_ = false;
    unit_ = Unit::Inches;
    font_ = {};
    pen_ = {};
    fill_ = {};
    preview_ = {};
    lastBaseLine_ = lastAlignment_ = 0;
    polygon_.clear();
}

void Docuvel::Class_Initialize() {
    initialize();
}

bool Docuvel::isTemporary() const {
    return isTemporaryFileName(path_);
}

// ---- the document file ----

void Docuvel::append(RecordCode code, std::initializer_list<Field> fields) {
    try {
        file_->append(code, fields);
    } catch (const DocumentIoError&) {
        fail(DocuvelError::DeviceIo);
    }
}

void Docuvel::writeHeaderText(HeaderText field, const std::string& value) {
    try {
        file_->rewrite(field, cp1252::fromUtf8(value));
    } catch (const DocumentIoError&) {
        fail(DocuvelError::DeviceIo);
    }
}

void Docuvel::writePageDimension(PageDimension dimension, float inches) {
    try {
        file_->rewrite(dimension, inches);
    } catch (const DocumentIoError&) {
        fail(DocuvelError::DeviceIo);
    }
}

void Docuvel::finishDocument() {
    if (!file_)
        return;
    StopClipping();
    try {
        file_->finish(pageStarts_);
    } catch (const DocumentIoError&) {
        file_.reset();
        fail(DocuvelError::DeviceIo);
    }
    file_.reset();
}

void Docuvel::ensureOpen() {
    if (!file_ && !path_.empty())
        reopen(path_);
}

// Errors 192 to 195 for a file that cannot be opened as a document.
static void checkOpenable(const std::filesystem::path& path) {
    if (const auto fault = checkDocumentFile(path)) {
        switch (*fault) {
        case OpenFault::EmptyPath:
            fail(DocuvelError::OpenDocEmptyName);
        case OpenFault::Missing:
            fail(DocuvelError::OpenDocMissing);
        case OpenFault::TooShort:
            fail(DocuvelError::OpenDocTooShort);
        case OpenFault::NotDocument:
            fail(DocuvelError::OpenDocNotDocument);
        }
    }
}

void Docuvel::reopen(const std::filesystem::path& path) {
    checkOpenable(path);
    std::optional<DocumentFile::Reopened> reopened;
    try {
        reopened.emplace(DocumentFile::reopen(path));
    } catch (const DocumentIoError&) {
        fail(DocuvelError::DeviceIo);
    }
    clipping_ = false;
    path_ = path;
    file_.emplace(std::move(reopened->file));
    pageCount_ = reopened->header.pageCount;
    pageStarts_ = std::move(reopened->pageStarts);
    pageWidth_ = reopened->header.pageWidth;
    pageHeight_ = reopened->header.pageHeight;
    title_ = cp1252::toUtf8(reopened->header.title);
    author_ = cp1252::toUtf8(reopened->header.author);
    comment_ = cp1252::toUtf8(reopened->header.comment);
    // The client's settings carry over into the reopened document.
    writeFont(font_);
    writePen(pen_);
    writeFill(fill_);
}

void Docuvel::OpenDoc(const std::string& FilePath) {
    // The object's own working document is read as a finished one.
    std::error_code ec;
    if (file_ && std::filesystem::equivalent(FilePath, path_, ec))
        finishDocument();
    checkOpenable(FilePath);
    if (file_) {
        // A temporary document left for another has no owner any more.
        const bool temporary = isTemporary();
        finishDocument();
        if (temporary) {
            std::error_code ec;
            std::filesystem::remove(path_, ec);
        }
    }
    reopen(FilePath);
}

void Docuvel::SaveDoc(const std::string& FilePath, const Variant& OverwriteOption) {
    ensureOpen();
    if (std::filesystem::path(FilePath) == path_)
        return;
    if (!OverwriteOption.isMissing() && !OverwriteOption.isBoolean())
        fail(DocuvelError::SaveDocOverwriteNotBoolean);
    const bool overwrite = OverwriteOption.boolean().value_or(false);
    if (trimSpaces(FilePath).empty())
        fail(DocuvelError::SaveDocEmptyName);
    const std::filesystem::path target(FilePath);
    std::error_code ec;
    if (std::filesystem::exists(target, ec)) {
        if (!overwrite)
            fail(DocuvelError::SaveDocFileExists);
        std::filesystem::remove(target, ec);
        if (std::filesystem::exists(target, ec))
            fail(DocuvelError::SaveDocCannotOverwrite);
    }
    const std::filesystem::path old = path_;
    const bool temporary = isTemporary();
    try {
        file_->close();
    } catch (const DocumentIoError&) {
        file_.reset();
        fail(DocuvelError::DeviceIo);
    }
    file_.reset();
    // The working file is private to its owner; the saved document is made as a new file, so it
    // gets the usual permissions.
    if (files::copyToNewFile(old, target)) {
        // The document stays where it was, still open.
        file_.emplace(DocumentFile::openForAppend(old));
        fail(DocuvelError::PathNotFound);
    }
    bool oldFinished = true;
    if (temporary) {
        std::filesystem::remove(old, ec);
    } else {
        // A named document left behind stays a complete document, as it stands now.
        try {
            DocumentFile previous = DocumentFile::openForAppend(old);
            if (clipping_)
                previous.append(RecordCode::StopClipping, {});
            previous.finish(pageStarts_);
        } catch (const DocumentIoError&) {
            oldFinished = false;
        }
    }
    path_ = target;
    try {
        file_.emplace(DocumentFile::openForAppend(path_));
    } catch (const DocumentIoError&) {
        fail(DocuvelError::DeviceIo);
    }
    if (!oldFinished)
        fail(DocuvelError::DeviceIo);
}

// ---- header properties ----

namespace {

void setPaddedText(const std::string& value, std::size_t length, DocuvelError error,
                   std::string& field, const std::function<void(const std::string&)>& write) {
    if (cp1252::length(value) > length)
        fail(error);
    if (value.empty())
        return;
    const std::string p = padded(value, length);
    write(p);
    field = p;
}

} // namespace

std::string Docuvel::get_Title() {
    return trimSpaces(title_);
}
std::string Docuvel::get_Author() {
    return trimSpaces(author_);
}
std::string Docuvel::get_Comment() {
    return trimSpaces(comment_);
}

void Docuvel::let_Title(const std::string& value) {
    ensureOpen();
    setPaddedText(value, kTitleLength, DocuvelError::TitleTooLong, title_,
                  [this](const std::string& p) { writeHeaderText(HeaderText::Title, p); });
}

void Docuvel::let_Author(const std::string& value) {
    ensureOpen();
    setPaddedText(value, kAuthorLength, DocuvelError::AuthorTooLong, author_,
                  [this](const std::string& p) { writeHeaderText(HeaderText::Author, p); });
}

void Docuvel::let_Comment(const std::string& value) {
    ensureOpen();
    setPaddedText(value, kCommentLength, DocuvelError::CommentTooLong, comment_,
                  [this](const std::string& p) { writeHeaderText(HeaderText::Comment, p); });
}

void Docuvel::let_PageWidth(float value) {
    ensureOpen();
    const float inches = in(value);
    writePageDimension(PageDimension::Width, inches);
    pageWidth_ = inches;
}

void Docuvel::let_PageHeight(float value) {
    ensureOpen();
    const float inches = in(value);
    writePageDimension(PageDimension::Height, inches);
    pageHeight_ = inches;
}

void Docuvel::let_UnitOfMeasure(std::int16_t value) {
    ensureOpen();
    if (!isUnit(value))
        fail(DocuvelError::UnitOfMeasureInvalid);
    unit_ = static_cast<Unit>(value);
}

// ---- colour, style and size properties ----

void Docuvel::let_FillBackColor(std::int32_t value) {
    ensureOpen();
    if (!isColor(value))
        fail(DocuvelError::FillBackColorInvalid);
    SetFill({}, {}, Variant(value));
}

void Docuvel::let_FillBackColorName(const std::string& value) {
    ensureOpen();
    const auto color = paletteColorOf(value);
    if (!color)
        fail(DocuvelError::FillBackColorNameNotFound);
    SetFill({}, {}, Variant(*color));
}

std::string Docuvel::get_FillBackColorName() {
    return std::string(paletteName(fill_.background));
}

void Docuvel::let_FillForeColor(std::int32_t value) {
    ensureOpen();
    if (!isColor(value))
        fail(DocuvelError::FillForeColorInvalid);
    SetFill({}, Variant(value), {});
}

void Docuvel::let_FillForeColorName(const std::string& value) {
    ensureOpen();
    const auto color = paletteColorOf(value);
    if (!color)
        fail(DocuvelError::FillForeColorNameNotFound);
    SetFill({}, Variant(*color), {});
}

std::string Docuvel::get_FillForeColorName() {
    return std::string(paletteName(fill_.color));
}

void Docuvel::let_FillStyle(std::int16_t value) {
    ensureOpen();
    if (!isFillStyle(value))
        fail(DocuvelError::FillStyleInvalid);
    SetFill(Variant(value), {}, {});
}

void Docuvel::let_FillStyleName(const std::string& value) {
    ensureOpen();
    const auto style = fillStyleOfName(lowerAscii(value));
    if (!style)
        fail(DocuvelError::FillStyleNameInvalid);
    SetFill(Variant(*style), {}, {});
}

std::string Docuvel::get_FillStyleName() {
    return std::string(fillStyleName(fill_.style));
}

void Docuvel::let_FontBackColor(std::int32_t value) {
    ensureOpen();
    if (!isColor(value))
        fail(DocuvelError::FontBackColorInvalid);
    SetFont({}, {}, {}, {}, Variant(value));
}

void Docuvel::let_FontBackColorName(const std::string& value) {
    ensureOpen();
    const auto color = paletteColorOf(value);
    if (!color)
        fail(DocuvelError::FontBackColorNameNotFound);
    SetFont({}, {}, {}, {}, Variant(*color));
}

std::string Docuvel::get_FontBackColorName() {
    return std::string(paletteName(font_.background));
}

void Docuvel::let_FontForeColor(std::int32_t value) {
    ensureOpen();
    if (!isColor(value))
        fail(DocuvelError::FontForeColorInvalid);
    SetFont({}, {}, {}, Variant(value), {});
}

void Docuvel::let_FontForeColorName(const std::string& value) {
    ensureOpen();
    const auto color = paletteColorOf(value);
    if (!color)
        fail(DocuvelError::FontForeColorNameNotFound);
    SetFont({}, {}, {}, Variant(*color), {});
}

std::string Docuvel::get_FontForeColorName() {
    return std::string(paletteName(font_.color));
}

void Docuvel::let_FontSize(float value) {
    ensureOpen();
    if (value < 4 || value > 2000)
        fail(DocuvelError::FontSizeOutOfRange);
    SetFont({}, Variant(value), {}, {}, {});
}

void Docuvel::let_PenColor(std::int32_t value) {
    ensureOpen();
    if (!isColor(value))
        fail(DocuvelError::PenColorInvalid);
    SetPen({}, Variant(value));
}

void Docuvel::let_PenColorName(const std::string& value) {
    ensureOpen();
    const auto color = paletteColorOf(value);
    if (!color)
        fail(DocuvelError::PenColorNameNotFound);
    SetPen({}, Variant(*color));
}

std::string Docuvel::get_PenColorName() {
    return std::string(paletteName(pen_.color));
}

void Docuvel::let_PenWidth(float value) {
    ensureOpen();
    if (value <= -1 || (value > 0 && value < 0.25f))
        fail(DocuvelError::PenSizeOutOfRange);
    if (value > 300)
        fail(DocuvelError::PenSizeTooLarge);
    SetPen(Variant(value), {});
}

// ---- preview options ----

void Docuvel::let_PreviewInitialZoom(std::int16_t value) {
    ensureOpen();
    if (value == -1) {
        preview_.initialZoom = -1;
        return;
    }
    if (value < 20 || value > 100 || value % 10 != 0)
        fail(DocuvelError::PreviewInitialZoomInvalid);
    preview_.initialZoom = float(value * 0.01);
}

std::int16_t Docuvel::get_PreviewInitialZoom() {
    if (preview_.initialZoom == -1)
        return -1;
    return std::int16_t(std::nearbyint(double(preview_.initialZoom) * 100));
}

void Docuvel::let_PreviewBackColor(std::int32_t value) {
    ensureOpen();
    if (!isColor(value))
        fail(DocuvelError::PreviewBackColorInvalid);
    preview_.backColor = value;
}

void Docuvel::let_PreviewBackColorName(const std::string& value) {
    ensureOpen();
    if (value.empty()) {
        preview_.backColor = 0;
        return;
    }
    if (lowerAscii(value) == "application workspace") {
        // The desktop's colour behind documents; the usual grey where no desktop says.
        std::int32_t color = rgb(171, 171, 171);
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            const QColor c = QGuiApplication::palette().color(QPalette::Dark);
            color = rgb(c.red(), c.green(), c.blue());
        }
        preview_.backColor = color;
        return;
    }
    const auto color = paletteColorOf(value);
    if (!color)
        fail(DocuvelError::PreviewBackColorNameNotFound);
    preview_.backColor = *color;
}

void Docuvel::let_PreviewCaption(const std::string& value) {
    ensureOpen();
    if (cp1252::length(value) > 255 || trimSpaces(value).empty())
        fail(DocuvelError::PreviewCaptionInvalid);
    preview_.caption = value;
}

void Docuvel::let_PreviewToolbarLocation(std::int16_t value) {
    ensureOpen();
    if (value != 1 && value != 2)
        fail(DocuvelError::PreviewToolbarLocationInvalid);
    preview_.toolbarLocation = value;
}

void Docuvel::let_PreviewCanChangeDocInfo(bool value) {
    ensureOpen();
    preview_.canChangeDocInfo = value;
}
void Docuvel::let_PreviewAutoHideToolbar(bool value) {
    ensureOpen();
    preview_.autoHideToolbar = value;
}
void Docuvel::let_PreviewAutoScroll(bool value) {
    ensureOpen();
    preview_.autoScroll = value;
}
void Docuvel::let_PreviewDocInfoButton(bool value) {
    ensureOpen();
    preview_.docInfoButton = value;
}
void Docuvel::let_PreviewPrintButton(bool value) {
    ensureOpen();
    preview_.printButton = value;
}
void Docuvel::let_PreviewSlowDrag(bool value) {
    ensureOpen();
    preview_.slowDrag = value;
}
void Docuvel::let_PreviewSaveOpenButtons(bool value) {
    ensureOpen();
    preview_.saveOpenButtons = value;
}

// ---- preview and print ----

// Without the component's windows (the document library on its own) these members raise "Object
// doesn't support this action" and leave the document as it is.

void Docuvel::PreviewDoc() {
    DocumentWindows* windows = documentWindows();
    if (!windows)
        com::raise(com::StandardError::ActionNotSupported, "PreviewDoc");
    if (!windows->screenForWindows())
        fail(DocuvelError::NoScreenForPreview);
    finishDocument();
    windows->preview({path_.string(), preview_});
}

void Docuvel::PrintDoc(std::int16_t FromPage, std::int16_t ToPage, std::int16_t NumberCopies,
                       bool CollateOption, const Variant& PrinterName) {
    DocumentWindows* windows = documentWindows();
    if (!windows)
        com::raise(com::StandardError::ActionNotSupported, "PrintDoc");
    if (!PrinterName.isMissing()) {
        if (!PrinterName.isText())
            fail(DocuvelError::PrintDocPrinterNameNotText);
        // An empty name keeps the current printer; of printers sharing a name the last one wins.
        const QString name = QString::fromStdString(*PrinterName.text());
        if (!name.isEmpty()) {
            bool found = false;
            for (const QString& installed : host::installedPrinters()) {
                if (installed == name)
                    found = host::printer().select(installed) || found;
            }
            if (!found)
                fail(DocuvelError::PrintDocPrinterNotFound);
        }
    }
    finishDocument();
    if (FromPage > pageCount_ || FromPage < 1)
        fail(DocuvelError::PrintDocFromPage);
    if (ToPage < FromPage || ToPage < 1)
        fail(DocuvelError::PrintDocToPageBeforeFromPage);
    if (ToPage > pageCount_)
        fail(DocuvelError::PrintDocToPageBeyondEnd);
    if (NumberCopies < 1 || NumberCopies > 32000)
        fail(DocuvelError::PrintDocCopies);
    windows->print(
        {path_.string(), FromPage, ToPage, NumberCopies, CollateOption, pageWidth_, pageHeight_});
}

void Docuvel::PrintDocWithDialog() {
    DocumentWindows* windows = documentWindows();
    if (!windows)
        com::raise(com::StandardError::ActionNotSupported, "PrintDocWithDialog");
    if (!windows->screenForWindows())
        fail(DocuvelError::NoScreenForPrintDialog);
    finishDocument();
    windows->printWithDialog({path_.string(), pageCount_, pageWidth_, pageHeight_});
}

com::CallResult Docuvel::invoke(std::string_view name, com::InvokeKind kind,
                                std::span<Variant> args) noexcept {
    return docuvel40Dispatch().invoke(*this, name, kind, args);
}

} // namespace docuvel
