#pragma once
// A room service on its own loopback address, for raw clients that speak literal frames to it.

#include "server/rooms/RoomService.h"
#include "tests/server/rooms/RawClient.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A loopback address of its own for each fixture, so that tests run side by side on port 12346.
inline std::string freshAddress() {
    static std::atomic<int> counter{1};
    const int pid = static_cast<int>(::getpid());
    return "127." + std::to_string((pid >> 8) & 0xFF) + "." + std::to_string(pid & 0xFF) + "." +
           std::to_string(counter++ % 250 + 1);
}

class RoomServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        rooms::RoomServiceConfig config;
        config.address = address;
        config.apiKey = API_KEY;
        // Every user here signs with the same key; the key of each user is the user service's.
        config.loginKey = [](const std::string&) { return std::optional<std::string>(SECRET_KEY); };
        configure(config);
        Realtime::RECOVERY_ALLOWANCE_TIME = 60;
        service = std::make_unique<rooms::RoomService>(context, config);
        service->start();
        // Several threads, as the server runs it: the strands keep the service's state on one.
        for (auto& runner : runners) {
            runner = std::thread([this] { context.run(); });
        }
    }

    void TearDown() override {
        service->stop();
        asio::post(context, [this] { context.stop(); });
        for (auto& runner : runners) {
            runner.join();
        }
        service.reset();
    }

    // A test's own limits for the service, before it starts.
    virtual void configure(rooms::RoomServiceConfig&) {}

    void advance(std::chrono::milliseconds step) { service->advanceClock(step).wait(); }

    // Waits until the service has seen the user's socket drop; the wall clock only bounds a test
    // that would otherwise hang.
    bool waitUntilPaused(const std::string& name) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            if (service->isPaused(name).get()) {
                return true;
            }
            std::this_thread::yield();
        }
        return false;
    }

    std::string address = freshAddress();
    asio::io_context context;
    std::unique_ptr<rooms::RoomService> service;
    std::array<std::thread, 3> runners;
};

} // namespace testing_support
