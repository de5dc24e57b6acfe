/*
 * Issues random secrets and finds the subject a secret stands for, through rows keyed by the
 * secret's hash. The caller gets the plain text from issue() once; each later lookup hashes what
 * the client presents and compares it with the stored key. The kind limits lookups and the
 * clearing of expired rows, so several books can share one table. createTable() has to run before
 * the other calls.
 */
#include "server/backend/TokenBook.h"

#include <sodium.h>

#include <array>
#include <vector>

namespace backend {

namespace {

// Renewing at most once an hour keeps a burst of requests from writing the row each time.
constexpr int64_t renewalStep = 3600;
constexpr size_t secretBytes = 32;

// Two digits for each byte, high half first: 0xAF becomes "AF". Stored hashes are compared as
// text, so a change of case here would leave existing rows unfound.
std::string hexOf(const unsigned char* bytes, size_t size) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0xF]);
    }
    return text;
}

} // namespace

// An unkeyed hash of the secret's hexadecimal text, not of the bytes behind it.
std::string secretHash(std::string_view secret) {
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(secret.data()),
                       secret.size(), nullptr, 0);
    return hexOf(digest.data(), digest.size());
}

std::string randomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return hexOf(buffer.data(), buffer.size());
}

void TokenBook::createTable(Database& db) {
    db.execute("CREATE TABLE IF NOT EXISTS tokens("
               "hash TEXT PRIMARY KEY, kind TEXT NOT NULL, subject TEXT NOT NULL, expires INTEGER NOT NULL)");
}

TokenBook::TokenBook(Database& db, std::string kind, int64_t lifetime)
    : db_(db)
    , kind_(std::move(kind))
    , lifetime_(lifetime) {}

std::string TokenBook::issue(std::string_view subject, int64_t now) {
    // Expired rows of this kind are cleared here, with the same boundary as the lookup: a row
    // whose expiry equals now is already dead.
    db_.prepare("DELETE FROM tokens WHERE kind = ?1 AND expires <= ?2").bind(1, kind_).bind(2, now).run();
    const std::string secret = randomHex(secretBytes);
    db_.prepare("INSERT INTO tokens(hash, kind, subject, expires) VALUES(?1, ?2, ?3, ?4)")
        .bind(1, secretHash(secret))
        .bind(2, kind_)
        .bind(3, subject)
        .bind(4, now + lifetime_)
        .run();
    return secret;
}

std::optional<std::string> TokenBook::subject(std::string_view secret, int64_t now) {
    bool renewalDue = false;
    auto found = subject(db_, secret, now, renewalDue);
    if (renewalDue) {
        db_.prepare("UPDATE tokens SET expires = ?1 WHERE hash = ?2")
            .bind(1, now + lifetime_)
            .bind(2, secretHash(secret))
            .run();
    }
    return found;
}

std::optional<std::string> TokenBook::subject(Database& reader, std::string_view secret, int64_t now,
                                              bool& renewalDue) const {
    renewalDue = false;
    if (secret.empty()) {
        return std::nullopt;
    }
    Statement query = reader.prepare("SELECT subject, expires FROM tokens WHERE hash = ?1 AND kind = ?2");
    query.bind(1, secretHash(secret)).bind(2, kind_);
    if (!query.step() || query.integer(1) <= now) {
        return std::nullopt;
    }
    // With a lifetime of 86400, a secret issued at 0 expires at 86400: at 3600 it is not yet due,
    // at 3601 it is. A lifetime of an hour or less is never renewed, since the row would have to
    // be expired first.
    renewalDue = query.integer(1) < now + lifetime_ - renewalStep;
    return query.text(0);
}

} // namespace backend
