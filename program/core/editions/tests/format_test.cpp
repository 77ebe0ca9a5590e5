#include "program/core/editions/Format.h"

#include <gtest/gtest.h>

#include <limits>

namespace ampleton::editions {
namespace {

TEST(Format, NumbersForTexts) {
    const std::pair<double, const char*> cases[] = {{0, "0"},
                                                    {18600, "18,600"},
                                                    {1380.5, "1,380.5"},
                                                    {999.999, "1,000"},
                                                    {0.004, "0"},
                                                    {-2.5, "-2.5"},
                                                    {1e6, "1,000,000"},
                                                    {1234567.891, "1,234,567.89"},
                                                    {std::numeric_limits<double>::infinity(), "?"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatNumber(value), text) << value;
    EXPECT_EQ(formatVa(21480), "21,480 VA");
    const std::string huge = formatNumber(1e300); // every digit, none cut off
    EXPECT_EQ(huge.substr(0, 8), "1,000,00");
    EXPECT_EQ(huge.size(), 301u + 100u);
}

TEST(Format, JsonNumbersReadBackAlike) {
    EXPECT_EQ(jsonNumber(21480), "21480");
    EXPECT_EQ(jsonNumber(6.2), "6.2");
    EXPECT_EQ(jsonNumber(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(jsonNumber(std::numeric_limits<double>::quiet_NaN()), "null");
}

} // namespace
} // namespace ampleton::editions
