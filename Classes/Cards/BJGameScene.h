#pragma once
// The blackjack table of one city: the player's seat against the dealer, dealt from a four-deck
// shoe. The round's rules decide every card and every coin; the table shows them as a chain of
// timed steps and books each coin through its scene base. The screen is built here and the round
// and its settlement are played in BJGameSceneRound.cpp.

#include "Classes/Cards/BJDealer.h"
#include "Classes/Cards/BJPlayer.h"
#include "Classes/Cards/CoinToken.h"
#include "Classes/Cards/Rules/BlackjackRound.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/TopBar.h"
#include "platform/engine/Button.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Scene.h"

#include <optional>
#include <string>
#include <vector>

class BJGameScene : public BaseScene {
public:
    using BlackJackGameStates = BlackjackRound::BlackJackGameStates;

    static constexpr float ButtonGap = 10;
    static constexpr float ActionRowY = 50;
    static constexpr float RuleSignY = 435;
    static constexpr float LogoInset = 15;
    static constexpr float LogoBelowTop = 120;
    static constexpr float GlowScale = 4;
    static constexpr float DealerSeatY = 0.73f;
    static constexpr float PlayerSeatY = 0.45f;
    static constexpr float DealStep = 0.5f;
    static constexpr float CardsDealtDelay = 2.0f;
    static constexpr int32_t TopBarZ = 100;
    static constexpr char RoundKey[] = "StateChanged";
    static constexpr char PlaceBetText[] = "Please make a bet!";

    static engine::Ref<engine::Scene> createScene(const std::string& theme);
    static engine::Ref<BJGameScene> create(const std::string& theme);
    std::string className() const override { return "BJGameScene"; }

    void onEnter() override;
    void PlayBackgroundMusic();
    void onBackButtonPressed();
    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);
    void ProcessButtonAction(engine::Button* button);
    bool onBetButtonPressed(CoinToken::CoinTokenEvent event, CoinToken* chip);

    void enableInput(bool on);
    void ShowPossibleActions();
    void selectCurrentHand();
    void showPlaceBet();
    void showNotEnoughView();

    // The round's named steps; each shows what the round's rules answered.
    void dealStartCards();
    void onStateChanged(float dt, int32_t state);
    // The turn has moved on in the round: shows the decision it waits for now, or plays the
    // dealer's turn when no player decision is left.
    void nextHand();
    std::vector<BlackJackActions> getPossibleActions() const { return round_.possibleActions(); }
    void surrenderHand(HandView* hand);
    void equalmoneyHand(HandView* hand);
    void doubleHand(HandView* hand);
    void checkAndPay(HandView* hand);
    void bustHand(HandView* hand);
    bool isAllBust() const { return round_.isAllBust(); }
    bool isAllBlackJack() const { return round_.isAllBlackJack(); }
    void playDealer();
    void onRoundFinished();
    void cleanTable(const BlackjackRound::Settlement& settlement);

    // The next cards off the shoe, for a scenario.
    void stackCards(const std::vector<CardObject>& cards) { round_.stackCards(cards); }

    const BlackjackRound& round() const { return round_; }
    BJPlayer* playerSeat() const { return player_; }
    BJDealer* getDealer() const { return dealer_; }
    const std::vector<engine::Ref<CoinToken>>& chips() const { return chips_; }
    engine::Node* actionRow() const { return actionRow_; }
    int32_t getChapter() const { return chapter_; }

    explicit BJGameScene(std::string theme)
        : theme_(std::move(theme)) {}

protected:
    bool init() override;

private:
    // The round, in BJGameSceneRound.cpp.
    void startNewGame();
    void newRound();
    void deal();
    void act(BlackJackActions action);
    // The action on the current hand through the round: the step when it was taken, after the
    // notice when the balance does not cover it.
    std::optional<RoundStep> take(BlackJackActions action);
    void splitHand(HandView* hand);
    void dealerDraws(size_t shown);
    void after(float seconds, std::function<void()> step);
    HandView* viewOf(size_t index) const;
    // The hand's position among the player's hands; -1 for any other view.
    int32_t indexOf(const HandView* hand) const;
    uint64_t balance() const;

    std::string theme_;
    int32_t chapter_ = 1;
    BlackjackRound round_;
    engine::Picture* table_ = nullptr;
    engine::Node* actionRow_ = nullptr;
    engine::Node* chipRow_ = nullptr;
    engine::Picture* glow_ = nullptr;
    TopBar* topBar_ = nullptr;
    std::vector<engine::Ref<CoinToken>> chips_;
    BJPlayer* player_ = nullptr;
    BJDealer* dealer_ = nullptr;
    // A step of the round is being shown; the action row waits for it.
    bool busy_ = false;
};
