#pragma once
// Delivers the one touch. On "began", listeners and widgets are asked together in reverse drawing
// order; whoever claims gets the rest of the touch. A swallowing claimer stops the question there.
// Scroll and page views above a claiming widget watch its drag and may take it over.

#include "platform/engine/Ref.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchListener.h"
#include "platform/engine/Widget.h"

#include <vector>

namespace engine {

class TouchDispatcher {
public:
    void dispatch(TouchPhase phase, Vec2 world);
    bool isTouching() const { return touching_; }
    // Ends the present touch as cancelled (scene changes, going to the background).
    void cancel();

private:
    struct Claim {
        Ref<Node> node;
        Ref<TouchListener> listener; // null for a widget
        bool active = true;
    };
    void began(Vec2 world);
    void moved(Vec2 world);
    void ended(TouchPhase phase, Vec2 world);
    void collect(Node* node, std::vector<Node*>& order) const;
    void offerTakeover();

    Touch touch_;
    bool touching_ = false;
    std::vector<Claim> claims_;
    // Scroll and page views watching a widget's drag, innermost first.
    std::vector<Ref<Widget>> watchers_;
};

} // namespace engine
