// Changes that must reach the backend exactly once, also across a relaunch: the currency moved
// into the profile at a login and the tournament points of a win. Each is stored in the profile,
// with the idempotency key it is sent under, before it is sent; it leaves the profile, together
// with what its answer credits and in the same save, when the backend has answered it. Until
// then it is sent again with the same key, at every login and now and then while the game runs,
// so that whichever answer was lost the backend acts once and the game credits once.

#include "Classes/Backend/PlayfabHelper.h"

#include "Classes/Profile/PlayerProfile.h"
#include "hostbridge/Platform.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <cstdlib>
#include <optional>
#include <utility>

namespace {

constexpr const char* subtractCurrency = "SubtractUserVirtualCurrency";
// Seconds between two rounds of sending again while the game runs.
constexpr uint32_t resendInterval = 30;

// One stored change: the player it belongs to, the operation, the game time after which it is
// no longer sent (0: never too late) and the request's body, one to a line.
struct Unacknowledged {
    std::string player;
    std::string operation;
    uint32_t openUntil = 0;
    std::string body;

    std::string text() const { return fmt::format("{}\n{}\n{}\n{}", player, operation, openUntil, body); }

    static std::optional<Unacknowledged> read(const std::string& text) {
        const size_t first = text.find('\n');
        const size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
        const size_t third = second == std::string::npos ? second : text.find('\n', second + 1);
        if (third == std::string::npos) {
            return std::nullopt;
        }
        Unacknowledged change;
        change.player = text.substr(0, first);
        change.operation = text.substr(first + 1, second - first - 1);
        change.openUntil = static_cast<uint32_t>(std::strtoul(text.c_str() + second + 1, nullptr, 10));
        change.body = text.substr(third + 1);
        return change;
    }
};

// Whether the answer leaves the change undone for now (nothing came, the ticket or the server
// failed), so that it is sent again; any other refusal is final and nothing was done.
bool worthSendingAgain(const cloud::BackendReply& reply) {
    return reply.error < 1000 || reply.error == cloud::notAuthenticated || reply.httpStatus == 429 ||
           reply.httpStatus >= 500;
}

// The currency and amount of a subtraction's body.
std::optional<std::pair<std::string, int64_t>> currencyMove(const std::string& body) {
    rapidjson::Document request;
    request.Parse(body.c_str());
    if (request.HasParseError() || !request.IsObject() || !request.HasMember("VirtualCurrency") ||
        !request["VirtualCurrency"].IsString() || !request.HasMember("Amount") ||
        !request["Amount"].IsInt64()) {
        return std::nullopt;
    }
    return std::make_pair(std::string(request["VirtualCurrency"].GetString()), request["Amount"].GetInt64());
}

} // namespace

void PlayfabHelper::sendUnacknowledged(const std::string& operation, std::string body, uint32_t openUntil,
                                       std::function<void(const Reply&)> done) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string key = cloud::BackendClient::newKey();
    profile->addCollectionItem(PlayerProfile::unacknowledgedCollection, key,
                               Unacknowledged{profile->getPlayfabID(), operation, openUntil, body}.text());
    // On the disk before it leaves, so that a relaunch sends it again under the same key.
    profile->Save(false);
    sendStored(key, operation, std::move(body), std::move(done));
}

bool PlayfabHelper::hasUnacknowledgedMove(const std::string& currency) const {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string player = profile->getPlayfabID();
    for (const auto& [key, text] : profile->getCollection(PlayerProfile::unacknowledgedCollection)) {
        const auto change = Unacknowledged::read(text);
        if (change && change->player == player && change->operation == subtractCurrency) {
            const auto move = currencyMove(change->body);
            if (move && move->first == currency) {
                return true;
            }
        }
    }
    return false;
}

void PlayfabHelper::resendUnacknowledged() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const uint32_t now = static_cast<uint32_t>(Platform::unixTime());
    lastResendTime = now;
    const std::string player = profile->getPlayfabID();
    PlayerProfile::Collection& stored = profile->getCollection(PlayerProfile::unacknowledgedCollection);
    bool dropped = false;
    for (auto entry = stored.begin(); entry != stored.end();) {
        const auto change = Unacknowledged::read(entry->second);
        // Points of a period that has ended would count in the next one.
        if (!change || (change->openUntil != 0 && change->openUntil <= now)) {
            engine::logGame("Backend: a change that can no longer be sent is dropped ({})",
                            change ? change->operation : std::string("unreadable"));
            entry = stored.erase(entry);
            dropped = true;
            continue;
        }
        // Another account's change waits for that account's next login on this device: it can be
        // sent only under its ticket, and what it moves belongs in its profile.
        if (change->player == player && !unacknowledgedInFlight.contains(entry->first)) {
            sendStored(entry->first, change->operation, change->body);
        }
        ++entry;
    }
    if (dropped) {
        profile->Save(false);
    }
}

void PlayfabHelper::sendStored(const std::string& key, const std::string& operation, std::string body,
                               std::function<void(const Reply&)> done) {
    if (!client) {
        engine::logGame("Backend: {} before the backend was configured", operation);
        return;
    }
    unacknowledgedInFlight.insert(key);
    client->call(
        operation, std::move(body),
        [this, key, done = std::move(done)](const Reply& reply) {
            onStoredAnswer(key, reply);
            if (done) {
                done(reply);
            }
        },
        key);
}

void PlayfabHelper::onStoredAnswer(const std::string& key, const Reply& reply) {
    unacknowledgedInFlight.erase(key);
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string text = profile->getCollectionItem(PlayerProfile::unacknowledgedCollection, key);
    const auto change = Unacknowledged::read(text);
    // Settled already: by another answer to the same key, or dropped meanwhile.
    if (!change) {
        return;
    }
    // Answered after the profile went over to another account: the move is credited when its own
    // account is back, where the same key brings the same answer.
    if (change->operation == subtractCurrency && change->player != profile->getPlayfabID()) {
        return;
    }
    if (reply.error != 0) {
        engine::logGame("Backend: {} is not acknowledged ({}){}", change->operation, reply.error,
                        worthSendingAgain(reply) ? "; it is sent again later" : "");
        if (worthSendingAgain(reply)) {
            return;
        }
        profile->removeCollectionItem(PlayerProfile::unacknowledgedCollection, key);
        profile->Save(false);
        return;
    }
    profile->removeCollectionItem(PlayerProfile::unacknowledgedCollection, key);
    if (change->operation == subtractCurrency) {
        // The server has let go of the amount: it is credited here, once, with the same save
        // that forgets the move.
        if (const auto move = currencyMove(change->body); move && move->second > 0) {
            if (move->first == "VC") {
                profile->addCoins(static_cast<uint64_t>(move->second));
            } else {
                profile->addGems(static_cast<uint64_t>(move->second));
            }
        }
        profile->Save(true);
        return;
    }
    profile->Save(false);
}

void PlayfabHelper::resendWhenDue() {
    if (!loggedIn || static_cast<uint32_t>(Platform::unixTime()) < lastResendTime + resendInterval) {
        return;
    }
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->getCollection(PlayerProfile::unacknowledgedCollection).size() >
        unacknowledgedInFlight.size()) {
        resendUnacknowledged();
    }
}
