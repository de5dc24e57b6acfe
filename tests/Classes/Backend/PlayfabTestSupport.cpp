/*
 * Builds the surroundings of a wrapper test and takes them down again. SetUp() installs the fake
 * host, counts the wrapper's events and lets newDevice() give the process-wide profile and helper
 * a fresh state tied to the test's backend. Tests then start requests and pump the queue through
 * the waiting methods, because answers and events arrive only while it runs. loseAnswers() swaps
 * the connection for one that drops chosen answers, and progressOf() packs a profile the way an
 * upload does.
 */
#include "tests/Classes/Backend/PlayfabTestSupport.h"

#include "Classes/Profile/DataBuffer.h"
#include "hostbridge/Platform.h"
#include "platform/engine/EventCenter.h"

#include <fastlz.h>
#include <sodium.h>

namespace playfabtest {

// Answers a few methods of a single class; for others it returns no value. The signature and the
// arguments are ignored.
std::optional<engine::HostValue> FakeHost::callStatic(std::string_view classPath, std::string_view method,
                                                      std::string_view, std::span<const engine::HostValue>) {
    if (classPath != "com/loomfeather/tools/Platform") {
        return std::nullopt;
    }
    if (method == "unixTime") {
        return engine::HostValue{now.load()};
    }
    if (method == "getDeviceID") {
        return engine::HostValue{deviceId};
    }
    if (method == "getDeviceName" || method == "getOSversion") {
        return engine::HostValue{std::string("test")};
    }
    return std::nullopt;
}

void PlayfabTest::SetUp() {
    host->now = static_cast<int32_t>(backend::test::TestBackend::startTime - behind);
    previousHost = engine::installHost(host);
    // The game clock's correction is process-wide; each test starts without one.
    Platform::setDeltaTime(host->now - Platform::unixTime());
    engine::EventCenter::shared().addListener("PLAYFAB_READY",
                                              [this](const engine::CustomEvent&) { ++ready; });
    engine::EventCenter::shared().addListener("PLAYFAB_LOGIN_ERROR",
                                              [this](const engine::CustomEvent&) { ++loginErrors; });
    engine::EventCenter::shared().addListener("PROGRESS_UPDATED_REMOTELY",
                                              [this](const engine::CustomEvent&) { ++remoteUpdates; });
    newDevice(host->deviceId);
}

void PlayfabTest::TearDown() {
    // Disconnecting comes first, while the listeners, the host and the fixture's backend and queue
    // still exist for work that is under way.
    playfab().disconnect();
    engine::EventCenter::shared().clear();
    engine::installHost(previousHost);
}

void PlayfabTest::newDevice(const std::string& deviceId) {
    host->deviceId = deviceId;
    // The folders of earlier devices are kept until the fixture is destroyed.
    folders.push_back(std::make_unique<backend::test::TempDir>());
    PlayerProfile& state = profile();
    // Assigning to the instance resets it in place, so its folder and its sync hook have to be set
    // again before Load().
    state = PlayerProfile();
    state.setWritableDirectory(folders.back()->path().string());
    state.setCloudSync([](DataBuffer* snapshot) { PlayfabHelper::getInstance()->syncData(snapshot); });
    state.Load("profile.dat");
    playfab().resetForTests();
    PlayfabHelper::Settings settings;
    settings.serverUrl = backend.url();
    playfab().configure(settings, queue.poster());
}

void PlayfabTest::loseAnswers(const std::string& operation, int count) {
    auto lost = std::make_shared<std::atomic<int>>(count);
    PlayfabHelper::Settings settings;
    settings.exchange = [this, operation, lost](const std::string& name, const std::string& body,
                                                const std::string& ticket, const std::string& key) {
        // Posting comes before the decision to drop, so the backend has acted even when the game
        // hears nothing.
        const backend::test::Reply reply = backend::test::post(backend.address(), backend.server().port(),
                                                               "/backend/" + name, body, ticket, key);
        // fetch_sub returns the value before the subtraction. With a count of 1 the first matching
        // request sees 1 and loses its answer, the next sees 0 and gets through. Other operations
        // don't use up the count.
        if (name == operation && lost->fetch_sub(1) > 0) {
            return cloud::HttpAnswer{cloud::NoConnection, 0, {}};
        }
        return cloud::HttpAnswer{0, reply.status, reply.body};
    };
    playfab().configure(settings, queue.poster());
}

// True after a failed login as well; loginWithDevice() adds the check that it was the ready event.
bool PlayfabTest::awaitLoginOutcome() {
    const int before = ready + loginErrors;
    return queue.pumpUntil([&] { return ready + loginErrors > before; });
}

bool PlayfabTest::loginWithDevice() {
    const int before = ready;
    playfab().LoginWithDeviceID();
    return awaitLoginOutcome() && ready > before;
}

void PlayfabTest::settle() {
    // A request sent now is answered after everything sent before it.
    bool answered = false;
    playfab().LoadTitleNews([&](int) { answered = true; });
    ASSERT_TRUE(queue.pumpUntil([&] { return answered; }));
}

backend::test::Reply PlayfabTest::serverAccount(const std::string& deviceId) {
    return backend.call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":")" + deviceId + "\"}");
}

std::string progressOf(const PlayerProfile& source) {
    DataBuffer plain;
    source.serialize(plain);
    // FastLZ needs at least 66 bytes of output room however small the input is: 10 plain bytes get
    // 66, 100 get 200.
    std::vector<unsigned char> packed(std::max<size_t>(66, plain.getSize() * 2));
    const int size =
        fastlz_compress_level(2, plain.getData(), static_cast<int>(plain.getSize()), packed.data());
    std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), packed.data(), static_cast<size_t>(size),
                      sodium_base64_VARIANT_ORIGINAL);
    // Drops the terminating NUL that the encoded length includes.
    text.resize(text.size() - 1);
    return text;
}

} // namespace playfabtest
