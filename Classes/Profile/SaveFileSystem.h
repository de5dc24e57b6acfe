#pragma once
// The file steps of loading and saving the profile, one call per step, so that a test can fail
// any of them. Paths are full paths; a failed step leaves errno-style detail in lastError().

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class SaveFileSystem {
public:
    enum class ReadStatus { Ok, Missing, Failed };

    virtual ~SaveFileSystem() = default;

    // All the bytes of a file; Missing when it does not exist.
    virtual ReadStatus readAll(const std::string& path, std::vector<unsigned char>& bytes) = 0;

    // Creates or truncates a file for writing; a negative handle on failure.
    virtual int openForWrite(const std::string& path) = 0;
    // Writes all the bytes, however many calls the system needs for them.
    virtual bool write(int handle, std::span<const unsigned char> bytes) = 0;
    // Flushes the file's bytes to the disk.
    virtual bool sync(int handle) = 0;
    virtual bool close(int handle) = 0;
    // Replaces the target by the source in one step.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual bool remove(const std::string& path) = 0;
    // Flushes a directory, so that a rename in it survives a power cut.
    virtual bool syncDirectory(const std::string& path) = 0;

    virtual std::string lastError() const = 0;
};

// The step of writeReplacing that failed, and why.
struct WriteFailure {
    // "open", "write", "fsync", "close", "rename" or kFolderFlushStep.
    const char* step = "";
    std::string reason;
};
inline constexpr const char* kFolderFlushStep = "folder flush";

// Writes the bytes to the temporary file, flushes it and renames it over the path, then flushes
// the path's folder: a failure at any step before the rename leaves the path as it was and no
// temporary file; after it, the new file stands but may not survive a power cut. Nullopt when
// every step went through.
std::optional<WriteFailure> writeReplacing(SaveFileSystem& files, const std::string& path,
                                           const std::string& temporary,
                                           std::span<const unsigned char> bytes);
