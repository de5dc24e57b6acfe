/*
 * Checks the text helpers by comparing returned strings, mostly from tables of input and expected
 * text. The cases sit at the points where the output changes form: the first thousand, the step
 * from K to M, ten minutes, an hour and a day. They need no scene and no profile set-up, and share
 * no state, so their order does not matter. The split, trim, replace and local string cases also
 * fix what happens with empty input and with a full buffer.
 */
#include "Classes/Shell/TextHelpers.h"
#include "Classes/Shell/BottomBar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The largest 64-bit value shows that grouping does not pass through a narrower type.
TEST(TextHelpersTest, NumbersWithCommas) {
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0"},
        {12, "12"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {7654321, "7,654,321"},
        {std::numeric_limits<uint64_t>::max(), "18,446,744,073,709,551,615"},
    };
    for (const auto& [n, text] : cases) {
        EXPECT_EQ(FormatWithCommas(n), text) << n;
    }
}

// With a fraction, digits are cut and never rounded, up to four in total: 12345 gives 12.34K and
// 999999 gives 999.9K, not 1M. A whole number of units drops the fraction, yet 1050 keeps its last
// zero as 1.050K. M is the largest unit, so five billion reads 5000M.
TEST(TextHelpersTest, ShortenedNumbers) {
    struct Case {
        uint64_t n;
        bool fraction;
        const char* text;
    };
    const Case cases[] = {
        {999, true, "999"},        {1000, true, "1K"},          {1001, true, "1.001K"},
        {1005, true, "1.005K"},    {1050, true, "1.050K"},      {12345, true, "12.34K"},
        {234567, true, "234.5K"},  {999999, true, "999.9K"},    {1000000, true, "1M"},
        {1234567, true, "1.234M"}, {7654321, true, "7.654M"},   {12345678, true, "12.34M"},
        {2500000, true, "2.500M"}, {5000000000, true, "5000M"}, {1999, false, "1K"},
        {2500000, false, "2M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortenNumber(c.n, c.fraction), c.text) << c.n << " " << c.fraction;
    }
}

// Seconds show only below ten minutes: 599 is 09m 59s, 600 is 10m. From a day on only whole days
// count, so 172799, one second short of two days, is still 1d.
TEST(TextHelpersTest, RemainingTimeAndCountdown) {
    const std::pair<uint32_t, const char*> remaining[] = {
        {0, "00s"},         {45, "45s"},   {60, "01m 00s"},   {125, "02m 05s"},
        {599, "09m 59s"},   {600, "10m"},  {3600, "01h 00m"}, {3661, "01h 01m"},
        {86399, "23h 59m"}, {86400, "1d"}, {172799, "1d"},    {259200, "3d"},
    };
    for (const auto& [seconds, text] : remaining) {
        EXPECT_EQ(FormatRemainingTime(seconds), text) << seconds;
    }
    EXPECT_EQ(BottomBar::getTimeString(3600), "01:00:00");
    EXPECT_EQ(BottomBar::getTimeString(3599), "00:59:59");
    EXPECT_EQ(BottomBar::getTimeString(0), "00:00:00");
}

TEST(TextHelpersTest, SplitKeepsEmptyPiecesAndWhatWasThere) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"a#b#c", {"a", "b", "c"}},
        {"a##b", {"a", "", "b"}},
        {"#a", {"", "a"}},
        {"", {}},
    };
    for (const auto& [text, pieces] : cases) {
        std::vector<std::string> out;
        split(text, "#", out);
        EXPECT_EQ(out, pieces) << text;
    }
    // Pieces are appended to what the vector holds. An empty separator yields the whole text as
    // one piece, and an empty text adds nothing.
    std::vector<std::string> out{"kept"};
    split("x y", "", out);
    split("", "#", out);
    EXPECT_EQ(out, (std::vector<std::string>{"kept", "x y"}));
}

TEST(TextHelpersTest, TrimReplaceAndAscii) {
    std::string name = "  Rosa\t";
    EXPECT_EQ(trim(name), "Rosa");
    std::string blanks = " \t\n";
    EXPECT_EQ(trim(blanks), "");

    // Only the first match changes, and the result tells whether there was one. An empty pattern
    // matches at the start, so the new text goes in front.
    std::string text = "xabyab";
    EXPECT_TRUE(replace(text, "ab", "c"));
    EXPECT_EQ(text, "xcyab");
    EXPECT_FALSE(replace(text, "zz", "c"));
    EXPECT_EQ(text, "xcyab");
    EXPECT_TRUE(replace(text, "", ">"));
    EXPECT_EQ(text, ">xcyab");

    EXPECT_TRUE(isAscii(""));
    EXPECT_TRUE(isAscii("Player 1"));
    EXPECT_FALSE(isAscii("Jos\xc3\xa9"));
}

TEST(TextHelpersTest, LocalStringIsCutToTheBuffer) {
    // Six bytes hold five characters and the closing zero: Lobby just fits, Tournament is cut to
    // Tourn.
    char buffer[6];
    getLocalString("Lobby", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Lobby");
    getLocalString("Tournament", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Tourn");
}

TEST(TextHelpersTest, NamesInOtherScriptsUseTheSystemFont) {
    EXPECT_EQ(createLabelWithMultiString("Rosa", 30)->getFontPath(), "fonts/Berlin.ttf");
    EXPECT_NE(createLabelWithMultiString("Jos\xc3\xa9", 30)->getFontPath(), "fonts/Berlin.ttf");
}

} // namespace
