#pragma once
// The file steps of loading and saving the profile, one call per step, so that a test can fail
// any of them. Paths are full paths; a failed step leaves errno-style detail in lastError().

#include <cstdint>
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
