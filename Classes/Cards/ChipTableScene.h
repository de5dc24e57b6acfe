#pragma once
// What the baccarat and casino war tables share: the felt with the city's logo, the header bar, the
// row of clear, deal and rebet buttons, the column of chips to drag, the history tab, and the
// stacks of chips on the betting areas, which grow by a drop and shrink by a tap while the round
// takes them. Each table keeps its own round; the scene asks it through the hooks below.

#include "Classes/Cards/CoinToken.h"
#include "Classes/Cards/HistoryTab.h"
#include "Classes/Cards/Rules/Credit.h"
#include "Classes/Cards/Rules/RoundStep.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/TopBar.h"
#include "platform/engine/Button.h"
#include "platform/engine/Picture.h"

#include <functional>
#include <string>
#include <vector>

class ChipTableScene : public BaseScene {
public:
    static constexpr float ButtonRowY = 40;
    static constexpr int32_t TopBarZ = 100;
    static constexpr int32_t ResultZ = 50;
    static constexpr char PlaceBetText[] = "Please make a bet!";

    const std::vector<engine::Ref<CoinToken>>& chips() const { return chips_; }
    const HistoryTab& history() const { return history_; }

    // The table's music, each time the scene is entered.
    void PlayBackgroundMusic();
    // The "Please make a bet!" notice.
    void showPlaceBet();
    // The shop and the rewarded-video offer, when the balance does not cover the stake.
    void showNotEnoughView();

protected:
    struct Felt {
        std::string background;
        // The folder of the clear, deal and rebet pictures, and whether they have pressed pictures.
        std::string buttonFolder;
        bool pressedPictures = false;
        std::vector<int32_t> chipValues;
        // While held back, the buttons fade to half; otherwise they hide.
        bool dimButtons = false;
        int32_t stackZ = 0;
        // Adds the hands to the felt before the logo and the rest go on it.
        std::function<void(engine::Picture& felt)> addHands;
    };

    ChipTableScene(int32_t areaCount, std::string theme);

    // Builds the felt; answers the button row, for the table's own buttons beside the three.
    engine::Node* buildFelt(const Felt& felt);

    // The round's side of betting, by area index.
    virtual engine::Rect stackArea(int32_t area) const = 0;
    virtual RoundAnswer placeChip(int32_t area, Credit value) = 0;
    virtual RoundAnswer takeChip(int32_t area, Credit value) = 0;
    virtual RoundAnswer clearBets() = 0;
    virtual RoundAnswer rebetBets() = 0;
    virtual Credit stakeOn(int32_t area) const = 0;
    // Whether the player bets on the area by hand (casino war's war area is filled by the war).
    virtual bool takesChips(int32_t) const { return true; }
    // The back button's action, the button listener and the chip callback: the table's own named
    // operations.
    virtual void onBackButtonPressed() = 0;
    virtual void onButtonPressed(engine::Button* sender, engine::ButtonEvent event) = 0;
    virtual bool onTokenAction(CoinToken::CoinTokenEvent event, CoinToken* chip) = 0;

    // A chip dropped on an area joins its stack, a tapped stack gives its top chip back.
    bool handleChip(CoinToken::CoinTokenEvent event, CoinToken* chip);
    // "history", "clear" and "rebet"; false for any other button. A rebet stack glides in from the
    // player.
    bool handleTableButton(const std::string& name);
    void placeStack(int32_t area, const engine::Ref<CoinToken>& stack);
    // Every stack flies back to the player.
    void clearStacks();
    // Shows the deal's refusal, or takes the stake and holds input back; true when dealt.
    bool acceptDeal(const RoundStep& step, const std::string& game);
    void enableTableInput(bool on);
    // The result grows in, holds and fades; the table is cleaned after the settling delay.
    void showResultBanner(const char* picture, const char* sound, std::function<void()> cleanTable);

    engine::Vec2 toPlayer() const;
    engine::Vec2 toHouse() const;

    std::string theme_;
    engine::Picture* table_ = nullptr;
    TopBar* topBar_ = nullptr;
    engine::Node* chipColumn_ = nullptr;
    std::vector<engine::Ref<CoinToken>> chips_;
    // In the order clear, deal, rebet.
    std::vector<engine::Button*> buttons_;
    // Indexed by area.
    std::vector<engine::WeakRef<CoinToken>> stacks_;
    HistoryTab history_;

private:
    bool dimButtons_ = false;
    int32_t stackZ_ = 0;
};
