#pragma once
#include "component/typelib/_Docuvel.h"
#include "platform/files/ReplacingFile.h"

#include <QString>
