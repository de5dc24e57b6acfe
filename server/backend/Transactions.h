#pragma once
// The two ways into the backend's database. Changes go through one writer, which runs each in a
// savepoint of its own inside a transaction shared with the changes that arrived meanwhile, and
// answers them all once that transaction is committed: one commit's wait for the disk serves them
// all, and no change is acknowledged before it is durable. Reads take a connection of their own
// from a few kept open, and see the last commit while the writer goes on, so that a large save read
// back waits for no write and no other read.

#include "server/backend/Database.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace backend {

class Writes {
public:
    // Commits on db, the database in that file; a connection of its own copies what was committed
    // back into the database file, so that no commit waits for that.
    Writes(Database& db, const std::filesystem::path& file);
    // The same, with the log started again from its beginning once it holds logLimit bytes.
    Writes(Database& db, const std::filesystem::path& file, int64_t logLimit);
    ~Writes();
    Writes(const Writes&) = delete;
    Writes& operator=(const Writes&) = delete;

    // Runs the work as one change of its own and returns once it is committed. When the work
    // throws, its change is rolled back and the failure is thrown here; when the commit fails,
    // DatabaseError is.
    void run(const std::function<void()>& work);

private:
    struct Change;
    void commit(const std::vector<Change*>& batch);
    void checkpoints(Database& copier);
    void restartLog(Database& copier, std::unique_lock<std::mutex>& lock);

    Database& db_;
    const int64_t logLimit_;
    std::mutex mutex_;
    std::condition_variable committed_;
    std::deque<Change*> waiting_;
    bool writing_ = false;
    // The log is being emptied: the next commit waits.
    bool restarting_ = false;
    // Commits since the last checkpoint, and whether the writer is going away.
    size_t uncopied_ = 0;
    bool closing_ = false;
    std::thread checkpointer_;
};

class Reads {
public:
    Reads(const std::filesystem::path& file, size_t connections);

    // Runs the work in a read transaction on a connection of its own, once one is free.
    void run(const std::function<void(Database&)>& work);

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Database>> free_;
};

} // namespace backend
