// The backend's answers as the game's backend client and its wrapper read them. An input's first
// byte picks what the game asks; the lines after it are the answers to the requests in the order
// they go out, each "<status> <body>" (a line without a status is no answer at all). Requests
// beyond the last line get no connection. Every action but the logins starts with a device login,
// whose answer is the first line.

#include "Classes/Backend/PlayfabHelper.h"
#include "Classes/Profile/PlayerProfile.h"
#include "hostbridge/Platform.h"
#include "tests/fuzz/FuzzSupport.h"

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace {

// The answers of the current input, handed out on the client's worker.
struct Script {
    std::mutex mutex;
    std::deque<cloud::HttpAnswer> answers;

    cloud::HttpAnswer next() {
        std::lock_guard lock(mutex);
        if (answers.empty()) {
            return {cloud::NoConnection, 0, {}};
        }
        cloud::HttpAnswer answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};

// The main thread's queue, which the test thread runs.
struct MainQueue {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::function<void()>> work;

    void post(std::function<void()> function) {
        {
            std::lock_guard lock(mutex);
            work.push_back(std::move(function));
        }
        posted.notify_all();
    }

    // Runs what the client posts until no request is on its way.
    void runUntilQuiet() {
        for (int handled = 0; handled < 10'000;) {
            std::function<void()> function;
            {
                std::unique_lock lock(mutex);
                posted.wait_for(lock, std::chrono::microseconds(50), [this] { return !work.empty(); });
                if (work.empty()) {
                    if (cloud::BackendClient::requestsInFlight() == 0) {
                        return;
                    }
                    continue;
                }
                function = std::move(work.front());
                work.pop_front();
            }
            function();
            ++handled;
        }
    }
};

Script script;
MainQueue mainQueue;

std::deque<cloud::HttpAnswer> readAnswers(std::string_view text) {
    std::deque<cloud::HttpAnswer> answers;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        cloud::HttpAnswer answer;
        const auto [afterStatus, error] =
            std::from_chars(line.data(), line.data() + line.size(), answer.status);
        if (error != std::errc()) {
            answer.failure = cloud::NoConnection;
        } else {
            const std::string_view body(afterStatus,
                                        static_cast<size_t>(line.data() + line.size() - afterStatus));
            answer.body = std::string(body.empty() ? body : body.substr(1));
        }
        answers.push_back(std::move(answer));
    }
    return answers;
}

using Action = std::function<void(PlayfabHelper&)>;

const std::vector<Action>& actions() {
    static const std::vector<Action> list{
        [](PlayfabHelper& backend) { backend.LoginWithDeviceID(); },
        [](PlayfabHelper& backend) { backend.LoginWithFacebook("facebook-token"); },
        [](PlayfabHelper& backend) { backend.LoginWithEmail("player@example.com", "secret1"); },
        [](PlayfabHelper& backend) { backend.LoginWithPlayFab("player", "secret1"); },
        [](PlayfabHelper& backend) { backend.LinkWithFacebook("facebook-token", [](int) {}); },
        [](PlayfabHelper& backend) { backend.LinkWithDeviceID(); },
        [](PlayfabHelper& backend) {
            backend.RegisterUserPassword("player@example.com", "secret1", "player", [](int) {});
        },
        [](PlayfabHelper& backend) { backend.SendRecoveryEmail("player@example.com", [](int) {}); },
        [](PlayfabHelper& backend) { backend.SyncTime(); },
        [](PlayfabHelper& backend) { backend.LoadRemoteData(); },
        [](PlayfabHelper& backend) { backend.LoadFriends([](int) {}); },
        [](PlayfabHelper& backend) { backend.LoadTitleNews([](int) {}); },
        [](PlayfabHelper& backend) {
            backend.GetLeaderboard("slots_daily_coins", 0, 10, [](int, const auto&, uint32_t, uint32_t) {});
        },
        [](PlayfabHelper& backend) {
            backend.GetLeaderboardAround("slots_daily_coins", "",
                                         [](int, const auto&, uint32_t, uint32_t) {});
        },
        [](PlayfabHelper& backend) { backend.GetStats("slots_daily_coins", [](int, uint32_t, uint32_t) {}); },
        [](PlayfabHelper& backend) { backend.FetchTournamentReward("slots_daily", 5); },
        [](PlayfabHelper& backend) { backend.SendStats("slots_daily_coins", 250, [](int) {}); },
    };
    return list;
}

constexpr size_t loginActions = 4;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    fuzzing::FixedHost& host = fuzzing::prepareEnvironment();
    host.now = 1'700'000'000;
    // An earlier input's server clock is forgotten.
    Platform::setDeltaTime(host.now - Platform::unixTime());
    const size_t action = data[0] % actions().size();
    {
        std::lock_guard lock(script.mutex);
        script.answers = readAnswers({reinterpret_cast<const char*>(data + 1), size - 1});
    }

    // A new install: an empty profile, a wrapper as a new process has it.
    auto files = std::make_shared<fuzzing::MemoryFiles>();
    PlayerProfile& profile = *PlayerProfile::getInstance();
    profile = PlayerProfile();
    profile.setSettings(fuzzing::gameProfileSettings());
    profile.setFileSystem(files);
    profile.setWritableDirectory("/profile/");
    profile.Load("profile.dat");
    profile.setCloudSync([](DataBuffer* snapshot) { PlayfabHelper::getInstance()->syncData(snapshot); });
    // A joined tournament period, so that a finished standing is asked for and paid.
    profile.addCollectionItem("tournaments", "slots_daily", "4");

    PlayfabHelper& backend = *PlayfabHelper::getInstance();
    backend.resetForTests();
    PlayfabHelper::Settings settings;
    settings.exchange = [](const std::string&, const std::string&, const std::string&, const std::string&) {
        return script.next();
    };
    backend.configure(settings, [](std::function<void()> work) { mainQueue.post(std::move(work)); });
    backend.setTournamentResultPresenter(
        [](const PlayfabHelper::TournamentResult&, PlayfabHelper::SettleResult settle) { settle(); });

    if (action >= loginActions) {
        backend.LoginWithDeviceID();
        mainQueue.runUntilQuiet();
    }
    actions()[action](backend);
    mainQueue.runUntilQuiet();
    backend.update();
    mainQueue.runUntilQuiet();

    // Whatever came, the profile still saves and reads back.
    fuzzing::check(profile.Save(false), "the profile saves after the answers");
    backend.disconnect();
    mainQueue.runUntilQuiet();
    return 0;
}
