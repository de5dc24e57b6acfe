/*
 * Checks that a data folder serves one game at a time, and what a running game learns when the
 * folder or the lock file vanishes. acquire() takes the lock or leaves the reason in error();
 * keep() is asked later and tells whether the hold stood, was renewed or went to another game.
 * Refusal is tried both inside one process and across fork().
 */
#include "Classes/Profile/DataFolderLock.h"
#include "ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace profiletest {
namespace {

TEST(DataFolderLock, SecondGameOnTheFolderIsTurnedAway) {
    ScratchFolder folder;
    {
        DataFolderLock first(folder.path());
        ASSERT_TRUE(first.acquire()) << first.error();
        EXPECT_TRUE(first.acquire()) << "taking it again is harmless";

        // A second object in the same process must be refused too; a lock that the system counts
        // per process would let it in.
        DataFolderLock second(folder.path());
        EXPECT_FALSE(second.acquire());
        EXPECT_FALSE(second.held());
        EXPECT_NE(second.error().find("Another game is already running on the data folder " + folder.path()),
                  std::string::npos)
            << second.error();

        // Another process meets the same lock.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DataFolderLock other(folder.path());
            // _exit() ends the child without running the exit handlers it copied from the test
            // program. Status 3 stands for the refusal, 0 for a lock wrongly given.
            _exit(other.acquire() ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The exit status means something only if the child ended normally, so that is checked
        // first.
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 3);
    }
    DataFolderLock afterwards(folder.path());
    EXPECT_TRUE(afterwards.acquire()) << "the lock goes with its holder";
}

TEST(DataFolderLock, AFolderRemovedUnderTheGameIsTakenAgainUnlessAnotherGameGotItFirst) {
    ScratchFolder folder;
    const std::filesystem::path path = folder.path();
    DataFolderLock game(folder.path());
    ASSERT_TRUE(game.acquire());
    EXPECT_EQ(game.keep(), DataFolderLock::Keeping::Held);

    // Removed while the game runs: the folder and the lock come back, and keep out a second game.
    std::filesystem::remove_all(path);
    // keep() does not just notice the loss: it makes the folder and the lock file again.
    EXPECT_EQ(game.keep(), DataFolderLock::Keeping::Retaken);
    EXPECT_TRUE(std::filesystem::exists(path / DataFolderLock::kLockFileName));
    DataFolderLock second(folder.path());
    EXPECT_FALSE(second.acquire());
    EXPECT_EQ(game.keep(), DataFolderLock::Keeping::Held);

    // Only the lock file removed, and a second game quicker than the check: the first one stops.
    std::filesystem::remove(path / DataFolderLock::kLockFileName);
    // With the file gone from its path, second gets the lock although game never released its own.
    // keep() must then answer Lost and not Retaken, or two games would write to one folder.
    ASSERT_TRUE(second.acquire());
    EXPECT_EQ(game.keep(), DataFolderLock::Keeping::Lost);
    EXPECT_NE(game.error().find("was removed while the game ran"), std::string::npos) << game.error();
    EXPECT_NE(game.error().find("stops without writing"), std::string::npos) << game.error();
}

TEST(DataFolderLock, MissingFolderIsReported) {
    DataFolderLock lock("/nonexistent-folder-of-the-game");
    EXPECT_FALSE(lock.acquire());
    // The path was given without a trailing separator, but the message shows it with one.
    EXPECT_NE(lock.error().find("Cannot use the data folder /nonexistent-folder-of-the-game/"),
              std::string::npos)
        << lock.error();
}

} // namespace
} // namespace profiletest
