#pragma once
// The answers given to requests that carried an idempotency key, kept per player so that a
// request repeated after its answer was lost gets the same answer instead of acting twice. The
// record is written in the request's own transaction, so that the change and its answer reach
// the disk together: a server killed between the two has made neither, and a repeat acts once.
// Each player's record is bounded in time and in count; the oldest answers go first.

#include "server/backend/Database.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

class AnsweredKeys {
public:
    // A tournament's points may be sent again while their period is open, the longest 30 days.
    static constexpr int64_t lifetime = 32 * 24 * 3600;
    static constexpr size_t keysPerPlayer = 1024;
    // Changes are answered in a few bytes; an answer larger than this is not kept.
    static constexpr size_t answerLimit = 16 * 1024;
    // A key is 1 to 64 letters, digits, '-' or '_'.
    static bool isWellFormed(std::string_view key);
    static void createTable(Database& db);

    AnsweredKeys(Database& db)
        : db_(db) {}

    struct Recorded {
        std::string operation;
        std::string body;
    };
    // The answer kept for that player's key, if any. Under the caller's transaction.
    std::optional<Recorded> find(std::string_view player, std::string_view key);
    // Keeps the answer, and lets go of that player's answers that are too old or too many.
    void remember(std::string_view player, std::string_view key, std::string_view operation,
                  std::string_view body, int64_t now);

private:
    Database& db_;
};

} // namespace backend
