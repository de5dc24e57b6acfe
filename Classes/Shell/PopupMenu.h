#pragma once
// The small menu under the header bar's settings button: rate us, more games, settings, about.

#include "Classes/Shell/Popup.h"

class PopupMenu : public Popup {
public:
    static constexpr int32_t PopupZ = 100;
    static constexpr float FirstEntryTop = 305;
    static constexpr char AboutText[] = "Sorry, This feature will be available for the next update!";

    static engine::Ref<PopupMenu> create();
    std::string className() const override { return "PopupMenu"; }

    // Hangs below the centre of the node, mostly to its left.
    void show(engine::Node* node);
    void ProcessButtonAction(engine::Button* button) override;

protected:
    bool init() override;
};
