#pragma once
// The pure baccarat rules: points, the drawing rules of the player and the banker, the result of
// a coup and what each area pays.

#include "Classes/Cards/Rules/CardObject.h"
#include "Classes/Cards/Rules/Credit.h"
#include "Classes/Cards/Rules/Deck.h"

#include <array>
#include <cstdint>
#include <vector>

namespace BaccaratRules {

// Both the areas of the table and the result of a coup.
enum BaccaratBetType : int32_t { Player = 0, Banker = 1, Tie = 2 };
constexpr size_t AreaCount = 3;

// Winnings per unit of stake; the banker's in single precision.
constexpr float PlayerPayout = 1.0f;
constexpr float BankerPayout = 0.95f;
constexpr float TiePayout = 8.0f;
float payoutOf(BaccaratBetType area);

// The sum of the cards' baccarat values modulo 10.
int32_t points(const std::vector<CardObject>& cards);
// A natural: either side's two cards make 8 or 9, and neither draws.
bool isNatural(int32_t playerPoints, int32_t bankerPoints);
// The player draws on 0 to 5 and stands on 6 and 7.
bool playerDraws(int32_t playerPoints);
// The banker's table, from its points before drawing and the value of the player's third card
// (a ten counts 10 here, which stands where a 0 stands).
bool bankerDraws(int32_t bankerPoints, int32_t playerThirdCard);
// Without a player's third card the banker draws on 0 to 5.
bool bankerDrawsAlone(int32_t bankerPoints);
BaccaratBetType result(int32_t playerPoints, int32_t bankerPoints);

struct Coup {
    std::vector<CardObject> player;
    std::vector<CardObject> banker;
    BaccaratBetType result = Tie;
};
// Deals a whole coup off the shoe: player, banker, player, banker, then the third cards.
Coup play(Deck& shoe);

// The stakes on the three areas, indexed by BaccaratBetType.
using Stakes = std::array<Credit, AreaCount>;

struct Settlement {
    // Paid on the winning area.
    Credit winnings = 0;
    // Handed back: the winning stake with its winnings, and on a tie the other stakes.
    Credit credit = 0;
    // Stakes the house keeps.
    Credit lost = 0;
};
Settlement settle(const Stakes& stakes, BaccaratBetType outcome);

// The most those stakes can bring back in one coup.
int64_t largestReturn(const Stakes& stakes);
bool stakesFit(const Stakes& stakes);

} // namespace BaccaratRules
