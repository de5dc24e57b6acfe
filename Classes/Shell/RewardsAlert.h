#pragma once
// Offers coins for watching a rewarded video.

#include "Classes/Shell/VideoOfferAlert.h"

class RewardsAlert : public VideoOfferAlert {
public:
    static constexpr int32_t PopupZ = 120;
    // The marker that tells the reward which offer started the video.
    static constexpr int32_t Offer = 1;

    // The text is accepted and not shown: the picture says it all.
    static engine::Ref<RewardsAlert> create(const std::string& text);
    std::string className() const override { return "RewardsAlert"; }

    // Adds the offer to the scene that holds the node, at the centre of the node's size; nothing when
    // the node is in no scene.
    void show(engine::Node* node);
};
