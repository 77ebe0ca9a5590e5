#include "component/document/ErrorTexts.h"

namespace docuvel {
namespace {

struct Entry {
    DocuvelError error;
    int variant;
    std::string_view text;
};

constexpr std::string_view kPolygonPoints =
    "Before drawing polygons, there must exist a minimum of 3 coordinate points defined by the "
    "SetPolygonPoint method.";
constexpr std::string_view kFontStyleArgument =
    "The font style argument of the SetFont method must be a string equaling 'plain' or any "
    "combination of: 'bold', 'light', 'heavy', 'italic', 'underline', 'wide', 'narrow', "
    "'strikeout' (without seperating characters), or may be missing to indicate default or "
    "previously set style.";
constexpr std::string_view kFontStyleProperty =
    "The FontStyle property must be a string equaling 'plain' or any combination of: 'bold', "
    "'light', 'heavy', 'italic', 'underline', 'wide', 'narrow', 'strikeout' (without seperating "
    "characters).";
constexpr std::string_view kTextAlignment =
    "The text alignment (5th) argument of the DrawText method must be a string equal to 'left', "
    "'center', 'right', a numeric value between 1 and 3, or may be missing to indicate last or "
    "default alignment.";
constexpr std::string_view kNotDocument =
    "File is not a Docuvel® Document / Version 4 format file.";
constexpr std::string_view kEmptyFileName = "Invalid file name; must not be an empty string.";

using E = DocuvelError;

constexpr Entry kErrors[] = {
    // Fonts
    {E::SetFontSizeOutOfRange, 0,
     "The font size argument of the SetFont method must not be smaller than 4 or larger than "
     "2000 points, or may be missing to indicate default or previously set size. A value less "
     "than zero or greater than 2000 was passed."},
    {E::SetFontSizeNotNumeric, 0,
     "The font size argument of the SetFont method must be a numeric value between 4 and 2000 "
     "points, or may be missing to indicate default or previously set size. A non-numeric value "
     "was passed."},
    {E::SetFontStyleEmpty, 0, kFontStyleArgument},
    {E::SetFontStyleTwoWeights, 0,
     "The font style (3rd) argument of the SetFont method cannot contain the words 'bold', "
     "'heavy', and/or 'light' in the same style setting."},
    {E::SetFontStyleWideAndNarrow, 0,
     "The FontStyle property cannot contain the words 'wide' and 'narrow' in the same style "
     "setting."},
    {E::SetFontStylePlainWithOthers, 0,
     "The FontStyle property cannot contain 'plain' in conjunction with any other styles."},
    {E::SetFontStyleUnknownWord, 0, kFontStyleArgument},
    {E::SetFontStyleNotText, 0, kFontStyleArgument},
    {E::SetFontForeColor, 0,
     "The font forecolor argument of the SetFont method must be a string containing the name of "
     "a valid palette color, a long integer representing a valid RGB color, or may be missing to "
     "indicate default or previously set color."},
    {E::SetFontBackColor, 0,
     "The font backcolor argument of the SetFont method must be a string containing "
     "'transparent', the name of a valid palette color, a long integer representing a valid RGB "
     "color, or may be missing to indicate default or previously set color."},
    // Drawing
    {E::DrawPolygonTooFewPoints, 0, kPolygonPoints},
    {E::DrawTextAlignment, 0, kTextAlignment},
    {E::DrawTextMaxWidth, 0,
     "The maximum width (6th) argument of the DrawText method must be a numeric value or may be "
     "missing to indicate no clipping width."},
    {E::DrawTextBaseline, 0,
     "The baseline (5th) argument of the DrawText method must be a string equal to 'ascentline', "
     "'topline', 'middleline', 'baseline', 'descentline', a numeric value between 1 and 5, or may "
     "be missing to indicate last or default setting."},
    {E::SetPenWidthOutOfRange, 0,
     "The pen width (1st) argument of the SetPen method must be a numeric value between .25 and "
     "300 (points), 0 for transparent, or may be missing to indicate default or previous pen "
     "width setting."},
    {E::SetPenWidthNotNumeric, 0,
     "The pen width (1st) argument of the SetPen method must be a numeric value between 1 and 300 "
     "(points), or may be missing to indicate default or previous pen width setting."},
    {E::SetPenColor, 0,
     "The pen color (3rd) argument of the SetPen method must be a string which contains a name "
     "from the color palette, a long integer representing a valid RGB color , or may be missing "
     "to indicate default or previous style setting."},
    {E::SetFillStyle, 0,
     "The fill style (1st) argument of the SetFill method must be a string equaling 'solid', "
     "'transparent', 'vertical lines', 'horizontal lines', 'gridlines', 'diagonal gridlines', "
     "'diagonal lines', 'reverse diagonal lines', a numeric value between 1 and 8, respectively, "
     "or may be missing to indicate default or previous fill style."},
    {E::SetFillForeColor, 0,
     "The fill forecolor (2nd) argument of the SetFill method must be a string containing the "
     "name of a valid palette color, a long integer representing a valid RGB color, or may be "
     "missing to indicate default or previous color."},
    {E::SetFillBackColor, 0,
     "The fill backcolor (3rd) argument of the SetFill method must be a string containing "
     "'transparent', the name of a valid palette color, a long integer representing a valid RGB "
     "color, or may be missing to indicate default or previous color."},
    // Properties
    {E::TitleTooLong, 0, "Document title must not exceed 50 characters."},
    {E::PreviewCaptionInvalid, 0,
     "PreviewCaption property must be a string, not empty or exceeding 255 characters."},
    {E::UnitOfMeasureInvalid, 0,
     "The UnitOfMeasure property must be set to 1 for inches, 2 for centimeters, 3 for "
     "millimeters, 4 for twips, or 5 for points."},
    {E::NoPrinter, 0, "No printing device is installed or defaulted on this computer!"},
    {E::DrawClipPolygonTooFewPoints, 0, kPolygonPoints},
    {E::DrawRotatedTextAlignment, 0, kTextAlignment},
    {E::DrawRotatedTextAngle, 0,
     "The text angle (4th) argument of the DrawRotatedText method must be a numeric value between "
     "1 and 359 (degrees)."},
    // Template pages
    {E::TemplatePathInvalid, 0,
     "The file name and path (1st) argument of the DrawTemplatePage method is not a valid file "
     "name and path."},
    {E::TemplateNotCompatible, 0,
     "The file specified in the file name and path (1st) argument is not a compatible file to be "
     "used as a template."},
    {E::TemplateNotCompatible, 1,
     "The file specified in the file name and path (1st) argument is not a compatible file to be "
     "used as a template, is open, or used within the same scope (procedure)."},
    {E::TemplateNotCompatible, 2,
     "The file specified in the file name and path (1st) argument is not a compatible file (or "
     "is damaged) and cannot be used as a template."},
    {E::TemplatePageBeyondEnd, 0,
     "The page number (2nd) argument of the DrawTemplatePage method is greater than the total "
     "number of pages for the specified document."},
    {E::TemplatePageZero, 0,
     "The page number (2nd) argument of the DrawTemplatePage method must not be zero."},
    // Wrapped text
    {E::DrawWrapTextRemainder, 0,
     "The remaining text (last) argument must be a string variable capable of holding the "
     "remaining characters which do not fit in the binding rectangle, or missing if not needed "
     "information."},
    {E::DrawWrapTextAlignment, 0,
     "The text alignment (6th) argument of the DrawWrapText method must be a string equal to "
     "'left', 'center', 'right', a numeric value between 1 and 3, or may be missing to indicate "
     "last or default alignment."},
    {E::DrawWrapTextBaseline, 0,
     "The baseline (7th) argument of the DrawWrapText method must be a string equal to "
     "'ascentline', 'topline', 'middleline', 'baseline', 'descentline', a numeric value between "
     "1 and 5, or may be missing to indicate last or default setting."},
    {E::DrawWrapTextFileTooLarge, 0,
     "Files passed to the DrawWrapText method must not be larger than 32K bytes."},
    // Colour and style properties
    {E::FillBackColorInvalid, 0,
     "The FillBackColor property must be assigned a long integer representing a valid RGB "
     "color.\r\rSee Also: FillBackColorName property"},
    {E::FillBackColorNameNotFound, 0,
     "The color name assigned to the FillBackColorName property was not found in the color "
     "palette.\r\rSee Also: FillBackColor property"},
    {E::FillForeColorInvalid, 0,
     "The FillForeColor property must be assigned a long integer representing a valid RGB "
     "color.\r\rSee Also: FillForeColorName property"},
    {E::FillForeColorNameNotFound, 0,
     "The color name assigned to the FillForeColorName property was not found in the color "
     "palette.\r\rSee Also: FillForeColor property"},
    {E::FillStyleInvalid, 0,
     "The FillStyle property must be assigned a numeric value between 1 and 8.\r\rSee Also: "
     "FillStyleName property"},
    {E::FillStyleNameInvalid, 0,
     "The FillStyleName property must be assigned a string equaling 'solid', 'transparent', "
     "'vertical lines', 'horizontal lines', 'gridlines', 'diagonal gridlines', 'diagonal lines', "
     "or 'reverse diagonal lines'\r\rSee Also: FillStyle property"},
    {E::FontBackColorInvalid, 0,
     "The FontBackColor property must be assigned a long integer representing a valid RGB "
     "color.\r\rSee Also: FontBackColorName property"},
    {E::FontBackColorNameNotFound, 0,
     "The color name assigned to the FontBackColorName property was not found in the color "
     "palette.\r\rSee Also: FontBackColor property"},
    {E::FontForeColorInvalid, 0,
     "The FontForeColor property must be assigned a long integer representing a valid RGB "
     "color.\r\rSee Also: FontForeColorName property"},
    {E::FontForeColorNameNotFound, 0,
     "The color name assigned to the FontForeColorName property was not found in the color "
     "palette.\r\rSee Also: FontForeColor property"},
    {E::FontNameNotInstalled, 0,
     "TheFontName property must be a string, assigned a valid font name installed on this "
     "system."},
    {E::FontSizeOutOfRange, 0,
     "The FontSize property must not be smaller than 4 or larger than 2000 points."},
    {E::FontStyleTwoWeights, 0,
     "The FontStyle property cannot contain words 'bold', 'heavy', and/or 'light' in the same "
     "style setting."},
    {E::FontStyleWideAndNarrow, 0,
     "The FontStyle property cannot contain words 'wide' and 'narrow' in the same style "
     "setting."},
    {E::FontStylePlainWithOthers, 0,
     "The FontStyle property cannot contain 'plain' in conjunction with any other styles."},
    {E::FontStyleUnknownWord, 0, kFontStyleProperty},
    {E::FontStyleEmpty, 0, kFontStyleProperty},
    // Opening, printing
    {E::OpenDocEmptyName, 0, kEmptyFileName},
    {E::OpenDocMissing, 0, "File does not exist."},
    {E::OpenDocTooShort, 0, kNotDocument},
    {E::OpenDocNotDocument, 0, kNotDocument},
    {E::PrintDocFromPage, 0,
     "The FromPage (2nd) argument must be greater than zero and must not be greater than the "
     "total page count."},
    {E::PrintDocToPageBeforeFromPage, 0,
     "The ToPage (2nd) argument must not be less than the FromPage (2nd) argument and must be "
     "greater than zero."},
    {E::PrintDocToPageBeyondEnd, 0,
     "The ToPage (2nd) argument must not be greater than the total page count."},
    {E::PrintDocCopies, 0,
     "The NumberCopies (3rd) argument must not be less than 1 or greater than 32000."},
    {E::AuthorTooLong, 0, "Author property must not exceed 50 characters."},
    {E::CommentTooLong, 0, "Comment property must not exceed 255 characters."},
    {E::PenColorInvalid, 0,
     "The PenColor property must be assigned a long integer representing a valid RGB "
     "color.\r\rSee Also: PenColorName property"},
    {E::PenColorNameNotFound, 0,
     "The color name assigned to the PenColorName property was not found in the color "
     "palette.\r\rSee Also: PenColor property"},
    {E::PenSizeOutOfRange, 0,
     "PenSize property must be between .25 and 300 points, or 0 for transparent."},
    {E::PenSizeTooLarge, 0, "PenSize property must not be greater than 300 points."},
    {E::PreviewBackColorInvalid, 0,
     "The PreviewBackColor property must be assigned a long integer representing a valid RGB "
     "color.\r\rSee Also: PreviewBackColorName property"},
    {E::PreviewBackColorNameNotFound, 0,
     "The PreviewBackColorName property must be assigned a string equaling a valid color from "
     "the palette.\r\rSee Also: PreviewBackColor property"},
    {E::PreviewToolbarLocationInvalid, 0,
     "The PreviewToolbarLocation property must be assigned a numeric value of 1 (bottom) or 2 "
     "(top)."},
    // Saving
    {E::SaveDocOverwriteNotBoolean, 0,
     "The Overwrite File (2nd) argument of the SaveDoc method must be a boolean value or missing "
     "to indicate 'no replace'."},
    {E::SaveDocEmptyName, 0, kEmptyFileName},
    {E::SaveDocFileExists, 0,
     "File already exists and will not be overwritten.\r\rUse the TRUE boolean value as the "
     "second SaveDoc argument for automatic replacement."},
    {E::SaveDocCannotOverwrite, 0,
     "File could not be overwritten. It may be read-only, locked by Windows, or in use by "
     "another application."},
    // Pictures
    {E::DrawPictureXxNotNumeric, 0, "The xx coordinate (5th) argument must be a numeric value"},
    {E::DrawPictureYyNotNumeric, 0, "The yy coordinate (6th) argument must be a numeric value"},
    {E::DrawPictureMetafileSize, 0,
     "The xx, yy coordinates must be provided when drawing enhanced metafiles."},
    {E::SetFontNameNotInstalled, 0,
     "The font name argument of the SetFont method must be a string, assigned a valid font name "
     "installed on this system, or may be missing to indicate default font or last used font."},
    {E::PreviewInitialZoomInvalid, 0,
     "The PreviewInitialZoom property must be assigned a whole numeric value between 20 and 100, "
     "or -1 to indicate 'Fit In Window' view."},
    {E::PrintDocPrinterNameNotText, 0,
     "The PrinterName argument of the PrintDoc method must be a string value or missing to "
     "indicate 'current' printer."},
    {E::PrintDocPrinterNotFound, 0,
     "The printer name specified in the PrinterName argument of the PrintDoc method was not "
     "found."},
    // The preview and the print dialog in a process without a display: nobody would answer them.
    {E::NoScreenForPreview, 0,
     "There is no screen to show the preview on. Run the program on a desktop, or print with "
     "PrintDoc, which needs no window."},
    {E::NoScreenForPrintDialog, 0,
     "There is no screen to show the print dialog on. Run the program on a desktop, or print "
     "with PrintDoc, which needs no window."},
    {E::DeviceIo, 0, "Device I/O error"},
    {E::PathFileAccess, 0, "Path/File access error"},
    {E::PathNotFound, 0, "Path not found"},
};

} // namespace

std::string_view errorText(DocuvelError error, int variant) {
    for (const Entry& e : kErrors)
        if (e.error == error && e.variant == variant)
            return e.text;
    return {};
}

std::string penColorNotFoundText(std::string_view name) {
    return "'" + std::string(name) + "' was not found in the color palette.";
}

} // namespace docuvel
