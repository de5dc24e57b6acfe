#pragma once
// Actions made of actions: in sequence, together, n times and for ever.

#include "platform/engine/Action.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs its actions one after the other. A long frame runs every instant action once, in order.
class Sequence : public FiniteAction {
public:
    static Ref<Sequence> create(std::initializer_list<Ref<FiniteAction>> actions);
    static Ref<Sequence> create(std::vector<Ref<FiniteAction>> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    explicit Sequence(std::vector<Ref<FiniteAction>> actions);

private:
    std::vector<Ref<FiniteAction>> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
    float currentStart_ = 0;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public FiniteAction {
public:
    static Ref<Spawn> create(std::initializer_list<Ref<FiniteAction>> actions);
    static Ref<Spawn> create(std::vector<Ref<FiniteAction>> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    explicit Spawn(std::vector<Ref<FiniteAction>> actions);

private:
    std::vector<Ref<FiniteAction>> actions_;
    std::vector<bool> finished_;
};

class Repeat : public FiniteAction {
public:
    static Ref<Repeat> create(const Ref<FiniteAction>& action, uint32_t times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat(const Ref<FiniteAction>& action, uint32_t times);

private:
    Ref<FiniteAction> action_;
    uint32_t times_;
    uint32_t completed_ = 0;
};

// Restarts its action whenever it ends; never done.
class RepeatForever : public Action {
public:
    static Ref<RepeatForever> create(const Ref<FiniteAction>& action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    explicit RepeatForever(const Ref<FiniteAction>& action)
        : action_(action) {}

private:
    Ref<FiniteAction> action_;
};

} // namespace engine
