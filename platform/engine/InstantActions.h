#pragma once
// Actions that act at once: place, show, hide, call and remove the node.

#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"

#include <functional>

namespace engine {

class Place : public InstantAction {
public:
    static Ref<Place> create(Vec2 position);
    explicit Place(Vec2 position)
        : position_(position) {}

private:
    void fire() override;
    Vec2 position_;
};

class Show : public InstantAction {
public:
    static Ref<Show> create();

private:
    void fire() override;
};

class Hide : public InstantAction {
public:
    static Ref<Hide> create();

private:
    void fire() override;
};

// Calls a function. The function may remove the node or stop every action of it.
class CallFunc : public InstantAction {
public:
    static Ref<CallFunc> create(std::function<void()> function);
    explicit CallFunc(std::function<void()> function)
        : function_(std::move(function)) {}

private:
    void fire() override;
    std::function<void()> function_;
};

// Removes the node from its parent, with clean-up unless asked otherwise.
class RemoveSelf : public InstantAction {
public:
    static Ref<RemoveSelf> create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup)
        : cleanup_(cleanup) {}

private:
    void fire() override;
    bool cleanup_;
};

} // namespace engine
