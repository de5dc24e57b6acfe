/*
 * Runs SQL on one SQLite connection and turns SQLite's error codes into exceptions.
 * Database::prepare lends out a compiled statement from a cache keyed by the SQL text; the caller
 * binds, steps and reads columns, and destroying the Statement hands it back. A lent Statement
 * points into that cache, so it must not outlive its Database. Transactions are opened and closed
 * by the caller around this work.
 */
#include "server/backend/Database.h"

#include "server/common/DatabaseFile.h"

#include <sqlite3.h>

namespace backend {

namespace {

// The message is the connection's latest one, so call this before anything else uses the
// connection.
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db));
}

} // namespace

void Statement::Release::operator()(sqlite3_stmt* statement) const {
    if (inUse) {
        // Reset's result is ignored: it only repeats a step failure that was already thrown. Reset
        // keeps bound values, so they are cleared separately, or the next borrower would inherit
        // them.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        *inUse = false;
    } else {
        sqlite3_finalize(statement);
    }
}

Statement::Statement(sqlite3* db, sqlite3_stmt* kept, bool* inUse)
    : db_(db)
    , statement_(kept, Release{inUse}) {}

Statement::Statement(sqlite3* db, std::string_view sql)
    : db_(db)
    , statement_(nullptr, Release{}) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        fail(db, "prepare");
    }
    statement_.reset(raw);
}

// Bind before the first step: SQLite refuses a bind on a running statement, and that throws.
Statement& Statement::bind(int index, int64_t value) {
    if (sqlite3_bind_int64(statement_.get(), index, value) != SQLITE_OK) {
        fail(db_, "bind");
    }
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // An empty view may have no storage; SQLite would read a null pointer as NULL, not as "".
    const char* bytes = text.data() ? text.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go before the
    // statement runs.
    if (sqlite3_bind_text64(statement_.get(), index, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
        SQLITE_OK) {
        fail(db_, "bind");
    }
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(statement_.get(), index) != SQLITE_OK) {
        fail(db_, "bind");
    }
    return *this;
}

bool Statement::step() {
    const int result = sqlite3_step(statement_.get());
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    fail(db_, "step");
}

void Statement::run() {
    while (step()) {
    }
}

int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

std::string Statement::text(int column) const {
    const auto* bytes = sqlite3_column_text(statement_.get(), column);
    // Asked after the text, whose conversion can change the length; the count also keeps embedded
    // zero bytes.
    const int size = sqlite3_column_bytes(statement_.get(), column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size))
                 : std::string();
}

// Tells a stored NULL from 0 or "", which integer() and text() return for it. Ask before reading
// the column, since a conversion can make the reported type undefined.
bool Statement::isNull(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

void Database::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

Database::Database(const std::filesystem::path& file, Access access)
    : access_(access) {
    sqlite3* raw = nullptr;
    const int flags =
        access == Access::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    const int result = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // Owned before the check, because a failed open usually still yields a handle that must be
    // closed.
    db_.reset(raw);
    if (result != SQLITE_OK) {
        throw DatabaseError(server::unusableDatabase(file, sqlite3_errmsg(raw)));
    }
    // A locked database is retried for up to 5000 ms before the call fails.
    sqlite3_busy_timeout(raw, 5000);
    try {
        if (access == Access::Write) {
            execute("PRAGMA journal_mode=WAL");
            execute("PRAGMA synchronous=FULL");
            execute("PRAGMA foreign_keys=ON");
        }
        // Reading the schema finds a file that is no database, or one whose first pages are damaged.
        queryInteger("SELECT COUNT(*) FROM sqlite_schema");
    } catch (const DatabaseError& failure) {
        throw DatabaseError(server::unusableDatabase(file, failure.what()));
    }
}

Database::Kept::~Kept() {
    sqlite3_finalize(statement);
}

Statement Database::prepare(std::string_view sql) {
    // References into an unordered_map survive rehashing, so &kept.inUse stays valid as other
    // texts are added. Entries are never evicted: bind values rather than writing them into the
    // SQL.
    Kept& kept = kept_[std::string(sql)];
    if (kept.inUse) {
        // The same text twice at once, as in a nested loop: the second is a statement of its own.
        return Statement(db_.get(), sql);
    }
    if (!kept.statement &&
        sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &kept.statement, nullptr) != SQLITE_OK) {
        fail(db_.get(), "prepare");
    }
    // Set only after a successful prepare, so a failed text is tried afresh next time.
    kept.inUse = true;
    return Statement(db_.get(), kept.statement, &kept.inUse);
}

void Database::execute(std::string_view sql) {
    char* message = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string reason = message ? message : "unknown";
        sqlite3_free(message);
        throw DatabaseError("exec: " + reason);
    }
}

void Database::begin() {
    execute(access_ == Access::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}
void Database::commit() {
    execute("COMMIT");
}

void Database::rollback() {
    // A failed statement may already have ended the transaction; that is not an error here.
    if (!sqlite3_get_autocommit(db_.get())) {
        // The result is dropped so that a rollback during error handling throws nothing over the
        // first failure.
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Database::endRead() {
    if (access_ == Access::Read) {
        rollback();
    }
}

bool Database::inTransaction() const {
    return !sqlite3_get_autocommit(db_.get());
}

// An insert that was ignored leaves the earlier id here.
int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_.get());
}
int Database::changes() const {
    return sqlite3_changes(db_.get());
}
int64_t Database::totalChanges() const {
    return sqlite3_total_changes64(db_.get());
}

// Later rows are dropped. A NULL reads as 0: MAX over an empty table gives one NULL row, hence 0
// and not nullopt.
std::optional<int64_t> Database::queryInteger(std::string_view sql) {
    Statement statement = prepare(sql);
    if (!statement.step()) {
        return std::nullopt;
    }
    return statement.integer(0);
}

} // namespace backend
