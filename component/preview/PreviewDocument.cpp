#include "component/preview/PreviewDocument_p.h"

#include "component/document/DocumentFile.h"
#include "platform/text/cp1252.h"

#include <algorithm>
#include <exception>

namespace docuvel::preview {

namespace {

void setInformation(PreviewDocument& document, const DocumentHeader& header) {
    const DocumentInformation info = documentInformation(header);
    document.title = cp1252::toUtf8(info.title);
    document.author = cp1252::toUtf8(info.author);
    document.comment = cp1252::toUtf8(info.comment);
}

} // namespace

PreviewDocument readPreviewDocument(const std::string& path) {
    PreviewDocument document{.path = path};
    try {
        DocumentReader reader(path);
        const DocumentHeader& header = reader.header();
        document.pageCount = std::max<std::int16_t>(1, header.pageCount);
        if (header.pageWidth > 0 && header.pageHeight > 0) {
            document.pageWidth = header.pageWidth;
            document.pageHeight = header.pageHeight;
        }
        setInformation(document, header);
    } catch (const std::exception&) {
    }
    return document;
}

void rereadInformation(PreviewDocument& document) {
    try {
        setInformation(document, DocumentReader(document.path).header());
    } catch (const std::exception&) {
    }
}

} // namespace docuvel::preview
