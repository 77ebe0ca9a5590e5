#include "program/core/editions/EditionRules.h"

#include <array>

namespace ampleton::editions {

namespace {

constexpr std::array<EditionRules, kEditions.size()> kRules = {{
    {Edition::Nec2017, "220.12", "220.12", "Table 220.42", "625.42", "310.15(B)(7)",
     GarageArea::Excluded, 0, true, EvseRule::Nameplate, NoncoincidentMotor::OnlyCountedSide,
     RenewablesBar::ThirtyDayRecord},
    {Edition::Nec2020, "220.14(J)", "220.11", "Table 220.42", "625.42", "Table 310.12",
     GarageArea::Excluded, 500, false, EvseRule::Nameplate, NoncoincidentMotor::Always,
     RenewablesBar::ThirtyDayRecord},
    {Edition::Nec2023, "220.41", "220.5(C)", "Table 220.45", "220.57", "Table 310.12",
     GarageArea::Included, 500, false, EvseRule::AtLeastMinimum7200VA, NoncoincidentMotor::Always,
     RenewablesBar::WholeMethod},
}};

static_assert([] {
    for (std::size_t i = 0; i < kRules.size(); ++i)
        if (kRules[i].edition != kEditions[i])
            return false;
    return true;
}());

} // namespace

const EditionRules& rulesOf(Edition edition) {
    return kRules[static_cast<std::size_t>(edition)];
}

} // namespace ampleton::editions
