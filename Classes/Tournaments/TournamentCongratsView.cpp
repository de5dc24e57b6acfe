/*
 * Lays out a prize, a message and two buttons on the shared frame, and turns a press of either
 * button into one call of the continuation. The constructor stores place, prize and title, so init
 * can write them straight into the labels. A press disables its button, starts the fade-out and
 * only then runs the continuation, whose argument tells a claim from a close.
 */
#include "Classes/Tournaments/TournamentCongratsView.h"

#include "Classes/Shell/TextHelpers.h"
#include "platform/engine/Label.h"

#include <fmt/format.h>

using namespace engine;

namespace {
// Offsets from the centre of the background, so the layout follows the picture's size.
constexpr Vec2 kCloseOffset{400, 212};
constexpr Vec2 kClaimOffset{0, -139};
constexpr Vec2 kPrizeOffset{0, -50};
constexpr Vec2 kMessageOffset{0, 35};
} // namespace

Ref<TournamentCongratsView> TournamentCongratsView::create(uint64_t place, uint64_t prize,
                                                           const std::string& title,
                                                           std::function<void(bool)> callback) {
    return make<TournamentCongratsView>(place, prize, title, std::move(callback));
}

bool TournamentCongratsView::init() {
    if (!Node::init()) {
        return false;
    }
    Ref<Picture> background = buildFrame("ui/Tournament/tournament_congrats_bg.png");
    const Vec2 c = centre();
    addButton(background.get(), "ui/MainMenu/close_button.png", "close", {0.5f, 0.5f}, c + kCloseOffset)
        ->setPressedActionEnabled(false);
    addButton(background.get(), "ui/Tournament/claim_prize_btn.png", "claim", {0.5f, 0.5f}, c + kClaimOffset)
        ->setPressedActionEnabled(false);

    Ref<Label> prize =
        Label::createWithBitmapFont("fonts/pigbank.fnt", FormatWithCommas(prize_), TextAlign::Center);
    prize->setName("prize");
    prize->setPosition(c + kPrizeOffset);
    background->addChild(prize);

    // Place 3 and title Gold give "You have placed No. 3 in" and, on the second line, "Gold
    // Tournament. Your Prize:".
    Ref<Label> message = Label::createWithTTF(
        fmt::format("You have placed No. {} in\n {} Tournament. Your Prize:", place_, title_), Font,
        MessageSize, {}, TextAlign::Center, VerticalAlign::Center);
    message->setName("message");
    message->setPosition(c + kMessageOffset);
    background->addChild(message);
    return true;
}

void TournamentCongratsView::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    // Any other name leaves the popup open and the continuation unspent.
    if (name != "close" && name != "claim") {
        return;
    }
    button->setEnabled(false);
    hide();
    // Taken out first, so that the continuation runs once whatever it does to this popup.
    std::function<void(bool)> callback = std::move(callback_);
    // Clears the unspecified state that the move leaves, so a press of the other button during the
    // fade finds nothing to run.
    callback_ = nullptr;
    if (callback) {
        // Nothing of the popup is read after this call begins; the name is compared before it.
        callback(name == "claim");
    }
}
