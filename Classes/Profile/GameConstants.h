#pragma once
// Constants shared by the whole game, and the two round counters that pace the offers between
// rounds. They live with the profile because it is the lowest folder that reads them.

#include <array>
#include <cstdint>

// The names under which each game's statistics are stored and reported.
inline constexpr char GAME_SLOTS[] = "SLOTS";
inline constexpr char GAME_ROULETTE[] = "ROULETTE";
inline constexpr char GAME_BACCARAT[] = "BACCARAT";
inline constexpr char GAME_BLACK_JACK[] = "BLACK_JACK";
inline constexpr char GAME_CASINO_WAR[] = "CASINO_WAR";
inline constexpr char GAME_CAPSA[] = "CAPSA";

// A subscription's bonuses, in this order: experience multiplier, coins per level at a level-up,
// bonus-chest multiplier.
inline constexpr std::array<int32_t, 3> vipBonuses{2, 1000, 2};
inline constexpr std::array<int32_t, 3> vvipBonuses{5, 2500, 5};

// Coins per level of a level-up without a subscription; also the unit of the chest prizes.
inline constexpr int32_t BONUS_LEVEL_UP = 500;
// The share of every stake that goes into the piggy bank (a stake of 1,000 puts in 400).
inline constexpr float PIGGY_BANK_PROCENT = 0.4f;

inline constexpr char GAME_TITLE[] = "Brassmarigol";
// Handed to the rate prompt, the social connect popup and the video offers; empty on purpose.
inline constexpr char MCONSTANTS_TEXT_RATEME[] = "";

inline constexpr int32_t LIKE_FACEBOOK_REWARD_COIN = 10000;
inline constexpr int32_t SHARE_FACEBOOK_REWARD_COIN = 10000;
inline constexpr int32_t REWARDED_POPUP_SCREEN_COIN = 10000;

inline constexpr char MCONSTANTS_TEXT_SUBJECT[] = "You love playing Casino Game? Come and play with us!";
inline constexpr char MCONSTANTS_TEXT_SHARE_GAME[] =
    "Hello! Come and play Casino Game 'Brassmarigol' : Slots, BlackJack, Roulette, Baccarat, and "
    "Casino War:";

// Every screen is laid out for this size and scaled to the window.
struct DesignSize {
    float width;
    float height;
};
inline constexpr DesignSize designResolutionSize{1366.0f, 768.0f};

// Round counters of the process, never saved; each game steps them as its rules say.
inline int32_t spinningCount = 0;
inline int32_t spinningCountRateme = 0;
