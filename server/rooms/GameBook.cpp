/*
 * Keeps one record per game from its start to its settlement, all of them behind one mutex.
 * started files the record and returns its serial; moved, left, returned, ended and abandoned find
 * it by that serial and change it only while the game still runs. After the end, leftBy hands out
 * copies of the matching records and settle marks one as used. Records are dropped only when
 * started finds the book full.
 */
#include "server/rooms/GameBook.h"

#include <algorithm>

namespace rooms {

const std::vector<std::string>& GameBook::termKeys() {
    static const std::vector<std::string> keys{"betusingcoins", "deposite", "gamerule", "maxplayers",
                                               "players_stored"};
    return keys;
}

bool GameBook::playsCards(const std::string& moveData) {
    return !moveData.empty() && moveData != "first" && moveData != "pass";
}

// Expects the mutex to be held. A running game that someone has left counts too, so leftBy checks
// for the end itself. With the default window of 15 minutes, a game that ended at 10:00:00 still
// counts at 10:15:00, but not a second later.
bool GameBook::settleable(const SeenGame& game, Clock::time_point at) const {
    if (game.settled || game.abandoned || game.departed.empty()) {
        return false;
    }
    return !game.ended || (game.cardPlays > 0 && at - game.endedAt <= window);
}

bool GameBook::makeRoom(Clock::time_point at) {
    if (games.size() < capacity) {
        return true;
    }
    // Games that nobody can settle any more go: settled, run without anyone leaving or without a
    // card played, abandoned, or ended longer ago than the window. A running game, and one that
    // ended lately with someone to settle, stay.
    const auto spent = [&](const SeenGame& game) {
        return (game.ended || game.abandoned) && !settleable(game, at);
    };
    // One pass drops every spent record, not just one, and leaves the others in order, which the
    // bisection in find relies on.
    games.erase(std::remove_if(games.begin(), games.end(), spent), games.end());
    return games.size() < capacity;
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
    game.startedAt = now();
    const std::lock_guard lock(mutex);
    if (!makeRoom(game.startedAt)) {
        // No serial is used up here. Numbering begins at 1, so later calls made with 0 find no
        // record and change nothing.
        return 0;
    }
    game.serial = nextSerial++;
    games.push_back(std::move(game));
    return games.back().serial;
}

SeenGame* GameBook::find(uint64_t serial) {
    // Serials rise along the deque, so the record is found by bisection.
    const auto at =
        std::lower_bound(games.begin(), games.end(), serial,
                         [](const SeenGame& game, uint64_t wanted) { return game.serial < wanted; });
    // The pointer is good only while the caller holds the mutex, since makeRoom may move or erase
    // records.
    return at != games.end() && at->serial == serial ? &*at : nullptr;
}

void GameBook::moved(uint64_t serial, const std::string& moveData) {
    if (!playsCards(moveData)) {
        return;
    }
    const std::lock_guard lock(mutex);
    if (SeenGame* game = find(serial); game != nullptr && !game->ended && !game->abandoned) {
        ++game->cardPlays;
    }
}

void GameBook::left(uint64_t serial, const std::string& name) {
    const Clock::time_point at = now();
    const std::lock_guard lock(mutex);
    SeenGame* game = find(serial);
    if (game != nullptr && !game->ended && !game->abandoned &&
        std::find(game->members.begin(), game->members.end(), name) != game->members.end()) {
        // A second departure with no return between keeps the first time; once returned has erased
        // the name, the next departure is recorded afresh.
        game->departed.emplace(name, at);
    }
}

void GameBook::returned(uint64_t serial, const std::string& name) {
    const std::lock_guard lock(mutex);
    if (SeenGame* game = find(serial); game != nullptr && !game->ended && !game->abandoned) {
        game->departed.erase(name);
    }
}

void GameBook::ended(uint64_t serial) {
    const Clock::time_point at = now();
    const std::lock_guard lock(mutex);
    if (SeenGame* game = find(serial); game != nullptr && !game->ended && !game->abandoned) {
        game->ended = true;
        game->endedAt = at;
    }
}

void GameBook::abandoned(uint64_t serial) {
    const std::lock_guard lock(mutex);
    if (SeenGame* game = find(serial); game != nullptr && !game->ended) {
        game->abandoned = true;
    }
}

std::vector<SeenGame> GameBook::leftBy(const std::vector<std::string>& names) const {
    const Clock::time_point at = now();
    const std::lock_guard lock(mutex);
    std::vector<SeenGame> found;
    for (auto game = games.rbegin(); game != games.rend(); ++game) {
        // all_of is true for an empty list, so without the first test a call with no names would
        // match every game.
        const bool allLeft = !names.empty() && std::all_of(names.begin(), names.end(), [&](const auto& name) {
            return game->departed.count(name) != 0;
        });
        // A settled game is still told, so that the caller hears why he is refused.
        if (allLeft && game->ended && (game->settled || settleable(*game, at))) {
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
    // The test and the mark happen under one lock, so of two callers settling the same serial only
    // one gets true.
    game->settled = true;
    return true;
}

} // namespace rooms
