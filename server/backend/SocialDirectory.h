#pragma once
// The desktop host's stand-in for the social network: a fixed directory of demo users with their
// friends and pictures. Its access tokens are minted here and accepted only by this server.
//
// The host reaches it over HTTP beside the backend:
//   GET  /social/users                 {"Users": [{"Id", "Name", "Email", "Friends": [id], "Picture",
//   "Plays"}]}
//                                      "Plays": whether an account of the game is linked to the user
//                                      "Claimed": whether a game holds the user's secret
//   POST /social/login  {"UserId": id, "Secret": text}
//                       {"AccessToken", "UserId", "Name", "Email", "Secret"}; 404 for an unknown id,
//                       403 for a missing or wrong secret
//   GET  /social/picture/<id>?size=N   a PNG of N x N pixels (N from 16 to 512, default 128)
// The token then goes into the backend's LoginWithFacebook and LinkFacebookAccount. The first game
// that logs in as a user gets the user's secret in the answer ("Secret", only then) and keeps it;
// every later login as that user must show it, so that a demo user's account is his first game's.
// Only the secret's hash is stored.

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

    struct Login {
        enum class Outcome { Granted, UnknownUser, WrongSecret } outcome = Outcome::UnknownUser;
        std::string token;
        // The user's secret when this login claimed him; empty otherwise.
        std::string newSecret;
    };
    // A new access token for the user when the secret is his, or when nobody has claimed him yet.
    Login login(std::string_view userId, std::string_view secret, int64_t now);
    // Whether a game holds the user's secret.
    bool claimed(std::string_view userId);
    static void createTable(Database& db);
    // The user a token belongs to, or null when the token is unknown or expired.
    const DemoUser* userOfToken(std::string_view token, int64_t now);

    // The answers of the HTTP routes above.
    // plays tells whether a user already plays the game; empty: nobody does.
    std::string usersJson(const std::function<bool(std::string_view)>& plays = {});
    static std::optional<std::string> picture(std::string_view id, int size);
    static std::string picturePath(std::string_view id);

private:
    Database& db_;
    TokenBook tokens_;
};

} // namespace backend
