#pragma once
// The strip across the top of the menu, the selection screens and the tables: the level badge,
// the coin and gem balances, the settings button at the right and, at the left, a back button
// (when the scene gives a back action) or the social button (when it gives none).

#include "platform/engine/Button.h"
#include "platform/engine/EventCenter.h"
#include "platform/engine/Node.h"

#include <functional>

class TopBar : public engine::Node {
public:
    static constexpr float Height = 90;
    static constexpr float SideMargin = 15;
    // The social network's photo of the player, shown in place of the social button.
    static constexpr float PhotoSize = 64;

    static engine::Ref<TopBar> create(std::function<void()> backAction);
    std::string className() const override { return "TopBar"; }
    ~TopBar() override;

    void setEnabled(bool enabled);
    engine::Button* getBackButton() const { return leftButton_; }
    engine::Button* getSettingsButton() const { return settingsButton_; }

    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);
    void ProcessButtonAction(engine::Button* button);
    void onUserPicDownloaded(const engine::CustomEvent& event);

    explicit TopBar(std::function<void()> backAction)
        : backAction_(std::move(backAction)) {}

protected:
    bool init() override;

private:
    std::function<void()> backAction_;
    engine::Button* settingsButton_ = nullptr;
    engine::Button* leftButton_ = nullptr;
    engine::EventCenter::ListenerId pictureListener_ = 0;
};
