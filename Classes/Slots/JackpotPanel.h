#pragma once
// The progressive jackpot above the reels, in whole coins. Its units digit rolls on to the next one
// over ten seconds, and each roll adds one coin to the stored jackpot, so the jackpot visibly grows
// while the machine is on screen.

#include "platform/engine/Label.h"
#include "platform/engine/Node.h"

class JackpotPanel : public engine::Node {
public:
    static constexpr float RollSeconds = 10.0f;

    static engine::Ref<JackpotPanel> create();
    std::string className() const override { return "JackpotPanel"; }

    // Shows the stored jackpot with thousands separators: the label holds all digits but the units,
    // which stand on the rolling column, and the column's roll starts again from there.
    void update();
    void incrementValue();

    const engine::Label* amountLabel() const { return amount_; }
    // The units digit the rolling column shows on the amount's line.
    int32_t shownUnits() const;

protected:
    bool init() override;

private:
    using engine::Node::update;
    engine::Label* amount_ = nullptr;
    engine::Node* units_ = nullptr;
    engine::Vec2 amountEnd_;
    float digitHeight_ = 0;
};
