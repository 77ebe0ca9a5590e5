#include "component/document/DocumentWindows.h"

namespace docuvel {
namespace {
DocumentWindows* gWindows = nullptr;
} // namespace

void setDocumentWindows(DocumentWindows* windows) {
    gWindows = windows;
}

DocumentWindows* documentWindows() {
    return gWindows;
}

} // namespace docuvel
