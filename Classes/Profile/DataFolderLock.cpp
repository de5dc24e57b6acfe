/*
 * Claims a data folder for one running game through an exclusive flock on a lock file inside it.
 * acquire opens and locks that file; keep checks later that the path still leads to the locked
 * file, and otherwise takes the folder again. The open handle carries the lock until it is closed,
 * and -1 means that none is held.
 */
#include "Classes/Profile/DataFolderLock.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

DataFolderLock::DataFolderLock(std::string folder)
    : directory(std::move(folder)) {
    if (!directory.empty() && directory.back() != '/') {
        directory += '/';
    }
}

DataFolderLock::~DataFolderLock() {
    if (handle >= 0) {
        ::close(handle);
    }
}

DataFolderLock::Keeping DataFolderLock::keep() {
    if (handle < 0) {
        return acquire() ? Keeping::Retaken : Keeping::Lost;
    }
    const std::string path = directory + kLockFileName;
    struct stat named {};
    struct stat held {};
    // Device and inode together identify a file. A lock on a deleted file keeps nobody out, since
    // another game would create and lock a new one at the same path.
    if (::stat(path.c_str(), &named) == 0 && ::fstat(handle, &held) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino) {
        return Keeping::Held;
    }
    std::error_code made;
    std::filesystem::create_directories(directory, made);
    const int old = handle;
    // acquire returns at once while a handle is set, so it is cleared first.
    handle = -1;
    if (acquire()) {
        ::close(old);
        return Keeping::Retaken;
    }
    ::close(old);
    message = fmt::format("The data folder was removed while the game ran and cannot be taken again. {} "
                          "This game stops without writing into it.",
                          message);
    return Keeping::Lost;
}

bool DataFolderLock::acquire() {
    if (handle >= 0) {
        return true;
    }
    const std::string path = directory + kLockFileName;
    // Close-on-exec keeps a program started from the game from inheriting the handle and holding
    // the lock after the game ends.
    const int opened = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (opened < 0) {
        message = fmt::format("Cannot use the data folder {}: {}.", directory, std::strerror(errno));
        return false;
    }
    // The lock belongs to this open file, so it also keeps out a second game in this process.
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int reason = errno;
        ::close(opened);
        message = reason == EWOULDBLOCK
                      ? fmt::format("Another game is already running on the data folder {}. Close it, "
                                    "or start this one with another --data folder.",
                                    directory)
                      : fmt::format("Cannot lock the data folder {}: {}.", directory, std::strerror(reason));
        return false;
    }
    handle = opened;
    message.clear();
    return true;
}
