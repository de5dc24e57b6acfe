#pragma once
// The baccarat table of one city: chips dragged onto the player, tie and banker areas, the coup
// dealt from an eight-deck shoe by the round's rules, the result shown and every area settled.

#include "Classes/Cards/BaccaratHand.h"
#include "Classes/Cards/ChipTableScene.h"
#include "Classes/Cards/Rules/BaccaratRound.h"
#include "platform/engine/Scene.h"

#include <string>
#include <vector>

class BaccaratGameScene : public ChipTableScene {
public:
    using BaccaratBetType = BaccaratRules::BaccaratBetType;

    // One betting area: where a dropped chip counts for it and what it pays per unit of stake.
    // The chips lying on it are the table's stack of that area.
    struct BaccaratBet {
        BaccaratBetType type;
        engine::Rect area;
        float payout;
    };

    static constexpr float HandOffset = 200;
    static constexpr float HandY = 423;

    static engine::Ref<engine::Scene> createScene(const std::string& theme);
    static engine::Ref<BaccaratGameScene> create(const std::string& theme);
    std::string className() const override { return "BaccaratGameScene"; }

    void onEnter() override;
    void onBackButtonPressed() override;
    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event) override;
    void ProcessButtonAction(engine::Button* button);
    bool onTokenAction(CoinToken::CoinTokenEvent event, CoinToken* chip) override;
    void enableInput(bool on);
    void stackCards(const std::vector<CardObject>& cards) { round_.stackCards(cards); }

    const BaccaratRound& round() const { return round_; }
    static const BaccaratBet& betArea(BaccaratBetType type);
    // The area's rectangle on the table, in table points.
    static engine::Rect areaRect(BaccaratBetType area) { return betArea(area).area; }

    explicit BaccaratGameScene(std::string theme)
        : ChipTableScene(BaccaratRules::AreaCount, std::move(theme)) {}

protected:
    bool init() override;
    engine::Rect stackArea(int32_t area) const override;
    RoundAnswer placeChip(int32_t area, Credit value) override;
    RoundAnswer takeChip(int32_t area, Credit value) override;
    RoundAnswer clearBets() override { return round_.clear(); }
    RoundAnswer rebetBets() override { return round_.rebet(); }
    Credit stakeOn(int32_t area) const override;

    // The round's steps: the cards, the drawing, the result and the settlement.
    void newRound();
    void playRound();
    void checkWinOrLose(int32_t playerPoints, int32_t bankerPoints);
    void cleanTable(BaccaratBetType result);
    void rebuildHistory();

private:
    void deal();

    int32_t chapter_ = 1;
    BaccaratRound round_;
    BaccaratHand* player_ = nullptr;
    BaccaratHand* banker_ = nullptr;
};
