#pragma once
// The desktop host's stand-in for the social network: a fixed directory of demo users with their
// friends and pictures. Its access tokens are minted here and accepted only by this server.
//
// The host reaches it over HTTP beside the backend:
//   GET  /social/users                 {"Users": [{"Id", "Name", "Email", "Friends": [id], "Picture",
//   "Plays"}]}
//                                      "Plays": whether an account of the game is linked to the user
//   POST /social/login  {"UserId": id} {"AccessToken", "UserId", "Name", "Email"}; 404 for an unknown id
//   GET  /social/picture/<id>?size=N   a PNG of N x N pixels (N from 16 to 512, default 128)
// The token then goes into the backend's LoginWithFacebook and LinkFacebookAccount. Anyone who
// reaches the server can mint one, which suits a server for local play only.

#include "server/backend/TokenBook.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

struct DemoUser {
    std::string_view id;
    std::string_view name;
    std::string_view email;
    uint32_t colour;
};

class SocialDirectory {
public:
    SocialDirectory(Database& db, int64_t tokenLifetime);

    static std::span<const DemoUser> users();
    static const DemoUser* find(std::string_view id);
    static std::vector<std::string_view> friendsOf(std::string_view id);

    // A new access token for the user, or nullopt when there is no such user.
    std::optional<std::string> mintToken(std::string_view userId, int64_t now);
    // The user a token belongs to, or null when the token is unknown or expired.
    const DemoUser* userOfToken(std::string_view token, int64_t now);

    // The answers of the HTTP routes above.
    // plays tells whether a user already plays the game; empty: nobody does.
    static std::string usersJson(const std::function<bool(std::string_view)>& plays = {});
    static std::optional<std::string> picture(std::string_view id, int size);
    static std::string picturePath(std::string_view id);

private:
    TokenBook tokens_;
};

} // namespace backend
