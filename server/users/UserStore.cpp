/*
 * Keeps the user service's accounts, tickets, files and keys in SQLite through one shared
 * connection. Each method takes the mutex, prepares its SQL as a local Statement, binds values in
 * the order of the question marks, steps it and copies the columns into plain structs. The mutex
 * is not recursive, so a method holding it must not call another that locks. Database errors leave
 * as StoreError, while a broken constraint only sets a flag on the statement. createAccount alone
 * opens a Transaction, as its rows must appear together.
 */
#include "server/users/UserStore.h"

#include "server/common/DatabaseFile.h"

#include <sqlite3.h>

#include <string_view>

namespace users {

namespace {

// Run at every opening: IF NOT EXISTS leaves existing tables alone, and foreign_keys has to be
// switched on again for each connection. The UNIQUE and PRIMARY KEY clauses are part of the logic,
// since the INSERT statements below depend on them to refuse, ignore or replace a row.
constexpr const char* SCHEMA = R"(
PRAGMA journal_mode = WAL;
PRAGMA foreign_keys = ON;
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    email TEXT NOT NULL,
    password_hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tickets (
    digest BLOB PRIMARY KEY,
    account INTEGER NOT NULL REFERENCES accounts(id),
    expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS files (
    account INTEGER NOT NULL REFERENCES accounts(id),
    name TEXT NOT NULL,
    type TEXT NOT NULL,
    description TEXT NOT NULL,
    content BLOB NOT NULL,
    PRIMARY KEY (account, name));
CREATE TABLE IF NOT EXISTS service_keys (
    name TEXT PRIMARY KEY,
    value BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS room_keys_handed (
    account INTEGER PRIMARY KEY REFERENCES accounts(id));
CREATE TABLE IF NOT EXISTS registrants (
    account INTEGER PRIMARY KEY REFERENCES accounts(id),
    player TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS creation_keys (
    key TEXT PRIMARY KEY,
    account INTEGER NOT NULL REFERENCES accounts(id),
    created INTEGER NOT NULL);
)";

// A sign-up repeated after its answer was lost comes within minutes; a day is plenty.
constexpr int64_t creationKeySeconds = 24 * 60 * 60;

// SQLite keeps the message of the connection's latest call, so this must be called straight after
// the one that failed.
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw StoreError(std::string(what) + ": " + sqlite3_errmsg(db));
}

// One prepared statement, bound by position from 1 and finalised on every way out.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
        : db(db) {
        // A failed prepare leaves the statement null, so throwing from the constructor, which
        // skips the destructor, leaks nothing.
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            fail(db, "prepare");
        }
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int64_t value) {
        check(sqlite3_bind_int64(statement, ++bound, value));
        return *this;
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before step. The
    // explicit length keeps embedded zero bytes, and an empty string is stored as empty text, not
    // NULL, which the NOT NULL columns would refuse.
    Statement& bind(const std::string& text) {
        check(
            sqlite3_bind_text64(statement, ++bound, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
        return *this;
    }
    // SQLite never treats a blob and a text as equal, even with the same bytes. A value stored
    // through here, such as a ticket digest, must also be looked up through here.
    Statement& bindBlob(const std::string& bytes) {
        check(sqlite3_bind_blob64(statement, ++bound, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
        return *this;
    }

    // True while a row is there; false once done. A broken constraint is reported apart.
    bool step() {
        const int result = sqlite3_step(statement);
        if (result == SQLITE_ROW) {
            return true;
        }
        if (result == SQLITE_DONE) {
            return false;
        }
        // The low byte is the primary code, so extended codes match too: a unique violation is
        // 2067, and 2067 & 0xFF is 19, SQLITE_CONSTRAINT.
        if ((result & 0xFF) == SQLITE_CONSTRAINT) {
            constraintBroken = true;
            return false;
        }
        fail(db, "step");
    }

    int64_t integer(int column) const { return sqlite3_column_int64(statement, column); }
    // Reads text and blob columns alike, by length. SQLite gives a null pointer for NULL and for a
    // zero-length blob; both become an empty string.
    std::string text(int column) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return bytes == nullptr
                   ? std::string()
                   : std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
    }

    bool constraintBroken = false;

private:
    void check(int result) {
        if (result != SQLITE_OK) {
            fail(db, "bind");
        }
    }

    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
    // Position of the last bound parameter. It only grows, and nothing resets the statement, so
    // each Statement serves one execution.
    int bound = 0;
};

// A transaction rolled back unless committed.
class Transaction {
public:
    explicit Transaction(sqlite3* db)
        : db(db) {
        // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and
        // not halfway through the work.
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            fail(db, "begin");
        }
    }
    ~Transaction() {
        if (!committed) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() {
        // If COMMIT fails, committed stays false and the destructor rolls back.
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            fail(db, "commit");
        }
        committed = true;
    }

private:
    sqlite3* db;
    bool committed = false;
};

// Expects the columns id, name, email in that order; each query passed here must select them so.
Account accountFrom(const Statement& row) {
    return {row.integer(0), row.text(1), row.text(2)};
}

StoredFile fileFrom(const Statement& row) {
    return {row.integer(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5)};
}

// The order matches the fields of StoredFile, which fileFrom fills by position. The user name is
// not stored with the file but joined in from accounts.
constexpr const char* FILE_COLUMNS = "SELECT f.account, a.name, f.name, f.type, f.description, f.content "
                                     "FROM files f JOIN accounts a ON a.id = f.account "
                                     "WHERE f.account = ? AND f.name = ?";

} // namespace

void UserStore::Closer::operator()(sqlite3* handle) const {
    sqlite3_close(handle);
}

UserStore::UserStore(const std::filesystem::path& file) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(
        file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    // Owned before the result is checked, because SQLite usually hands out a handle even when
    // opening fails; the throw below then still closes it.
    db.reset(opened);
    // The timeout of 5000 ms is set before the schema runs, so that the schema also waits for a
    // lock held elsewhere.
    if (result != SQLITE_OK || sqlite3_busy_timeout(opened, 5000) != SQLITE_OK ||
        sqlite3_exec(opened, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw StoreError(server::unusableDatabase(file, sqlite3_errmsg(opened)));
    }
}

UserStore::~UserStore() = default;

// The UNIQUE name decides whether the name is free, without a lookup beforehand. On a taken name
// the early return finalises the statement, then rolls back, then releases the mutex, in reverse
// order of declaration.
std::optional<Account> UserStore::createAccount(const std::string& name, const std::string& email,
                                                const std::string& passwordHash, const std::string& key,
                                                int64_t now, const std::string& registrant) {
    const std::lock_guard lock(mutex);
    // The account and the key that made it are written together.
    Transaction transaction(db.get());
    Statement insert(db.get(), "INSERT INTO accounts (name, email, password_hash) VALUES (?, ?, ?)");
    insert.bind(name).bind(email).bind(passwordHash);
    insert.step();
    if (insert.constraintBroken) {
        return std::nullopt;
    }
    // Must be read before the inserts below, which change the last rowid. It equals the id because
    // an INTEGER PRIMARY KEY is the rowid.
    const Account account{sqlite3_last_insert_rowid(db.get()), name, email};
    if (!key.empty()) {
        Statement old(db.get(), "DELETE FROM creation_keys WHERE created <= ?");
        // With now at 100000 the limit is 13600: a key created at 13600 goes, one from 13601
        // stays.
        old.bind(now - creationKeySeconds);
        old.step();
        Statement remember(db.get(),
                           "INSERT OR REPLACE INTO creation_keys (key, account, created) VALUES (?, ?, ?)");
        remember.bind(key).bind(account.id).bind(now);
        remember.step();
    }
    if (!registrant.empty()) {
        Statement record(db.get(), "INSERT INTO registrants (account, player) VALUES (?, ?)");
        record.bind(account.id).bind(registrant);
        record.step();
    }
    transaction.commit();
    return account;
}

std::string UserStore::registrant(int64_t accountId) {
    const std::lock_guard lock(mutex);
    Statement query(db.get(), "SELECT player FROM registrants WHERE account = ?");
    query.bind(accountId);
    return query.step() ? query.text(0) : std::string();
}

void UserStore::recordRegistrant(int64_t accountId, const std::string& player) {
    const std::lock_guard lock(mutex);
    // The account is the primary key, so a second player for it is ignored without an error.
    Statement record(db.get(), "INSERT OR IGNORE INTO registrants (account, player) VALUES (?, ?)");
    record.bind(accountId).bind(player);
    record.step();
}

// Makes no age check: a key answers until a later sign-up with a key clears it out.
std::optional<Account> UserStore::accountCreatedBy(const std::string& key) {
    const std::lock_guard lock(mutex);
    Statement query(db.get(),
                    "SELECT accounts.id, accounts.name, accounts.email FROM creation_keys "
                    "JOIN accounts ON accounts.id = creation_keys.account WHERE creation_keys.key = ?");
    query.bind(key);
    if (!query.step()) {
        return std::nullopt;
    }
    return accountFrom(query);
}

std::optional<Account> UserStore::accountByName(const std::string& name) {
    const std::lock_guard lock(mutex);
    Statement query(db.get(), "SELECT id, name, email FROM accounts WHERE name = ?");
    query.bind(name);
    if (!query.step()) {
        return std::nullopt;
    }
    return accountFrom(query);
}

std::vector<Account> UserStore::accounts() {
    const std::lock_guard lock(mutex);
    Statement query(db.get(), "SELECT id, name, email FROM accounts ORDER BY id");
    std::vector<Account> all;
    while (query.step()) {
        all.push_back(accountFrom(query));
    }
    return all;
}

int64_t UserStore::accountCount() {
    const std::lock_guard lock(mutex);
    Statement query(db.get(), "SELECT COUNT(*) FROM accounts");
    return query.step() ? query.integer(0) : 0;
}

std::string UserStore::serviceKey(const std::string& name, const std::string& fresh) {
    const std::lock_guard lock(mutex);
    // Insert first, then read back: whichever caller stored a key first, all get that one, and a
    // superfluous fresh key is dropped.
    Statement insert(db.get(), "INSERT OR IGNORE INTO service_keys (name, value) VALUES (?, ?)");
    insert.bind(name).bindBlob(fresh);
    insert.step();
    Statement query(db.get(), "SELECT value FROM service_keys WHERE name = ?");
    query.bind(name);
    if (!query.step()) {
        fail(db.get(), "service key");
    }
    return query.text(0);
}

bool UserStore::handRoomKey(int64_t accountId) {
    const std::lock_guard lock(mutex);
    Statement insert(db.get(), "INSERT OR IGNORE INTO room_keys_handed (account) VALUES (?)");
    insert.bind(accountId);
    insert.step();
    // One change means the row is new, zero that it was there already. The mutex keeps another
    // thread's statement from altering this count in between.
    return sqlite3_changes(db.get()) > 0;
}

void UserStore::addTicket(const std::string& digest, int64_t accountId, int64_t expiresAt, int64_t now) {
    const std::lock_guard lock(mutex);
    Statement purge(db.get(), "DELETE FROM tickets WHERE expires_at <= ?");
    purge.bind(now);
    purge.step();
    Statement insert(db.get(),
                     "INSERT OR REPLACE INTO tickets (digest, account, expires_at) VALUES (?, ?, ?)");
    insert.bindBlob(digest).bind(accountId).bind(expiresAt);
    insert.step();
}

std::optional<int64_t> UserStore::ticketAccount(const std::string& digest, int64_t now) {
    const std::lock_guard lock(mutex);
    // Expiry is tested here as well, since old rows are purged only when a ticket is added. A
    // ticket expiring at 1000 is valid at 999 and not at 1000.
    Statement query(db.get(), "SELECT account FROM tickets WHERE digest = ? AND expires_at > ?");
    query.bindBlob(digest).bind(now);
    if (!query.step()) {
        return std::nullopt;
    }
    return query.integer(0);
}

bool UserStore::putFile(const StoredFile& file, int64_t maxFiles, int64_t maxBytes) {
    const std::lock_guard lock(mutex);
    // Leaves out the file of the same name, which would be replaced. With a limit of 8 and 8 files
    // stored, replacing one counts 7 + 1 and passes, while a new name counts 8 + 1 and is refused.
    // COALESCE turns the NULL sum of no rows into 0.
    Statement others(db.get(), "SELECT COUNT(*), COALESCE(SUM(LENGTH(content)), 0) FROM files "
                               "WHERE account = ? AND name != ?");
    others.bind(file.accountId).bind(file.fileName);
    others.step();
    if (others.integer(0) + 1 > maxFiles ||
        others.integer(1) + static_cast<int64_t>(file.content.size()) > maxBytes) {
        return false;
    }
    // The primary key of account and name makes this replace the whole row, type and description
    // included.
    Statement insert(db.get(), "INSERT OR REPLACE INTO files (account, name, type, description, content) "
                               "VALUES (?, ?, ?, ?, ?)");
    insert.bind(file.accountId).bind(file.fileName).bind(file.fileType).bind(file.description);
    // Bound as a blob so that LENGTH(content) above counts bytes; for text it would count
    // characters.
    insert.bindBlob(file.content);
    insert.step();
    return true;
}

bool UserStore::removeFile(int64_t accountId, const std::string& fileName) {
    const std::lock_guard lock(mutex);
    Statement remove(db.get(), "DELETE FROM files WHERE account = ? AND name = ?");
    remove.bind(accountId).bind(fileName);
    remove.step();
    return sqlite3_changes(db.get()) > 0;
}

// Gives one file or an empty list. It takes no lock itself, because file() does.
std::vector<StoredFile> UserStore::files(int64_t accountId, const std::string& fileName) {
    std::vector<StoredFile> found;
    if (auto one = file(accountId, fileName)) {
        found.push_back(std::move(*one));
    }
    return found;
}

std::optional<StoredFile> UserStore::file(int64_t accountId, const std::string& fileName) {
    const std::lock_guard lock(mutex);
    Statement query(db.get(), FILE_COLUMNS);
    query.bind(accountId).bind(fileName);
    if (!query.step()) {
        return std::nullopt;
    }
    return fileFrom(query);
}

} // namespace users
