// Tests drive windows and read back what the component wrote.
#include "component/document/DocumentFile.h"
#include "program/windows/main/frmMain.h"

#include <QWidget>
