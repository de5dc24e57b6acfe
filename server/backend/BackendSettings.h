#pragma once
// The backend's identifiers (by default those it shares with the game) and its own limits.

#include "platform/cloud/BackendIds.h"
#include "server/rooms/GameBook.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace backend {

struct BackendSettings {
    std::string titleId{cloud::titleId};
    std::string recoveryTemplateId{cloud::recoveryTemplateId};
    std::string lazyPlayerId{cloud::lazyPlayerId};

    int64_t ticketLifetime = 24 * 3600;
    int64_t socialTokenLifetime = 30 * 24 * 3600;
    // The serialized profile grows with play; the rest of a request is small.
    size_t bodyLimit = 4 * 1024 * 1024;
    size_t progressLimit = 3 * 1024 * 1024;
    size_t plainValueLimit = 256;

    int64_t startingCoins = 20000;
    int64_t startingGems = 10;

    // What one client may hold of the HTTP server: connections from one address at once, its
    // requests handled at once, the worker threads that handle everybody's (a change holds its
    // worker until its batch is committed, so there are many), and the time a whole request may
    // take to arrive (trickled headers included) and its answer to leave.
    size_t connectionsPerAddress = 16;
    size_t requestsPerAddress = 4;
    size_t httpWorkers = 256;
    int64_t requestMilliseconds = 10000;
    int64_t answerMilliseconds = 30000;
    // Connections that read the database beside its writer.
    size_t readers = 16;

    // After a few failed password logins of one name, or more of one address, each further failure
    // makes that name or address wait: this long the first time, twice as long each time after,
    // up to 1024 times this long.
    int64_t loginDelayMilliseconds = 1000;

    // Accounts one address may create in an hour, by device or by social login.
    int64_t accountsPerAddressPerHour = 50;

    // Recovery mails one account may be sent in an hour, one address may receive (whatever the
    // accounts that name it) and one client address may ask for.
    int64_t recoveryMailsPerHour = 3;
    int64_t recoveryMailsPerAddress = 3;
    int64_t recoveryMailsPerSender = 10;

    // The highest share of the leading real player's score that a tournament bot reaches, in
    // percent (0 to 100). A server run for tests may lower it to keep the bots further behind.
    int64_t botShareLimit = 100;

    // Tournament points are the coins a slot machine round wins. One report carries at most what
    // one round can pay at the top stake: 10,255 bets per line (the most the reel strips and the
    // pay table give one spin, the jackpot at its cap included) at the top bet of 50,000 per line,
    // with room for the level-up bonuses such a win brings. A period's total is at most that much
    // for every round the time since the player's first report of the period leaves room for, a
    // round taking at least tournamentRoundSeconds.
    int64_t tournamentReportLimit = 550'000'000;
    int64_t tournamentRoundSeconds = 1;

    // The room service's record of the card games it saw, against which the coin changes of the
    // players who left a game are settled; without one, none is.
    std::shared_ptr<rooms::GameBook> games;
    // The backend player who registered an online name with the user service beside the backend,
    // empty when none proved it. When given, a name is settled only as the account that
    // registered it: a name that came to stand for an account after it was registered, or that
    // was registered before registrations were proved, stands for nobody.
    std::function<std::string(const std::string& name)> registrantOf;
};

} // namespace backend
