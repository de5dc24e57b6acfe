/*
 * Builds actions out of other actions. Sequence, Spawn and Repeat turn their own fraction into a
 * fraction for each child and call its update directly, while RepeatForever passes real time to
 * its child's step. A child is started, updated, brought to exactly 1 and then stopped, in that
 * order. Updating a child may run a callback that stops the parent, so target_ is checked again
 * after such calls.
 */
#include "platform/engine/CompositeActions.h"

#include <algorithm>

namespace engine {
namespace {
float total(const std::vector<Ref<FiniteAction>>& actions) {
    float sum = 0;
    for (const auto& a : actions) {
        sum += a->getDuration();
    }
    return sum;
}

float longest(const std::vector<Ref<FiniteAction>>& actions) {
    float most = 0;
    for (const auto& a : actions) {
        most = std::max(most, a->getDuration());
    }
    return most;
}

// Null entries are dropped here, so the loops below can use each action without a check.
std::vector<Ref<FiniteAction>> present(std::vector<Ref<FiniteAction>> actions) {
    std::erase(actions, nullptr);
    return actions;
}
} // namespace

Ref<Sequence> Sequence::create(std::initializer_list<Ref<FiniteAction>> actions) {
    return create(std::vector<Ref<FiniteAction>>(actions));
}

Ref<Sequence> Sequence::create(std::vector<Ref<FiniteAction>> actions) {
    return makeRef<Sequence>(std::move(actions));
}

// The base is initialised before actions_, so the total is taken from a copy and the list is moved
// only afterwards.
Sequence::Sequence(std::vector<Ref<FiniteAction>> actions)
    : FiniteAction(total(present(actions)))
    , actions_(present(std::move(actions))) {}

// No child is started yet: each one starts when its turn comes, after those before it have ended.
void Sequence::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    currentStart_ = 0;
}

void Sequence::stop() {
    // Earlier children were stopped as they finished and later ones never started, so at most the
    // current one needs stopping.
    if (currentStarted_ && current_ < actions_.size()) {
        actions_[current_]->stop();
    }
    currentStarted_ = false;
    FiniteAction::stop();
}

void Sequence::update(float t) {
    // With durations 1 and 2, t = 0.5 gives now = 1.5: the first child ends at 1 and is stopped,
    // and the second, which began at 1, gets (1.5 - 1) / 2 = 0.25.
    const float now = t * duration_;
    while (target_ && current_ < actions_.size()) {
        Ref<FiniteAction> action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const float d = action->getDuration();
        const float end = currentStart_ + d;
        // Testing t as well lets the last step finish every child, even if rounding in the added
        // durations leaves an end slightly above now.
        if (t >= 1.0f || now >= end) {
            // Finished in this step: it ends on its exact value, and the next one starts.
            action->update(1.0f);
            if (!target_) {
                return; // a callback stopped the sequence
            }
            action->stop();
            ++current_;
            currentStarted_ = false;
            currentStart_ = end;
            continue;
        }
        action->update(d > 0 ? (now - currentStart_) / d : 1.0f);
        return;
    }
}

Ref<Spawn> Spawn::create(std::initializer_list<Ref<FiniteAction>> actions) {
    return create(std::vector<Ref<FiniteAction>>(actions));
}

Ref<Spawn> Spawn::create(std::vector<Ref<FiniteAction>> actions) {
    return makeRef<Spawn>(std::move(actions));
}

Spawn::Spawn(std::vector<Ref<FiniteAction>> actions)
    : FiniteAction(longest(present(actions)))
    , actions_(present(std::move(actions))) {}

void Spawn::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (const auto& a : actions_) {
        a->startWithTarget(target);
    }
}

void Spawn::stop() {
    // The second bound covers a stop before any start, when finished_ is still empty. Marking each
    // child as finished keeps a repeated stop from reaching it twice.
    for (size_t i = 0; i < actions_.size() && i < finished_.size(); ++i) {
        if (!finished_[i]) {
            actions_[i]->stop();
            finished_[i] = true;
        }
    }
    FiniteAction::stop();
}

void Spawn::update(float t) {
    // Each child measures from the common start: with durations 1 and 4, t = 0.5 gives now = 2, so
    // the first is finished and the second gets 0.5.
    const float now = t * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) {
            continue;
        }
        Ref<FiniteAction> action = actions_[i];
        const float d = action->getDuration();
        if (t >= 1.0f || now >= d) {
            // Marked before the update, because a callback in it may stop the whole group; that
            // stop then skips this child, which is stopped once, below.
            finished_[i] = true;
            action->update(1.0f);
            action->stop();
        } else {
            action->update(now / d);
        }
    }
}

Ref<Repeat> Repeat::create(const Ref<FiniteAction>& action, uint32_t times) {
    return makeRef<Repeat>(action, times);
}

// A null action counts as zero rounds of zero length, and the tests on times_ then keep the other
// methods from touching it.
Repeat::Repeat(const Ref<FiniteAction>& action, uint32_t times)
    : FiniteAction(action ? action->getDuration() * static_cast<float>(times) : 0)
    , action_(action)
    , times_(action ? times : 0) {}

void Repeat::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) {
        action_->startWithTarget(target);
    }
}

void Repeat::stop() {
    // After the last round the child is already stopped and completed_ equals times_.
    if (completed_ < times_) {
        action_->stop();
    }
    FiniteAction::stop();
}

void Repeat::update(float t) {
    if (times_ == 0) {
        return;
    }
    // Progress is counted in rounds: with 3 rounds, t = 0.5 gives 1.5, so one round is completed
    // and the second gets 0.5. At the end the count is set exactly, so rounding cannot lose the
    // last round.
    const float done = t >= 1.0f ? static_cast<float>(times_) : t * static_cast<float>(times_);
    while (target_ && completed_ < times_ && static_cast<float>(completed_) + 1.0f <= done) {
        action_->update(1.0f);
        if (!target_) {
            return;
        }
        action_->stop();
        ++completed_;
        // Only a round that is still due restarts the child, which keeps the test in stop right.
        if (completed_ < times_) {
            action_->startWithTarget(target_);
        }
    }
    if (target_ && completed_ < times_) {
        action_->update(done - static_cast<float>(completed_));
    }
}

Ref<RepeatForever> RepeatForever::create(const Ref<FiniteAction>& action) {
    return makeRef<RepeatForever>(action);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (action_) {
        action_->startWithTarget(target);
    }
}

void RepeatForever::stop() {
    if (action_) {
        action_->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!action_ || !target_) {
        return;
    }
    // A callback during the step may drop the last other reference to this action.
    Ref<RepeatForever> keep(this);
    action_->step(dt);
    if (target_ && action_->isDone()) {
        // The time past the end goes into the next round; a zero duration runs once a step.
        const float over = action_->getElapsed() - action_->getDuration();
        action_->stop();
        action_->startWithTarget(target_);
        if (over > 0 && action_->getDuration() > 0) {
            action_->step(std::min(over, action_->getDuration()));
        }
    }
}

} // namespace engine
