/*
 * Checks the roulette table's constant data against a second, independent model of the table.
 * Inside spots are compared with the number cells their centres touch in the drawn grid, outside
 * spots with the meaning of the bet and the side or row they lie on. Both models yield sets of
 * numbers, which one loop compares with the configured lists while it also checks payout rates and
 * counts. The remaining tests cover the lookups by number, city and point, where the order of the
 * spots matters.
 */
#include "Classes/Roulette/Rules/RouletteConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using namespace RouletteConfig;

// The drawing measures y downwards while spot lookups take it upwards, so this height converts one
// into the other: 204 from the top is 490 - 204 = 286.
constexpr float tableHeight = 490;

// The table picture's number grid, as the art draws it (y downwards from the top edge).
constexpr std::array<float, 13> columnEdges = {66,  134, 199, 264, 330, 395, 460,
                                               527, 592, 657, 723, 789, 856};
constexpr std::array<float, 4> rowEdges = {84, 163, 244, 325}; // top row (3, 6, ... 36) first
constexpr float gridFoot = 325;

// All four bounds are inclusive, so a point on a shared edge belongs to both neighbours. Splits
// and corners depend on that: (134, 163) touches 2, 3, 5 and 6.
struct Cell {
    float left, right, top, bottom;
    bool holds(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Numbers run upwards within a column of three, hence the reversed row. For 17, column is 16 / 3 =
// 5 and row is 2 - 16 % 3 = 1, giving x 395 to 460 and y 163 to 244. Zero spans all three rows to
// the left of the grid.
Cell cellOf(int number) {
    if (number == 0) {
        return {0, columnEdges[0], rowEdges[0], rowEdges[3]};
    }
    const int column = (number - 1) / 3;
    const int row = 2 - (number - 1) % 3;
    return {columnEdges[column], columnEdges[column + 1], rowEdges[row], rowEdges[row + 1]};
}

// What an inside spot covers, read off the drawing: the cells its centre touches; a spot on the grid's
// foot takes the whole columns it touches.
std::set<int32_t> coveredByGeometry(const BetTableInfo& spot) {
    const float cx = spot.rect.x + spot.rect.width / 2;
    // With y running downwards, rect.y is the lower edge of the spot, so half the height is
    // subtracted to reach the centre.
    const float cy = spot.rect.y - spot.rect.height / 2;
    std::set<int32_t> covered;
    for (int n = 0; n <= 36; ++n) {
        const Cell cell = cellOf(n);
        if (cell.holds(cx, cy)) {
            covered.insert(n);
        }
    }
    // The centre must lie exactly on 325; half a unit off, the columns would not be filled in. At
    // (134, 325) the centre touches only 1 and 4, which widens to 1 through 6, a six line.
    if (cy == gridFoot) {
        std::set<int32_t> columns;
        for (int n : covered) {
            for (int m = 1; m <= 36; ++m) {
                if ((m - 1) / 3 == (n - 1) / 3) {
                    columns.insert(m);
                }
            }
        }
        covered = columns;
    }
    return covered;
}

bool isRed(int n) {
    const std::set<int> red = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    return red.count(n) > 0;
}

// What an outside spot covers, by its meaning and its place on the table.
std::set<int32_t> coveredByMeaning(const BetTableInfo& spot) {
    const float cx = spot.rect.x + spot.rect.width / 2;
    const float cy = spot.rect.y - spot.rect.height / 2;
    std::set<int32_t> covered;
    // Starts at 1 because no outside bet covers zero.
    for (int n = 1; n <= 36; ++n) {
        bool in = false;
        switch (spot.type) {
        case Dozen:
            // A dozen is centred on its four columns of the grid, each about 65 wide.
            in = std::abs((cellOf(n).left + cellOf(n).right) / 2 - cx) < 2 * 65;
            break;
        // Strict bounds keep a centre to one row: between 84 and 163 it takes 3, 6, ... 36.
        case Column:
            in = cy > cellOf(n).top && cy < cellOf(n).bottom;
            break;
        // Comparing the two conditions serves both halves of the table: left of 450 the odd
        // numbers match, right of it the even ones. The colour and low/high cases work the same
        // way.
        case OddEven:
            in = (n % 2 == 1) == (cx < 450);
            break;
        case RedBlack:
            in = isRed(n) == (cx < 450);
            break;
        case LowHigh:
            in = (n <= 18) == (cx < 450);
            break;
        default:
            ADD_FAILURE() << "not an outside spot";
        }
        if (in) {
            covered.insert(n);
        }
    }
    return covered;
}

TEST(RouletteConfigTest, EverySpotCoversTheRightNumbersAndReturns36Of37) {
    ASSERT_EQ(BettablePoints.size(), 156u);
    std::map<RateTypes, int> kinds;
    std::array<int, 37> straightsOf{};
    for (size_t i = 0; i < BettablePoints.size(); ++i) {
        const BetTableInfo& spot = BettablePoints[i];
        ++kinds[spot.type];
        // Turning the list into a set drops repeats, so the size check below fails if a spot names
        // a number twice.
        const std::set<int32_t> numbers(spot.numbers.begin(), spot.numbers.end());
        ASSERT_EQ(numbers.size(), spot.numbers.size()) << "spot " << i;
        // Relies on the enum order: the inside types must come up to and including SixLine, and
        // the outside types after it.
        const bool inside = spot.type <= SixLine;
        EXPECT_EQ(numbers, inside ? coveredByGeometry(spot) : coveredByMeaning(spot)) << "spot " << i;
        // Each of the 37 numbers is equally likely, so a spot returns numbers / 37 * (rate + 1): 36 / 37
        // exactly when numbers * (rate + 1) is 36.
        EXPECT_EQ(static_cast<int32_t>(spot.numbers.size()) * (BetRates.at(spot.type) + 1), 36)
            << "spot " << i;
        if (spot.type == Straight) {
            ++straightsOf[spot.numbers.front()];
        }
    }
    EXPECT_EQ(kinds, (std::map<RateTypes, int>{{Straight, 37},
                                               {Split, 60},
                                               {Street, 14},
                                               {Corner, 22},
                                               {SixLine, 11},
                                               {Dozen, 3},
                                               {Column, 3},
                                               {OddEven, 2},
                                               {RedBlack, 2},
                                               {LowHigh, 2}}));
    EXPECT_TRUE(std::all_of(straightsOf.begin(), straightsOf.end(), [](int n) { return n == 1; }));
    // The set comparison above ignores order, whereas these two fix the exact sequence stored in
    // the list.
    EXPECT_EQ(BettablePoints[11].numbers, (std::vector<int32_t>{2, 3, 6, 5}));
    EXPECT_EQ(BettablePoints[33].numbers, (std::vector<int32_t>{0, 3, 2}));
}

TEST(RouletteConfigTest, LookupsOfNumbersColoursAndCities) {
    EXPECT_EQ(getNumberColor(0), Green);
    EXPECT_EQ(getNumberColor(1), Red);
    EXPECT_EQ(getNumberColor(2), Black);
    // Numbers outside 0 to 36 come back as Black instead of being refused.
    EXPECT_EQ(getNumberColor(37), Black);
    EXPECT_EQ(getNumberColor(-1), Black);
    for (int n = 1; n <= 36; ++n) {
        EXPECT_EQ(getNumberColor(n), isRed(n) ? Red : Black) << n;
    }
    const BetTableInfo seventeen = getNumberInfo(17);
    EXPECT_EQ(seventeen.rect.x, BettablePoints[124].rect.x);
    EXPECT_EQ(spotCentre(seventeen, tableHeight), (std::array<float, 2>{429, tableHeight - 204}));
    EXPECT_EQ(spotCentre(getNumberInfo(0), tableHeight), (std::array<float, 2>{32, tableHeight - 204}));
    // An unknown number yields an empty entry, with a zero rect and no numbers.
    EXPECT_EQ(getNumberInfo(40).rect, Rect{});
    EXPECT_TRUE(getNumberInfo(40).numbers.empty());

    EXPECT_EQ(themeNameToChapter("city1"), 1);
    EXPECT_EQ(themeNameToChapter("city8"), 8);
    // The name is matched with its case, and anything unrecognised falls back to chapter 1.
    EXPECT_EQ(themeNameToChapter("City8"), 1);
    EXPECT_EQ(themeNameToChapter(""), 1);
    EXPECT_EQ(chipsForChapter(1), (std::array<int32_t, 4>{100, 200, 500, 1000}));
    EXPECT_EQ(chipsForChapter(8), (std::array<int32_t, 4>{20000, 50000, 100000, 200000}));
}

TEST(RouletteConfigTest, APointGoesToTheFirstSpotHoldingIt) {
    const auto at = [](float x, float yFromTop) { return spotAt(x, tableHeight - yFromTop, tableHeight); };
    // Both spots contain this point, so moving the straights ahead of the splits in the table
    // would change the result.
    EXPECT_EQ(at(100, 143.5f), 47) << "the split of 2 and 3 comes before the straight of 3";
    EXPECT_EQ(at(117, 124), -1) << "between the straight of 3 and the split of 3 and 6";
    EXPECT_EQ(at(297, 163), 50);
    EXPECT_EQ(at(2000, 2000), -1);
    // Every spot can be reached: its own centre is given to it.
    for (size_t i = 0; i < BettablePoints.size(); ++i) {
        const auto centre = spotCentre(BettablePoints[i], tableHeight);
        // Since the first match wins, this fails as soon as an earlier spot is enlarged over the
        // centre of a later one.
        EXPECT_EQ(spotAt(centre[0], centre[1], tableHeight), static_cast<int>(i));
    }
}

} // namespace
