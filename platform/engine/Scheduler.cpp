/*
 * Keeps timers and per-frame updates in one list, in the order they were set, and runs them from
 * step. Unscheduling only marks an entry as removed: lookups skip it at once, so its key can be
 * used again, and compact erases it at the end of a step. That lets callbacks set and drop work
 * while step walks the list. Timers of no node go through the owner calls with a null owner.
 */
#include "platform/engine/Scheduler.h"

#include "platform/engine/Node.h"

#include <algorithm>

namespace engine {

struct Scheduler::Entry {
    // Held without a reference, so a node must be unscheduled before it is destroyed; removed
    // entries are skipped before this is followed.
    const Node* owner = nullptr;
    // Node timers pause while their node is outside the running scene.
    bool hasNode = false;
    bool update = false;
    std::string key;
    std::function<void(float)> callback;
    float interval = 0;
    float delay = 0;
    // Summed in double, so that 30 steps of 1/60 s make half a second.
    double elapsed = 0;
    // Ticks still to come after the next one: 0 means the next is the last, and Forever is never
    // counted down.
    uint32_t repeatsLeft = 0;
    bool firstTickDone = false;
    bool removed = false;
    uint64_t setInStep = 0;
};

namespace {
// Step sums within a microsecond of the due time count as due.
constexpr double DueTolerance = 1e-6;
} // namespace

Scheduler& Scheduler::shared() {
    static Scheduler scheduler;
    return scheduler;
}

Scheduler::Entry* Scheduler::find(const Node* owner, const std::string& key, bool update) const {
    for (const auto& e : entries_) {
        if (!e->removed && e->owner == owner && e->update == update && e->key == key) {
            return e.get();
        }
    }
    return nullptr;
}

void Scheduler::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduleFor(nullptr, std::move(callback), interval, Forever, -1, key);
}

void Scheduler::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    scheduleFor(nullptr, std::move(callback), 0, 0, delay, key);
}

void Scheduler::unschedule(const std::string& key) {
    unscheduleFor(nullptr, key);
}

bool Scheduler::isScheduled(const std::string& key) const {
    return isScheduledFor(nullptr, key);
}

void Scheduler::scheduleUpdate(std::function<void(float)> callback, const std::string& key) {
    if (Entry* existing = find(nullptr, key, true)) {
        existing->callback = std::move(callback);
        return;
    }
    auto e = std::make_shared<Entry>();
    e->update = true;
    e->key = key;
    e->callback = std::move(callback);
    e->setInStep = stepNumber_;
    entries_.push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(const std::string& key) {
    if (Entry* e = find(nullptr, key, true)) {
        e->removed = true;
    }
}

void Scheduler::scheduleFor(Node* owner, std::function<void(float)> callback, float interval,
                            uint32_t repeats, float delay, const std::string& key) {
    interval = std::max(0.0f, interval);
    float firstWait = delay < 0 ? interval : delay;
    if (Entry* existing = find(owner, key, false)) {
        // The wait starts over only if the next tick is the last, both before and after this call.
        // A repeating timer keeps its elapsed time, so setting it again each frame doesn't hold
        // back its ticks.
        bool oneShot = existing->repeatsLeft == 0 && repeats == 0;
        existing->callback = std::move(callback);
        existing->interval = interval;
        existing->repeatsLeft = repeats;
        if (oneShot) {
            // A one-shot set again waits its whole delay from now.
            existing->elapsed = 0;
            existing->delay = firstWait;
            existing->firstTickDone = false;
            existing->setInStep = stepNumber_;
        }
        return;
    }
    auto e = std::make_shared<Entry>();
    e->owner = owner;
    e->hasNode = owner != nullptr;
    e->key = key;
    e->callback = std::move(callback);
    e->interval = interval;
    e->delay = firstWait;
    e->repeatsLeft = repeats;
    e->setInStep = stepNumber_;
    entries_.push_back(std::move(e));
}

void Scheduler::unscheduleFor(const Node* owner, const std::string& key) {
    if (Entry* e = find(owner, key, false)) {
        e->removed = true;
    }
}

bool Scheduler::isScheduledFor(const Node* owner, const std::string& key) const {
    return find(owner, key, false) != nullptr;
}

void Scheduler::unscheduleAllFor(const Node* owner) {
    for (const auto& e : entries_) {
        // For a null owner this drops the timers of no node but leaves the named updates, since
        // unscheduleUpdateFor ignores null.
        if (e->owner == owner && !e->update) {
            e->removed = true;
        }
    }
    unscheduleUpdateFor(owner);
}

void Scheduler::scheduleUpdateFor(Node* owner) {
    if (!owner || find(owner, {}, true)) {
        return;
    }
    auto e = std::make_shared<Entry>();
    e->owner = owner;
    e->hasNode = true;
    e->update = true;
    e->setInStep = stepNumber_;
    entries_.push_back(std::move(e));
}

void Scheduler::unscheduleUpdateFor(const Node* owner) {
    if (!owner) {
        return;
    }
    if (Entry* e = find(owner, {}, true)) {
        e->removed = true;
    }
}

bool Scheduler::isUpdateScheduledFor(const Node* owner) const {
    return find(owner, {}, true) != nullptr;
}

void Scheduler::step(float dt) {
    // Counted up first, so work set between two steps carries the old number and runs in this one.
    ++stepNumber_;
    stepping_ = true;
    // Entries set during this step are appended and wait for the next one.
    const size_t count = entries_.size();
    for (int pass = 0; pass < 2; ++pass) {
        const bool updates = pass == 0;
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            // A copy of the pointer, because a callback that sets work may make the vector
            // reallocate.
            std::shared_ptr<Entry> e = entries_[i];
            // The step number is needed besides `count`: a one-shot set again keeps its old place
            // in the list, within the range being walked.
            if (e->removed || e->update != updates || e->setInStep == stepNumber_) {
                continue;
            }
            Ref<Node> owner;
            if (e->hasNode) {
                // Holds the node through its own callbacks, which may drop the last other
                // reference to it.
                owner = Ref<Node>(const_cast<Node*>(e->owner));
                // Left before `elapsed` grows, so time spent outside the running scene does not
                // count towards the wait.
                if (!owner->isRunning()) {
                    continue;
                }
            }
            if (updates) {
                if (owner) {
                    owner->update(dt);
                } else if (e->callback) {
                    e->callback(dt);
                }
                continue;
            }
            e->elapsed += dt;
            // A long frame catches a repeating timer up, tick by tick, but never beyond its end.
            while (!e->removed) {
                float wait = e->firstTickDone ? e->interval : e->delay;
                if (e->elapsed + DueTolerance < wait) {
                    break;
                }
                // The remainder is carried over: with an interval of 0.1 and a step of 0.25, two
                // ticks run and 0.05 stays for the next step.
                e->elapsed -= wait;
                e->firstTickDone = true;
                bool last = e->repeatsLeft == 0;
                if (last) {
                    // The key is free before the callback runs, so it may set the timer again.
                    e->removed = true;
                } else if (e->repeatsLeft != Forever) {
                    --e->repeatsLeft;
                }
                // A copy, since the callback may set this timer again and so replace the function
                // that is running.
                std::function<void(float)> callback = e->callback;
                if (callback) {
                    // A tick is told its own wait, not the frame time; a timer without a wait gets
                    // dt.
                    callback(wait > 0 ? wait : dt);
                }
                // With no interval there is no time to use up and the loop might not end, so such
                // a timer ticks once a step.
                if (last || e->interval <= 0) {
                    break;
                }
            }
        }
    }
    stepping_ = false;
    compact();
}

void Scheduler::compact() {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
}

float Scheduler::timeUntilNextDue() const {
    float soonest = -1;
    for (const auto& e : entries_) {
        if (e->removed || (e->hasNode && !e->owner->isRunning())) {
            continue;
        }
        if (e->update) {
            return 0;
        }
        auto wait = static_cast<float>((e->firstTickDone ? e->interval : e->delay) - e->elapsed);
        // An overdue timer counts as 0, since a negative value stands for nothing due.
        wait = std::max(0.0f, wait);
        if (soonest < 0 || wait < soonest) {
            soonest = wait;
        }
    }
    return soonest;
}

void Scheduler::clear() {
    for (const auto& e : entries_) {
        e->removed = true;
    }
    // Within a step the entries are only marked, and compact erases them when the step is done.
    if (!stepping_) {
        entries_.clear();
    }
}

} // namespace engine
