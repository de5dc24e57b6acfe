#pragma once
// Timers and per-frame updates. Node timers run only while their node is in the running scene;
// timers of no node (the realtime client's) run in no scene and survive scene changes. Within a
// step, updates run first, then timers, each in the order they were first set; work set during a
// step waits for the next one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    static constexpr uint32_t Forever = UINT32_MAX;

    static Scheduler& shared();

    // Timers of no node, keyed by name.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // A per-frame function of no node, keyed by name; setting it twice is one update.
    void scheduleUpdate(std::function<void(float)> callback, const std::string& key);
    void unscheduleUpdate(const std::string& key);

    // The timers of an owner (a node, or null for none). `repeats` counts the ticks after the
    // first; Forever never ends. `delay` is the wait before the first tick (the interval when
    // negative).
    void scheduleFor(Node* owner, std::function<void(float)> callback, float interval, uint32_t repeats,
                     float delay, const std::string& key);
    void unscheduleFor(const Node* owner, const std::string& key);
    bool isScheduledFor(const Node* owner, const std::string& key) const;
    void unscheduleAllFor(const Node* owner);
    void scheduleUpdateFor(Node* owner);
    void unscheduleUpdateFor(const Node* owner);
    bool isUpdateScheduledFor(const Node* owner) const;

    // Runs one step of dt seconds.
    void step(float dt);
    // Seconds of game time until the next timer falls due: 0 when an update runs every frame,
    // a negative value when nothing is due at all.
    float timeUntilNextDue() const;
    // Drops everything (between tests).
    void clear();

private:
    struct Entry;
    Entry* find(const Node* owner, const std::string& key, bool update) const;
    void compact();

    std::vector<std::shared_ptr<Entry>> entries_;
    uint64_t stepNumber_ = 0;
    bool stepping_ = false;
};

} // namespace engine
