#pragma once
// The main thread's queue as the tests see it: work is posted from any thread and runs only when
// the test pumps, on the test's thread.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace cloud::test {

class TestQueue {
public:
    std::function<void(std::function<void()>)> poster() {
        return [this](std::function<void()> work) {
            {
                std::lock_guard lock(mutex_);
                work_.push_back(std::move(work));
            }
            posted_.notify_all();
        };
    }

    // Runs posted work until done() holds; false when nothing more came within the limit.
    template <typename Predicate>
    bool pumpUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        while (!done()) {
            std::function<void()> work;
            {
                std::unique_lock lock(mutex_);
                if (!posted_.wait_for(lock, limit, [this] { return !work_.empty(); })) {
                    return false;
                }
                work = std::move(work_.front());
                work_.pop_front();
            }
            work();
        }
        return true;
    }

    size_t waiting() {
        std::lock_guard lock(mutex_);
        return work_.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> work_;
};

} // namespace cloud::test
