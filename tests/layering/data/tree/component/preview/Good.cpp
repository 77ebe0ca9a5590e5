#include "component/render/RenderPage.h"
#include "platform/host/Dialogs.h"

#include <QWidget>
