/*
 * Carries out the save file's steps with POSIX calls: it reads a whole file in chunks, and writes,
 * flushes, renames or removes on request. A failing step passes through fail(), which keeps errno
 * for lastError(), so the reason has to be fetched before another step fails. A handle from
 * openForWrite() belongs to the caller until it is given to close().
 */
#include "Classes/Profile/PosixSaveFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The profile holds the player's account names: only its owner may read it.
constexpr mode_t kFileMode = 0600;
constexpr size_t kReadChunk = 64 * 1024;
} // namespace

// Returns false so that a step can end in "|| fail()". It has to run before any other call that
// may change errno.
bool PosixSaveFileSystem::fail() {
    lastErrno = errno;
    return false;
}

std::string PosixSaveFileSystem::lastError() const {
    return std::strerror(lastErrno);
}

// A file of 100,000 bytes arrives as 65,536 and then 34,464 if the reads come back full; a further
// read of 0 bytes ends the loop. After each read the vector is cut back to what really arrived.
SaveFileSystem::ReadStatus PosixSaveFileSystem::readAll(const std::string& path,
                                                        std::vector<unsigned char>& bytes) {
    bytes.clear();
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) {
        fail();
        return lastErrno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    }
    ReadStatus status = ReadStatus::Ok;
    for (;;) {
        const size_t used = bytes.size();
        bytes.resize(used + kReadChunk);
        const ssize_t got = ::read(handle, bytes.data() + used, kReadChunk);
        // A signal interrupted the read before any data came: drop the unused chunk and try again.
        if (got < 0 && errno == EINTR) {
            bytes.resize(used);
            continue;
        }
        if (got <= 0) {
            bytes.resize(used);
            if (got < 0) {
                fail();
                status = ReadStatus::Failed;
            }
            break;
        }
        bytes.resize(used + static_cast<size_t>(got));
    }
    ::close(handle);
    return status;
}

int PosixSaveFileSystem::openForWrite(const std::string& path) {
    const int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (handle < 0) {
        fail();
    }
    return handle;
}

// The system may accept fewer bytes than offered: if 4,096 of 10,000 go through, the next pass
// offers the remaining 5,904.
bool PosixSaveFileSystem::write(int handle, std::span<const unsigned char> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(handle, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail();
        }
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

bool PosixSaveFileSystem::sync(int handle) {
    return ::fsync(handle) == 0 || fail();
}

bool PosixSaveFileSystem::close(int handle) {
    return ::close(handle) == 0 || fail();
}

bool PosixSaveFileSystem::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 || fail();
}

bool PosixSaveFileSystem::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || fail();
}

bool PosixSaveFileSystem::syncDirectory(const std::string& path) {
    const int handle = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        return fail();
    }
    // The error is recorded before the handle is closed, since closing could overwrite errno.
    const bool synced = ::fsync(handle) == 0 || fail();
    ::close(handle);
    return synced;
}
