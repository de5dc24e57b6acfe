#pragma once
// Offers free spins for watching a rewarded video.

#include "Classes/Shell/VideoOfferAlert.h"

class FreeSpinAlert : public VideoOfferAlert {
public:
    static constexpr int32_t PopupZ = 100;
    // The marker that tells the reward which offer started the video.
    static constexpr int32_t Offer = 2;

    // The text is accepted and not shown: the picture says it all.
    static engine::Ref<FreeSpinAlert> create(const std::string& text);
    std::string className() const override { return "FreeSpinAlert"; }

    // Adds the offer to the node itself, at the centre of its size.
    void show(engine::Node* node);
};
