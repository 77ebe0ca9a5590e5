// The in-process server frame of dv40032: the four entry points and nothing else. Loading the
// library opens no window, reads no file and creates no object; it only sends the renderer's
// messages to message boxes and makes the component's windows reachable from the document object.
// Every request creates an independent Docuvel.

#include "component/document/DocumentWindows.h"
#include "component/document/Docuvel.h"
#include "component/preview/Preview.h"
#include "component/print/PrintDialogPrinting.h"
#include "component/print/PrintJob.h"
#include "component/server/RendererMessageBox.h"
#include "component/typelib/Docuvel40.h"
#include "platform/com/Server.h"
#include "platform/host/Screen.h"

namespace {

com::ServerLock serverLock;
com::Factory<docuvel::Docuvel> docuvelFactory(serverLock);

[[maybe_unused]] const bool messageBoxes =
    (docuvel::setRendererMessageSink(&docuvel::showRendererMessageBox), true);

// The component's windows, as the document object reaches them.
class ComponentWindows final : public docuvel::DocumentWindows {
public:
    bool screenForWindows() const override { return host::screenForWindows(); }
    void preview(const docuvel::PreviewRequest& request) override {
        docuvel::preview::showPreview(request);
    }
    void print(const docuvel::PrintRequest& request) override {
        docuvel::print::printDocument(request);
    }
    void printWithDialog(const docuvel::PrintDialogRequest& request) override {
        docuvel::print::printWithDialog(request);
    }
};

ComponentWindows componentWindows;
[[maybe_unused]] const bool windows = (docuvel::setDocumentWindows(&componentWindows), true);

} // namespace

COM_EXPORT com::HResult DllGetClassObject(const char* className, com::ClassFactory** factory) {
    return com::getClassObject(className, docuvel::kDocuvelClassName, docuvelFactory, factory);
}

COM_EXPORT com::HResult DllCanUnloadNow() {
    return com::canUnloadNow(serverLock);
}

COM_EXPORT com::HResult DllRegisterServer() {
    return com::registerServer({docuvel::kDocuvelClassName}, &serverLock);
}

COM_EXPORT com::HResult DllUnregisterServer() {
    return com::unregisterServer({docuvel::kDocuvelClassName}, &serverLock);
}
