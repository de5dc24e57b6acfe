/*
 * Keeps a list of started actions and moves them once per step. Removal only marks an entry and
 * stops its action; compact() erases the marked ones, but not while step() is walking the list.
 * This lets an action add or remove actions, itself included, from within its own step. Lookups
 * skip marked entries, so a removed action is gone for callers at once.
 */
#include "platform/engine/ActionManager.h"

#include "platform/engine/Action.h"
#include "platform/engine/Node.h"

#include <algorithm>

namespace engine {

ActionManager& ActionManager::shared() {
    static ActionManager manager;
    return manager;
}

void ActionManager::add(const Ref<Action>& action, Node* target) {
    // An action runs on one node at a time: starting it again restarts it there.
    remove(action.get());
    // Must follow remove(), whose stop() would otherwise clear the target set here.
    action->startWithTarget(target);
    // The step number keeps an action added inside step 5 from moving in step 5; one added after
    // step 5 also holds 5, but the next step is already 6.
    entries_.push_back(Entry{action, target, stepNumber_, false});
}

void ActionManager::remove(Action* action) {
    for (Entry& e : entries_) {
        if (!e.removed && e.action.get() == action) {
            e.removed = true;
            ++removedCount_;
            e.action->stop();
        }
    }
    compact();
}

void ActionManager::removeAllFor(const Node* target) {
    bool any = false;
    for (Entry& e : entries_) {
        if (!e.removed && e.target == target) {
            e.removed = true;
            ++removedCount_;
            any = true;
            e.action->stop();
        }
    }
    if (any) {
        compact();
    }
}

void ActionManager::removeByTag(const Node* target, int32_t tag) {
    for (Entry& e : entries_) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            e.removed = true;
            ++removedCount_;
            e.action->stop();
            // Only the first match in start order goes; others with the same tag stay.
            break;
        }
    }
    compact();
}

Action* ActionManager::getByTag(const Node* target, int32_t tag) const {
    for (const Entry& e : entries_) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            return e.action.get();
        }
    }
    return nullptr;
}

size_t ActionManager::countFor(const Node* target) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [target](const Entry& e) {
        return !e.removed && e.target == target;
    }));
}

bool ActionManager::hasRunning() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return !e.removed && e.target->isRunning(); });
}

void ActionManager::step(float dt) {
    ++stepNumber_;
    stepping_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // Entries are only appended during the step, so index i stays this entry.
        if (entries_[i].removed || entries_[i].startedInStep == stepNumber_ ||
            !entries_[i].target->isRunning()) {
            continue;
        }
        // These references keep the action and its node alive even if the step removes them.
        Ref<Action> action = entries_[i].action;
        Ref<Node> target(entries_[i].target);
        action->step(dt);
        // Looked up afresh, since an add during the step may have moved the vector's storage.
        Entry& e = entries_[i];
        if (!e.removed && action->isDone()) {
            e.removed = true;
            ++removedCount_;
            action->stop();
        }
    }
    stepping_ = false;
    compact();
}

void ActionManager::compact() {
    if (stepping_ || removedCount_ == 0) {
        return;
    }
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    removedCount_ = 0;
}

void ActionManager::clear() {
    for (Entry& e : entries_) {
        if (!e.removed) {
            e.removed = true;
            ++removedCount_;
            e.action->stop();
        }
    }
    compact();
}

} // namespace engine
