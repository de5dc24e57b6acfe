#include "jvm/JvmFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using engine::HostValue;
using jvmtest::call;
using jvmtest::kEchoClass;

int32_t attachedThreads() {
    return engine::hostInt(call(kEchoClass, "attachedThreads", "()I"), -1);
}

// Threads of the game's own are attached on their first call and detached when they end.
TEST(ThreadsTest, WorkersAreAttachedForTheirCallsAndDetachedAtTheirEnd) {
    constexpr int kWorkers = 4;
    constexpr int kCalls = 200;
    std::atomic<int> wrong{0};
    std::atomic<int> seenAttached{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kCalls; ++i) {
                const int32_t value = w * 1000 + i;
                if (call(kEchoClass, "plusOne", "(I)I", {value}) != HostValue{value + 1}) {
                    ++wrong;
                }
            }
            if (attachedThreads() >= 1) {
                ++seenAttached;
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(seenAttached, kWorkers);
    EXPECT_EQ(attachedThreads(), 0);
}

} // namespace
