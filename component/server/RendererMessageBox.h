#pragma once
// The renderer's messages as the user sees them: a message box with an exclamation icon and an OK
// button. What opens a window (the component, tests that script message boxes) installs it with
// setRendererMessageSink.

#include "component/render/RendererMessages.h"

namespace docuvel {

void showRendererMessageBox(const RendererMessage& message);

} // namespace docuvel
