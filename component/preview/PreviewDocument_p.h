#pragma once
// What the preview reads from the document file it shows: the page count and size its pages are
// laid out by, and the title, author and comment of its information.

#include <cstdint>
#include <string>

namespace docuvel::preview {

struct PreviewDocument {
    std::string path{};
    std::int16_t pageCount = 1;
    float pageWidth = 8.5f, pageHeight = 11.0f;
    std::string title{}, author{}, comment{};
};

// A vanished or damaged file reads as one letter page without information: the renderer then
// says what is wrong.
PreviewDocument readPreviewDocument(const std::string& path);

// The information read again, as the information dialog may have changed it; a file gone
// meanwhile keeps what the document had.
void rereadInformation(PreviewDocument& document);

} // namespace docuvel::preview
