#include "component/preview/Preview.h"

#include "component/preview/PreviewWindow_p.h"
#include "platform/host/Pointer.h"

namespace docuvel::preview {

void showPreview(const PreviewRequest& request) {
    host::setMousePointer(host::MousePointer::Hourglass);
    PreviewWindow window(request);
    window.exec();
}

} // namespace docuvel::preview
