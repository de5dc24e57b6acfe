#pragma once
// The server-side scripts the game runs through ExecuteCloudScript: statistics from the saved
// plain values, the participants counter, the tournament bots and the coin changes of the players
// who left a card game, settled against the room service's record of that game.

#include "server/backend/Accounts.h"
#include "server/backend/GameSettlement.h"
#include "server/backend/PlayerData.h"
#include "server/backend/Statistics.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

// The player id an online name of the card game stands for, or empty when none or several match:
// the name as a game builds it, from the player's social name and id or from his user or display
// name.
std::string playerOfOnlineName(Database& db, std::string_view name);

class CloudScripts {
public:
    CloudScripts(Database& db, const BackendSettings& settings, Accounts& accounts, PlayerData& data,
                 Statistics& statistics);

    void addOperations(OperationTable& table);
    // The bot accounts, created at start-up.
    void ensureBots();

private:
    void updatePlayerStats(Call& call);
    void initLazyPlayer(const rapidjson::Value& argument);
    void tournamentUpdateBots(const rapidjson::Value& argument);
    void completedCapsaGame(const Call& call, const rapidjson::Value& argument);

    // playerOfOnlineName in the change that settles, and only when that player registered the
    // name himself (when the settings tell who registered it).
    std::string playerOfOnlineName(std::string_view name);

    struct GameToSettle {
        uint64_t serial = 0;
        GameTerms terms;
    };
    // The newest recorded game that the caller played in and every named player left, not yet
    // settled; settledBefore tells whether such a game was found settled already.
    std::optional<GameToSettle> gameToSettle(const std::string& caller, const std::vector<std::string>& names,
                                             bool& settledBefore);

    Database& db_;
    const BackendSettings& settings_;
    Accounts& accounts_;
    PlayerData& data_;
    Statistics& statistics_;
};

} // namespace backend
