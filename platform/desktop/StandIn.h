#pragma once
// What the desktop host shows in place of a store, an advert network, a share sheet or a social
// network: a small panel that says it is a stand-in and offers complete or cancel. The host puts
// each such request in this queue; the shell draws the oldest one and answers it. An answer runs
// exactly once, whichever thread answers and however often.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// A notice only tells the player something; its one answer is to take it in.
enum class StandInKind { Purchase, Video, Advert, Share, SocialLogin, Invitation, Notice };

struct StandInRequest {
    StandInKind kind = StandInKind::Purchase;
    // What the panel says, in the player's words.
    std::string text;
    // The host's answers; either may be empty when the host has nothing to say.
    std::function<void()> onComplete;
    std::function<void()> onCancel;
};

// A waiting request as the panel shows it.
struct PendingStandIn {
    uint64_t id = 0;
    StandInKind kind = StandInKind::Purchase;
    std::string text;
};

class StandIn {
public:
    // Queues a request and tells the waiting callback; gives the request's id.
    uint64_t push(StandInRequest request);

    std::vector<PendingStandIn> pending() const;
    std::optional<PendingStandIn> oldest() const;

    // Answers the oldest request, or the one with that id; false when there is none.
    bool complete();
    bool cancel();
    bool complete(uint64_t id);
    bool cancel(uint64_t id);

    // Called on the thread that queued a request, after it is queued, so that the shell can show it.
    void setOnWaiting(std::function<void(const PendingStandIn&)> callback);

private:
    struct Entry {
        uint64_t id;
        StandInRequest request;
    };

    // Takes the request out under the lock, so that only one answer can have it.
    std::optional<StandInRequest> take(std::optional<uint64_t> id);
    bool answer(std::optional<uint64_t> id, bool completed);

    mutable std::mutex mutex;
    std::deque<Entry> queue;
    uint64_t nextId = 1;
    std::function<void(const PendingStandIn&)> onWaiting;
};

} // namespace desktop
