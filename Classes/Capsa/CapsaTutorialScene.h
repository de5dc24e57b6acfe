#pragma once
// The picture book that teaches Big Two: fifteen pages leafed through with back and next, in a
// popup that slides out from behind the hostess. A three-step bar above the page shows the
// chapter: play rules (pages 1 to 8), hand rank (9 and 10) and special rules (11 to 15). Each page
// is revealed from the top down. It is a layer shown over the running scene.

#include "platform/engine/Button.h"
#include "platform/engine/Clip.h"
#include "platform/engine/Picture.h"

#include <cstdint>

class CapsaTutorialScene : public engine::Node {
public:
    static constexpr int32_t TutorialZ = 11000;
    static constexpr int32_t PageCount = 15;
    static constexpr int32_t HandRankPage = 9;
    static constexpr int32_t SpecialRulesPage = 11;
    // How far the reveal grows each frame.
    static constexpr float RevealStep = 3;

    static engine::Ref<CapsaTutorialScene> create();
    static engine::Ref<engine::Scene> createScene();
    std::string className() const override { return "CapsaTutorialScene"; }

    void show(engine::Node* parent);
    void hide();
    void onBack() { hide(); }
    void onClickLeft();
    void onClickRight();
    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);
    void ProcessButtonAction(engine::Button* button);
    void update(float dt) override;

    int32_t pageIndex() const { return m_pageIndex; }
    float revealHeight() const { return m_revealHeight; }
    engine::Picture* page() const { return m_page; }
    engine::Clip* pageClip() const { return m_pageClip; }
    engine::Button* backItem() const { return m_backItem; }
    engine::Button* nextItem() const { return m_nextItem; }
    // Whether the hand-rank (2) or special-rules (3) step is lit.
    bool isStepLit(int32_t step) const;
    static std::string pagePicture(int32_t page);

    CapsaTutorialScene() = default;

protected:
    bool init() override;

private:
    void setPageImage();
    void setLightImage();
    void upgradeButton();
    void layoutReveal();

    engine::Node* m_ladyNode = nullptr;
    engine::Picture* m_lady = nullptr;
    engine::Picture* m_background = nullptr;
    engine::Picture* m_page = nullptr;
    engine::Picture* m_stepHighlight1 = nullptr;
    engine::Picture* m_stepHighlight2 = nullptr;
    engine::Picture* m_stepHighlight3 = nullptr;
    engine::Picture* m_stepLine1 = nullptr;
    engine::Picture* m_stepLine2 = nullptr;
    engine::Picture* m_handRankLabel = nullptr;
    engine::Picture* m_specialRulesLabel = nullptr;
    engine::Button* m_backItem = nullptr;
    engine::Button* m_nextItem = nullptr;
    engine::Clip* m_pageClip = nullptr;
    int32_t m_pageIndex = 1;
    float m_revealHeight = 0;
};
