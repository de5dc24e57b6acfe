/*
 * Turns the game's social requests into static calls on the host's class and routes the answers
 * back. A request that expects an answer stores its continuation in one of the static tables and
 * passes the id to the host; the handlers set by installAnswerHandlers later take the continuation
 * out and run it, so they must be in place before an answer arrives. The login chains string
 * several such requests together. The friends and the game requests live in the single instance,
 * and a new answer replaces the whole list.
 */
#include "Classes/Social/FacebookManager.h"

#include "hostbridge/HostAnswers.h"
#include "hostbridge/HostClasses.h"
#include "platform/engine/Host.h"
#include "platform/engine/Log.h"

#include <array>
#include <optional>
#include <span>

using engine::HostValue;

// An answer is looked up only in the table its handler names, so a request and the handler that
// answers it must agree on the table. booleanCallbacks serves two handlers, facebookBoolean and
// facebookFriends, because GetFriends waits there beside Login.
std::map<uint32_t, FacebookManager::BooleanCallback> FacebookManager::booleanCallbacks;
std::map<uint32_t, FacebookManager::StringCallback> FacebookManager::stringCallbacks;
std::map<uint32_t, FacebookManager::TwoStringsCallback> FacebookManager::twoStringsCallbacks;
std::map<uint32_t, FacebookManager::RecipientsCallback> FacebookManager::recipientsCallbacks;
std::map<uint32_t, FacebookManager::FriendsDetailsCallback> FacebookManager::friendsDetailsCallbacks;
// The id the next request will use, whichever table it goes to.
uint32_t FacebookManager::callbackCounter = 0;

namespace {

// The JNI descriptor of a Java String, pasted into the signatures below. A signature must match
// the Java method's parameters and return type exactly or the lookup fails: "([" + kString + "I)V"
// stands for a String array and an int, with no result.
constexpr char kString[] = "Ljava/lang/String;";

void logMissing(const char* method) {
    engine::logDebugTag("FacebookManager",
                        "Failed to find static method id of com.loomfeather.tools.FacebookManager.{}()",
                        method);
}

// A host call of the bridge; logs and gives nullopt when the method is missing.
std::optional<HostValue> callHost(const char* method, const std::string& signature,
                                  std::span<const HostValue> args = {}) {
    // A value in the optional means that the method was found and called. Logout, AcceptRequest
    // and DeleteRequest use it as just that sign, since their methods return nothing.
    auto answer = engine::callStatic(hostbridge::kFacebookManagerClass, method, signature, args);
    if (!answer) {
        logMissing(method);
    }
    return answer;
}

// Stores the continuation under the current id, then calls the host with that id; the counter
// moves on only when the call was made, so a missing method leaves the next request the same id.
template <typename Table, typename Callback, typename MakeArgs>
void sendRequest(Table& table, Callback callback, const char* method, const std::string& signature,
                 MakeArgs makeArgs) {
    const uint32_t id = FacebookManager::callbackCounter;
    // Stored before the host is called, so that no answer can come ahead of its continuation.
    table[id] = std::move(callback);
    // Kept in a named array because callHost takes a span, which does not own its values. The id
    // travels as int32_t to match the signature's I; takeCallback casts it back, so the whole
    // uint32_t range survives the round trip.
    const auto args = makeArgs(static_cast<int32_t>(id));
    if (!callHost(method, signature, args)) {
        return;
    }
    ++FacebookManager::callbackCounter;
}

// Takes the continuation out of the table before running it, so that it may start new requests;
// an unknown id gives an empty continuation, which is not run.
template <typename Table> typename Table::mapped_type takeCallback(Table& table, int32_t id) {
    auto found = table.find(static_cast<uint32_t>(id));
    if (found == table.end()) {
        return {};
    }
    // Erasing the entry makes a continuation run at most once: a second answer with the same id
    // finds nothing. The handlers test the result before calling it, which also covers a requester
    // that passed an empty callback.
    auto callback = std::move(found->second);
    table.erase(found);
    return callback;
}

// Pairs the two arrays by index; three ids with two names give two entries, and an empty array
// gives an empty list.
std::vector<FacebookManager::FriendDetails> toDetails(const hostbridge::StringList& ids,
                                                      const hostbridge::StringList& names) {
    std::vector<FacebookManager::FriendDetails> list;
    // Arrays of unequal length are cut to the shorter, so that nothing past an end is read.
    const size_t count = std::min(ids.size(), names.size());
    for (size_t i = 0; i < count; ++i) {
        // FriendDetails has the name first while the host sends the ids first, hence the swap.
        // Both are strings, so the compiler would not notice a mix-up.
        list.push_back({names[i], ids[i]});
    }
    return list;
}

} // namespace

// Built on the first call and kept until the program ends, which is why continuations here can
// capture `this` or a reference to the manager and run much later.
FacebookManager* FacebookManager::getInstance() {
    static FacebookManager instance;
    return &instance;
}

// Empties the static tables as well as the instance's lists. The counter may restart at 0 only
// because the tables are empty: otherwise a reused id could meet an old continuation.
void FacebookManager::resetForTest() {
    booleanCallbacks.clear();
    stringCallbacks.clear();
    twoStringsCallbacks.clear();
    recipientsCallbacks.clear();
    friendsDetailsCallbacks.clear();
    callbackCounter = 0;
    FacebookManager* self = getInstance();
    self->gameRequests.clear();
    self->pendingPictures.clear();
    self->friends.clear();
}

void FacebookManager::installAnswerHandlers() {
    hostbridge::editAnswerHandlers([](hostbridge::AnswerHandlers& handlers) {
        handlers.facebookBoolean = [](int32_t id, bool ok) {
            if (auto callback = takeCallback(booleanCallbacks, id)) {
                callback(ok);
            }
        };
        handlers.facebookString = [](int32_t id, std::string value) {
            if (auto callback = takeCallback(stringCallbacks, id)) {
                callback(value);
            }
        };
        handlers.facebookTwoStrings = [](int32_t id, std::string first, std::string second) {
            if (auto callback = takeCallback(twoStringsCallbacks, id)) {
                callback(first, second);
            }
        };
        handlers.facebookRequestRecipients = [](bool ok, hostbridge::StringList recipients, int32_t id) {
            if (auto callback = takeCallback(recipientsCallbacks, id)) {
                callback(ok, recipients);
            }
        };
        handlers.facebookFriends = [](bool ok, hostbridge::StringList ids, hostbridge::StringList names,
                                      int32_t id) {
            // The list is stored whatever the answer says, before the continuation hears it.
            auto callback = takeCallback(booleanCallbacks, id);
            // A failed answer replaces the list too. This has to come before the continuation,
            // because the GetFriends overload that delivers ids reads the stored friends from
            // inside it.
            getInstance()->SetFriends(toDetails(ids, names));
            if (callback) {
                callback(ok);
            }
        };
        handlers.facebookFriendsDetails = [](bool ok, hostbridge::StringList ids,
                                             hostbridge::StringList names, int32_t id) {
            if (auto callback = takeCallback(friendsDetailsCallbacks, id)) {
                callback(ok, toDetails(ids, names));
            }
        };
        // This answer carries no id: GetRequests leaves no continuation, so the records go
        // straight to the instance.
        handlers.facebookRequests = [](hostbridge::StringList keys, hostbridge::StringList users,
                                       hostbridge::StringList extras, hostbridge::StringList matches) {
            std::vector<GameRequestRecord> list;
            // The four arrays describe one request per index, so the shortest sets the count:
            // sizes 3, 3, 2 and 3 give two records.
            const size_t count = std::min({keys.size(), users.size(), extras.size(), matches.size()});
            for (size_t i = 0; i < count; ++i) {
                list.push_back({keys[i], users[i], extras[i], matches[i]});
            }
            getInstance()->onGotRequests(std::move(list));
        };
    });
}

// Returns before the outcome is known; the callback hears it when the host answers with this id.
void FacebookManager::Login(BooleanCallback callback) {
    sendRequest(booleanCallbacks, std::move(callback), "Login", "(I)V",
                [](int32_t id) { return std::array<HostValue, 1>{id}; });
}

void FacebookManager::Logout(BooleanCallback callback) {
    // No id is sent, so the callback runs before Logout returns. Its flag says that the host
    // method was called, not that the host has finished logging out.
    const bool called = callHost("Logout", "()V").has_value();
    if (callback) {
        callback(called);
    }
}

bool FacebookManager::isLoggedIn() {
    // A missing host method counts as not logged in, which sends the login chains through Login.
    return engine::hostBool(callHost("isLoggedIn", "()Z"), false);
}

std::string FacebookManager::GetAccessToken() const {
    return engine::hostString(callHost("GetAccessToken", std::string("()") + kString));
}

std::string FacebookManager::GetUserID() {
    return engine::hostString(callHost("GetUserID", std::string("()") + kString));
}

void FacebookManager::GetCurrentUserName(TwoStringsCallback callback) {
    sendRequest(twoStringsCallbacks, std::move(callback), "GetCurrentUserName", "(I)V",
                [](int32_t id) { return std::array<HostValue, 1>{id}; });
}

// The id goes first here, but last in GetUsersInfo and InviteFriends; each order follows its Java
// method. The lambda may capture the arguments by reference because sendRequest runs it before
// returning.
void FacebookManager::GetProfilePictureURL(const std::string& userId, int32_t size, StringCallback callback) {
    sendRequest(stringCallbacks, std::move(callback), "GetUserProfilePictureAsync",
                std::string("(II") + kString + ")V", [&](int32_t id) {
                    return std::array<HostValue, 3>{id, size, userId};
                });
}

namespace {

// The first two steps of every login chain: log in when needed, then ask for the name and
// e-mail; a refused login ends the chain with `refused`.
void loginThenName(FacebookManager& manager, std::function<void()> refused,
                   FacebookManager::TwoStringsCallback named) {
    // Holds the manager by reference and owns a copy of the continuation, since it may run long
    // after this function has returned.
    auto askName = [&manager, named = std::move(named)] { manager.GetCurrentUserName(named); };
    // With a player already logged in the name is requested at once, and `refused` is never used.
    if (manager.isLoggedIn()) {
        askName();
        return;
    }
    manager.Login([refused = std::move(refused), askName = std::move(askName)](bool ok) {
        if (ok) {
            askName();
        } else {
            refused();
        }
    });
}

} // namespace

// Success is judged by the name: an empty one gives false even after a good login. The user id is
// asked of the host when the name arrives, and the e-mail is dropped.
void FacebookManager::LoginAndGetName(
    std::function<void(bool, const std::string&, const std::string&)> callback) {
    loginThenName(
        *this,
        [callback] {
            if (callback) {
                callback(false, {}, {});
            }
        },
        [this, callback](const std::string& name, const std::string&) {
            if (callback) {
                callback(!name.empty(), GetUserID(), name);
            }
        });
}

void FacebookManager::LoginAndGetNameAndPictureURL(
    std::function<void(bool, const std::string&, const std::string&, const std::string&)> callback) {
    loginThenName(
        *this,
        [callback] {
            if (callback) {
                callback(false, {}, {}, {});
            }
        },
        [this, callback](const std::string& name, const std::string&) {
            // The third step of the chain. The name is copied into the continuation, because the
            // reference received here need not last until the address comes.
            GetProfilePictureURL(GetUserID(), LoginPictureSize,
                                 [this, callback, name](const std::string& address) {
                                     if (callback) {
                                         // The flag depends on the name alone, so an empty address
                                         // can still come with true.
                                         callback(!name.empty(), GetUserID(), name, address);
                                     }
                                 });
        });
}

void FacebookManager::LoginAndGetNameEmailAndPictureURL(
    std::function<void(bool, const std::string&, const std::string&, const std::string&, const std::string&)>
        callback) {
    loginThenName(
        *this,
        [callback] {
            if (callback) {
                callback(false, {}, {}, {}, {});
            }
        },
        [this, callback](const std::string& name, const std::string& email) {
            // Works as the chain without the e-mail does, but carries the e-mail along to the last
            // step.
            GetProfilePictureURL(GetUserID(), LoginPictureSize,
                                 [this, callback, name, email](const std::string& address) {
                                     if (callback) {
                                         callback(!name.empty(), GetUserID(), name, email, address);
                                     }
                                 });
        });
}

void FacebookManager::ActivateApp() {
    callHost("ActivateApp", "()V");
}

bool FacebookManager::hasWritePermission() {
    return engine::hostBool(callHost("hasWritePermission", "()Z"), false);
}

void FacebookManager::RequestWritePermission(BooleanCallback) {}

void FacebookManager::GetFriends(BooleanCallback callback) {
    sendRequest(booleanCallbacks, std::move(callback), "GetFriends", "(I)V",
                [](int32_t id) { return std::array<HostValue, 1>{id}; });
}

void FacebookManager::GetFriends(std::function<void(bool, const std::vector<std::string>&)> callback) {
    // Wraps the callback in the plain flag form. The friends handler has stored the new list by
    // the time this runs, so getFriendsIDs reads the current answer.
    GetFriends(BooleanCallback([this, callback](bool ok) {
        // Even without a callback the request is worth making, since the answer still refreshes
        // the stored friends.
        if (!callback) {
            return;
        }
        // A failed answer gives an empty list here, whatever was stored with it.
        callback(ok, ok ? getFriendsIDs() : std::vector<std::string>{});
    }));
}

std::vector<std::string> FacebookManager::getFriendsIDs() const {
    // The host's friends answer fills the ids from its first array, as the details answer does,
    // so the ids are taken from where they were stored.
    std::vector<std::string> ids;
    for (const auto& details : friends) {
        ids.push_back(details.userId);
    }
    return ids;
}

void FacebookManager::SetFriends(std::vector<FriendDetails> list) {
    friends = std::move(list);
}

void FacebookManager::GetUsersInfo(const std::vector<std::string>& userIds, FriendsDetailsCallback callback) {
    sendRequest(friendsDetailsCallbacks, std::move(callback), "GetUsersInfo",
                std::string("([") + kString + "I)V", [&](int32_t id) {
                    return std::array<HostValue, 2>{userIds, id};
                });
}

void FacebookManager::InviteFriends(const std::string& title, const std::string& message,
                                    RecipientsCallback callback) {
    // The 2 is the host's kind of request.
    sendRequest(recipientsCallbacks, std::move(callback), "MakeFriendsRequest",
                std::string("(") + kString + kString + "II)V", [&](int32_t id) {
                    return std::array<HostValue, 4>{title, message, int32_t{2}, id};
                });
}

void FacebookManager::AskForFriendsRequest(const std::string& a, const std::string& b, const std::string& c,
                                           FriendsFilter) {
    // Sent without an id, so nothing reports the outcome to the caller.
    const std::array<HostValue, 3> args{a, b, c};
    callHost("AskFriendsForLife", std::string("(") + kString + kString + kString + ")V", args);
}

void FacebookManager::GetRequests() {
    callHost("GetRequests", "()V");
}

// Replaces the old list, then asks for the picture of each sender who has no file yet. The lookup
// passes false so that it only checks for the file; the fetch is started here instead. Several
// requests from one user cause one fetch, as GetUserProfilePictureAsync ignores a user it has
// already asked for.
void FacebookManager::onGotRequests(std::vector<GameRequestRecord> list) {
    gameRequests = std::move(list);
    for (const auto& record : gameRequests) {
        if (GetUserProfilePicture(record.userId, false).empty()) {
            GetUserProfilePictureAsync(record.userId,
                                       [this](const std::string& userId, const std::string& address) {
                                           onUserProfileResponce(userId, address);
                                       });
        }
    }
}

void FacebookManager::AcceptRequest(const GameRequestRecord& record, const std::string& a,
                                    const std::string& b, const std::string& c) {
    // The user id goes before the request key, unlike their order in the record. All five
    // parameters are strings, so the signature would not reveal a wrong order.
    const std::array<HostValue, 5> args{record.userId, record.requestKey, a, b, c};
    std::string signature = "(";
    for (int i = 0; i < 5; ++i) {
        signature += kString;
    }
    // The record leaves the list as soon as the call is made, without waiting for a result; if the
    // method is missing, it stays.
    if (callHost("AcceptRequest", signature + ")V", args)) {
        removeRequest(record);
    }
}

void FacebookManager::DeleteRequest(const GameRequestRecord& record) {
    const std::array<HostValue, 1> args{record.requestKey};
    if (callHost("DeleteRequest", std::string("(") + kString + ")V", args)) {
        removeRequest(record);
    }
}

// Finds the record by matchKey, although the host is given requestKey, and removes the first match
// only. The argument may refer to an element of gameRequests itself, so callers must not read it
// after this returns.
void FacebookManager::removeRequest(const GameRequestRecord& record) {
    auto found = std::find_if(gameRequests.begin(), gameRequests.end(),
                              [&](const GameRequestRecord& r) { return r.matchKey == record.matchKey; });
    if (found != gameRequests.end()) {
        gameRequests.erase(found);
    }
}
