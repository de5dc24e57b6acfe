#pragma once
// The level badge of the header bar: the level number, its ribbon, and a fill that rises with the
// share of the level done. It re-reads the profile when built and every half second.

#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Progress.h"

class ExperiencePanel : public engine::Node {
public:
    static engine::Ref<ExperiencePanel> create();
    std::string className() const override { return "ExperiencePanel"; }
    void refresh(float elapsed);
    engine::Label* levelLabel() const { return level_; }
    engine::Label* ribbonLabel() const { return ribbon_; }
    engine::Progress* fill() const { return fill_; }

protected:
    bool init() override;

private:
    engine::Label* level_ = nullptr;
    engine::Label* ribbon_ = nullptr;
    engine::Progress* fill_ = nullptr;
};
