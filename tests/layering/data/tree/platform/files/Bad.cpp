#include "platform/files/Bad.h"
#include "component/document/Docuvel.h"
