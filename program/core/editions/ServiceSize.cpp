#include "program/core/editions/ServiceSize.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ampleton::editions {

namespace {

constexpr std::array<int, 37> kStandardRatings = {
    15,  20,  25,   30,   35,   40,   45,   50,   60,   70,   80,  90,  100,
    110, 125, 150,  175,  200,  225,  250,  300,  350,  400,  450, 500, 600,
    700, 800, 1000, 1200, 1600, 2000, 2500, 3000, 4000, 5000, 6000};

struct ConductorRow {
    int rating;
    std::string_view copper, aluminum;
};

// Table 310.12.
constexpr std::array<ConductorRow, 11> kServiceConductors = {{
    {100, "4", "2"},
    {110, "3", "1"},
    {125, "2", "1/0"},
    {150, "1", "2/0"},
    {175, "1/0", "3/0"},
    {200, "2/0", "4/0"},
    {225, "3/0", "250"},
    {250, "4/0", "300"},
    {300, "250", "350"},
    {350, "350", "500"},
    {400, "400", "600"},
}};

// Conductor sizes from small to large, for the "or smaller", "over … through …" of Table 250.66.
constexpr std::array<std::string_view, 28> kSizes = {
    "14",  "12",  "10",  "8",    "6",    "4",    "3",    "2",   "1",   "1/0",
    "2/0", "3/0", "4/0", "250",  "300",  "350",  "400",  "500", "600", "700",
    "750", "800", "900", "1000", "1250", "1500", "1750", "2000"};

std::optional<std::size_t> sizeIndex(std::string_view size) {
    const auto it = std::find(kSizes.begin(), kSizes.end(), size);
    if (it == kSizes.end())
        return std::nullopt;
    return std::size_t(it - kSizes.begin());
}

struct GecRow {
    std::string_view copperUpTo, aluminumUpTo; // largest service conductor of the row
    GecSizes gec;
};

// Table 250.66; "1100" kcmil copper is not a size of kSizes, "1000" is the last below it.
constexpr std::array<GecRow, 6> kGec = {{
    {"2", "1/0", {"8", "6"}},
    {"1/0", "3/0", {"6", "4"}},
    {"3/0", "250", {"4", "2"}},
    {"350", "500", {"2", "1/0"}},
    {"600", "900", {"1/0", "3/0"}},
    {"1000", "1750", {"2/0", "4/0"}},
}};
constexpr GecSizes kGecLargest = {"3/0", "250"};

std::optional<GecSizes> gecFor(std::string_view size, bool copper) {
    const auto index = sizeIndex(size);
    if (!index)
        return std::nullopt;
    for (const GecRow& row : kGec)
        if (*index <= *sizeIndex(copper ? row.copperUpTo : row.aluminumUpTo))
            return row.gec;
    return kGecLargest;
}

} // namespace

std::int64_t roundMajorFraction(double amperes) {
    if (!(amperes > 0))
        return 0;
    return std::int64_t(std::floor(std::min(amperes, 1e15) + 0.5));
}

std::optional<int> standardServiceRating(std::int64_t amperes) {
    for (const int rating : kStandardRatings)
        if (rating >= kMinimumServiceRating && rating >= amperes)
            return rating;
    return std::nullopt;
}

std::optional<ConductorSizes> serviceConductors(int rating) {
    for (const ConductorRow& row : kServiceConductors) {
        if (row.rating == rating) {
            const GecSizes gec = *gecFor(row.copper, true);
            return ConductorSizes{row.copper, row.aluminum, gec.copper, gec.aluminum};
        }
    }
    return std::nullopt;
}

std::optional<GecSizes> groundingElectrodeConductorForCopper(std::string_view size) {
    return gecFor(size, true);
}

std::optional<GecSizes> groundingElectrodeConductorForAluminum(std::string_view size) {
    return gecFor(size, false);
}

std::string_view sizeUnit(std::string_view size) {
    const auto index = sizeIndex(size);
    return index && *index >= *sizeIndex("250") ? "kcmil" : "AWG";
}

ServiceSize sizeService(double netLoadVa) {
    ServiceSize s;
    s.exactAmperes = netLoadVa / kServiceVolts;
    s.amperes = roundMajorFraction(s.exactAmperes);
    s.rating = standardServiceRating(s.amperes);
    if (s.rating)
        s.conductors = serviceConductors(*s.rating);
    return s;
}

} // namespace ampleton::editions
