#include "program/core/editions/Edition.h"

namespace ampleton::editions {

namespace {

constexpr std::array<std::string_view, kEditions.size()> kEditionNames = {"NEC 2017", "NEC 2020",
                                                                          "NEC 2023"};

} // namespace

std::string_view editionName(Edition edition) {
    return kEditionNames[static_cast<std::size_t>(edition)];
}

std::optional<Edition> editionFromName(std::string_view name) {
    for (const Edition e : kEditions)
        if (editionName(e) == name)
            return e;
    return std::nullopt;
}

} // namespace ampleton::editions
