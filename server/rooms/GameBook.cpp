#include "server/rooms/GameBook.h"

#include <algorithm>

namespace rooms {

const std::vector<std::string>& GameBook::termKeys() {
    static const std::vector<std::string> keys{"betusingcoins", "deposite", "gamerule", "maxplayers",
                                               "players_stored"};
    return keys;
}

uint64_t GameBook::started(const std::string& roomId, std::vector<std::string> members,
                           const std::map<std::string, std::string>& properties) {
    SeenGame game;
    game.roomId = roomId;
    game.members = std::move(members);
    for (const std::string& key : termKeys()) {
        if (const auto found = properties.find(key); found != properties.end()) {
            game.terms.emplace(key, found->second);
        }
    }
    const std::lock_guard lock(mutex);
    game.serial = nextSerial++;
    while (!games.empty() && games.size() >= capacity) {
        games.pop_front();
    }
    games.push_back(std::move(game));
    return games.back().serial;
}

SeenGame* GameBook::find(uint64_t serial) {
    // Serials rise along the deque, so the record is found by bisection.
    const auto at =
        std::lower_bound(games.begin(), games.end(), serial,
                         [](const SeenGame& game, uint64_t wanted) { return game.serial < wanted; });
    return at != games.end() && at->serial == serial ? &*at : nullptr;
}

void GameBook::left(uint64_t serial, const std::string& name) {
    const std::lock_guard lock(mutex);
    SeenGame* game = find(serial);
    if (game != nullptr && !game->ended &&
        std::find(game->members.begin(), game->members.end(), name) != game->members.end()) {
        game->departed.insert(name);
    }
}

void GameBook::returned(uint64_t serial, const std::string& name) {
    const std::lock_guard lock(mutex);
    if (SeenGame* game = find(serial); game != nullptr && !game->ended) {
        game->departed.erase(name);
    }
}

void GameBook::ended(uint64_t serial) {
    const std::lock_guard lock(mutex);
    if (SeenGame* game = find(serial)) {
        game->ended = true;
    }
}

std::vector<SeenGame> GameBook::leftBy(const std::vector<std::string>& names) const {
    const std::lock_guard lock(mutex);
    std::vector<SeenGame> found;
    for (auto game = games.rbegin(); game != games.rend(); ++game) {
        const bool allLeft = !names.empty() && std::all_of(names.begin(), names.end(), [&](const auto& name) {
            return game->departed.count(name) != 0;
        });
        if (allLeft) {
            found.push_back(*game);
        }
    }
    return found;
}

bool GameBook::settle(uint64_t serial) {
    const std::lock_guard lock(mutex);
    SeenGame* game = find(serial);
    if (game == nullptr || game->settled) {
        return false;
    }
    game->settled = true;
    return true;
}

} // namespace rooms
