// Project files (.ampl): read as the window and the command line read them; a project that reads
// is calculated, its JSON and text output formed, and it is written and read again, which must
// give the same project.
#include "program/core/editions/CalculationOutput.h"
#include "program/core/editions/ProjectFile.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ampleton::editions;
    const auto read = parseProject(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto* project = std::get_if<Project>(&read);
    if (!project)
        return 0;
    const Calculation calculation = calculate(*project);
    (void)calculationJson(calculation);
    (void)calculationReport(*project, calculation);
    const auto again = parseProject(formatProject(*project));
    const auto* reread = std::get_if<Project>(&again);
    if (!reread || !(*reread == *project))
        __builtin_trap();
    return 0;
}
