#pragma once
// The parts that the baccarat and casino war tables build alike: the row of buttons under the
// felt, the column of chips to drag at the left edge, and a stack's flight off the table.

#include "Classes/Cards/CoinToken.h"
#include "platform/engine/Button.h"

#include <functional>
#include <string>
#include <vector>

class TableKit {
public:
    static constexpr float ButtonGap = 10;
    static constexpr float ChipColumnX = 0.6f;
    static constexpr float ChipColumnY = 0.6f;
    // Stacks fly to the player at 1000 points a second, and off the felt at twice that.
    static constexpr float FlySpeed = 1000;
    static constexpr float FastFlySpeed = 2000;

    using ButtonListener = std::function<void(engine::Button*, engine::ButtonEvent)>;

    // Buttons "<folder>/<name>_button.png" laid out left to right on the row, centred on it and
    // ButtonGap apart; with `pressedPictures` each shows "<name>_button_pressed.png" while held.
    static std::vector<engine::Button*> buildButtonRow(engine::Node& row, const std::string& folder,
                                                       const std::vector<std::string>& names,
                                                       bool pressedPictures, const ButtonListener& listener);
    // The draggable chips of those values, cheapest at the bottom, each in its own skin.
    static std::vector<engine::Ref<CoinToken>> buildChipColumn(engine::Node& column,
                                                               const std::vector<int32_t>& values,
                                                               const CoinToken::Callback& callback);
    // The stack stops answering touches, flies there at that speed, clicks and goes.
    static void flyAway(CoinToken* stack, engine::Vec2 to, float speed);
    // The stack glides there at the speed stacks fly to the player, and clicks.
    static void glideTo(CoinToken* stack, engine::Vec2 to);
};
