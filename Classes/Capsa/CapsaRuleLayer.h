#pragma once
// The dialog in which the player sets the eight rule points of the rooms he creates: what a loser
// pays per card left and for strong cards left in hand. It edits the session's rule points only;
// the lobby copies them into every room it creates afterwards.

#include "Classes/Capsa/Rules/CapsaRulePoints.h"
#include "platform/engine/Button.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Slider.h"

#include <array>
#include <cstdint>

inline constexpr std::array<const char*, 8> CapsaRuleItemNames{
    "Straight Flush",  "Four of a kind",    "Card Big 2 Left", "1 - 6 Card Left",
    "7 - 9 Card Left", "10 - 11 Card Left", "12 Card Left",    "13 Card Left"};

class CapsaRuleLayer : public engine::Node {
public:
    static constexpr int32_t DialogZ = 500;
    static constexpr float HideSeconds = 0.2F;
    static constexpr int32_t SliderTag = 100;
    static constexpr int32_t ValueTag = 1000;

    static engine::Ref<CapsaRuleLayer> create();
    static engine::Ref<engine::Scene> createScene();
    std::string className() const override { return "CapsaRuleLayer"; }

    void show(engine::Node* parent);
    void hide();
    void onClickConfirm();
    void onBack();
    static int32_t getCurrentPoint(size_t item);
    static void setCurrentPoint(size_t item, int32_t value);
    static int32_t getMaxPoint(size_t item);
    static int32_t getMinPoint(size_t item);
    // The value a slider of that item shows at that percentage: halves go up, and the per-card
    // items never fall below their minimum.
    static int32_t pointForPercent(size_t item, int32_t percent);
    void onSliderEvent(engine::Slider* slider);
    void drawScrollViewContents();

    engine::Slider* sliderOf(size_t item) const;
    std::string shownValue(size_t item) const;
    CapsaRuleLayer() = default;

protected:
    bool init() override;

private:
    engine::ScrollView* m_scrollView = nullptr;
    engine::Button* m_confirmItem = nullptr;
    float m_scaleX = 1;
    float m_scaleY = 1;
    bool m_hiding = false;
};
