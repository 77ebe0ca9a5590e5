#include "program/core/editions/ServiceSize.h"

#include <gtest/gtest.h>

namespace ampleton::editions {
namespace {

TEST(ServiceSize, RatingAndConductorsAtTheTablesEdges) {
    const struct {
        double amperes;
        std::int64_t rounded;
        std::optional<int> rating;
        const char *copper, *aluminum, *gecCopper, *gecAluminum;
    } cases[] = {
        {0, 0, 100, "4", "2", "8", "6"},
        {77.5, 78, 100, "4", "2", "8", "6"},
        {100.4, 100, 100, "4", "2", "8", "6"},
        {100.5, 101, 110, "3", "1", "8", "6"},
        {124.6, 125, 125, "2", "1/0", "8", "6"},
        {150, 150, 150, "1", "2/0", "6", "4"},
        {175, 175, 175, "1/0", "3/0", "6", "4"},
        {199.5, 200, 200, "2/0", "4/0", "4", "2"},
        {225, 225, 225, "3/0", "250", "4", "2"},
        {250, 250, 250, "4/0", "300", "2", "1/0"},
        {300, 300, 300, "250", "350", "2", "1/0"},
        {350, 350, 350, "350", "500", "2", "1/0"},
        {400.4, 400, 400, "400", "600", "1/0", "3/0"},
        {400.5, 401, 450, nullptr, nullptr, nullptr, nullptr},
        {6000, 6000, 6000, nullptr, nullptr, nullptr, nullptr},
        {6000.5, 6001, std::nullopt, nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const ServiceSize s = sizeService(c.amperes * kServiceVolts);
        EXPECT_EQ(s.amperes, c.rounded) << c.amperes;
        EXPECT_EQ(s.rating, c.rating) << c.amperes;
        ASSERT_EQ(s.conductors.has_value(), c.copper != nullptr) << c.amperes;
        if (!c.copper)
            continue;
        EXPECT_EQ(s.conductors->copper, c.copper) << c.amperes;
        EXPECT_EQ(s.conductors->aluminum, c.aluminum) << c.amperes;
        EXPECT_EQ(s.conductors->gecCopper, c.gecCopper) << c.amperes;
        EXPECT_EQ(s.conductors->gecAluminum, c.gecAluminum) << c.amperes;
    }
}

// Table 250.66 read from the aluminum service conductor gives the same electrode conductor as
// from the copper one of the same service.
TEST(ServiceSize, GroundingElectrodeConductorAgreesForBothMetals) {
    for (const int rating : {100, 110, 125, 150, 175, 200, 225, 250, 300, 350, 400}) {
        const auto c = serviceConductors(rating);
        ASSERT_TRUE(c) << rating;
        const auto byAluminum = groundingElectrodeConductorForAluminum(c->aluminum);
        ASSERT_TRUE(byAluminum) << rating;
        EXPECT_EQ(byAluminum->copper, c->gecCopper) << rating;
        EXPECT_EQ(byAluminum->aluminum, c->gecAluminum) << rating;
    }
    EXPECT_FALSE(groundingElectrodeConductorForCopper("1100")) << "not a size of the tables";
}

TEST(ServiceSize, MajorFraction) {
    EXPECT_EQ(roundMajorFraction(89.5), 90);
    EXPECT_EQ(roundMajorFraction(89.49), 89);
    EXPECT_EQ(roundMajorFraction(-3), 0);
    EXPECT_EQ(sizeUnit("4/0"), "AWG");
    EXPECT_EQ(sizeUnit("250"), "kcmil");
}

} // namespace
} // namespace ampleton::editions
