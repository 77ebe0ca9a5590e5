#include "component/server/RendererMessageBox.h"

#include "platform/host/Dialogs.h"

#include <QString>

namespace docuvel {

void showRendererMessageBox(const RendererMessage& message) {
    host::messageBox(nullptr,
                     {QString::fromUtf8(message.title.data(), qsizetype(message.title.size())),
                      QString::fromUtf8(message.text.data(), qsizetype(message.text.size())),
                      host::MsgIcon::Exclamation, host::MsgButtons::Ok});
}

} // namespace docuvel
