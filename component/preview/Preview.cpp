#include "component/preview/Preview.h"

#include "component/preview/PreviewWindow.h"
#include "platform/host/Pointer.h"

namespace docuvel::preview {

void showPreview(const PreviewRequest& request) {
    host::setMousePointer(host::MousePointer::Hourglass);
    PreviewWindow window;
    const PreviewOptions& o = request.options;
    window.let_DocFilePath(request.documentPath);
    window.let_PrevWindowCapt(o.caption);
    window.let_PrevWindowBackColor(std::uint32_t(o.backColor));
    window.let_SlowDrag(o.slowDrag ? 1 : 0);
    window.let_PrevToolbarHidden(o.autoHideToolbar ? 1 : 0);
    window.let_PrevToolbarLoc(o.toolbarLocation);
    window.let_PrevAutoScr(o.autoScroll);
    window.let_PrevCanChangeOpt(o.canChangeDocInfo);
    window.let_PrevSaveOpenButt(o.saveOpenButtons);
    window.let_PrevDocInfoButt(o.docInfoButton);
    window.let_PrevPrintButt(o.printButton);
    window.let_PrevInitialZoomLevel(o.initialZoom);
    window.exec();
}

} // namespace docuvel::preview
