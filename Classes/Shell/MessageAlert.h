#pragma once
// The one alert box: a wrapped message, an optional close button, none, one or two titled buttons
// with their own continuations, and an optional coin or gem amount. An alert with a continuation
// can only be left through its buttons; one without also closes on a tap outside its box.

#include "Classes/Shell/Popup.h"

#include <cstdint>
#include <functional>
#include <string>

class MessageAlert : public Popup {
public:
    using Action = std::function<void()>;

    static constexpr char Font[] = "fonts/Berlin.ttf";
    static constexpr float TextSize = 48;
    static constexpr float TitleSize = 32;
    static constexpr float TextWidthShare = 0.8f;
    // A box's title stands at this share of the box's height, its text at the other.
    static constexpr float BoxTitleY = 0.78f;
    static constexpr float BoxTextY = 0.42f;

    static engine::Ref<MessageAlert> create(const std::string& text, bool showClose,
                                            const std::string& actionTitle, Action action,
                                            const std::string& secondTitle, Action second, bool amountIsGems,
                                            uint32_t amount);
    // A message box: its title at the head of the box, the text below it at the buttons' size, and a
    // close button. Without a title it is the plain alert of the text.
    static engine::Ref<MessageAlert> createBox(const std::string& title, const std::string& text);
    std::string className() const override { return "MessageAlert"; }

    // Adds the alert, centred, to the scene that holds the node; nothing when there is none.
    void show(engine::Node* node, int32_t z);
    static engine::Scene* findScene(engine::Node* node) { return Popup::findScene(node); }
    void ProcessButtonAction(engine::Button* button) override;

private:
    bool build(const std::string& text, bool showClose, const std::string& actionTitle,
               const std::string& secondTitle, bool amountIsGems, uint32_t amount);
    engine::Ref<engine::Button> addTitledButton(const std::string& picture, const std::string& name,
                                                const std::string& title, float x);

    Action action_;
    Action second_;
};
