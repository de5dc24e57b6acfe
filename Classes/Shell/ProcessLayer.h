#pragma once
// A lightly dimmed layer with one line of text that takes every touch while it is in the tree; the
// online game shows it while it connects or waits for the room service.

#include "platform/engine/ColourLayer.h"
#include "platform/engine/Label.h"

class ProcessLayer : public engine::ColourLayer {
public:
    static engine::Ref<ProcessLayer> create();
    std::string className() const override { return "ProcessLayer"; }

    void setTitle(const std::string& text);
    engine::Label* title() const { return title_; }

    void onEnter() override;
    void onExit() override;

protected:
    bool init() override;

private:
    engine::Label* title_ = nullptr;
};
