/*
 * Gives each derived test a host of its own and turns the host's callbacks into strings that can
 * be compared. SetUp puts the handlers in place before it installs the host, so an early answer is
 * not lost. From then on a handler formats its arguments, note() appends the line under a lock,
 * and answers() hands out a copy. The installed host and the handlers outlast a single test, so
 * TearDown has to take both away.
 */
#pragma once
// A desktop host in a fresh writable directory, installed for engine::callStatic, with every host
// answer written down as a line of text.

#include "hostbridge/HostAnswers.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/engine/Host.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <stdlib.h>
#include <string>
#include <vector>

namespace desktop::test {

inline std::filesystem::path makeTemporaryFolder() {
    // mkdtemp overwrites the six X in place, so it needs a writable string rather than a path or a
    // literal.
    std::string folder = (std::filesystem::temp_directory_path() / "casino-host-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        // An ASSERT would not compile here, because it returns without a value.
        ADD_FAILURE() << "no temporary folder";
    }
    return folder;
}

class HostFixture : public testing::Test {
protected:
    void SetUp() override {
        folder = makeTemporaryFolder();
        recordAnswers();
        host = makeHost(folder);
        engine::installHost(host);
    }

    void TearDown() override {
        engine::installHost(nullptr);
        // The handlers capture this fixture, so they must be gone before it is destroyed.
        hostbridge::editAnswerHandlers([](hostbridge::AnswerHandlers& h) { h = {}; });
        std::filesystem::remove_all(folder);
    }

    static std::shared_ptr<DesktopHost> makeHost(const std::filesystem::path& dataDirectory) {
        auto host = std::make_shared<DesktopHost>(DesktopHostOptions{dataDirectory});
        host->recordCalls(true);
        return host;
    }

    // Returns a copy, so a test can compare the lines without holding the lock while more arrive.
    std::vector<std::string> answers() const {
        std::lock_guard lock(answersMutex);
        return seen;
    }

    void note(std::string line) {
        std::lock_guard lock(answersMutex);
        seen.push_back(std::move(line));
    }

    // Tests compare these lines letter by letter, so a changed format breaks their expectations.
    // The id stands where the handler has it, first in some and last in others: a friends answer
    // with one friend reads "friends true [100002] [Tobias Wren] 6", and an empty list prints as
    // [].
    void recordAnswers() {
        hostbridge::editAnswerHandlers([this](hostbridge::AnswerHandlers& h) {
            h.purchaseComplete = [this](std::string id) { note("complete " + id); };
            h.purchaseCancel = [this] { note("cancel"); };
            h.videoReward = [this](std::string amount) { note("video " + amount); };
            h.shareFbReward = [this] { note("share"); };
            h.facebookBoolean = [this](int32_t id, bool ok) { note(fmt::format("bool {} {}", id, ok)); };
            h.facebookString = [this](int32_t id, std::string s) {
                note(fmt::format("string {} {}", id, s));
            };
            h.facebookTwoStrings = [this](int32_t id, std::string a, std::string b) {
                note(fmt::format("two {} {}|{}", id, a, b));
            };
            h.facebookRequestRecipients = [this](bool ok, hostbridge::StringList ids, int32_t id) {
                note(fmt::format("recipients {} [{}] {}", ok, fmt::join(ids, ","), id));
            };
            h.facebookFriends = [this](bool ok, hostbridge::StringList ids, hostbridge::StringList names,
                                       int32_t id) {
                note(fmt::format("friends {} [{}] [{}] {}", ok, fmt::join(ids, ","), fmt::join(names, ","),
                                 id));
            };
            h.facebookFriendsDetails = [this](bool ok, hostbridge::StringList ids,
                                              hostbridge::StringList names, int32_t id) {
                note(fmt::format("details {} [{}] [{}] {}", ok, fmt::join(ids, ","), fmt::join(names, ","),
                                 id));
            };
            // Just the number of keys is noted; the other three lists are ignored.
            h.facebookRequests = [this](hostbridge::StringList keys, hostbridge::StringList,
                                        hostbridge::StringList, hostbridge::StringList) {
                note(fmt::format("requests {}", keys.size()));
            };
        });
    }

    std::filesystem::path folder;
    std::shared_ptr<DesktopHost> host;
    // Mutable so that the const answers() can lock it.
    mutable std::mutex answersMutex;
    std::vector<std::string> seen;
};

} // namespace desktop::test
