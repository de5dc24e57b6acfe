// Data services: the server's currency moved into the profile, friends, title news, the coin
// changes of the other players of a card table, and push registration.

#include "Classes/Backend/PlayfabHelper.h"

#include "Classes/Backend/ReplyFields.h"
#include "Classes/Backend/RequestBody.h"
#include "Classes/Profile/PlayerProfile.h"
#include "platform/engine/Log.h"

namespace {

// Builds JSON requests for the backend and turns the answers into plain structs. Each service
// hands its body to the wrapper's shared sending methods, and the answer is handled later in a
// continuation. The friends and news lists are replaced as a whole there, so callers wait for the
// `done` callback before reading them through the getters; a failed answer leaves the previous
// list as it was. The coin changes and the push registration give their caller no result.
constexpr int64_t newsCount = 10;
constexpr const char* socialPlatform = "Facebook";

} // namespace

// Sends one subtract request for each positive balance: {VC: 500, GM: 0} gives a single request
// with Amount 500. Nothing is added to the profile here.
void PlayfabHelper::MoveVirtualCurrency(const std::map<std::string, int32_t>& balances) {
    for (const char* code : {"VC", "GM"}) {
        const auto found = balances.find(code);
        // A move of this currency still unacknowledged is sent again after the login; the rest of
        // the balance, if any, moves at the next one.
        if (found == balances.end() || found->second <= 0 || hasUnacknowledgedMove(code)) {
            continue;
        }
        RequestBody body;
        body.field("VirtualCurrency", code).field("Amount", int64_t{found->second});
        // Credited only once the server has let go of it, and exactly once whichever answer is
        // lost: the move is kept with its key until its answer comes.
        sendUnacknowledged("SubtractUserVirtualCurrency", body.text(), 0);
    }
}

void PlayfabHelper::LoadFriends(std::function<void(int)> done) {
    RequestBody body;
    // The parser below takes names and Facebook ids from the linked accounts, and level and funds
    // from the statistics, so both must be requested.
    body.field("IncludeFacebookFriends", true).object("ProfileConstraints", [](RequestBody& constraints) {
        constraints.field("ShowLinkedAccounts", true).field("ShowStatistics", true);
    });
    send("GetFriendsList", body.text(), [this, done](const Reply& reply) {
        using reply_fields::member;
        if (reply.error != 0) {
            if (done) {
                done(reply.error);
            }
            return;
        }
        engine::logGame("Result!");
        // Elements obtained earlier through GetFriends() become invalid here.
        friends.clear();
        const rapidjson::Value* list = member(reply.result, "Friends");
        if (list && list->IsArray()) {
            friends.reserve(list->Size());
            for (const auto& entry : list->GetArray()) {
                const rapidjson::Value* profile = member(entry, "Profile");
                // An entry without a profile object is left out, even if it carries a player id.
                if (!profile || !profile->IsObject()) {
                    continue;
                }
                FriendInfo info;
                info.playFabId = reply_fields::text(entry, "FriendPlayFabId");
                // A friend with no Facebook account among the linked ones is still listed, with
                // name and facebookId empty.
                if (const rapidjson::Value* linked = member(*profile, "LinkedAccounts");
                    linked && linked->IsArray()) {
                    for (const auto& account : linked->GetArray()) {
                        if (reply_fields::text(account, "Platform") == socialPlatform) {
                            info.facebookId = reply_fields::text(account, "PlatformUserId");
                            info.name = reply_fields::text(account, "Username");
                        }
                    }
                }
                if (const rapidjson::Value* statistics = member(*profile, "Statistics");
                    statistics && statistics->IsArray()) {
                    for (const auto& statistic : statistics->GetArray()) {
                        const rapidjson::Value* value = member(statistic, "Value");
                        // GetInt() requires a 32-bit integer, so the type is checked first. A
                        // skipped or absent statistic leaves the field at 0.
                        if (!value || !value->IsInt()) {
                            continue;
                        }
                        const std::string name = reply_fields::text(statistic, "Name");
                        if (name == "level") {
                            info.level = value->GetInt();
                        } else if (name == "funds") {
                            info.funds = value->GetInt();
                        }
                    }
                }
                // friendState is not set from the answer, so every entry keeps the default 2,
                // friend.
                friends.push_back(std::move(info));
            }
        }
        // An answer without a "Friends" array also ends here: the list is empty and the code is 0.
        if (done) {
            done(0);
        }
    });
}

void PlayfabHelper::LoadTitleNews(std::function<void(int)> done) {
    RequestBody body;
    body.field("Count", newsCount);
    send("GetTitleNews", body.text(), [this, done](const Reply& reply) {
        if (reply.error != 0) {
            if (done) {
                done(reply.error);
            }
            return;
        }
        news.clear();
        news.reserve(newsCount);
        const rapidjson::Value* items = reply_fields::member(reply.result, "News");
        if (items && items->IsArray()) {
            for (const auto& item : items->GetArray()) {
                TitleNewsItem entry;
                entry.title = reply_fields::text(item, "Title");
                const rapidjson::Value* time = reply_fields::member(item, "Timestamp");
                // Only an integer timestamp is taken; a missing one or one sent as text becomes 0.
                entry.timestamp = time && time->IsInt64() ? static_cast<uint32_t>(time->GetInt64()) : 0;
                entry.newsId = reply_fields::text(item, "NewsId");
                // The body is a string that itself holds JSON, such as {"author":"A","text":"B"},
                // so it needs a second parse.
                rapidjson::Document content;
                content.Parse(reply_fields::text(item, "Body").c_str());
                // News whose body is plain text or a JSON array is skipped, so the list can be
                // shorter than the number requested.
                if (content.HasParseError() || !content.IsObject()) {
                    continue;
                }
                entry.author = reply_fields::text(content, "author");
                entry.text = reply_fields::text(content, "text");
                news.push_back(std::move(entry));
            }
        }
        if (done) {
            done(0);
        }
    });
}

void PlayfabHelper::addCoins2AnotherPlayers(const std::vector<ForeignPlayerChanges>& changes) {
    if (changes.empty()) {
        return;
    }
    // The script's argument is written as its own JSON text, for example
    // {"players":[{"id":"A1","coins":-50}]}, and then passed as one string field of the request.
    // Amounts keep their sign.
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> out(text);
    out.StartObject();
    out.Key("players");
    out.StartArray();
    for (const ForeignPlayerChanges& change : changes) {
        out.StartObject();
        out.Key("id");
        out.String(change.playFabId.data(), static_cast<rapidjson::SizeType>(change.playFabId.size()), true);
        out.Key("coins");
        out.Int(change.coins);
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    RequestBody body;
    body.field("FunctionName", "completedCapsaGame")
        .field("FunctionParameter", std::string_view(text.GetString()));
    send("ExecuteCloudScript", body.text(), reply_fields::logScriptResult);
}

// A token that arrives before login is only stored, ready for a later registerPushToken().
void PlayfabHelper::registerPushNotificationToken(const std::string& token) {
    pushToken = token;
    if (loggedIn) {
        registerPushToken();
    }
}

// Checks neither the login nor the token, so both must be in place before the call.
void PlayfabHelper::registerPushToken() {
    RequestBody body;
    body.field("DeviceToken", pushToken).field("ConfirmationMessage", "Hi there!");
    send("RegisterForIOSPushNotification", body.text());
}
