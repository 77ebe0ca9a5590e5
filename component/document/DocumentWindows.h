#pragma once
// What the document object hands to the component's windows. The object records and finishes its
// file; showing and printing a finished file belong to the preview window, the print dialog and
// the print job, which stand on the user-interface library. The component installs them when it
// is loaded; without them the object's preview and print members raise "Object doesn't support
// this action" and change nothing.

#include "component/document/Docuvel.h"

#include <cstdint>
#include <string>

namespace docuvel {

// A finished document file and the options of the object at the moment of PreviewDoc.
struct PreviewRequest {
    std::string documentPath;
    PreviewOptions options;
};

// A range of a finished document file to print. The page size (inches) chooses paper and
// orientation.
struct PrintRequest {
    std::string documentPath;
    std::int16_t fromPage = 1;
    std::int16_t toPage = 1;
    std::int16_t copies = 1;
    bool collate = false;
    float pageWidth = 8.5f;
    float pageHeight = 11.0f;
};

// A finished document file for the print dialog to choose range, copies and collation from.
struct PrintDialogRequest {
    std::string documentPath;
    std::int16_t pageCount = 1;
    float pageWidth = 8.5f;
    float pageHeight = 11.0f;
};

class DocumentWindows {
public:
    virtual ~DocumentWindows() = default;
    // Whether a window shown now can be seen and answered; without a display the preview and the
    // print dialog are refused rather than left waiting.
    virtual bool screenForWindows() const { return true; }
    // Shows a new preview window modally; returns when it closes.
    virtual void preview(const PreviewRequest& request) = 0;
    // Selects the paper and orientation and runs the print job; returns when it ends.
    virtual void print(const PrintRequest& request) = 0;
    // Asks in the print dialog, then prints as print() does; returns at once on Cancel.
    virtual void printWithDialog(const PrintDialogRequest& request) = 0;
};

// The windows of the process; null until the component installs them.
void setDocumentWindows(DocumentWindows* windows);
DocumentWindows* documentWindows();

} // namespace docuvel
