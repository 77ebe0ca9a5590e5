#pragma once
// From a computed load to amperes, the service rating, the service conductors and the grounding
// electrode conductor.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ampleton::editions {

inline constexpr double kServiceVolts = 240;
inline constexpr int kMinimumServiceRating = 100; // 230.79(C)
inline constexpr int kLargestTabulatedService = 400;

// 220.5(B): a fraction of 0.5 or more rounds up, less is dropped.
std::int64_t roundMajorFraction(double amperes);

// The smallest rating of Table 240.6(A) not below `amperes` and not below 100 A; none beyond the
// table.
std::optional<int> standardServiceRating(std::int64_t amperes);

// Sizes as the tables write them: "4", "1/0", "250" (kcmil from 250 up).
struct ConductorSizes {
    std::string_view copper, aluminum;
    std::string_view gecCopper, gecAluminum; // Table 250.66
};

// Table 310.12 (310.15(B)(7) in 2017 gives the same sizes) for a service rating of 100..400 A.
std::optional<ConductorSizes> serviceConductors(int rating);

// Table 250.66 for a service-entrance conductor: {copper GEC, aluminum GEC}, by the copper
// conductor's size or the aluminum conductor's.
struct GecSizes {
    std::string_view copper, aluminum;
};
std::optional<GecSizes> groundingElectrodeConductorForCopper(std::string_view size);
std::optional<GecSizes> groundingElectrodeConductorForAluminum(std::string_view size);

// "4 AWG", "1/0 AWG", "250 kcmil".
std::string_view sizeUnit(std::string_view size);

struct ServiceSize {
    double exactAmperes = 0;
    std::int64_t amperes = 0;
    std::optional<int> rating;
    std::optional<ConductorSizes> conductors; // none over 400 A
};

ServiceSize sizeService(double netLoadVa);

} // namespace ampleton::editions
