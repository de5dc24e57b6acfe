#pragma once
// The base of the shell's small dialogs. It finds the scene a dialog belongs to, fades the dialog
// out and removes it, closes it on a tap outside its box, and routes its buttons through the shared
// two-step handling. Once a dialog has started to hide, its buttons do nothing: a second tap during
// the fade must not run an action twice.

#include "platform/engine/Button.h"
#include "platform/engine/Node.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Scene.h"

#include <functional>
#include <string>

class Popup : public engine::Node {
public:
    static constexpr float HideSeconds = 0.2f;

    // The node itself when it is a scene, else the nearest ancestor that is one; null outside any.
    static engine::Scene* findScene(engine::Node* node);

    // Fades out and removes the dialog; a second call does nothing.
    virtual void hide();
    bool isHiding() const { return hiding_; }

    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);

protected:
    virtual void ProcessButtonAction(engine::Button* button) = 0;

    // As hide(), over the given time and eased with a sine-in curve (the longer fade of the bigger
    // screens).
    void hideEased(float seconds);

    // Takes the picture as background at the origin; the dialog takes its size and is anchored at
    // its centre. Opacity cascades through the background so that the fade reaches everything.
    engine::Ref<engine::Picture> setBackground(const std::string& picture);
    // A button wired to onButtonPressed, added to the parent.
    engine::Ref<engine::Button> addButton(engine::Node* parent, const std::string& picture,
                                          const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                                          int32_t z = 0);
    // Claims every touch so that nothing beneath is touched; a release outside the dialog's box
    // hides it when `allowed` (when given) agrees.
    void closeOnTapOutside(std::function<bool()> allowed = {});
    // Adds the dialog to the parent at the centre of the parent's size.
    void attachCentred(engine::Node* parent, int32_t z);
    // On a window narrower than the design the dialog's corner close button can reach the header's
    // settings button; the dialog, already in its scene, then shrinks about its anchor just enough
    // that the two stay apart. Nothing changes when they are apart or the scene has no header.
    void keepClearOfHeader(engine::Node* closeButton);

private:
    bool hiding_ = false;
};
