/*
 * Tests how ratings and plain numbers are read from typed text. readRating and readNumber return a
 * ReadNumber variant: either the value as a double or a reason as a string. The tables check the
 * forms that are accepted, and that each refused form gives a reason containing a given fragment.
 */
#include "program/windows/service/RatingText.h"

#include <gtest/gtest.h>

namespace ampleton {
namespace {

// Amperes with no voltage are taken at 240 V: 32 A gives 7,680 VA. A voltage after @ or V is used
// instead, so 16 A @ 120 gives 1,920 VA.
TEST(ReadRating, VoltAmperesOrANumberWithItsUnit) {
    const struct {
        const char* text;
        double va;
    } cases[] = {
        {"12000", 12000},
        {"12,000", 12000},
        {" 12,000 VA ", 12000},
        {"7200 W", 7200},
        {"7200w", 7200},
        {"7.2 kW", 7200},
        {"7.2kva", 7200},
        {"0.5 KW", 500},
        {".5 kW", 500},
        {"32 A", 32 * 240},
        {"32A", 32 * 240},
        {"32A@240", 32 * 240},
        {"32 A @ 240 V", 7680},
        {"32 a 240v", 7680},
        {"16 A @ 120", 1920},
        {"16A@120V", 1920},
        {"12.5 A @ 120", 1500},
        {"1,234,567", 1234567},
        {"0", 0},
        {"-5", -5}, // read, for the range check to refuse
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ReadNumber read = readRating(c.text);
        // When the text is refused, the reason is printed so the failure shows why.
        ASSERT_TRUE(std::holds_alternative<double>(read)) << std::get<std::string>(read);
        EXPECT_DOUBLE_EQ(std::get<double>(read), c.va);
    }
}

// Blank text asks for a value, a voltage other than 120 or 240 is named as such, a misplaced comma
// is explained, and the other refusals quote the example "7.2 kW".
TEST(ReadRating, TextThatIsNoRatingSaysWhy) {
    const struct {
        const char* text;
        const char* why; // a part of the reason
    } cases[] = {
        {"", "must be given"},
        {"   ", "must be given"},
        {"abc", "7.2 kW"},
        {"kW", "7.2 kW"},
        {"12 kQ", "7.2 kW"},
        {"12 hp", "7.2 kW"},
        {"1e5", "7.2 kW"},
        {"32 A @ 208", "120 V or 240 V"},
        {"32 A 240", "7.2 kW"}, // a voltage needs its @ or V
        {"32 A @", "7.2 kW"},
        {"1,5 kW", "a comma separates thousands"},
        {"12,00", "a comma separates thousands"},
        {"12,0000", "a comma separates thousands"},
        {"7.2.1 kW", "7.2 kW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ReadNumber read = readRating(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        // Only a part of the reason is matched, so the rest of the wording can change.
        EXPECT_NE(std::get<std::string>(read).find(c.why), std::string::npos)
            << std::get<std::string>(read);
    }
}

// readNumber takes no unit and no amperes, only digits, commas grouping thousands, one point and a
// leading minus.
TEST(ReadNumber, DigitsWithCommasAndAPointOnly) {
    EXPECT_EQ(std::get<double>(readNumber("1,500")), 1500);
    EXPECT_EQ(std::get<double>(readNumber(" 480.5 ")), 480.5);
    EXPECT_EQ(std::get<double>(readNumber("-1")), -1);
    for (const char* bad : {"", "1500 ft", "12 A", "x", "1,5", "--1"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(std::holds_alternative<std::string>(readNumber(bad)));
    }
}

} // namespace
} // namespace ampleton
