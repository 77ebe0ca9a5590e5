#include "component/document/Docuvel.h"
#include "component/preview/PreviewWindow.h"
  # include "platform/host/Dialogs.h"
