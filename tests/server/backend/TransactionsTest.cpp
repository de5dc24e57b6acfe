// The backend's one writer and its readers, on a database file of their own.

#include "server/backend/Transactions.h"
#include "tests/server/backend/TestBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace backend {
namespace {

// Readers that overlap without end, as a crowd's ticket checks do, while saves of 8 KiB are
// written: the log is emptied now and then all the same, and holds only the last of them.
TEST(Transactions, TheLogStaysBoundedUnderReadersThatNeverAllStop) {
    test::TempDir folder;
    const auto file = folder.path() / "data.sqlite";
    Database db(file);
    db.execute("CREATE TABLE saves (player INTEGER PRIMARY KEY, data TEXT)");
    constexpr int64_t limit = 1024 * 1024;
    constexpr int saves = 3000;
    Writes writes(db, file, limit);
    Reads reads(file, 4);
    std::atomic<bool> stop{false};
    std::atomic<int64_t> readCount{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                reads.run([&](Database& reader) {
                    reader.queryInteger("SELECT COUNT(*) FROM saves");
                    ++readCount;
                });
            }
        });
    }
    const std::string data(8 * 1024, 'x');
    for (int save = 0; save < saves; ++save) {
        writes.run([&] {
            db.prepare("INSERT OR REPLACE INTO saves VALUES (?, ?)").bind(1, save % 50).bind(2, data).run();
        });
    }
    stop = true;
    for (auto& reader : readers) {
        reader.join();
    }
    EXPECT_GT(readCount, saves);
    // More than the saves' own 24 MB went through the log, each save's pages as a whole.
    const auto log = std::filesystem::path(file.string() + "-wal");
    EXPECT_LT(std::filesystem::exists(log) ? std::filesystem::file_size(log) : 0, saves * data.size());
    EXPECT_EQ(db.queryInteger("SELECT COUNT(*) FROM saves"), 50);
}

} // namespace
} // namespace backend
