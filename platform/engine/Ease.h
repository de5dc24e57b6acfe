#pragma once
// Easings change the pace of an action, which may be a whole group.

#include "platform/engine/Action.h"

namespace engine {

enum class Easing { SineIn, SineOut, SineInOut, BackIn, BackOut, QuarticInOut };

// The eased fraction for t in [0, 1]; back easings leave [0, 1] on the way.
float ease(Easing easing, float t);

class Ease : public FiniteAction {
public:
    static Ref<Ease> create(Easing easing, const Ref<FiniteAction>& action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Ease(Easing easing, const Ref<FiniteAction>& action);

private:
    Easing easing_;
    Ref<FiniteAction> action_;
};

} // namespace engine
