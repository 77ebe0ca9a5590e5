// Measuring, wrapping and the runs that keep a text literal when the component draws it.

#include "program/core/reports/ReportText.h"

#include "platform/text/cp1252.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace ampleton {
namespace {

constexpr ReportFont kBody{9, false};

TEST(ReportText, WidthsFollowTheFontAndAddUpAlongALine) {
    TextMeasure m;
    EXPECT_EQ(m.width("", kBody), 0);
    const double plain = m.width("Net computed load", kBody);
    EXPECT_GT(m.width("Net computed load", {9, true}), plain);
    EXPECT_NEAR(m.width("Net computed load", {18, false}), 2 * plain, 0.01);
    // Arial's digits are 0.556 em: ten of them at 9 points.
    EXPECT_NEAR(m.width("0123456789", kBody), 10 * 0.556 * 9 / 72, 0.005);
    EXPECT_NEAR(m.width("Net computed", kBody) + m.width(" load", kBody), plain, 2.0 / 600);
}

TEST(ReportText, WrappedLinesFitAndKeepEveryWordInOrder) {
    TextMeasure m;
    const std::string text =
        "The 30-day recording counts only when it was taken while the dwelling was occupied and "
        "includes, by measurement or calculation, the larger of the heating or cooling load.";
    for (const double width : {0.8, 1.5, 3.0, 7.0}) {
        SCOPED_TRACE(width);
        const auto lines = m.wrap(text, width, kBody);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(m.width(line, kBody), width) << line;
            EXPECT_FALSE(line.empty());
            EXPECT_NE(line.front(), ' ');
            EXPECT_NE(line.back(), ' ');
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, text);
    }
    EXPECT_EQ(m.wrap(text, 7.0, kBody).size(), 2u);
}

// No line starts with the unit of the number that ends the line before it.
TEST(ReportText, ANumberAndItsUnitStayOnOneLine) {
    TextMeasure m;
    const std::string text = "Lighting demand: first 3,000 VA at 100 %, next 11,641.5 VA at 35 %; "
                             "1 appliance of 1¾ kW or less, 8 AWG copper at 75 °C";
    const std::set<std::string> units{"%", "%,", "%;", "VA", "kW", "AWG", "°C"};
    // From the width of the widest number with its unit, "11,641.5 VA".
    for (double width = 0.65; width < 3; width += 0.05) {
        SCOPED_TRACE(width);
        const auto lines = m.wrap(text, width, kBody);
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_FALSE(units.contains(lines[i].substr(0, lines[i].find(' ')))) << lines[i];
    }
}

TEST(ReportText, LineBreaksTabsAndLongWords) {
    TextMeasure m;
    EXPECT_THAT(m.wrap("", 2, kBody), ::testing::ElementsAre(""));
    EXPECT_THAT(m.wrap("one\r\ntwo\n\nthree\rfour", 2, kBody),
                ::testing::ElementsAre("one", "two", "", "three", "four"));
    EXPECT_THAT(m.wrap("a\tb", 2, kBody), ::testing::ElementsAre("a     b"));
    EXPECT_THAT(m.wrap("  indented", 2, kBody), ::testing::ElementsAre("  indented"));

    // A word wider than the line goes in pieces that each fill it, characters kept whole.
    const std::string word = "Überlandstraßenbahnhaltestellenwartehäuschen";
    const auto pieces = m.wrap("x " + word, 0.6, kBody);
    ASSERT_GE(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], "x");
    std::string joined;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        EXPECT_LE(m.width(pieces[i], kBody), 0.6);
        if (i + 1 < pieces.size()) {
            std::size_t next = 0;
            cp1252::nextCodePoint(pieces[i + 1], next);
            EXPECT_GT(m.width(pieces[i] + pieces[i + 1].substr(0, next), kBody), 0.6);
        }
        joined += pieces[i];
    }
    EXPECT_EQ(joined, word);
}

TEST(ReportText, RunsHoldNoPlaceholderAndGiveBackTheText) {
    const struct {
        std::string text;
        std::vector<std::string> runs;
    } cases[] = {
        {"Lot ##4", {"Lot #", "#4"}},   {"10::30 @@ home", {"10:", ":30 @", "@ home"}},
        {"@@@@", {"@", "@", "@", "@"}}, {"#:@ a:b #1", {"#:@ a:b #1"}},
        {"tab\there", {"tab here"}},    {"", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto runs = literalRuns(c.text);
        EXPECT_EQ(runs, c.runs);
        for (const std::string& run : runs)
            for (const char* mark : {"@@", "::", "##", "\t"})
                EXPECT_EQ(run.find(mark), std::string::npos) << run;
    }
}

} // namespace
} // namespace ampleton
