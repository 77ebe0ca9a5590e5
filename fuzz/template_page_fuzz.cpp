// Document files taken in by the document object: each page copied as a template page onto the
// working document, then the file opened as the working document. Damage ends in the object's
// error, never anywhere else.
#include "component/document/Docuvel.h"
#include "fuzz/FuzzSupport.h"
#include "platform/com/Error.h"

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(data, size, "template.dvd");
    int pages = 1;
    try {
        pages = docuvel::DocumentReader(input.path()).pageCount();
    } catch (const docuvel::DocumentIoError&) {
    }
    static com::ServerLock lock;
    const auto doc = com::Ptr<docuvel::_Docuvel>::adopt(new docuvel::Docuvel(lock));
    for (int k = 1; k <= std::clamp(pages, 1, 3) + 1; ++k) {
        try {
            doc->DrawTemplatePage(input.string(), std::int16_t(k));
        } catch (const com::Error&) {
        }
    }
    try {
        doc->OpenDoc(input.string());
    } catch (const com::Error&) {
    }
    return 0;
}
