#pragma once
// Household cooking appliances by Table 220.55: Column C in all cases, or the Note 3 way where it
// is lower; appliances of 1¾ kW or less, and over 27 kW, at nameplate.

#include <vector>

namespace ampleton::editions {

// Table 220.55 is for appliances rated over 1¾ kW; those up to it count at nameplate.
inline constexpr double kCookingTableAboveVa = 1750;

// How Column C treats a set of appliances over 1¾ kW (8¾ kW for Note 3's part).
struct ColumnCDemand {
    int count = 0;
    double tableVa = 0;       // Column C for the count
    bool equalRatings = true; // Note 1; otherwise Note 2's average rating
    int increasePercent = 0;  // 5 % per kW or major fraction over 12 kW
    double demand = 0;
};

struct CookingDemand {
    // Appliances over 1¾ kW up to 27 kW, in Table 220.55.
    int tableCount = 0;
    ColumnCDemand columnC; // all of them in Column C
    // Note 3: the appliances up to 8¾ kW by Columns A and B, those above by Column C.
    int columnACount = 0, columnBCount = 0;
    int columnAPercent = 0, columnBPercent = 0;
    double columnASum = 0, columnBSum = 0;
    ColumnCDemand note3ColumnC;
    double note3 = 0;
    bool note3Counted = false; // lower than Column C
    // Appliances outside the table, at nameplate.
    int nameplateCount = 0;
    double nameplateVa = 0;

    double demand = 0;

    // Whether the two ways give different amounts (a step shows both then).
    bool waysDiffer() const { return tableCount > 0 && note3 != columnC.demand; }
};

// Ratings in VA (watts); ratings of 0 are no appliance.
CookingDemand cookingDemand(const std::vector<double>& ratings);

// Column C of Table 220.55 for 1..25 appliances, VA; counts beyond the table use its last row.
double columnCMaximumDemand(int count);
// Columns A and B of Table 220.55, percent, for 1..25 appliances.
int columnAPercent(int count);
int columnBPercent(int count);

} // namespace ampleton::editions
