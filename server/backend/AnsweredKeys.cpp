#include "server/backend/AnsweredKeys.h"

#include "server/common/IdempotencyKey.h"

namespace backend {

bool AnsweredKeys::isWellFormed(std::string_view key) {
    return server::isIdempotencyKey(key);
}

void AnsweredKeys::createTable(Database& db) {
    db.execute("CREATE TABLE IF NOT EXISTS answered_keys("
               "player TEXT NOT NULL, key TEXT NOT NULL, operation TEXT NOT NULL, body TEXT NOT NULL, "
               "answered INTEGER NOT NULL, PRIMARY KEY(player, key))");
    db.execute("CREATE INDEX IF NOT EXISTS answered_keys_by_age ON answered_keys(player, answered)");
}

std::optional<AnsweredKeys::Recorded> AnsweredKeys::find(std::string_view player, std::string_view key) {
    Statement query = db_.prepare("SELECT operation, body FROM answered_keys WHERE player = ?1 AND key = ?2");
    query.bind(1, player).bind(2, key);
    if (!query.step()) {
        return std::nullopt;
    }
    return Recorded{query.text(0), query.text(1)};
}

void AnsweredKeys::remember(std::string_view player, std::string_view key, std::string_view operation,
                            std::string_view body, int64_t now) {
    if (body.size() > answerLimit) {
        return;
    }
    db_.prepare("DELETE FROM answered_keys WHERE player = ?1 AND answered <= ?2")
        .bind(1, player)
        .bind(2, now - lifetime)
        .run();
    db_.prepare("INSERT OR REPLACE INTO answered_keys(player, key, operation, body, answered) "
                "VALUES(?1, ?2, ?3, ?4, ?5)")
        .bind(1, player)
        .bind(2, key)
        .bind(3, operation)
        .bind(4, body)
        .bind(5, now)
        .run();
    // Newest first; everything past the bound goes, oldest first.
    db_.prepare("DELETE FROM answered_keys WHERE player = ?1 AND rowid IN ("
                "SELECT rowid FROM answered_keys WHERE player = ?1 ORDER BY answered DESC, rowid DESC "
                "LIMIT -1 OFFSET ?2)")
        .bind(1, player)
        .bind(2, static_cast<int64_t>(keysPerPlayer))
        .run();
}

} // namespace backend
