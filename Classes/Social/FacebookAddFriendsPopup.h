#pragma once
// The small popup that invites the player to the social side of the game: connect an account
// (or, once connected, invite friends), and share the game's social page for coins at most once
// per cooldown, with a countdown while the share is not available.

#include "Classes/Shell/Popup.h"
#include "platform/engine/Label.h"

#include <cstdint>
#include <string>

class FacebookAddFriendsPopup : public Popup {
public:
    static constexpr int32_t PopupZ = 100;
    static constexpr uint32_t ShareCooldownSeconds = 28800;
    static constexpr float TimerSeconds = 0.5f;
    static constexpr char TimerKey[] = "updateTimer";
    static constexpr char LastShareKey[] = "LastFBShareDate";

    static engine::Ref<FacebookAddFriendsPopup> create(const std::string& text);
    std::string className() const override { return "FacebookAddFriendsPopup"; }

    void show(engine::Node* node);
    void ProcessButtonAction(engine::Button* button) override;
    void updateTimer(float elapsed);
    // The share's completion. It runs after the popup has gone, as a rule, so it stamps the date
    // and pays without the popup, and restarts the countdown only on a popup still shown.
    static void onSharingCompleted(engine::WeakRef<FacebookAddFriendsPopup> popup, bool ok);
    static std::string getTimeString(uint32_t seconds);

    engine::Button* getShareButton() const { return shareButton; }
    engine::Label* getTimerLabel() const { return timerLabel; }

    explicit FacebookAddFriendsPopup(std::string text)
        : text(std::move(text)) {}

protected:
    bool init() override;

private:
    std::string text;
    engine::Label* timerLabel = nullptr;
    engine::Button* shareButton = nullptr;
};
