#pragma once
// What the method files share: picking loads, writing steps, and the steps every method ends with.
// Used by the method files of this folder only.

#include "program/core/editions/Calculation.h"
#include "program/core/editions/EditionRules.h"

#include <string>
#include <string_view>
#include <vector>

namespace ampleton::editions::detail {

// The steps of one method as they are written, and what they add up to.
class Trail {
public:
    // A quantity shown on the way (va may be none).
    void detail(StepId id, std::string_view section, std::string text, std::optional<double> va,
                std::optional<Reading> reading = {});
    // An amount the net computed load adds.
    void counted(StepId id, std::string_view section, std::string text, double va,
                 std::optional<Reading> reading = {});
    double net() const { return net_; }
    Steps take() { return std::move(steps_); }

private:
    Steps steps_;
    double net_ = 0;
};

enum class Which { All, NewOnly };

using LoadList = std::vector<const Load*>;

// The loads of a kind that count (not 0 VA).
LoadList loadsOf(const Project& project, LoadKind kind, Which which = Which::All);
LoadList loadsWhere(const Project& project, bool (*keep)(const Load&), Which which = Which::All);
double nameplateSum(const LoadList& loads);

// "1 dryer", "2 dryers".
std::string howMany(std::size_t n, std::string_view one, std::string_view many);

// A heat pump's heating: compressor and supplementary heat, or the larger when interlocked.
double heatPumpHeating(const Load& heatPump);
// "1 heat pump, compressor and supplementary heat added and 1 interlocked heat pump, the larger
// of compressor and supplementary heat", as heatPumpHeating counts them.
std::string heatPumpsHeatingText(const LoadList& heatPumps);

// Standard step 7 (also for new loads in 220.87): heating side and cooling side.
struct HeatingCoolingSides {
    LoadList heating, cooling, heatPumps;
    double heatingVa = 0, coolingVa = 0;
    bool heatingCounted() const { return heatingVa > coolingVa; }
    bool any() const { return !heating.empty() || !cooling.empty() || !heatPumps.empty(); }
};
HeatingCoolingSides heatingCoolingSides(const Project& project, Which which);
void addNoncoincidentSteps(Trail& trail, const HeatingCoolingSides& sides);

// Dryers at 5000 VA or nameplate (220.54); dryers on the laundry circuit add nothing.
void addDryerSteps(Trail& trail, const LoadList& dryers, Reading laundryReading);
// EVSE by the edition's rule; at nameplate the step applies `nameplateReading`.
void addEvseSteps(Trail& trail, const LoadList& chargers, const EditionRules& rules,
                  std::optional<Reading> nameplateReading);
// Table 220.55 over these appliances.
void addCookingSteps(Trail& trail, const LoadList& cooking);

struct GeneralLoadSections {
    std::string_view lighting, smallAppliance, laundry;
};
// General lighting at 3 VA/ft² of `area` (areaNote says what it holds), the small-appliance and
// laundry circuits at 1500 VA each; returns their sum.
double addGeneralLoads(Trail& trail, const Project& project, const GeneralLoadSections& sections,
                       double area, std::string_view areaNote,
                       std::optional<Reading> areaReading = {});

// 220.82(B) and the "other loads" of 220.83: 3 VA/ft² of floor area (garages excluded), the
// circuits, and every other load at nameplate except heating and air conditioning. `base` is the
// section whose items (1), (2), (3) they are.
double addNameplateLoads(Trail& trail, const Project& project, const EditionRules& rules,
                         std::string_view base, std::optional<Reading> areaReading = {});

// First `threshold` VA at 100 %, the rest at 40 % (220.82(B), 220.83).
void addFortyPercentDemand(Trail& trail, std::string_view section, std::string_view what,
                           double load, double threshold);

// The net computed load (the counted steps added) and its amperes.
ServiceSize addNetLoadAndAmperes(Trail& trail, std::string_view netSection);
// Net computed load, amperes, service rating, conductors and grounding electrode conductor, and
// with an existing rating whether the load fits it; the steps move into the result.
MethodResult finishMethod(Trail& trail, const EditionRules& rules, std::string_view netSection,
                          std::string_view ratingNote = {},
                          std::optional<double> existingRating = {});
// The amperes compared with an existing service.
void addExistingServiceCheck(Trail& trail, std::string_view section, std::int64_t amperes,
                             double existingRating);

std::string areaText(double ft2);

} // namespace ampleton::editions::detail
