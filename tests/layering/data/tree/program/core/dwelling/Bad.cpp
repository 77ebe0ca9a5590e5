#include "program/core/dwelling/Good.h"

#include "component/document/Docuvel.h"
#include "program/windows/main/frmMain.h"

#include <QWidget>
