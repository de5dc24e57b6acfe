#pragma once
// The pay table: what runs of each symbol pay, the Wild and Bonus rules, and the paylines, on three
// pages turned by swipes or arrows. Everything comes from the machine's tables; it computes nothing.

#include "Classes/Shell/Popup.h"
#include "platform/engine/PageView.h"

#include <cstdint>
#include <string>

class PayoutsView : public Popup {
public:
    static constexpr int32_t PopupZ = 10000;
    static constexpr float FadeSeconds = 0.3f;

    static engine::Ref<PayoutsView> create(const std::string& theme, int32_t lines);
    std::string className() const override { return "PayoutsView"; }

    void show(engine::Node* node);
    void hide() override;
    void BuildPages();

    engine::PageView* pages() const { return pageView_; }

    PayoutsView(std::string theme, int32_t lines)
        : theme_(std::move(theme))
        , lines_(lines) {}

protected:
    bool init() override;
    void ProcessButtonAction(engine::Button* button) override;

private:
    void buildSymbolsPage(engine::Node* page, engine::Size size);
    void buildSpecialsPage(engine::Node* page, engine::Size size);
    void buildPaylinesPage(engine::Node* page, engine::Size size);
    // The symbol's picture at the point, with its run rows unless `rows` is false; null when the
    // name is not a symbol.
    engine::Node* addSymbol(engine::Node* page, int32_t id, engine::Vec2 at, bool rows);

    engine::Button* shield_ = nullptr;
    engine::Button* close_ = nullptr;
    engine::PageView* pageView_ = nullptr;
    std::string theme_;
    int32_t lines_;
};
