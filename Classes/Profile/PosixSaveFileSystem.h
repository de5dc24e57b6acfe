/*
 * Declares the POSIX version of the save file steps, which remembers the errno of its latest
 * failure for lastError().
 */
#pragma once
// The save file's steps on the real disk.

#include "Classes/Profile/SaveFileSystem.h"

class PosixSaveFileSystem : public SaveFileSystem {
public:
    ReadStatus readAll(const std::string& path, std::vector<unsigned char>& bytes) override;
    int openForWrite(const std::string& path) override;
    bool write(int handle, std::span<const unsigned char> bytes) override;
    bool sync(int handle) override;
    bool close(int handle) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override;
    bool syncDirectory(const std::string& path) override;
    std::string lastError() const override;

private:
    bool fail();

    // A successful step does not reset it, so it is meaningful just after a failed one.
    int lastErrno = 0;
};
