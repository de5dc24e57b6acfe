#pragma once
// Bearer secrets: login tickets and the social stand-in's access tokens. A secret is drawn from
// the system's random source and handed out once; only its hash is stored, so that neither the
// database nor a copy of it lets anyone act as a player. Secrets expire, and each use pushes the
// expiry forward, so that a game left open stays logged in.

#include "server/backend/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

class TokenBook {
public:
    // kind tells the tables' rows apart ("ticket", "social"); lifetime in seconds.
    TokenBook(Database& db, std::string kind, int64_t lifetime);

    // A new secret for the subject (a player id or a demo user id), valid from now.
    std::string issue(std::string_view subject, int64_t now);
    // The subject of a secret that is known and not expired, or nullopt.
    std::optional<std::string> subject(std::string_view secret, int64_t now);
    // The same, read on another connection, without renewing: renewalDue tells that subject()
    // would have pushed the expiry forward.
    std::optional<std::string> subject(Database& reader, std::string_view secret, int64_t now,
                                       bool& renewalDue) const;

    static void createTable(Database& db);

private:
    Database& db_;
    std::string kind_;
    int64_t lifetime_;
};

// Hexadecimal text of n bytes from the system's random source, in upper case.
std::string randomHex(size_t bytes);
// The hash under which a secret is stored, in hexadecimal.
std::string secretHash(std::string_view secret);

} // namespace backend
