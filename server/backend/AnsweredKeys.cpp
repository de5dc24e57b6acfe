#include "server/backend/AnsweredKeys.h"

#include "server/common/IdempotencyKey.h"

namespace backend {

bool AnsweredKeys::isWellFormed(std::string_view key) {
    return server::isIdempotencyKey(key);
}

void AnsweredKeys::createTable(Database& db) {
    // seq numbers each player's answers, so that the bound on their count is an index range. The
    // first form of the record had none; what it held is short-lived and let go.
    db.execute("DROP TABLE IF EXISTS answered_keys");
    db.execute("CREATE TABLE IF NOT EXISTS answers_by_key("
               "player TEXT NOT NULL, key TEXT NOT NULL, operation TEXT NOT NULL, body TEXT NOT NULL, "
               "answered INTEGER NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY(player, key))");
    db.execute("CREATE INDEX IF NOT EXISTS answers_by_key_seq ON answers_by_key(player, seq)");
    db.execute("CREATE INDEX IF NOT EXISTS answers_by_key_age ON answers_by_key(player, answered)");
}

std::optional<AnsweredKeys::Recorded> AnsweredKeys::find(std::string_view player, std::string_view key) {
    Statement query =
        db_.prepare("SELECT operation, body FROM answers_by_key WHERE player = ?1 AND key = ?2");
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
    db_.prepare("DELETE FROM answers_by_key WHERE player = ?1 AND answered <= ?2")
        .bind(1, player)
        .bind(2, now - lifetime)
        .run();
    Statement last = db_.prepare("SELECT COALESCE(MAX(seq), 0) FROM answers_by_key WHERE player = ?1");
    last.bind(1, player);
    const int64_t seq = last.step() ? last.integer(0) + 1 : 1;
    db_.prepare("INSERT OR REPLACE INTO answers_by_key(player, key, operation, body, answered, seq) "
                "VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
        .bind(1, player)
        .bind(2, key)
        .bind(3, operation)
        .bind(4, body)
        .bind(5, now)
        .bind(6, seq)
        .run();
    // The newest answers stay; everything past the bound goes, oldest first.
    db_.prepare("DELETE FROM answers_by_key WHERE player = ?1 AND seq <= ?2")
        .bind(1, player)
        .bind(2, seq - static_cast<int64_t>(keysPerPlayer))
        .run();
}

} // namespace backend
