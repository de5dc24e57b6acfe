#pragma once
// Asks the player to rate the game in the store; the first tap on its button pays a one-time
// reward. The scenes that show it decide when.

#include "Classes/Shell/Popup.h"

class RatemeAlert : public Popup {
public:
    static constexpr int32_t PopupZ = 100;
    static constexpr int32_t RewardCoins = 5000;

    static engine::Ref<RatemeAlert> create(const std::string& text);
    std::string className() const override { return "RatemeAlert"; }

    // Adds the prompt to the node itself, at the centre of the node's size.
    void show(engine::Node* node);
    void ProcessButtonAction(engine::Button* button) override;

private:
    bool build(const std::string& text);
};
