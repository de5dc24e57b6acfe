#pragma once
// A thin owner of one SQLite connection and its prepared statements. Every failure throws
// DatabaseError, so that a request's transaction is rolled back as a whole.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    Statement(Statement&&) noexcept = default;
    Statement& operator=(Statement&&) noexcept = default;

    // Binds by position, from 1; returns *this so that binds chain.
    Statement& bind(int index, int64_t value);
    Statement& bind(int index, std::string_view text);
    Statement& bindNull(int index);

    // Advances to the next row; false at the end. Execution starts at the first call.
    bool step();
    // Runs a statement that returns no rows.
    void run();

    int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    friend class Database;
    // One of the database's kept statements, handed back to it at the end.
    Statement(sqlite3* db, sqlite3_stmt* kept, bool* inUse);

    // Finalizes a statement of its own; resets a kept one and marks it free.
    struct Release {
        bool* inUse = nullptr;
        void operator()(sqlite3_stmt* statement) const;
    };
    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Release> statement_;
};

class Database {
public:
    enum class Access { Write, Read };

    // Opens or creates the file in write-ahead mode with full synchronisation, so that a commit
    // that has returned survives the process being killed. A reader opens a file that exists, reads
    // only, and sees the last commit before its transaction began while the writer goes on.
    explicit Database(const std::filesystem::path& file, Access access = Access::Write);

    // The statement of that text, prepared once and kept for the next time while it is not in use.
    Statement prepare(std::string_view sql);
    void execute(std::string_view sql);

    // A writer's transaction takes the write lock at once; a reader's reads one snapshot.
    void begin();
    void commit();
    void rollback();
    // Whether a transaction is open: a failed statement may have ended it.
    bool inTransaction() const;
    // On a reader, lets go of its snapshot once what was read is held elsewhere, so that the work
    // left (writing a large answer) keeps no old page of the log in use; nothing on the writer.
    void endRead();

    int64_t lastInsertId() const;
    int changes() const;
    // Rows written by this connection since it opened.
    int64_t totalChanges() const;

    // The single value of a one-row query, or nullopt when it gives no row.
    std::optional<int64_t> queryInteger(std::string_view sql);

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Closer> db_;
    Access access_;
    struct Kept {
        Kept() = default;
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;
        ~Kept();
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };
    // Declared after the connection, so that its statements are finalized before it closes.
    std::unordered_map<std::string, Kept> kept_;
};

} // namespace backend
