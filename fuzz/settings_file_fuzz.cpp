// The settings file: read from a file as start-up reads it, and the same bytes parsed as text,
// then written back.
#include "fuzz/FuzzSupport.h"
#include "program/core/settings/Settings.h"

#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(data, size, "Ampleton.ini");
    ampleton::Settings fromFile;
    if (ampleton::readSettings(input.path(), fromFile))
        (void)ampleton::formatSettings(fromFile);
    ampleton::Settings fromText;
    if (ampleton::parseSettings(std::string_view(reinterpret_cast<const char*>(data), size),
                                fromText))
        (void)ampleton::formatSettings(fromText);
    return 0;
}
