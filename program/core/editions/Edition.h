#pragma once
// The code editions a project is calculated by.

#include <array>
#include <optional>
#include <string_view>

namespace ampleton::editions {

enum class Edition { Nec2017, Nec2020, Nec2023 };

inline constexpr std::array<Edition, 3> kEditions = {Edition::Nec2017, Edition::Nec2020,
                                                     Edition::Nec2023};

// The name a project file and the command line use: "NEC 2017", "NEC 2020", "NEC 2023".
std::string_view editionName(Edition edition);

// The edition of exactly this name.
std::optional<Edition> editionFromName(std::string_view name);

inline constexpr Edition kDefaultEdition = Edition::Nec2023;

} // namespace ampleton::editions
