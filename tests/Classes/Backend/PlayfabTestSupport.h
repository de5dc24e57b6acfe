#pragma once
// What the wrapper's tests share: a host with a clock and a device id, a real backend, the main
// thread's queue, a fresh profile in a scratch folder, and counters of the wrapper's events.

#include "Classes/Backend/PlayfabHelper.h"
#include "Classes/Profile/PlayerProfile.h"
#include "platform/engine/Host.h"
#include "tests/platform/cloud/TestQueue.h"
#include "tests/server/backend/TestBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace playfabtest {

class FakeHost : public engine::Host {
public:
    std::optional<engine::HostValue> callStatic(std::string_view classPath, std::string_view method,
                                                std::string_view signature,
                                                std::span<const engine::HostValue> args) override;

    std::atomic<int32_t> now{0};
    std::string deviceId = "device-one";
};

// Records what the listeners hear.
class RecordingListener : public PlayfabHelper::PlayfabSignListener {
public:
    void OnLoginSuccess(bool value) override { successes.push_back(value); }
    void OnLoginFail(unsigned int code) override { failures.push_back(code); }
    std::vector<bool> successes;
    std::vector<unsigned int> failures;
};

inline backend::BackendSettings withGames(std::shared_ptr<rooms::GameBook> games) {
    backend::BackendSettings settings;
    settings.games = std::move(games);
    return settings;
}

class PlayfabTest : public ::testing::Test {
protected:
    // The host's clock starts 90 s behind the server's.
    static constexpr int32_t behind = 90;

    void SetUp() override;
    void TearDown() override;

    static PlayfabHelper& playfab() { return *PlayfabHelper::getInstance(); }
    static PlayerProfile& profile() { return *PlayerProfile::getInstance(); }

    // A new device: its own folder, device id and a wrapper in the state of a new process.
    void newDevice(const std::string& deviceId);
    // From now on the backend acts on the first `count` requests of that operation but their
    // answers never reach the game, as when the connection dies on the way back. Before a login.
    void loseAnswers(const std::string& operation, int count);
    // Runs the main thread until the login in progress raises one of its two events.
    bool awaitLoginOutcome();
    bool loginWithDevice();
    // Runs the main thread until every request sent so far is answered.
    void settle();
    // The account's state as the backend keeps it, by a device login of the test's own.
    backend::test::Reply serverAccount(const std::string& deviceId);

    // The room service's record of card games, which the backend settles the other players' coin
    // changes against.
    std::shared_ptr<rooms::GameBook> games = std::make_shared<rooms::GameBook>();
    backend::test::TestBackend backend{withGames(games)};
    cloud::test::TestQueue queue;
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
    std::vector<std::unique_ptr<backend::test::TempDir>> folders;
    int ready = 0;
    int loginErrors = 0;
    int remoteUpdates = 0;

private:
    std::shared_ptr<engine::Host> previousHost;
};

// The "progress" text of a profile's state, as the upload makes it.
std::string progressOf(const PlayerProfile& source);

} // namespace playfabtest
