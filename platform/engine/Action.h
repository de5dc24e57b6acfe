#pragma once
// Actions change a node over time. Every finite action has a duration and is driven by update(t)
// with t running from 0 to 1; it reads its start value when it starts and ends on the exact value
// at t = 1. An action never advances in the call or frame step that starts it, and a zero duration
// finishes on the next step.

#include "platform/engine/Ref.h"

#include <cstdint>

namespace engine {

class Node;

class Action : public Object {
public:
    static constexpr int32_t NoTag = -1;

    // Binds the action to its node and reads the start values.
    virtual void startWithTarget(Node* target);
    // Unbinds the action; a stopped action never touches its node again.
    virtual void stop();
    // Advances by dt seconds of game time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int32_t tag) { tag_ = tag; }
    int32_t getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    int32_t tag_ = NoTag;
};

// An action of known duration (possibly 0).
class FiniteAction : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Sets the state at the fraction t of the duration; t may leave [0, 1] under back easings.
    virtual void update(float t) = 0;
    float getDuration() const { return duration_; }
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    explicit FiniteAction(float duration);

    float duration_ = 0;
    // Summed in double, so that 60 steps of 1/60 s make a whole second.
    double elapsed_ = 0;
    bool started_ = false;
};

// An action that happens at once: it acts on its first update and never again until restarted.
class InstantAction : public FiniteAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) final;

protected:
    InstantAction();
    virtual void fire() = 0;

private:
    bool fired_ = false;
};

} // namespace engine
