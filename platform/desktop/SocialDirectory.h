#pragma once
// The users of the social stand-in: a small directory of demo users with their friends. The local
// server keeps the directory that a running game uses; DemoSocialDirectory holds the built-in set.
//
// Access tokens have the form "standin:<user id>". The stand-in issues them and only the local
// server accepts them: it reads the user id after the prefix (socialUserOfToken) and accepts the
// token when that user is in its directory. They stand for nothing at a real social network.
//
// A user's picture is served by the local server at "/social/picture/<user id>?size=<pixels>"
// (socialPicturePath), the address of the server before it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct SocialUser {
    // Letters, digits, '-' and '_' only, so that the id is safe as a file name.
    std::string id;
    std::string name;
    std::string email;
    std::vector<std::string> friendIds;
};

inline constexpr std::string_view kSocialTokenPrefix = "standin:";

// Whether the text can be a user id: 1 to 64 letters, digits, '-' or '_'.
bool isSocialUserId(std::string_view id);
std::string socialTokenFor(std::string_view userId);
// The user id of a token of the stand-in's form, or nullopt for any other text.
std::optional<std::string> socialUserOfToken(std::string_view token);
std::string socialPicturePath(std::string_view userId, int32_t size);

class SocialDirectory {
public:
    virtual ~SocialDirectory() = default;

    // Every user, in a fixed order.
    virtual std::vector<SocialUser> users() const = 0;
    virtual std::optional<SocialUser> find(std::string_view userId) const = 0;
    // Whether the user already plays the game; invitations go only to those who do not.
    virtual bool plays(std::string_view userId) const = 0;
    // Whether this game may take the user as its player at a first social login.
    virtual bool available(std::string_view userId) const { return !plays(userId); }
    // The address of the user's picture of that size; empty when none can be served.
    virtual std::string pictureAddress(std::string_view userId, int32_t size) const = 0;
    // The access token of a logged-in user; a directory that a server keeps asks the server.
    virtual std::string accessToken(std::string_view userId) const { return socialTokenFor(userId); }
    // Writes again what it keeps in the data folder, for a folder removed while the game ran.
    virtual void storeFilesAgain() const {}
};

} // namespace desktop
