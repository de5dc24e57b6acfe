/*
 * Logs the player in to the PlayFab backend and brings the local PlayerProfile in line with the
 * answer. The login methods build a JSON body and pass it to sendLogin, which counts the login as
 * in flight and leads its answer to OnLoginSuccess or OnLoginFail, and both inform the registered
 * listeners. A success also takes in user data and balances, saves the profile and asks for the
 * server's time, whose answer sets the clock offset and dispatches PLAYFAB_READY. configure has to
 * come first, since send drops requests while there is no client.
 */
#include "Classes/Backend/PlayfabHelper.h"

#include "Classes/Backend/ReplyFields.h"
#include "Classes/Backend/RequestBody.h"
#include "Classes/Profile/DataBuffer.h"
#include "Classes/Profile/PlayerProfile.h"
#include "hostbridge/Platform.h"
#include "hostbridge/Random.h"
#include "platform/engine/EventCenter.h"
#include "platform/engine/Log.h"

#include <sodium.h>

#include <algorithm>

// Plain pointers that are not owned: a listener adds itself when constructed and removes itself
// when destroyed.
std::vector<PlayfabHelper::PlayfabSignListener*> PlayfabHelper::listeners;
std::string PlayfabHelper::lazyPlayer = PlayfabHelper::Settings{}.lazyPlayer;

namespace {

// The bound is exclusive, so guest names run from Guest0 to Guest999999.
constexpr uint32_t guestNumbers = 1'000'000;
// Balances above this are taken for wrapped negative numbers.
constexpr uint64_t wrapThreshold = 4'000'000'000ull;
constexpr uint64_t wrapModulus = 1ull << 32;
// At and above 2^63 a coin balance is a wrapped negative 64-bit number.
constexpr uint64_t coinsLimit = 1ull << 63;

// Asks for the player's data along with the login itself. OnLoginSuccess reads UserData and
// UserVirtualCurrency from the InfoResultPayload that comes back, so dropping those two here would
// leave it with nothing to take in.
void addInfoRequest(RequestBody& body) {
    body.object("InfoRequestParameters", [](RequestBody& info) {
        info.field("GetCharacterInventories", true)
            .field("GetTitleData", true)
            .field("GetUserData", true)
            .field("GetUserVirtualCurrency", true);
    });
}

// Shared by the device login and the device link, so that both describe the device with the same
// fields.
void addDeviceFields(RequestBody& body) {
    body.field("AndroidDeviceId", Platform::getDeviceID())
        .field("AndroidDevice", Platform::getDeviceName())
        .field("OS", Platform::getOSverion());
}

} // namespace

PlayfabHelper::PlayfabSignListener::PlayfabSignListener() {
    listeners.push_back(this);
}

PlayfabHelper::PlayfabSignListener::~PlayfabSignListener() {
    // Removal matters beyond tidiness: tellListeners looks a pointer up in this list before it
    // calls it.
    std::erase(listeners, this);
}

PlayfabHelper* PlayfabHelper::getInstance() {
    // The request callbacks capture this, which holds because the one instance lives until the
    // program exits.
    static PlayfabHelper instance;
    return &instance;
}

PlayfabHelper::PlayfabHelper() = default;
PlayfabHelper::~PlayfabHelper() = default;

void PlayfabHelper::configure(const Settings& newSettings, cloud::BackendClient::Post newPost) {
    // A second sodium_init returns 1 rather than a negative value, so configuring again is not
    // logged as a failure.
    if (sodium_init() < 0) {
        engine::logGame("Backend: no random source");
    }
    settings = newSettings;
    lazyPlayer = settings.lazyPlayer;
    post = std::move(newPost);
    // post is copied into the client, not moved, because failLogin and resetForTests still need
    // the member.
    client =
        std::make_unique<cloud::BackendClient>(settings.serverUrl, post, settings.timeout, settings.exchange);
}

void PlayfabHelper::disconnect() {
    // From here on send only logs, while post stays set, so failLogin can still report to the
    // listeners.
    client.reset();
}

void PlayfabHelper::resetForTests() {
    // Settings and post are copied first because configure, called at the end, assigns to those
    // same members.
    const Settings kept = settings;
    const auto keptPost = post;
    client.reset();
    loggedIn = remoteDataReceived = syncEnabled = conflictPending = linkDeviceAfterLogin = false;
    lastSyncTime = 0;
    pushToken.clear();
    pendingUpload.reset();
    remoteData.reset();
    remoteInfo = {};
    news.clear();
    friends.clear();
    // A new set is made instead of clearing the old one, so whoever still holds the old pointer
    // cannot change the new state.
    resultsInFlight = std::make_shared<std::set<std::string>>();
    loginsInFlight = 0;
    remoteCoinsKnown = remoteExperienceKnown = false;
    unacknowledgedInFlight.clear();
    lastResendTime = 0;
    // Without a post function the helper was never configured, and it then stays without a client.
    if (keptPost) {
        configure(kept, keptPost);
    }
}

void PlayfabHelper::send(const std::string& operation, std::string body,
                         std::function<void(const Reply&)> done) {
    // In this state done is not run either; the log line is the only trace of the call.
    if (!client) {
        engine::logGame("Backend: {} before the backend was configured", operation);
        return;
    }
    client->call(operation, std::move(body), std::move(done));
}

void PlayfabHelper::sendLogin(const std::string& operation, std::string body) {
    // Counted before sending, so the count is already right when the answer lowers it again.
    ++loginsInFlight;
    send(operation, std::move(body), [this](const Reply& reply) {
        if (reply.error == 0) {
            OnLoginSuccess(reply);
        } else {
            OnLoginFail(reply, true);
        }
    });
}

// A login that cannot be sent still fails the way a refused one does, later on the main thread.
void PlayfabHelper::failLogin(int32_t code, const std::string& report) {
    // Without post there is no way to the main thread, so the failure is not reported at all.
    if (!post) {
        return;
    }
    post([this, code, report] {
        Reply reply;
        reply.error = code;
        reply.message = report;
        // The false keeps the count of logins in flight as it is, since this login never went
        // through sendLogin and was never added.
        OnLoginFail(reply, false);
    });
}

void PlayfabHelper::LoginWithDeviceID() {
    const std::string device = Platform::getDeviceID();
    if (device.empty()) {
        failLogin(MissingCredentials, "the device has no id");
    } else {
        RequestBody body;
        addDeviceFields(body);
        body.field("CreateAccount", true);
        addInfoRequest(body);
        sendLogin("LoginWithAndroidDeviceID", body.text());
    }
    // Set whether or not a request went out; a device without an id gets here too.
    syncEnabled = true;
}

void PlayfabHelper::LoginWithFacebook(const std::string& accessToken) {
    if (accessToken.empty()) {
        failLogin(MissingCredentials, "no access token");
    } else {
        // Clears the wish left by an email or username login that has not succeeded yet; otherwise
        // this login's success would carry it out and link the device to the Facebook account.
        linkDeviceAfterLogin = false;
        RequestBody body;
        body.field("AccessToken", accessToken).field("CreateAccount", true);
        addInfoRequest(body);
        sendLogin("LoginWithFacebook", body.text());
    }
    syncEnabled = true;
}

void PlayfabHelper::LoginWithEmail(const std::string& email, const std::string& password) {
    // The device is linked only once the login has succeeded: OnLoginSuccess reads this flag,
    // sends the link request and clears it.
    linkDeviceAfterLogin = true;
    RequestBody body;
    body.field("Email", email).field("Password", password).field("TitleId", settings.titleId);
    addInfoRequest(body);
    sendLogin("LoginWithEmailAddress", body.text());
}

void PlayfabHelper::LoginWithPlayFab(const std::string& username, const std::string& password) {
    linkDeviceAfterLogin = true;
    RequestBody body;
    body.field("Username", username).field("Password", password).field("TitleId", settings.titleId);
    addInfoRequest(body);
    sendLogin("LoginWithPlayFab", body.text());
}

// The title id travels in each request, so there is nothing to set here, and nothing is sent.
void PlayfabHelper::LoginWithGameCenter() {}

void PlayfabHelper::LinkWithDeviceID() {
    if (!Platform::getDeviceID().empty()) {
        // The device moves to this account even when another one holds it.
        RequestBody body;
        addDeviceFields(body);
        body.field("ForceLink", true);
        send("LinkAndroidDeviceID", body.text());
    }
    syncEnabled = true;
}

void PlayfabHelper::LinkWithFacebook(const std::string& accessToken, std::function<void(int)> done) {
    if (accessToken.empty()) {
        return;
    }
    RequestBody body;
    body.field("AccessToken", accessToken);
    // done receives 0 or the error code, except when the token belongs to another account: then a
    // new login starts, and its outcome reaches the sign listeners instead of done.
    send("LinkFacebookAccount", body.text(), [this, accessToken, done](const Reply& reply) {
        constexpr int32_t claimedByAnother = 1012;
        if (reply.error == 0) {
            if (done) {
                done(0);
            }
            engine::logGame("FB Account linked!");
        } else if (reply.error == claimedByAnother) {
            // The social account has its own backend account: move there.
            LoginWithFacebook(accessToken);
        } else if (done) {
            done(reply.error);
        }
    });
}

void PlayfabHelper::RegisterUserPassword(const std::string& email, const std::string& password,
                                         const std::string& username, std::function<void(int)> done) {
    RequestBody body;
    body.field("Email", email).field("Password", password).field("Username", username);
    // Name and email are captured by value because the answer may come after the caller's strings
    // are gone.
    send("AddUsernamePassword", body.text(), [this, email, username, done](const Reply& reply) {
        if (reply.error != 0) {
            // A refused name is neither shown on the leaderboards nor kept in the profile.
            if (done) {
                done(reply.error);
            }
            return;
        }
        SetDisplayName(username);
        engine::logGame("Username/Password Account linked!");
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->setEmail(email);
        profile->Save(true);
        RequestBody contact;
        contact.field("EmailAddress", email);
        // Sent without a callback, so the done(0) below speaks for the new username and password,
        // not for the contact address.
        send("AddOrUpdateContactEmail", contact.text());
        if (done) {
            done(0);
        }
    });
}

void PlayfabHelper::SetDisplayName(const std::string& name) {
    // The local name changes at once and does not wait for the backend's answer. Nothing is saved
    // here; the callers in this class save the profile afterwards.
    PlayerProfile::getInstance()->setUserName(name);
    RequestBody body;
    body.field("DisplayName", name);
    send("UpdateUserTitleDisplayName", body.text());
}

void PlayfabHelper::SendRecoveryEmail(const std::string& email, std::function<void(int)> done) {
    RequestBody body;
    body.field("Email", email)
        .field("EmailTemplateId", settings.recoveryTemplateId)
        .field("TitleId", settings.titleId);
    send("SendAccountRecoveryEmail", body.text(), [done](const Reply& reply) {
        if (reply.error == 0) {
            engine::logGame("Recovery email sent!");
        }
        if (done) {
            done(reply.error);
        }
    });
}

void PlayfabHelper::SyncTime() {
    send("GetTime", "{}", [this](const Reply& reply) {
        if (reply.error == 0) {
            OnTimeSync(reply);
        } else {
            // A failed time request goes the way of a failed login, so listeners hear of it, but
            // with false, as it was not counted as a login.
            OnLoginFail(reply, false);
        }
    });
}

namespace {

// Tells each listener, front to back; one that goes away meanwhile is skipped, not called.
template <typename Tell> void tellListeners(Tell tell) {
    // The loop runs over a copy because a listener may create or destroy others while it is told.
    // With A, B and C registered, if A destroys B, then A and C are called; one added meanwhile
    // waits for the next event.
    const auto snapshot = PlayfabHelper::listeners;
    for (PlayfabHelper::PlayfabSignListener* listener : snapshot) {
        const auto& current = PlayfabHelper::listeners;
        if (std::find(current.begin(), current.end(), listener) != current.end()) {
            tell(*listener);
        }
    }
}

} // namespace

void PlayfabHelper::informListenersSignSuccess(bool value) {
    tellListeners([value](PlayfabSignListener& listener) { listener.OnLoginSuccess(value); });
}

void PlayfabHelper::informListenersSignFail(unsigned int code) {
    tellListeners([code](PlayfabSignListener& listener) { listener.OnLoginFail(code); });
}

void PlayfabHelper::onGameCenterLoggedIn() {
    if (loggedIn) {
        LoadRemoteData();
    }
}

void PlayfabHelper::onGameCenterLoggedOut() {}

void PlayfabHelper::OnLoginSuccess(const Reply& reply) {
    using reply_fields::member;
    engine::logGame("SUCCESS!");
    PlayerProfile* profile = PlayerProfile::getInstance();
    const rapidjson::Value& result = reply.result;
    const std::string playerId = reply_fields::text(result, "PlayFabId");
    const rapidjson::Value* created = member(result, "NewlyCreated");
    // A missing or non-boolean value counts as an existing account, so the player is not renamed
    // to a guest.
    const bool newlyCreated = created && created->IsBool() && created->GetBool();
    if (newlyCreated) {
        SetDisplayName(fmt::format("Guest{}", casino::arc4random_uniform(guestNumbers)));
    }

    if (const rapidjson::Value* payload = member(result, "InfoResultPayload");
        payload && payload->IsObject()) {
        const uint32_t version = reply_fields::unsignedNumber(*payload, "UserDataVersion");
        if (newlyCreated && profile->getExperience() > 0) {
            // A new account on a device that has played keeps the local progress.
            profile->setDataVersion(version);
        } else {
            if (!newlyCreated) {
                // Has to be worked out before setPlayfabID further down, which would make the two
                // ids equal and hide a change of account.
                const bool otherAccount = playerId != profile->getPlayfabID();
                onUserDataReceived(reply_fields::userData(member(*payload, "UserData")), version,
                                   otherAccount);
            } else {
                // A new account on a device without experience starts from zero, so coins and gems
                // left in the profile do not carry over into it.
                profile->setGems(0);
                profile->setCoins(0);
                profile->setDataVersion(version);
            }
            std::map<std::string, int32_t> balances;
            if (const rapidjson::Value* currency = member(*payload, "UserVirtualCurrency");
                currency && currency->IsObject()) {
                for (const auto& entry : currency->GetObject()) {
                    // IsInt accepts only whole numbers that fit in 32 signed bits; an entry such
                    // as 3,000,000,000 or 1.5 is left out of the map.
                    if (entry.value.IsInt()) {
                        balances[entry.name.GetString()] = entry.value.GetInt();
                    }
                }
            }
            // The moves are kept under this account.
            profile->setPlayfabID(playerId);
            MoveVirtualCurrency(balances);
        }
    }
    // The account's id is kept after every login, also when an adopted copy brought another.
    profile->setPlayfabID(playerId);
    // Held at zero, so an answer that arrives after resetForTests has cleared the count cannot
    // make it negative.
    loginsInFlight = std::max(0, loginsInFlight - 1);

    if (linkDeviceAfterLogin) {
        LinkWithDeviceID();
        // Cleared after one use, so a later device login does not send the link again.
        linkDeviceAfterLogin = false;
    }
    // The repair comes before Save so that the corrected balances are the ones stored. The profile
    // is saved and loggedIn set before the listeners are told, so a listener that looks at either
    // finds the finished state.
    repairWrappedBalances();
    profile->Save(true);
    loggedIn = true;
    resendUnacknowledged();
    informListenersSignSuccess(false);
    SyncTime();
}

void PlayfabHelper::repairWrappedBalances() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const uint64_t coins = profile->getCoins();
    // For example, 4,294,967,291 is -5 in 32 bits and becomes 4,294,967,296 - 4,294,967,291 = 5.
    // Balances above 2^32 and below 2^63 are taken as real and left alone.
    if (coins > wrapThreshold && coins <= wrapModulus) {
        profile->setCoins(wrapModulus - coins);
    } else if (coins >= coinsLimit) {
        profile->setCoins(0);
    }
    const uint32_t gems = profile->getGems();
    // Gems have 32 bits and cannot exceed the modulus, so no upper check is needed. The
    // subtraction is done in 64 bits, and its result, below 294,967,296, fits back into 32.
    if (gems > wrapThreshold) {
        profile->setGems(static_cast<uint32_t>(wrapModulus - gems));
    }
}

void PlayfabHelper::OnLoginFail(const Reply& reply, bool login) {
    // Only logins that went through sendLogin were counted, so only those are taken off again.
    if (login) {
        loginsInFlight = std::max(0, loginsInFlight - 1);
    }
    engine::logGame("Playfab: ERROR: {} ({})", reply.message, reply.error);
    informListenersSignFail(static_cast<unsigned int>(reply.error));
    // The event follows the listeners, so its handlers run after every listener has been told the
    // code.
    engine::EventCenter::shared().dispatch("PLAYFAB_LOGIN_ERROR");
}

void PlayfabHelper::OnTimeSync(const Reply& reply) {
    const rapidjson::Value* time = reply_fields::member(reply.result, "Time");
    const uint32_t server = time && time->IsInt64() ? static_cast<uint32_t>(time->GetInt64()) : 0;
    const uint32_t local = static_cast<uint32_t>(Platform::unixTime());
    int32_t difference = 0;
    // The values are unsigned, so the smaller is always taken from the larger and the sign is
    // added afterwards. With the server at 1,000 and the device at 1,060 the offset is -60; a
    // direct subtraction would wrap.
    if (local < server) {
        difference = static_cast<int32_t>(server - local);
    } else if (server < local) {
        difference = -static_cast<int32_t>(local - server);
    }
    Platform::setDeltaTime(difference);
    // The clock is read anew instead of reusing local, so whatever the new offset does to unixTime
    // is already in the stored time.
    lastSyncTime = static_cast<uint32_t>(Platform::unixTime());
    // Dispatched after the offset and sync time are set, so handlers find both up to date.
    engine::EventCenter::shared().dispatch("PLAYFAB_READY");
}
