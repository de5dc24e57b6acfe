#pragma once
// What one spin wins: the pay of every active line, the progressive jackpot and the bonus count.
// Pays are in bets per line; SlotsPayout turns them into coins.

#include "Classes/Slots/Rules/SlotsScreen.h"

#include <cstdint>
#include <vector>

struct SlotsWinningLine {
    int line; // 0 to 29
    int run;  // 2 to 5 symbols from the left
    bool operator==(const SlotsWinningLine&) const = default;
};

// The pay of one line, looked at on its own.
struct SlotsLinePay {
    int run = 0;             // the matching run found, 0 when none
    int32_t units = 0;       // its pay in bets per line (0 for a jackpot run)
    bool jackpotRun = false; // five "Diamond"
};

class SlotsWinEvaluation {
public:
    // Pays lines 1 to `activeLines` of the screen.
    static SlotsWinEvaluation evaluate(const SlotsScreen& screen, int activeLines);
    // The longest run from the left: one symbol alone, or one symbol with "Wild" standing in for it.
    static SlotsLinePay evaluateLine(const std::array<int, SlotsConfig::reels>& symbols);

    // Sum of the line pays, in bets per line, without the jackpot.
    int64_t lineUnits = 0;
    // The lines that paid, in line order; the jackpot line among them.
    std::vector<SlotsWinningLine> winningLines;
    // Five "Diamond" on a line: the jackpot is paid once, on the first such line.
    bool jackpot = false;
    int bonusCount = 0;

    bool bonusWon() const;
    // Whether the spin pays anything at all (a line or the jackpot).
    bool isWin() const { return !winningLines.empty(); }
};
