#pragma once
// The casino war table of one city: chips dragged onto the main area and the tie side area, one
// card each from a six-deck shoe, the higher card wins; on a tie the tie bet is paid at once and
// the player chooses between surrender (half the main stake back) and war (the main stake again,
// three cards down and one up to each side).

#include "Classes/Cards/CasinowarHand.h"
#include "Classes/Cards/ChipTableScene.h"
#include "Classes/Cards/Rules/CasinowarRound.h"
#include "platform/engine/Scene.h"

#include <string>
#include <vector>

class CasinowarGameScene : public ChipTableScene {
public:
    using CasinowarBetType = CasinowarRules::CasinowarBetType;
    using CasinowarResultType = CasinowarRules::CasinowarResultType;

    // One betting area: where it lies on the table and what it pays per unit of stake. The chips
    // lying on it are the table's stack of that area.
    struct CasinowarBet {
        CasinowarBetType type;
        engine::Rect area;
        float payout;
    };

    static constexpr float PlayerHandY = 317;
    static constexpr float DealerHandY = 600;
    static constexpr int32_t StackZ = 3;

    static engine::Ref<engine::Scene> createScene(const std::string& theme);
    static engine::Ref<CasinowarGameScene> create(const std::string& theme);
    std::string className() const override { return "CasinowarGameScene"; }

    void onEnter() override;
    void onBackButtonPressed() override;
    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event) override;
    void ProcessButtonAction(engine::Button* button);
    bool onTokenAction(CoinToken::CoinTokenEvent event, CoinToken* chip) override;
    void enableInput(bool on);
    void startWar();
    void stackCards(const std::vector<CardObject>& cards) { round_.stackCards(cards); }

    const CasinowarRound& round() const { return round_; }
    static const CasinowarBet& betArea(CasinowarBetType type);
    // The area's rectangle on the table, in table points.
    static engine::Rect areaRect(CasinowarBetType area) { return betArea(area).area; }
    CoinToken* stackOn(CasinowarBetType area) const { return stacks_[area].get(); }

    explicit CasinowarGameScene(std::string theme)
        : ChipTableScene(CasinowarRules::AreaCount, std::move(theme)) {}

protected:
    bool init() override;
    engine::Rect stackArea(int32_t area) const override;
    RoundAnswer placeChip(int32_t area, Credit value) override;
    RoundAnswer takeChip(int32_t area, Credit value) override;
    RoundAnswer clearBets() override { return round_.clear(); }
    RoundAnswer rebetBets() override { return round_.rebet(); }
    Credit stakeOn(int32_t area) const override;
    // The war area is filled by the war alone.
    bool takesChips(int32_t area) const override { return area != CasinowarRules::War; }

    // The round's steps: the cards, the decision or the player's choice, the result and the
    // settlement.
    void newRound();
    void playRound();
    void checkWinOrLose(int32_t playerPoints, int32_t dealerPoints);
    void cleanTable(CasinowarResultType result);
    void rebuildHistory();

private:
    void deal();
    void showChoice(bool shown);

    int32_t chapter_ = 1;
    CasinowarRound round_;
    engine::Button* surrenderButton_ = nullptr;
    engine::Button* warButton_ = nullptr;
    CasinowarHand* player_ = nullptr;
    CasinowarHand* dealer_ = nullptr;
};
