#pragma once
// The numbered errors of the document object and their exact texts, as one table. Texts are
// UTF-8; "\r\r" is the two carriage returns between the two parts of some texts.

#include <cstdint>
#include <string>
#include <string_view>

namespace docuvel {

// The numbered errors of the document object, by what raised them. The numbers are the ones
// clients see; the texts stand in ErrorTexts.cpp.
enum class DocuvelError : std::int32_t {
    DeviceIo = 57,
    PathFileAccess = 75,
    PathNotFound = 76,
    SetFontSizeOutOfRange = 139,
    SetFontSizeNotNumeric = 140,
    SetFontStyleEmpty = 141,
    SetFontStyleTwoWeights = 142,
    SetFontStyleWideAndNarrow = 143,
    SetFontStylePlainWithOthers = 144,
    SetFontStyleUnknownWord = 145,
    SetFontStyleNotText = 146,
    SetFontForeColor = 147,
    SetFontBackColor = 148,
    DrawPolygonTooFewPoints = 149,
    DrawTextAlignment = 150,
    DrawTextMaxWidth = 151,
    DrawTextBaseline = 152,
    SetPenWidthOutOfRange = 153,
    SetPenWidthNotNumeric = 154,
    SetPenColorNotFound = 155,
    SetPenColor = 156,
    SetFillStyle = 157,
    SetFillForeColor = 158,
    SetFillBackColor = 159,
    TitleTooLong = 160,
    PreviewCaptionInvalid = 161,
    UnitOfMeasureInvalid = 162,
    NoPrinter = 163,
    DrawClipPolygonTooFewPoints = 164,
    DrawRotatedTextAlignment = 165,
    DrawRotatedTextAngle = 166,
    TemplatePathInvalid = 167,
    TemplateNotCompatible = 168,
    TemplatePageBeyondEnd = 169,
    TemplatePageZero = 170,
    DrawWrapTextRemainder = 171,
    DrawWrapTextAlignment = 172,
    DrawWrapTextBaseline = 173,
    DrawWrapTextFileTooLarge = 174,
    FillBackColorInvalid = 175,
    FillBackColorNameNotFound = 176,
    FillForeColorInvalid = 177,
    FillForeColorNameNotFound = 178,
    FillStyleInvalid = 179,
    FillStyleNameInvalid = 180,
    FontBackColorInvalid = 181,
    FontBackColorNameNotFound = 182,
    FontForeColorInvalid = 183,
    FontForeColorNameNotFound = 184,
    FontNameNotInstalled = 185,
    FontSizeOutOfRange = 186,
    FontStyleTwoWeights = 187,
    FontStyleWideAndNarrow = 188,
    FontStylePlainWithOthers = 189,
    FontStyleUnknownWord = 190,
    FontStyleEmpty = 191,
    OpenDocEmptyName = 192,
    OpenDocMissing = 193,
    OpenDocTooShort = 194,
    OpenDocNotDocument = 195,
    PrintDocFromPage = 196,
    PrintDocToPageBeforeFromPage = 197,
    PrintDocToPageBeyondEnd = 198,
    PrintDocCopies = 200,
    AuthorTooLong = 201,
    CommentTooLong = 202,
    PenColorInvalid = 203,
    PenColorNameNotFound = 204,
    PenSizeOutOfRange = 205,
    PenSizeTooLarge = 206,
    PreviewBackColorInvalid = 207,
    PreviewBackColorNameNotFound = 208,
    PreviewToolbarLocationInvalid = 209,
    SaveDocOverwriteNotBoolean = 210,
    SaveDocEmptyName = 211,
    SaveDocFileExists = 212,
    SaveDocCannotOverwrite = 213,
    DrawPictureXxNotNumeric = 214,
    DrawPictureYyNotNumeric = 215,
    DrawPictureMetafileSize = 216,
    SetFontNameNotInstalled = 217,
    PreviewInitialZoomInvalid = 226,
    PrintDocPrinterNameNotText = 277,
    PrintDocPrinterNotFound = 278,
    NoScreenForPreview = 279,
    NoScreenForPrintDialog = 280,
};

// Error 168 has three texts, for three stages of reading a template.
enum class TemplateFault { NotDocument = 0, BadFirstRecord = 1, BadLaterRecord = 2 };

// The text of the error (variant selects among the texts of TemplateNotCompatible); empty for a
// number without one.
std::string_view errorText(DocuvelError error, int variant = 0);

// SetPenColorNotFound quotes the colour name as the client gave it.
std::string penColorNotFoundText(std::string_view name);

} // namespace docuvel
