#pragma once
// The baccarat table of one city: chips dragged onto the player, tie and banker areas, the coup
// dealt from an eight-deck shoe by the round's rules, the result shown and every area settled.

#include "Classes/Cards/BaccaratHand.h"
#include "Classes/Cards/CoinToken.h"
#include "Classes/Cards/HistoryTab.h"
#include "Classes/Cards/Rules/BaccaratRound.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/TopBar.h"
#include "platform/engine/Button.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Scene.h"

#include <array>
#include <string>
#include <vector>

class BaccaratGameScene : public BaseScene {
public:
    static constexpr float HandOffset = 200;
    static constexpr float HandY = 423;
    static constexpr float ButtonRowY = 40;
    static constexpr int32_t TopBarZ = 100;
    static constexpr int32_t ResultZ = 50;
    static constexpr char PlaceBetText[] = "Please make a bet!";

    static engine::Ref<engine::Scene> createScene(const std::string& theme);
    static engine::Ref<BaccaratGameScene> create(const std::string& theme);
    std::string className() const override { return "BaccaratGameScene"; }

    void onEnter() override;
    void onBackButtonPressed();
    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);
    void ProcessButtonAction(engine::Button* button);
    bool onTokenAction(CoinToken::CoinTokenEvent event, CoinToken* chip);
    void enableInput(bool on);
    void stackCards(const std::vector<CardObject>& cards) { round_.stackCards(cards); }

    const BaccaratRound& round() const { return round_; }
    // The area's rectangle on the table, in table points.
    static engine::Rect areaRect(BaccaratRules::BaccaratBetType area);
    const std::vector<engine::Ref<CoinToken>>& chips() const { return chips_; }
    const HistoryTab& history() const { return history_; }

    explicit BaccaratGameScene(std::string theme)
        : theme_(std::move(theme)) {}

protected:
    bool init() override;

private:
    void deal();
    void playRound();
    void showResult();
    void rebuildHistory();
    void cleanTable();
    void placeStack(BaccaratRules::BaccaratBetType area, const engine::Ref<CoinToken>& stack);
    void clearStacks();

    std::string theme_;
    int32_t chapter_ = 1;
    BaccaratRound round_;
    engine::Picture* table_ = nullptr;
    TopBar* topBar_ = nullptr;
    engine::Node* chipColumn_ = nullptr;
    std::vector<engine::Ref<CoinToken>> chips_;
    std::vector<engine::Button*> buttons_;
    BaccaratHand* player_ = nullptr;
    BaccaratHand* banker_ = nullptr;
    std::array<engine::WeakRef<CoinToken>, BaccaratRules::AreaCount> stacks_;
    HistoryTab history_;
};
