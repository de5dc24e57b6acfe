#pragma once
// The casino war table of one city: chips dragged onto the main area and the tie side area, one
// card each from a six-deck shoe, the higher card wins; on a tie the tie bet is paid at once and
// the player chooses between surrender (half the main stake back) and war (the main stake again,
// three cards down and one up to each side).

#include "Classes/Cards/CasinowarHand.h"
#include "Classes/Cards/CoinToken.h"
#include "Classes/Cards/HistoryTab.h"
#include "Classes/Cards/Rules/CasinowarRound.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/TopBar.h"
#include "platform/engine/Button.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Scene.h"

#include <array>
#include <string>
#include <vector>

class CasinowarGameScene : public BaseScene {
public:
    static constexpr float PlayerHandY = 317;
    static constexpr float DealerHandY = 600;
    static constexpr float ButtonRowY = 40;
    static constexpr int32_t TopBarZ = 100;
    static constexpr int32_t ResultZ = 50;
    static constexpr int32_t StackZ = 3;
    static constexpr char PlaceBetText[] = "Please make a bet!";

    static engine::Ref<engine::Scene> createScene(const std::string& theme);
    static engine::Ref<CasinowarGameScene> create(const std::string& theme);
    std::string className() const override { return "CasinowarGameScene"; }

    void onEnter() override;
    void onBackButtonPressed();
    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);
    void ProcessButtonAction(engine::Button* button);
    bool onTokenAction(CoinToken::CoinTokenEvent event, CoinToken* chip);
    void enableInput(bool on);
    void startWar();
    void stackCards(const std::vector<CardObject>& cards) { round_.stackCards(cards); }

    const CasinowarRound& round() const { return round_; }
    // The area's rectangle on the table, in table points.
    static engine::Rect areaRect(CasinowarRules::CasinowarBetType area);
    const std::vector<engine::Ref<CoinToken>>& chips() const { return chips_; }
    CoinToken* stackOn(CasinowarRules::CasinowarBetType area) const { return stacks_[area].get(); }
    const HistoryTab& history() const { return history_; }

    explicit CasinowarGameScene(std::string theme)
        : theme_(std::move(theme)) {}

protected:
    bool init() override;

private:
    void deal();
    void newRound();
    void playRound();
    void checkWinOrLose();
    void cleanTable();
    void rebuildHistory();
    void placeStack(CasinowarRules::CasinowarBetType area, const engine::Ref<CoinToken>& stack);
    void clearStacks();
    void showChoice(bool shown);
    engine::Vec2 toPlayer() const;
    engine::Vec2 toHouse() const;

    std::string theme_;
    int32_t chapter_ = 1;
    CasinowarRound round_;
    engine::Picture* table_ = nullptr;
    TopBar* topBar_ = nullptr;
    engine::Node* chipColumn_ = nullptr;
    std::vector<engine::Ref<CoinToken>> chips_;
    // In the order clear, deal, rebet.
    std::vector<engine::Button*> buttons_;
    engine::Button* surrenderButton_ = nullptr;
    engine::Button* warButton_ = nullptr;
    CasinowarHand* player_ = nullptr;
    CasinowarHand* dealer_ = nullptr;
    // Indexed by CasinowarBetType.
    std::array<engine::WeakRef<CoinToken>, 3> stacks_;
    HistoryTab history_;
};
