/*
 * Stands in for the device side of the social network in tests: calls made to the host are logged
 * as text and answered from plain fields that a test sets beforehand. The fixture puts this host
 * in place, clears the Facebook state around each test and later counts the logged calls by method
 * name.
 */
#include "tests/Classes/Social/SocialTestSupport.h"

#include "Classes/Social/FacebookManager.h"
#include "Classes/Social/ShareManager.h"
#include "hostbridge/HostAnswers.h"
#include "platform/engine/Storage.h"

#include <fmt/format.h>

#include <algorithm>

namespace socialtest {

std::optional<engine::HostValue> SocialHost::callStatic(std::string_view classPath, std::string_view method,
                                                        std::string_view signature,
                                                        std::span<const engine::HostValue> args) {
    if (classPath == "com/loomfeather/tools/Platform") {
        return ClockHost::callStatic(classPath, method, signature, args);
    }
    // A method listed here yields no value and leaves no entry in the log, so callsOf stays at 0
    // for it.
    if (missing.contains(method)) {
        return std::nullopt;
    }
    std::string call(method);
    // Only the first int32_t argument is logged, wherever it stands: a string followed by 7 and 9
    // gives "method(7)".
    for (const auto& arg : args) {
        if (const auto* number = std::get_if<int32_t>(&arg)) {
            call += fmt::format("({})", *number);
            break;
        }
    }
    calls.push_back(call);
    if (method == "isLoggedIn" || method == "hasWritePermission") {
        return engine::HostValue{loggedIn};
    }
    if (method == "isConnectedToInternet") {
        return engine::HostValue{online};
    }
    if (method == "GetUserID") {
        return engine::HostValue{loggedIn ? userId : std::string()};
    }
    if (method == "GetAccessToken") {
        return engine::HostValue{loggedIn ? fmt::format("token-{}", userId) : std::string()};
    }
    return engine::HostValue{};
}

void SocialTest::SetUp() {
    // Assigned before the base set-up runs, so whatever that does with the host finds the
    // recording one.
    host = socialHost;
    ShellTest::SetUp();
    engine::Storage::setWritablePath(folder);
    hostbridge::setAnswerPoster({});
    FacebookManager::resetForTest();
    FacebookManager::installAnswerHandlers();
}

void SocialTest::TearDown() {
    FacebookManager::resetForTest();
    // Empties the whole handler set, so that what SetUp installed does not outlive the test.
    hostbridge::editAnswerHandlers([](hostbridge::AnswerHandlers& handlers) { handlers = {}; });
    ShellTest::TearDown();
}

size_t SocialTest::callsOf(const std::string& method) const {
    return static_cast<size_t>(
        std::count_if(socialHost->calls.begin(), socialHost->calls.end(), [&](const std::string& call) {
            // The bracket in the prefix keeps longer names out: for "Share", "Share(3)" counts but
            // "ShareLink" does not.
            return call == method || call.starts_with(fmt::format("{}(", method));
        }));
}

} // namespace socialtest
