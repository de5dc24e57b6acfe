#include "Classes/Profile/DataFolderLock.h"
#include "ProfileTestSupport.h"

#include <gtest/gtest.h>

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
            _exit(other.acquire() ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 3);
    }
    DataFolderLock afterwards(folder.path());
    EXPECT_TRUE(afterwards.acquire()) << "the lock goes with its holder";
}

TEST(DataFolderLock, MissingFolderIsReported) {
    DataFolderLock lock("/nonexistent-folder-of-the-game");
    EXPECT_FALSE(lock.acquire());
    EXPECT_NE(lock.error().find("Cannot use the data folder /nonexistent-folder-of-the-game/"),
              std::string::npos)
        << lock.error();
}

} // namespace
} // namespace profiletest
