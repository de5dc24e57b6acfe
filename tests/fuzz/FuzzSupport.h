#pragma once
// What the fuzz targets share: the entry points libFuzzer calls, a check that stops the run with a
// message, save-file steps that live in memory, and a host with a fixed clock.

#include "Classes/Profile/ProfileSettings.h"
#include "Classes/Profile/SaveFileSystem.h"
#include "platform/engine/Host.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzzing {

// An invariant of the code under test; a broken one aborts, which both the fuzzer and the replay
// report as a finding.
void check(bool holds, const char* what);

// The save file's steps on a map of paths to bytes; writes go to their file at once.
class MemoryFiles : public SaveFileSystem {
public:
    ReadStatus readAll(const std::string& path, std::vector<unsigned char>& bytes) override;
    int openForWrite(const std::string& path) override;
    bool write(int handle, std::span<const unsigned char> bytes) override;
    bool sync(int) override { return true; }
    bool close(int) override { return true; }
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override;
    bool syncDirectory(const std::string&) override { return true; }
    std::string lastError() const override { return "no such file"; }

    std::map<std::string, std::vector<unsigned char>> files;

private:
    std::vector<std::string> handles;
};

// A host that answers the platform's clock and device questions and nothing else.
class FixedHost : public engine::Host {
public:
    std::optional<engine::HostValue> callStatic(std::string_view classPath, std::string_view method,
                                                std::string_view signature,
                                                std::span<const engine::HostValue> args) override;

    int32_t now = 1'700'000'000;
};

// The profile's settings as the game starts with them (its cipher key reads the real files).
ProfileSettings gameProfileSettings();

// Installs a FixedHost for the whole run and drops the log lines, once.
FixedHost& prepareEnvironment();

} // namespace fuzzing
