// Dwelling files: read into the dwelling's input as the window reads them, then the load computed
// and the file written back as text.
#include "fuzz/FuzzSupport.h"
#include "program/core/dwelling/DwellingFile.h"
#include "program/core/dwelling/LoadCalculation.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InputFile input(data, size, "dwelling.dwl");
    ampleton::DwellingInput dwelling;
    ampleton::DwellingInputTarget target(dwelling);
    if (ampleton::readDwellingFile(input.path(), target) != ampleton::DwellingReadStatus::Ok)
        return 0;
    (void)ampleton::calculateLoad(dwelling);
    (void)ampleton::formatDwellingFile(dwelling);
    return 0;
}
