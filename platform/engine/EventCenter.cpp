/*
 * Keeps listeners in the order they were added and calls those whose name matches an event, one
 * after another, inside dispatch(). Removal takes two steps: an entry is marked as removed, and
 * compact() erases marked entries once no dispatch is running. depth_ counts the dispatches under
 * way, nested ones included, and is what holds compact() back.
 */
#include "platform/engine/EventCenter.h"

#include "platform/engine/Node.h"

#include <algorithm>

namespace engine {

struct EventCenter::Entry {
    ListenerId id = 0;
    std::string name;
    std::function<void(const CustomEvent&)> handler;
    // Not an owning pointer: dispatch() dereferences it, so the listener has to be removed before
    // its node is destroyed.
    const Node* owner = nullptr;
    bool removed = false;
};

EventCenter& EventCenter::shared() {
    static EventCenter center;
    return center;
}

EventCenter::ListenerId EventCenter::addListener(const std::string& name,
                                                 std::function<void(const CustomEvent&)> handler,
                                                 Node* owner) {
    auto entry = std::make_shared<Entry>();
    entry->id = nextId_++;
    entry->name = name;
    entry->handler = std::move(handler);
    entry->owner = owner;
    entries_.push_back(entry);
    return entry->id;
}

void EventCenter::removeListener(ListenerId id) {
    for (const auto& e : entries_) {
        if (e->id == id) {
            e->removed = true;
        }
    }
    compact();
}

void EventCenter::removeListeners(const std::string& name) {
    for (const auto& e : entries_) {
        if (e->name == name) {
            e->removed = true;
        }
    }
    compact();
}

void EventCenter::removeListenersOf(const Node* owner) {
    if (!owner) {
        return;
    }
    bool any = false;
    for (const auto& e : entries_) {
        if (e->owner == owner) {
            e->removed = true;
            any = true;
        }
    }
    if (any) {
        compact();
    }
}

void EventCenter::dispatch(const std::string& name, const std::any& data) {
    ++depth_;
    // Listeners added during the dispatch hear the next one.
    std::vector<std::shared_ptr<Entry>> hearing;
    for (const auto& e : entries_) {
        if (!e->removed && e->name == name) {
            hearing.push_back(e);
        }
    }
    CustomEvent event{name, data};
    for (const auto& e : hearing) {
        // An earlier handler in this dispatch may have removed this entry after the list was made.
        if (e->removed) {
            continue;
        }
        Ref<Node> owner;
        if (e->owner) {
            if (!e->owner->isRunning()) {
                continue;
            }
            // Keeps the node alive if the handler drops the last other reference to it.
            owner = Ref<Node>(const_cast<Node*>(e->owner));
        }
        auto handler = e->handler;
        // A copy is called, so changes to state the handler captured by value do not last.
        handler(event);
    }
    --depth_;
    // After a nested dispatch depth_ is still 1 here, so only the outermost call erases.
    compact();
}

size_t EventCenter::listenerCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(
        entries_.begin(), entries_.end(), [&name](const auto& e) { return !e->removed && e->name == name; }));
}

void EventCenter::compact() {
    if (depth_ == 0) {
        std::erase_if(entries_, [](const auto& e) { return e->removed; });
    }
}

void EventCenter::clear() {
    for (const auto& e : entries_) {
        e->removed = true;
    }
    compact();
}

} // namespace engine
