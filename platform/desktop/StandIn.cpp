/*
 * Queues requests that wait for an answer and runs the matching callback once one is completed or
 * cancelled. A push announces the request to the listener; an answer takes it out of the queue by
 * id, or the oldest when no id is given. The mutex guards the queue, the id counter and the
 * listener, but is released before a callback runs.
 */
#include "platform/desktop/StandIn.h"

#include <algorithm>

namespace desktop {

uint64_t StandIn::push(StandInRequest request) {
    PendingStandIn shown;
    std::function<void(const PendingStandIn&)> callback;
    {
        std::lock_guard lock(mutex);
        // The text is copied before the request is moved into the queue on the next line.
        shown = {nextId++, request.kind, request.text};
        queue.push_back({shown.id, std::move(request)});
        callback = onWaiting;
    }
    // Called without the lock, so the listener may answer at once; the request can then be gone
    // before push returns its id.
    if (callback) {
        callback(shown);
    }
    return shown.id;
}

std::vector<PendingStandIn> StandIn::pending() const {
    std::lock_guard lock(mutex);
    std::vector<PendingStandIn> out;
    for (const Entry& entry : queue) {
        out.push_back({entry.id, entry.request.kind, entry.request.text});
    }
    return out;
}

std::optional<PendingStandIn> StandIn::oldest() const {
    std::lock_guard lock(mutex);
    if (queue.empty()) {
        return std::nullopt;
    }
    const Entry& entry = queue.front();
    return PendingStandIn{entry.id, entry.request.kind, entry.request.text};
}

std::optional<StandInRequest> StandIn::take(std::optional<uint64_t> id) {
    std::lock_guard lock(mutex);
    auto found = id ? std::find_if(queue.begin(), queue.end(), [&](const Entry& e) { return e.id == *id; })
                    : queue.begin();
    // Covers an unknown or already answered id, and also an empty queue, where begin equals end.
    if (found == queue.end()) {
        return std::nullopt;
    }
    StandInRequest request = std::move(found->request);
    queue.erase(found);
    return request;
}

bool StandIn::answer(std::optional<uint64_t> id, bool completed) {
    // Taking the request out first means it is answered at most once: a second answer with the
    // same id finds nothing and returns false.
    auto request = take(id);
    if (!request) {
        return false;
    }
    // The answer runs outside the lock: it may queue the next request.
    auto& reply = completed ? request->onComplete : request->onCancel;
    if (reply) {
        reply();
    }
    return true;
}

bool StandIn::complete() {
    return answer(std::nullopt, true);
}

bool StandIn::cancel() {
    return answer(std::nullopt, false);
}

bool StandIn::complete(uint64_t id) {
    return answer(id, true);
}

bool StandIn::cancel(uint64_t id) {
    return answer(id, false);
}

void StandIn::setOnWaiting(std::function<void(const PendingStandIn&)> callback) {
    std::lock_guard lock(mutex);
    // Applies to later pushes only; requests already waiting are not announced to the new
    // listener.
    onWaiting = std::move(callback);
}

} // namespace desktop
