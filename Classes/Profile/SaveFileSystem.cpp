/*
 * Replaces a file through a chain of steps on a SaveFileSystem and stops at the first that fails.
 * Failures up to the rename share one clean-up; a failed folder flush skips it, because the new
 * file is already in place.
 */
#include "Classes/Profile/SaveFileSystem.h"

namespace {

// Keeps the slash, so "/a" gives "/" and not an empty path; a bare file name gives ".".
std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

} // namespace

std::optional<WriteFailure> writeReplacing(SaveFileSystem& files, const std::string& path,
                                           const std::string& temporary,
                                           std::span<const unsigned char> bytes) {
    const auto fail = [&](const char* step, int openHandle) {
        // The reason is taken first, since the clean-up calls below could replace it.
        WriteFailure failure{step, files.lastError()};
        if (openHandle >= 0) {
            files.close(openHandle);
        }
        files.remove(temporary);
        return failure;
    };
    // The new file is complete on the disk before it takes the old one's name.
    const int handle = files.openForWrite(temporary);
    if (handle < 0) {
        return fail("open", -1);
    }
    if (!files.write(handle, bytes)) {
        return fail("write", handle);
    }
    if (!files.sync(handle)) {
        return fail("fsync", handle);
    }
    if (!files.close(handle)) {
        // The handle was already given to close(), so it is not closed a second time.
        return fail("close", -1);
    }
    if (!files.rename(temporary, path)) {
        return fail("rename", -1);
    }
    if (!files.syncDirectory(directoryOf(path))) {
        return WriteFailure{kFolderFlushStep, files.lastError()};
    }
    return std::nullopt;
}
