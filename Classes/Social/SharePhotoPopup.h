#pragma once
// A picture of the game offered for sharing: the picture on a card with a close and a share
// button. Sharing pays a small reward.

#include "Classes/Shell/Popup.h"
#include "platform/engine/OffscreenTarget.h"

#include <cstdint>

class SharePhotoPopup : public Popup {
public:
    static constexpr float PictureWidth = 710;
    static constexpr int32_t ShareReward = 500;

    static engine::Ref<SharePhotoPopup> create(engine::Ref<engine::OffscreenTarget> picture);
    std::string className() const override { return "SharePhotoPopup"; }

    void show(engine::Node* node, int32_t z);
    void ProcessButtonAction(engine::Button* button) override;

    explicit SharePhotoPopup(engine::Ref<engine::OffscreenTarget> picture)
        : picture(std::move(picture)) {}

protected:
    bool init() override;

private:
    engine::Ref<engine::OffscreenTarget> picture;
};
