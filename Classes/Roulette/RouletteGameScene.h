#pragma once
// The roulette table of one city: chips dragged from the bar onto the 156 spots of the betting
// table, the spin that slides the table aside for the wheel and lets the ball decide the number,
// the settlement of every stack, the result history and the city's return rate.
//
// The scene is split by concern: layout, chips and buttons here; the spin in RouletteGameSpin.cpp;
// settlement, history and the two popups in RouletteGameResults.cpp.

#include "Classes/Cards/CoinToken.h"
#include "Classes/Roulette/Rules/RouletteBall.h"
#include "Classes/Roulette/Rules/RouletteConfig.h"
#include "Classes/Roulette/Rules/RouletteHistory.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/TopBar.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Scene.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

class RouletteGameScene : public BaseScene {
public:
    using HistoryItem = RouletteHistory::HistoryItem;

    static constexpr float ballStartDistance = RouletteBall::ballStartDistance;
    static constexpr float ballDeflectorDistance = RouletteBall::ballDeflectorDistance;
    static constexpr float ballEndDistance = RouletteBall::ballEndDistance;

    static constexpr char Font[] = "fonts/Berlin.ttf";
    static constexpr char BarFont[] = "fonts/bluefont.fnt";
    static constexpr char ResultPopupPicture[] = "ui/Roulette/result_back.png";
    static constexpr char ResultCloseButtonPicture[] = "ui/Roulette/ok_button.png";
    static constexpr float TextSize = 36;
    static constexpr float BarTextSize = 28;
    static constexpr float RowTextSize = 28;
    static constexpr float HistoryTextSize = 30;
    static constexpr int32_t PopupZ = 100;
    static constexpr int32_t TopBarZ = 100;
    static constexpr int32_t BarZ = 8;
    static constexpr float TableGap = 40;
    static constexpr float LogoBelowTop = 120;
    static constexpr float ChipPitch = 1.1f;
    static constexpr float DraggedChipScale = 0.5f;
    static constexpr float SlideSeconds = 0.3f;
    static constexpr float BackAfterSeconds = 2;
    static constexpr float HistorySlideSeconds = 0.25f;
    static constexpr float HistoryTabPeek = 35;
    static constexpr float HistoryTabY = 400;
    static constexpr engine::Size HistoryColumnSize{65, 490};
    static constexpr engine::Vec2 HistoryColumnAt{47, 17};
    static constexpr float ResultDelaySeconds = 2;
    static constexpr float PopupFadeSeconds = 0.2f;
    static constexpr float BubbleStaySeconds = 1.3f;
    static constexpr float CountStepSeconds = 0.016f;
    static constexpr int32_t CountAtOnceBelow = 20;
    static constexpr uint8_t LockedOpacity = 127;
    static constexpr int32_t RouletteGameIndex = 1;
    static constexpr int32_t PopupCycle = 8;
    static constexpr int32_t VideoOfferAt = 0;
    static constexpr int32_t RatePromptAt = 5;

    static engine::Ref<engine::Scene> createScene(const std::string& city);
    static engine::Ref<RouletteGameScene> create(const std::string& city);
    std::string className() const override { return "RouletteGameScene"; }

    void onEnter() override;
    void update(float dt) override;
    // The scene's own set-up takes the city; the engine's init() stays reachable beside it.
    using BaseScene::init;
    virtual bool init(const std::string& city);

    bool onTokenAction(CoinToken::CoinTokenEvent event, CoinToken* token);
    void onBetChanged();
    void clearBets();
    void rebet();
    void enableInput(bool enabled);
    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);
    void ProcessButtonAction(engine::Button* button);
    void onBackButtonPressed();
    void PlayBackgroundMusic();

    void beforeSpin();
    void showPlaceBet();
    void showNotEnoughView();
    void moveTableToSpin();
    void moveTableToBet();
    void startSpin();
    void preloadSpinSounds();

    void onSpinEnded();
    void CheckWinConditions();
    void showResults(int32_t number, int32_t bets, int32_t payout);
    void setWinAmountLabel(int32_t target, float progress);
    void rebuildHistory();
    void UpdateRate();
    void showRates();

    // What tests and the driver read.
    int32_t getTotalBet() const { return totalBet; }
    int32_t getWinNumber() const { return winNumber; }
    int32_t getLastWin() const { return lastWin; }
    bool isInputEnabled() const { return inputEnabled; }
    const std::map<int, CoinToken*>& getBets() const { return bets; }
    const std::vector<HistoryItem>& getHistory() const { return history.items(); }
    const RouletteBall& getBall() const { return ball; }
    engine::Picture* getWheelSprite() const { return wheelSprite; }
    engine::Picture* getBallSprite() const { return ballSprite; }
    engine::Picture* getBetTable() const { return betTableSprite; }
    engine::Picture* getWinMarker() const { return winMarker; }
    engine::Node* getWheelNode() const { return wheelNode; }
    engine::Node* getHistoryColumn() const { return historyColumn; }
    engine::Label* getWinLabel() const { return winLabel; }
    engine::Label* getBetLabel() const { return betLabel; }
    engine::Label* getRateLabel() const { return rateLabel; }
    const std::vector<CoinToken*>& getChipRow() const { return chipRow; }

    // Puts one chip of the bar chip `chip` (0 to 3) on a spot, as a drop there would.
    bool placeChip(int spot, int chip);

private:
    // A cleared bet as it lay on the table, chip by chip, so that "rebet" lays it again at its size.
    using SavedStack = std::list<CoinToken::Chip>;

    void layoutBar(engine::Picture* background);
    void layoutHistoryTab(engine::Picture* background);
    void slideHistory(engine::Button* button);
    engine::Ref<CoinToken> makeStack(int spot, const SavedStack& chips);
    void advancePopupCounter();
    // A result or rates popup: the shared back, centred, fading in, swallowing every touch.
    engine::Ref<engine::Picture> makePopup(float delay);
    engine::Ref<engine::Button> addPopupButton(engine::Picture* popup, const std::string& picture,
                                               const std::string& name, engine::Vec2 at);
    void closePopup(engine::Button* button);
    void creditWithLevelUp(int64_t coins, uint32_t experience);

    std::map<int, CoinToken*> bets;
    std::map<int, SavedStack> savedBets;
    std::vector<CoinToken*> chipRow;
    RouletteHistory history;
    engine::Button* spinButton = nullptr;
    engine::Button* rebetButton = nullptr;
    engine::Button* clearButton = nullptr;
    engine::Button* winrateButton = nullptr;
    engine::Button* historyButton = nullptr;
    engine::Node* historyColumn = nullptr;
    engine::Node* wheelNode = nullptr;
    engine::Node* tableNode = nullptr;
    engine::Picture* wheelSprite = nullptr;
    engine::Picture* ballSprite = nullptr;
    engine::Picture* betTableSprite = nullptr;
    engine::Picture* historyTab = nullptr;
    engine::Picture* winMarker = nullptr;
    engine::Label* winLabel = nullptr;
    engine::Label* betLabel = nullptr;
    engine::Label* rateLabel = nullptr;
    engine::Picture* bottomBar = nullptr;
    TopBar* topBar = nullptr;
    float betPositionX = 0;
    float spinPositionX = 0;
    std::string city;
    int chapter = 1;
    int32_t totalBet = 0;
    int32_t winSector = 0;
    int32_t winNumber = 0;
    int32_t lastWin = 0;
    int32_t rollingSoundId = -1;
    // The wheel and the ball; the wheel starts at a random rotation.
    RouletteBall ball;
    bool historyShown = false;
    bool inputEnabled = true;
};
