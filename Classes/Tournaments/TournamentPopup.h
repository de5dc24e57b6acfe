#pragma once
// The frame that the tournament screens share: a dimmed window, a background picture, every touch
// kept from the scene beneath, a fade-in at the centre of the scene that holds a given node and an
// eased fade-out.

#include "Classes/Shell/Popup.h"

#include <cstdint>
#include <string>

class TournamentPopup : public Popup {
public:
    static constexpr float FadeInSeconds = 0.3f;
    static constexpr int32_t ZOrder = 10000;
    static constexpr uint8_t DimOpacity = 162;

    static constexpr float FadeOutSeconds = 0.3f;

    // Adds the popup to the scene of the node, centred and fading in; nothing outside a scene.
    void show(engine::Node* node);
    // Fades out over FadeOutSeconds, eased with a sine-in curve, and leaves its parent.
    void hide() override;

protected:
    // The dimming layer and the background (z-order 1), which gives the popup its size.
    engine::Ref<engine::Picture> buildFrame(const std::string& background);
    // The centre of the background, where the popups' layouts start from.
    engine::Vec2 centre() const;
};
