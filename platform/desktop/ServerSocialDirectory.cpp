/*
 * Reads the users from the local server over HTTP and answers lookups from that one list, so load
 * must succeed before find or users can return anyone. Flags that can change during a run are
 * fetched from the server again at each question. A login sends the user's secret if the data
 * folder has one, stores a secret that the server hands back, and keeps the token in memory.
 * Tokens and secrets each have their own mutex; where both are held, the token mutex is taken
 * first.
 */
#include "platform/desktop/ServerSocialDirectory.h"

#include "platform/desktop/AtomicFile.h"
#include "platform/engine/Log.h"

#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

namespace desktop {

namespace {

// The server runs on this machine; an answer that takes longer will not come.
constexpr time_t kTimeoutSeconds = 5;

httplib::Client clientFor(const std::string& address) {
    httplib::Client client(address);
    client.set_connection_timeout(kTimeoutSeconds, 0);
    client.set_read_timeout(kTimeoutSeconds, 0);
    return client;
}

// A member that is absent or not a string reads as empty text, so callers test for one case only.
std::string member(const rapidjson::Value& object, const char* name) {
    auto found = object.FindMember(name);
    return found != object.MemberEnd() && found->value.IsString() ? found->value.GetString() : std::string();
}

} // namespace

ServerSocialDirectory::ServerSocialDirectory(std::string serverAddress, std::filesystem::path dataFolder)
    : serverAddress(std::move(serverAddress))
    , dataFolder(std::move(dataFolder)) {}

std::filesystem::path ServerSocialDirectory::secretFile(std::string_view userId) const {
    // The ids are safe as file names (isSocialUserId).
    return dataFolder / ("social-" + std::string(userId) + ".secret");
}

// The file decides whether a secret is held; the copy in memory serves only storeFilesAgain. After
// the folder is removed this returns nullopt until the files are written again.
std::optional<std::string> ServerSocialDirectory::storedSecret(std::string_view userId) const {
    auto secret = readSmallFile(secretFile(userId));
    if (secret) {
        std::lock_guard lock(secretsMutex);
        secrets.insert_or_assign(std::string(userId), *secret);
    }
    return secret;
}

void ServerSocialDirectory::storeFilesAgain() const {
    std::lock_guard lock(secretsMutex);
    for (const auto& [userId, secret] : secrets) {
        // A failed write is logged and the loop goes on, so one bad file does not keep the other
        // secrets from being written.
        if (!writeFileAtomically(secretFile(userId), secret)) {
            engine::logInfo("The social user's secret could not be written again");
        }
    }
}

std::optional<std::string> ServerSocialDirectory::fetchUsers() const {
    auto client = clientFor(serverAddress);
    auto answer = client.Get("/social/users");
    // The result is false when no response came at all, so it is tested before its status is read.
    if (!answer || answer->status != 200) {
        return std::nullopt;
    }
    return answer->body;
}

bool ServerSocialDirectory::load() {
    auto body = fetchUsers();
    if (!body) {
        return false;
    }
    rapidjson::Document document;
    document.Parse(body->c_str(), body->size());
    // The order of these tests matters: RapidJSON's operator[] asserts that the member exists, and
    // HasMember needs an object.
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("Users") ||
        !document["Users"].IsArray()) {
        return false;
    }
    for (const auto& entry : document["Users"].GetArray()) {
        if (!entry.IsObject()) {
            continue;
        }
        SocialUser user{member(entry, "Id"), member(entry, "Name"), member(entry, "Email"), {}};
        // Only ids that are safe as file names are taken: the game names pictures after them.
        if (!isSocialUserId(user.id)) {
            continue;
        }
        if (auto friends = entry.FindMember("Friends");
            friends != entry.MemberEnd() && friends->value.IsArray()) {
            for (const auto& id : friends->value.GetArray()) {
                // Friends are checked for form only; an id listed here need not belong to a loaded
                // user.
                if (id.IsString() && isSocialUserId(id.GetString())) {
                    user.friendIds.emplace_back(id.GetString());
                }
            }
        }
        loaded.push_back(std::move(user));
    }
    // A well-formed answer with no usable user counts as a failure too.
    return !loaded.empty();
}

std::vector<SocialUser> ServerSocialDirectory::users() const {
    return loaded;
}

std::optional<SocialUser> ServerSocialDirectory::find(std::string_view userId) const {
    auto found =
        std::find_if(loaded.begin(), loaded.end(), [&](const SocialUser& u) { return u.id == userId; });
    if (found == loaded.end()) {
        return std::nullopt;
    }
    return *found;
}

bool ServerSocialDirectory::plays(std::string_view userId) const {
    return flagOf(userId, "Plays");
}

bool ServerSocialDirectory::available(std::string_view userId) const {
    // A held secret settles the question before any request, so a user this game took earlier
    // stays available although the server now reports him as playing.
    if (storedSecret(userId)) {
        return true;
    }
    // find looks in the list read by load, while each flagOf sends a request of its own; the cheap
    // test comes first so that an unknown id costs none.
    return find(userId) && !flagOf(userId, "Plays") && !flagOf(userId, "Claimed");
}

bool ServerSocialDirectory::flagOf(std::string_view userId, const char* flag) const {
    auto body = fetchUsers();
    if (!body) {
        return false;
    }
    rapidjson::Document document;
    document.Parse(body->c_str(), body->size());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("Users") ||
        !document["Users"].IsArray()) {
        return false;
    }
    for (const auto& entry : document["Users"].GetArray()) {
        // The first entry with this id decides. A flag that is absent or not a boolean reads as
        // false.
        if (entry.IsObject() && member(entry, "Id") == userId) {
            auto found = entry.FindMember(flag);
            return found != entry.MemberEnd() && found->value.IsBool() && found->value.GetBool();
        }
    }
    return false;
}

std::string ServerSocialDirectory::pictureAddress(std::string_view userId, int32_t size) const {
    if (!find(userId)) {
        return {};
    }
    return serverAddress + socialPicturePath(userId, size);
}

std::string ServerSocialDirectory::accessToken(std::string_view userId) const {
    // Held through the whole login, request included, so a second caller waits and then finds the
    // kept token instead of logging in again.
    std::lock_guard lock(tokensMutex);
    if (auto kept = tokens.find(userId); kept != tokens.end()) {
        return kept->second;
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    out.StartObject();
    out.Key("UserId");
    out.String(userId.data(), static_cast<rapidjson::SizeType>(userId.size()));
    const std::filesystem::path file = secretFile(userId);
    // storedSecret takes and releases secretsMutex itself, so that mutex must not be held here.
    // Without a secret the body carries the user id alone.
    if (const auto secret = storedSecret(userId)) {
        out.Key("Secret");
        out.String(secret->c_str(), static_cast<rapidjson::SizeType>(secret->size()));
    }
    out.EndObject();
    auto client = clientFor(serverAddress);
    auto answer = client.Post("/social/login", buffer.GetString(), "application/json");
    if (!answer || answer->status != 200) {
        return {};
    }
    rapidjson::Document document;
    document.Parse(answer->body.c_str(), answer->body.size());
    if (document.HasParseError() || !document.IsObject()) {
        return {};
    }
    // The first login as this user: the secret is his for this game from now on. A game that
    // could not keep it would lose the user, so the token is only kept when the secret is.
    if (const std::string secret = member(document, "Secret"); !secret.empty()) {
        if (!writeFileAtomically(file, secret)) {
            return {};
        }
        std::lock_guard kept(secretsMutex);
        secrets.insert_or_assign(std::string(userId), secret);
    }
    std::string token = member(document, "AccessToken");
    // Failures and empty tokens are not remembered, so the next call asks the server again.
    if (!token.empty()) {
        tokens.emplace(std::string(userId), token);
    }
    return token;
}

} // namespace desktop
