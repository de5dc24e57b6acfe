#pragma once
// What the profile's tests share: a host that answers the game clock and records the game-service
// calls, a scratch folder, file steps that fail on demand, and a fixture that wires them up.

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Profile/PosixSaveFileSystem.h"
#include "platform/engine/Host.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace profiletest {

class TestHost : public engine::Host {
public:
    struct Call {
        std::string method;
        std::vector<engine::HostValue> args;
    };

    std::optional<engine::HostValue> callStatic(std::string_view classPath, std::string_view method,
                                                std::string_view signature,
                                                std::span<const engine::HostValue> args) override;

    // The host's clock; without it the game clock reads 0.
    std::optional<int32_t> now = 1'700'000'000;
    std::vector<Call> managerCalls;
};

// A fresh directory, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    // With a trailing separator.
    const std::string& path() const { return root; }
    std::string file(const std::string& name) const { return root + name; }

private:
    std::string root;
};

bool fileExists(const std::string& path);
std::vector<unsigned char> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<unsigned char>& bytes);

// The real file steps, but the chosen one fails; a failing write first writes half its bytes,
// as a full disk does.
class FailingFileSystem : public PosixSaveFileSystem {
public:
    enum class Step { None, Read, Open, Write, Sync, Close, Rename, Remove, SyncDirectory };

    explicit FailingFileSystem(Step failing)
        : failing(failing) {}

    ReadStatus readAll(const std::string& path, std::vector<unsigned char>& bytes) override;
    int openForWrite(const std::string& path) override;
    bool write(int handle, std::span<const unsigned char> bytes) override;
    bool sync(int handle) override;
    bool close(int handle) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override;
    bool syncDirectory(const std::string& path) override;

private:
    Step failing;
};

// Installs the test host, captures the log, and fixes the random source so that the defaults'
// jackpot is the same in every profile of a test.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A profile whose writable directory is the scratch folder.
    std::unique_ptr<PlayerProfile> makeProfile() const;
    // The plain serialization of a profile's state, for comparing whole states.
    static std::vector<unsigned char> stateOf(const PlayerProfile& profile);
    // The state that the defaults give on an empty profile.
    static std::vector<unsigned char> defaultState();
    bool logged(std::string_view fragment) const;

    std::shared_ptr<TestHost> host = std::make_shared<TestHost>();
    ScratchFolder folder;
    std::vector<std::string> logLines;
};

} // namespace profiletest
