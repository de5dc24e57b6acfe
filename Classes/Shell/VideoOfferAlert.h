#pragma once
// The shared body of the two rewarded-video offers. Neither pays anything itself: the watch button
// asks the host for a video and records which offer started it, so that the reward the host
// reports later is paid as this offer promised. Everything the player reads is in the picture.

#include "Classes/Shell/Popup.h"

#include <cstdint>
#include <string>

class VideoOfferAlert : public Popup {
public:
    void ProcessButtonAction(engine::Button* button) override;

protected:
    bool build(const char* background, int32_t offer);

private:
    int32_t offer_ = 0;
};
