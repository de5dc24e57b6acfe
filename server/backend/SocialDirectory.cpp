/*
 * Holds a fixed table of demo users and friendships and lets a caller log in as one of them, the
 * first login claiming the user. A login checks the id against the table, then compares the secret
 * with the hash in social_claims or creates both, and last has the token book issue a token. The
 * way back runs from token to id to table entry. The claims table must exist before a login or
 * before the user list is written, because both query it.
 */
#include "server/backend/SocialDirectory.h"

#include "server/backend/AvatarPicture.h"
#include "server/backend/JsonFields.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <utility>

namespace backend {

namespace {

// The ids are repeated as text in friendships, so an id changed here must change there too;
// otherwise friendsOf would name a user that find does not know.
constexpr std::array demoUsers{
    DemoUser{"10000000001", "Ada Brightwell", "ada.brightwell@example.com", 0x7B3FA0},
    DemoUser{"10000000002", "Bruno Castellan", "bruno.castellan@example.com", 0x1F6F5C},
    DemoUser{"10000000003", "Clara Dunmore", "clara.dunmore@example.com", 0xB0463C},
    DemoUser{"10000000004", "Dev Okonkwo", "dev.okonkwo@example.com", 0x2E5C9A},
    DemoUser{"10000000005", "Esme Farrow", "esme.farrow@example.com", 0xA6782A},
    DemoUser{"10000000006", "Felix Garnet", "felix.garnet@example.com", 0x4A7A2E},
};

constexpr size_t secretBytes = 32;

// Friendship goes both ways; each pair is listed once.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> friendships{{
    {"10000000001", "10000000002"},
    {"10000000001", "10000000003"},
    {"10000000001", "10000000004"},
    {"10000000002", "10000000003"},
    {"10000000002", "10000000005"},
    {"10000000003", "10000000006"},
    {"10000000004", "10000000005"},
    {"10000000005", "10000000006"},
}};

} // namespace

SocialDirectory::SocialDirectory(Database& db, int64_t tokenLifetime)
    : db_(db)
    , tokens_(db, "social", tokenLifetime) {}

void SocialDirectory::createTable(Database& db) {
    db.execute(
        "CREATE TABLE IF NOT EXISTS social_claims(user_id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL)");
}

std::span<const DemoUser> SocialDirectory::users() {
    return demoUsers;
}

const DemoUser* SocialDirectory::find(std::string_view id) {
    const auto it =
        std::find_if(demoUsers.begin(), demoUsers.end(), [&](const DemoUser& u) { return u.id == id; });
    // The pointer leads into a constant array that lives as long as the program, so callers may
    // keep it and must not free it.
    return it == demoUsers.end() ? nullptr : &*it;
}

std::vector<std::string_view> SocialDirectory::friendsOf(std::string_view id) {
    std::vector<std::string_view> friends;
    // Both sides of a pair are tested because it is stored once. For 10000000003 this gives
    // 10000000001 and 10000000002 from second places, then 10000000006 from a first place. An
    // unknown id gives an empty list.
    for (const auto& [a, b] : friendships) {
        if (a == id) {
            friends.push_back(b);
        } else if (b == id) {
            friends.push_back(a);
        }
    }
    return friends;
}

SocialDirectory::Login SocialDirectory::login(std::string_view userId, std::string_view secret, int64_t now) {
    Login login;
    if (!find(userId)) {
        // A fresh Login already carries UnknownUser, so returning it untouched reports the unknown
        // id.
        return login;
    }
    Statement query = db_.prepare("SELECT secret_hash FROM social_claims WHERE user_id = ?1");
    query.bind(1, userId);
    if (query.step()) {
        const std::string stored = query.text(0);
        const std::string given = secretHash(secret);
        // sodium_memcmp takes a single length for both buffers, so the sizes must be found equal
        // before it runs.
        if (secret.empty() || stored.size() != given.size() ||
            sodium_memcmp(stored.data(), given.data(), given.size()) != 0) {
            login.outcome = Login::Outcome::WrongSecret;
            return login;
        }
    } else {
        // Nobody has claimed the user, so the secret passed in is ignored and a new one is made.
        // The plain text leaves only in the result; the row gets its hash, and a lost secret
        // cannot be read back.
        login.newSecret = randomHex(secretBytes);
        db_.prepare("INSERT INTO social_claims(user_id, secret_hash) VALUES(?1, ?2)")
            .bind(1, userId)
            .bind(2, secretHash(login.newSecret))
            .run();
    }
    login.outcome = Login::Outcome::Granted;
    login.token = tokens_.issue(userId, now);
    return login;
}

bool SocialDirectory::claimed(std::string_view userId) {
    Statement query = db_.prepare("SELECT 1 FROM social_claims WHERE user_id = ?1");
    query.bind(1, userId);
    return query.step();
}

const DemoUser* SocialDirectory::userOfToken(std::string_view token, int64_t now) {
    const auto id = tokens_.subject(token, now);
    // The id is looked up again, so a token whose user is no longer in the table gives null.
    return id ? find(*id) : nullptr;
}

std::string SocialDirectory::picturePath(std::string_view id) {
    return "/social/picture/" + std::string(id);
}

std::string SocialDirectory::usersJson(const std::function<bool(std::string_view)>& plays) {
    rapidjson::StringBuffer buffer;
    JsonWriter out(buffer);
    out.StartObject();
    out.Key("Users");
    out.StartArray();
    for (const auto& user : demoUsers) {
        out.StartObject();
        out.Key("Id");
        writeString(out, user.id);
        out.Key("Name");
        writeString(out, user.name);
        out.Key("Email");
        writeString(out, user.email);
        out.Key("Friends");
        out.StartArray();
        for (auto friendId : friendsOf(user.id)) {
            writeString(out, friendId);
        }
        out.EndArray();
        out.Key("Picture");
        writeString(out, picturePath(user.id));
        out.Key("Plays");
        // Calling an empty std::function throws, so it is tested first and an absent callback
        // yields false.
        out.Bool(plays && plays(user.id));
        out.Key("Claimed");
        out.Bool(claimed(user.id));
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    return buffer.GetString();
}

std::optional<std::string> SocialDirectory::picture(std::string_view id, int size) {
    const DemoUser* user = find(id);
    if (!user) {
        return std::nullopt;
    }
    return avatarPng(user->colour, size);
}

} // namespace backend
