#include "server/backend/Transactions.h"

#include <chrono>
#include <exception>
#include <optional>

namespace backend {

namespace {

// Changes committed together at most: a long batch would hold its first change's answer.
constexpr size_t batchLimit = 128;
// The log is copied back into the database after this many commits, or this long after one.
constexpr size_t checkpointCommits = 16;
constexpr auto checkpointPause = std::chrono::milliseconds(200);
// The log is started again from its beginning once it holds this much.
constexpr int64_t defaultLogLimit = 64 * 1024 * 1024;
// Checkpoints tried, a millisecond apart, before a restart of the log.
constexpr int copyAttempts = 100;

// A passive checkpoint, which copies what no reader still needs from the log back into the
// database: the pages the log holds and those of them copied, when it answers.
struct LogPages {
    int64_t held = 0;
    int64_t copied = 0;
};

std::optional<LogPages> copyBack(Database& copier) {
    Statement checkpoint = copier.prepare("PRAGMA wal_checkpoint(PASSIVE)");
    if (!checkpoint.step()) {
        return std::nullopt;
    }
    return LogPages{checkpoint.integer(1), checkpoint.integer(2)};
}

} // namespace

struct Writes::Change {
    const std::function<void()>* work;
    std::exception_ptr failure;
    bool done = false;
};

Writes::Writes(Database& db, const std::filesystem::path& file)
    : Writes(db, file, defaultLogLimit) {}

Writes::Writes(Database& db, const std::filesystem::path& file, int64_t logLimit)
    : db_(db)
    , logLimit_(logLimit) {
    db_.execute("PRAGMA wal_autocheckpoint=0");
    auto copier = std::make_unique<Database>(file);
    checkpointer_ = std::thread([this, copier = std::move(copier)] { checkpoints(*copier); });
}

Writes::~Writes() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    committed_.notify_all();
    checkpointer_.join();
}

void Writes::checkpoints(Database& copier) {
    const int64_t pageSize = copier.queryInteger("PRAGMA page_size").value_or(4096);
    std::unique_lock lock(mutex_);
    while (!closing_) {
        committed_.wait_for(lock, checkpointPause,
                            [this] { return closing_ || uncopied_ >= checkpointCommits; });
        if (uncopied_ == 0) {
            continue;
        }
        uncopied_ = 0;
        lock.unlock();
        // A failure is tried again the next time.
        int64_t logBytes = 0;
        try {
            if (const auto pages = copyBack(copier)) {
                logBytes = pages->held * pageSize;
            }
        } catch (const DatabaseError&) {
        }
        lock.lock();
        if (logBytes >= logLimit_) {
            restartLog(copier, lock);
        }
    }
}

// The writer starts the log again by itself only at a moment when no reader is on it; readers
// that come and go without end leave it no such moment, and the log would grow by all that is
// written. So, with the writer held back, the little committed since the last checkpoint is
// copied and the log is marked empty, and the next commit writes it again from its beginning, over
// blocks the file already has. Readers go on meanwhile.
void Writes::restartLog(Database& copier, std::unique_lock<std::mutex>& lock) {
    // No new commit begins meanwhile: under load the writer is never found free otherwise.
    restarting_ = true;
    committed_.wait(lock, [this] { return closing_ || !writing_; });
    if (!closing_) {
        lock.unlock();
        try {
            // Everything is copied first, as soon as the readers of older snapshots have let go:
            // from then on new readers read the database file alone, and the restart waits only
            // for the reads already under way, not for each one that begins meanwhile.
            for (int attempt = 0; attempt < copyAttempts; ++attempt) {
                if (const auto pages = copyBack(copier); pages && pages->held == pages->copied) {
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            copier.execute("PRAGMA wal_checkpoint(RESTART)");
        } catch (const DatabaseError&) {
        }
        lock.lock();
    }
    restarting_ = false;
    committed_.notify_all();
}

void Writes::run(const std::function<void()>& work) {
    Change change{&work, nullptr};
    std::unique_lock lock(mutex_);
    waiting_.push_back(&change);
    // Whoever finds the writer free commits what is waiting, its own change among it or not; the
    // others wait for their answer.
    while (!change.done) {
        if (writing_ || restarting_) {
            committed_.wait(lock);
            continue;
        }
        writing_ = true;
        const size_t taken = std::min(waiting_.size(), batchLimit);
        std::vector<Change*> batch(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(taken));
        waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(taken));
        lock.unlock();
        commit(batch);
        lock.lock();
        for (Change* done : batch) {
            done->done = true;
        }
        ++uncopied_;
        writing_ = false;
        committed_.notify_all();
    }
    if (change.failure) {
        std::rethrow_exception(change.failure);
    }
}

void Writes::commit(const std::vector<Change*>& batch) {
    const auto failAll = [&](std::exception_ptr failure) {
        for (Change* change : batch) {
            if (!change->failure) {
                change->failure = failure;
            }
        }
    };
    try {
        db_.begin();
        for (Change* change : batch) {
            db_.execute("SAVEPOINT change");
            try {
                (*change->work)();
                db_.execute("RELEASE change");
            } catch (...) {
                change->failure = std::current_exception();
                if (db_.inTransaction()) {
                    db_.execute("ROLLBACK TO change");
                    db_.execute("RELEASE change");
                }
            }
            // A failure of the disk ends the whole transaction: nothing of the batch is kept.
            if (!db_.inTransaction()) {
                throw DatabaseError("the transaction was lost");
            }
        }
        db_.commit();
    } catch (...) {
        db_.rollback();
        failAll(std::current_exception());
    }
}

Reads::Reads(const std::filesystem::path& file, size_t connections) {
    for (size_t i = 0; i < connections; ++i) {
        free_.push_back(std::make_unique<Database>(file, Database::Access::Read));
    }
}

void Reads::run(const std::function<void(Database&)>& work) {
    std::unique_ptr<Database> db;
    {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return !free_.empty(); });
        db = std::move(free_.back());
        free_.pop_back();
    }
    const auto giveBack = [&] {
        db->rollback();
        std::lock_guard lock(mutex_);
        free_.push_back(std::move(db));
        freed_.notify_one();
    };
    try {
        db->begin();
        work(*db);
    } catch (...) {
        giveBack();
        throw;
    }
    giveBack();
}

} // namespace backend
