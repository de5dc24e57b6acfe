#include "server/backend/SocialDirectory.h"

#include "server/backend/AvatarPicture.h"
#include "server/backend/JsonFields.h"

#include <algorithm>
#include <array>
#include <utility>

namespace backend {

namespace {

constexpr std::array demoUsers{
    DemoUser{"10000000001", "Ada Brightwell", "ada.brightwell@example.com", 0x7B3FA0},
    DemoUser{"10000000002", "Bruno Castellan", "bruno.castellan@example.com", 0x1F6F5C},
    DemoUser{"10000000003", "Clara Dunmore", "clara.dunmore@example.com", 0xB0463C},
    DemoUser{"10000000004", "Dev Okonkwo", "dev.okonkwo@example.com", 0x2E5C9A},
    DemoUser{"10000000005", "Esme Farrow", "esme.farrow@example.com", 0xA6782A},
    DemoUser{"10000000006", "Felix Garnet", "felix.garnet@example.com", 0x4A7A2E},
};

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
    : tokens_(db, "social", tokenLifetime) {}

std::span<const DemoUser> SocialDirectory::users() {
    return demoUsers;
}

const DemoUser* SocialDirectory::find(std::string_view id) {
    const auto it =
        std::find_if(demoUsers.begin(), demoUsers.end(), [&](const DemoUser& u) { return u.id == id; });
    return it == demoUsers.end() ? nullptr : &*it;
}

std::vector<std::string_view> SocialDirectory::friendsOf(std::string_view id) {
    std::vector<std::string_view> friends;
    for (const auto& [a, b] : friendships) {
        if (a == id) {
            friends.push_back(b);
        } else if (b == id) {
            friends.push_back(a);
        }
    }
    return friends;
}

std::optional<std::string> SocialDirectory::mintToken(std::string_view userId, int64_t now) {
    if (!find(userId)) {
        return std::nullopt;
    }
    return tokens_.issue(userId, now);
}

const DemoUser* SocialDirectory::userOfToken(std::string_view token, int64_t now) {
    const auto id = tokens_.subject(token, now);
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
        out.Bool(plays && plays(user.id));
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
