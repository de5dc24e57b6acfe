#pragma once
// Runs the actions of every node, in the order they were started. An action runs only while its
// node is in the running scene; an action started during a step first moves in the next one.

#include "platform/engine/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    static ActionManager& shared();

    void add(const Ref<Action>& action, Node* target);
    void remove(Action* action);
    void removeAllFor(const Node* target);
    void removeByTag(const Node* target, int32_t tag);
    Action* getByTag(const Node* target, int32_t tag) const;
    size_t countFor(const Node* target) const;
    // Whether any action may move in the next step (the loop then keeps its frame rate).
    bool hasRunning() const;

    void step(float dt);
    void clear();

private:
    struct Entry {
        Ref<Action> action;
        Node* target = nullptr;
        uint64_t startedInStep = 0;
        bool removed = false;
    };
    void compact();

    std::vector<Entry> entries_;
    uint64_t stepNumber_ = 1;
    bool stepping_ = false;
    size_t removedCount_ = 0;
};

} // namespace engine
