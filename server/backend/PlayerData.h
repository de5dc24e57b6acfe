#pragma once
// A player's stored data (the cloud copy of the profile and its plain values), his balances and
// his friends as the social network knows them.

#include "server/backend/BackendSettings.h"
#include "server/backend/Database.h"
#include "server/backend/Operation.h"

#include <string_view>

namespace backend {

class PlayerData {
public:
    PlayerData(Database& db, const BackendSettings& settings);

    void addOperations(OperationTable& table);

    // Adds a signed amount to a balance, saturating; a balance may go below 0.
    void addToBalance(std::string_view player, std::string_view currency, int64_t amount);

    static void createTables(Database& db);

private:
    void updateUserData(Call& call);
    void getUserData(Call& call);
    void subtractCurrency(Call& call);
    void getFriendsList(Call& call);

    Database& db_;
    const BackendSettings& settings_;
};

} // namespace backend
