/*
 * Builds the list of bet spots from the measured grid of the table picture and answers lookups on
 * it by number, by point and by city. A spot's position in BettablePoints is its identity: spotAt
 * returns it and the settlement code uses it as the key of a stack. The order of building
 * therefore sets both the indices and which spot wins where two meet. Spots are stored in picture
 * coordinates with y downwards, and hitRegion turns them into the upward coordinates of the table
 * node.
 */
#include "Classes/Roulette/Rules/RouletteConfig.h"

#include <algorithm>

namespace RouletteConfig {
namespace {

// The number grid of the table picture: column c holds 3c + 1 to 3c + 3, bottom to top.
constexpr std::array<float, 12> columnCentres = {100, 166, 233, 297, 362, 429, 494, 560, 625, 690, 756, 823};
// Border k lies between columns k and k + 1: 134 separates the centres 100 and 166. Twelve columns
// have eleven such borders.
constexpr std::array<float, 11> columnBorders = {134, 199, 264, 330, 395, 460, 527, 592, 657, 723, 789};
constexpr float topRow = 124;
constexpr float middleRow = 204;
constexpr float bottomRow = 285;
constexpr float topMiddleBorder = 163;
constexpr float middleBottomBorder = 244;
constexpr float gridFoot = 325;
constexpr float zeroBorder = 66;
constexpr float zeroCentre = 32;
constexpr float smallWidth = 32;
constexpr float smallHeight = 40;

struct OutsideSpot {
    RateTypes type;
    float x;
    float y;
    float width;
};
constexpr float outsideHeight = 40;
constexpr float dozenRowY = 369;
constexpr float evenChanceRowY = 447;
constexpr float rangeRowY = 42;
constexpr float columnBetX = 889;
constexpr float dozenWidth = 196;
constexpr float evenChanceWidth = 132;
constexpr float rangeWidth = 330;

constexpr std::array<int, 18> redNumbers = {1,  3,  5,  7,  9,  12, 14, 16, 18,
                                            19, 21, 23, 25, 27, 30, 32, 34, 36};

// Zero is not in the list and so counts as not red; callers have to treat it separately.
bool isRedNumber(int number) {
    return std::find(redNumbers.begin(), redNumbers.end(), number) != redNumbers.end();
}

template <typename Keep> std::vector<int32_t> numbersWhere(Keep keep) {
    std::vector<int32_t> numbers;
    // Starting at 1 keeps zero out of every dozen, column and even-chance bet, even where the test
    // itself would accept it, as "not red" does.
    for (int n = 1; n <= 36; ++n) {
        if (keep(n)) {
            numbers.push_back(n);
        }
    }
    return numbers;
}

BetTableInfo spot(RateTypes type, float cx, float cy, float w, float h, std::vector<int32_t> numbers) {
    BetTableInfo info;
    info.type = type;
    // With y growing downwards, adding half the height gives the lower edge. The zero spot,
    // centred at (32, 204) and sized 32 by 40, gets the rect {16, 224, 32, 40}.
    info.rect = {cx - w / 2, cy + h / 2, w, h};
    // Only a straight spot's colour is ever read; the others are marked red as the table always was.
    info.isRed = type != Straight || numbers.empty() || numbers.front() == 0 || isRedNumber(numbers.front());
    info.numbers = std::move(numbers);
    return info;
}

BetTableInfo small(RateTypes type, float cx, float cy, std::vector<int32_t> numbers) {
    return spot(type, cx, cy, smallWidth, smallHeight, std::move(numbers));
}

// Spots on borders go in before the straight ones, so a point shared by both counts as the
// combined bet. Reordering the loops would change the indices as well as that priority.
std::vector<BetTableInfo> buildBettablePoints() {
    std::vector<BetTableInfo> spots;
    for (int k = 0; k < 11; ++k) {
        // The foot of a border joins two whole columns: k = 0 covers 1 to 6 at x = 134.
        spots.push_back(small(SixLine, columnBorders[k], gridFoot,
                              {3 * k + 1, 3 * k + 2, 3 * k + 3, 3 * k + 4, 3 * k + 5, 3 * k + 6}));
    }
    for (int k = 0; k < 11; ++k) {
        // Four numbers meet at each crossing: k = 0 gives 2, 3, 6 and 5 here, and 1, 2, 5 and 4 in
        // the next loop.
        spots.push_back(
            small(Corner, columnBorders[k], topMiddleBorder, {3 * k + 2, 3 * k + 3, 3 * k + 6, 3 * k + 5}));
    }
    for (int k = 0; k < 11; ++k) {
        spots.push_back(small(Corner, columnBorders[k], middleBottomBorder,
                              {3 * k + 1, 3 * k + 2, 3 * k + 5, 3 * k + 4}));
    }
    spots.push_back(small(Street, zeroBorder, topMiddleBorder, {0, 3, 2}));
    spots.push_back(small(Street, zeroBorder, middleBottomBorder, {0, 2, 1}));
    for (int c = 0; c < 12; ++c) {
        spots.push_back(small(Street, columnCentres[c], gridFoot, {3 * c + 1, 3 * c + 2, 3 * c + 3}));
    }
    for (int c = 0; c < 12; ++c) {
        spots.push_back(small(Split, columnCentres[c], topMiddleBorder, {3 * c + 2, 3 * c + 3}));
    }
    for (int c = 0; c < 12; ++c) {
        spots.push_back(small(Split, columnCentres[c], middleBottomBorder, {3 * c + 1, 3 * c + 2}));
    }
    spots.push_back(small(Split, zeroBorder, topRow, {0, 3}));
    spots.push_back(small(Split, zeroBorder, middleRow, {0, 2}));
    spots.push_back(small(Split, zeroBorder, bottomRow, {0, 1}));
    for (int k = 0; k < 11; ++k) {
        spots.push_back(small(Split, columnBorders[k], topRow, {3 * k + 3, 3 * k + 6}));
        spots.push_back(small(Split, columnBorders[k], middleRow, {3 * k + 2, 3 * k + 5}));
        spots.push_back(small(Split, columnBorders[k], bottomRow, {3 * k + 1, 3 * k + 4}));
    }
    for (int c = 0; c < 12; ++c) {
        spots.push_back(small(Straight, columnCentres[c], topRow, {3 * c + 3}));
    }
    for (int c = 0; c < 12; ++c) {
        spots.push_back(small(Straight, columnCentres[c], middleRow, {3 * c + 2}));
    }
    for (int c = 0; c < 12; ++c) {
        spots.push_back(small(Straight, columnCentres[c], bottomRow, {3 * c + 1}));
    }
    spots.push_back(small(Straight, zeroCentre, middleRow, {0}));

    const std::array<float, 3> dozenX = {199, 460, 723};
    for (int d = 0; d < 3; ++d) {
        // Subtracting 1 first keeps 12 in the first dozen: 11 / 12 is 0, while 13 gives 12 / 12 =
        // 1.
        spots.push_back(spot(Dozen, dozenX[d], dozenRowY, dozenWidth, outsideHeight,
                             numbersWhere([d](int n) { return (n - 1) / 12 == d; })));
    }
    const std::array<float, 3> rowY = {topRow, middleRow, bottomRow};
    for (int r = 0; r < 3; ++r) {
        // The top row holds the multiples of three, the bottom row 1, 4, ..., 34.
        const int remainder = (3 - r) % 3;
        // Row 1 gives remainder 2, so the middle row covers 2, 5, ..., 35.
        spots.push_back(small(Column, columnBetX, rowY[r],
                              numbersWhere([remainder](int n) { return n % 3 == remainder; })));
    }
    const std::array<OutsideSpot, 6> evenChances = {{
        {OddEven, 756, evenChanceRowY, evenChanceWidth},
        {OddEven, 166, evenChanceRowY, evenChanceWidth},
        {RedBlack, 362, evenChanceRowY, evenChanceWidth},
        {RedBlack, 560, evenChanceRowY, evenChanceWidth},
        {LowHigh, 264, rangeRowY, rangeWidth},
        {LowHigh, 657, rangeRowY, rangeWidth},
    }};
    // Paired with evenChances by index: the spot at x = 756 takes the even numbers, the one at 166
    // the odd. Both arrays must keep the same order.
    const std::array<bool (*)(int), 6> covers = {
        [](int n) { return n % 2 == 0; },     [](int n) { return n % 2 == 1; },
        [](int n) { return isRedNumber(n); }, [](int n) { return !isRedNumber(n); },
        [](int n) { return n <= 18; },        [](int n) { return n >= 19; },
    };
    for (size_t i = 0; i < evenChances.size(); ++i) {
        const OutsideSpot& s = evenChances[i];
        spots.push_back(spot(s.type, s.x, s.y, s.width, outsideHeight, numbersWhere(covers[i])));
    }
    return spots;
}

} // namespace

// Rates leave out the returned stake. For every kind, rate + 1 times the count of numbers covered
// is 36, for example 18 * 2 for a split and 3 * 12 for a dozen.
const std::map<RateTypes, int32_t> BetRates = {
    {Straight, 35}, {Split, 17}, {Street, 11}, {Corner, 8},   {SixLine, 5},
    {Dozen, 2},     {Column, 2}, {OddEven, 1}, {RedBlack, 1}, {LowHigh, 1},
};

// Filled during static initialization, so initializers of globals in other source files can't rely
// on it being ready.
const std::vector<BetTableInfo> BettablePoints = buildBettablePoints();

// Returns a copy; a number without a straight spot yields a default entry with an empty rect and
// no numbers.
BetTableInfo getNumberInfo(int number) {
    for (const BetTableInfo& info : BettablePoints) {
        if (info.type == Straight && !info.numbers.empty() && info.numbers.front() == number) {
            return info;
        }
    }
    return {};
}

NumberColor getNumberColor(int number) {
    // Zero must be caught first, since its spot is marked red.
    if (number == 0) {
        return Green;
    }
    const BetTableInfo info = getNumberInfo(number);
    // An empty rect means no spot was found, so numbers such as 37 or -1 come out black.
    if (info.rect == Rect{}) {
        return Black;
    }
    return info.isRed ? Red : Black;
}

int themeNameToChapter(std::string_view name) {
    for (size_t i = 0; i < Themes.size(); ++i) {
        if (Themes[i] == name) {
            return static_cast<int>(i) + 1;
        }
    }
    // An unknown name falls back to the first city.
    return 1;
}

std::array<int32_t, chipsPerCity> chipsForChapter(int chapter) {
    // Clamping keeps the four reads inside BetValues. Chapter 3 starts at index 2 and gives 500,
    // 1000, 2000 and 5000; chapter 99 is treated as 8 and ends on the last value.
    const int first = std::clamp(chapter, 1, static_cast<int>(Themes.size())) - 1;
    std::array<int32_t, chipsPerCity> chips{};
    for (int i = 0; i < chipsPerCity; ++i) {
        chips[i] = BetValues[first + i];
    }
    return chips;
}

Rect hitRegion(const BetTableInfo& spot, float tableHeight) {
    // The lower edge becomes the origin after the flip: at a table height of 500, the zero spot's
    // 224 turns into 276 and its region reaches up to 316.
    return {spot.rect.x, tableHeight - spot.rect.y, spot.rect.width, spot.rect.height};
}

std::array<float, 2> spotCentre(const BetTableInfo& spot, float tableHeight) {
    const Rect region = hitRegion(spot, tableHeight);
    return {region.x + region.width / 2, region.y + region.height / 2};
}

int spotAt(float x, float y, float tableHeight) {
    for (size_t i = 0; i < BettablePoints.size(); ++i) {
        const Rect r = hitRegion(BettablePoints[i], tableHeight);
        // Neighbours can share points because edges count. At picture height 143.5 over the first
        // column, both the 2-3 split and the straight 3 match, and the split wins by coming
        // earlier.
        if (x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace RouletteConfig
