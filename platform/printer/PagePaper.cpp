#include "platform/printer/PagePaper.h"

#include "platform/com/Error.h"
#include "platform/printer/Printer.h"

namespace host {

std::optional<PaperCode> paperForPage(float width, float height) {
    for (const PagePaper& p : kPagePapers)
        if ((p.width == width && p.height == height) || (p.width == height && p.height == width))
            return p.code;
    return std::nullopt;
}

void SelectPrinterPaper(float width, float height) {
    const auto code = paperForPage(width, height);
    if (!code)
        return;
    try {
        printer().setPaperSize(int(*code));
    } catch (const com::Error&) {
        // A printer without that paper keeps its own.
    }
}

} // namespace host
