#pragma once
// The three-chest pick that pays the hourly bonus and the slots bonus round. The prize is drawn
// when a chest is tapped (which chest does not matter), scaled by the level and, for the hourly
// bonus, by the subscription's multiplier; it is credited once, and the opening restarts the hour.

#include "Classes/Shell/Popup.h"

#include <array>
#include <functional>

class ChestsView : public Popup {
public:
    enum BonusType : int32_t { HourlyBonus = 0, SlotsBonus = 1 };

    static constexpr int32_t PopupZ = 100;
    static constexpr float FrameSeconds = 0.07f;
    static constexpr float PauseBeforeResult = 1.0f;
    static constexpr float PauseBeforeClose = 2.0f;

    static engine::Ref<ChestsView> create(BonusType type, std::function<void()> closed);
    std::string className() const override { return "ChestsView"; }

    // The prize of a draw r in [0, 5).
    static int32_t prizeFor(BonusType type, uint32_t r, int32_t level, int32_t multiplier);

    void show(engine::Node* node);
    void onChestOpen(engine::Button* button);
    void showResult(int32_t prize, int32_t chest);
    // Waits, runs the continuation and removes the popup.
    void hide() override;

    ChestsView(BonusType type, std::function<void()> closed)
        : type_(type)
        , closed_(std::move(closed)) {}

protected:
    bool init() override;
    void ProcessButtonAction(engine::Button*) override {}

private:
    BonusType type_;
    std::function<void()> closed_;
    std::array<engine::Picture*, 3> chests_{};
    std::array<engine::Button*, 3> chestButtons_{};
    bool closing_ = false;
};
