#pragma once
// The shop: four tab pages (coin packs with the free-coins offers, gem packs, VIP and VVIP days,
// the piggy bank). It starts purchases, a rewarded video for coins and a share of the social page
// for coins, the share at most once every eight hours with a countdown on its button.

#include "Classes/Shell/Popup.h"
#include "platform/engine/Label.h"
#include "platform/engine/Picture.h"
#include "platform/engine/ScrollView.h"

#include <cstdint>
#include <string>
#include <vector>

struct StorePack;

class ShopView : public Popup {
public:
    static constexpr float FadeSeconds = 0.3f;
    static constexpr uint32_t ShareCooldownSeconds = 28'800;
    static constexpr float TimerSeconds = 0.5f;
    static constexpr int32_t ContentTag = 42;
    static constexpr int32_t FrontZ = 100;

    static engine::Ref<ShopView> create();
    std::string className() const override { return "ShopView"; }
    ~ShopView() override;

    // At the window's centre in the node's scene, fading in, at z + 1; nothing outside a scene.
    void show(engine::Node* node, int32_t z);
    static engine::Scene* findScene(engine::Node* node) { return Popup::findScene(node); }
    void hide() override;

    void onTabClicked(engine::Button* sender);
    void ProcessButtonAction(engine::Button* button) override;
    void updateTimer(float elapsed);
    void onSharingCompleted(bool ok);
    static std::string getTimeString(uint32_t seconds);
    void setSparkBlink(engine::Picture* sprite);
    void showVipInfo(engine::Node* node, bool vvip);

    const std::string& selection() const { return selectedProductId; }
    engine::Node* frontPage() const { return selectedTabPage; }

protected:
    bool init() override;

private:
    engine::Node* addPage(engine::Node* background, const std::string& picture, float tabX,
                          const std::string& tabName);
    void buildCoinPage(engine::Node* content);
    void buildGemPage(engine::Node* content);
    void buildVipPage(engine::Node* content);
    void buildPiggyPage(engine::Node* page, engine::Node* content);
    engine::ScrollView* addPackList(engine::Node* content);
    void addRows(engine::ScrollView* list, const StorePack* packs, size_t count, const std::string& icon);
    void startShareCountdown();
    void buySelected();
    // The bank's coins, and its buy button live only while it holds any.
    void showPiggyBank();

    std::string selectedProductId;
    engine::Ref<engine::Picture> selector;
    std::vector<engine::Ref<engine::Node>> tabPages;
    engine::Node* selectedTabPage = nullptr;
    engine::Label* piggyBankLabel = nullptr;
    engine::Button* breakButton = nullptr;
    engine::Label* shareTimerLabel = nullptr;
    engine::Button* shareButton = nullptr;
    engine::Button* closeButton = nullptr;
};
