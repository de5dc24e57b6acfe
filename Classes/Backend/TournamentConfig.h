#pragma once
// The slot tournaments built into the game. Each one's standings live on the backend as a player
// statistic named after its id; the backend resets it on its own schedule, and the version of the
// statistic names the period.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class GameType : int32_t {
    Slots = 1,
    None = 2,
};

struct TournamentConfig {
    TournamentConfig() = default;
    // The flag comes before the three numbers, unlike the fields.
    TournamentConfig(std::string id, std::string theme, std::string title, GameType game, bool isGems,
                     uint32_t fee, uint32_t duration, uint32_t pool)
        : id(std::move(id))
        , theme(std::move(theme))
        , title(std::move(title))
        , game(game)
        , fee(fee)
        , duration(duration)
        , pool(pool)
        , isGems(isGems) {}

    std::string id;
    std::string theme;
    std::string title;
    GameType game = GameType::None;
    // In gems when isGems is set, else in coins. Prizes are always coins.
    uint32_t fee = 0;
    // The period as the client draws it; the real one is the backend's.
    uint32_t duration = 3600;
    uint32_t pool = 0;
    bool isGems = false;
};

// The eight definitions, always in the same order; a new list on every call.
std::vector<TournamentConfig> tournamentDefinitions();

// The first definition with exactly this id, or null.
const TournamentConfig* findTournament(const std::vector<TournamentConfig>& definitions,
                                       const std::string& id);
