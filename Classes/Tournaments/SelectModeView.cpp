/*
 * Shows two buttons on the shared tournament frame and acts on the name of the pressed one. The
 * single choice hides the popup and then calls the caller's callback; the tournament choice opens
 * the next screen itself and leaves the callback alone.
 */
#include "Classes/Tournaments/SelectModeView.h"

#include "Classes/Tournaments/TournamentView.h"

using namespace engine;

namespace {
// Offsets from the centre of the background; the buttons mirror each other, 156 to either side.
constexpr Vec2 kTournamentOffset{-156, -127};
constexpr Vec2 kSingleOffset{156, -127};
} // namespace

Ref<SelectModeView> SelectModeView::create(std::function<void(ModeType)> callback) {
    return make<SelectModeView>(std::move(callback));
}

bool SelectModeView::init() {
    if (!Node::init()) {
        return false;
    }
    Ref<Picture> background = buildFrame("ui/Tournament/select_mode_bg.png");
    const Vec2 c = centre();
    addButton(background.get(), "ui/Tournament/tournament_btn.png", "tournament", {0.5f, 0.5f},
              c + kTournamentOffset)
        ->setPressedActionEnabled(false);
    addButton(background.get(), "ui/Tournament/single_mode_btn.png", "single", {0.5f, 0.5f},
              c + kSingleOffset)
        ->setPressedActionEnabled(false);
    return true;
}

void SelectModeView::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    if (name == "single") {
        // Disabled before the fade-out, so that pressing this button again meanwhile does not
        // repeat the choice.
        button->setEnabled(false);
        hide();
        if (callback_) {
            callback_(Single);
        }
    } else if (name == "tournament") {
        // The screen goes on the scene, not on this popup, so it stays when the chooser is gone.
        if (Ref<TournamentView> screen = TournamentView::create()) {
            // Must come before hide, since show finds the scene through this popup, which has to
            // be attached still.
            screen->show(this);
        }
        button->setEnabled(false);
        hide();
    }
}
