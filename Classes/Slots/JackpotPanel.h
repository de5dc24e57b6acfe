#pragma once
// The progressive jackpot above the reels. A rolling digit after the amount turns once every ten
// seconds, and each full turn adds one coin to the stored jackpot, so the jackpot visibly grows
// while the machine is on screen.

#include "platform/engine/Label.h"
#include "platform/engine/Node.h"

class JackpotPanel : public engine::Node {
public:
    static constexpr float RollSeconds = 10.0f;

    static engine::Ref<JackpotPanel> create();
    std::string className() const override { return "JackpotPanel"; }

    // Shows the stored jackpot with thousands separators and a point.
    void update();
    void incrementValue();

    const engine::Label* amountLabel() const { return amount_; }

protected:
    bool init() override;

private:
    using engine::Node::update;
    engine::Label* amount_ = nullptr;
};
