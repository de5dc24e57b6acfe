#pragma once
// One hand lying on a card table: it deals its cards in with a flying and flipping animation,
// shows its points on a badge and, at blackjack, carries the hand's money as three chip stacks on
// a bet field in front of the cards: the stake, the insurance and the winnings paid to the hand.
// It moves chips between those stacks, the house (the top of the screen) and the player (the
// bottom), but never credits or debits coins itself: the table books every change.

#include "Classes/Cards/CoinToken.h"
#include "Classes/Cards/Rules/Hand.h"
#include "Classes/Cards/Rules/Shoe.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Picture.h"

#include <functional>
#include <vector>

class HandView : public engine::Node, public Hand {
public:
    static constexpr float CardStep = 0.4f;
    static constexpr float CardRise = 0.01f;
    static constexpr float FlightSpeed = 500;
    static constexpr float FlightScale = 0.25f;
    static constexpr float ChipSeconds = 0.25f;
    static constexpr float FlipSeconds = 0.12f;
    static constexpr float LayoutSeconds = 0.15f;
    static constexpr float ContinuationDelay = 0.5f;
    static constexpr float BetFieldDrop = 95;
    static constexpr float PlayerY = -100;
    static constexpr uint8_t ShadowOpacity = 164;
    static constexpr float PointsSize = 20;
    static constexpr float BadgePadding = 30;

    static engine::Ref<HandView> create();
    std::string className() const override { return "HandView"; }

    // Adds the card to the hand and deals its picture after the delay; the continuation runs half a
    // second after the card has landed.
    void Hit(const CardObject& card, float delay, std::function<void()> continuation, bool keepClosed);
    void openCard(int32_t index);

    virtual std::string getPointsString() const;
    virtual bool isDealer() const { return false; }
    virtual void Play(Shoe&) {}

    void setPoints(const std::string& text);
    void showPoints(bool visible);
    std::string pointsText() const { return pointsLabel_ ? pointsLabel_->getString() : ""; }

    void addBet(CoinToken* stack, bool flag = false);
    int32_t getBet() const { return betStack_ ? betStack_->getTotalValue() : 0; }
    int32_t getInsurance() const { return insuranceStack_ ? insuranceStack_->getTotalValue() : 0; }
    int32_t getPayout() const { return payoutStack_ ? payoutStack_->getTotalValue() : 0; }
    bool addInsurance();
    void addPayout(const engine::Ref<CoinToken>& stack, float delay);
    void takeBet(float delay);
    void takeHalfBet(float delay);
    void takeInsurance(float delay);
    int32_t grabAllTokens(float delay, bool animated);
    void removeCards(float delay, bool animated);
    engine::Ref<HandView> Split();
    // 0 this hand wins, 1 it loses, 2 push.
    int32_t compareTo(const HandView& other) const;
    bool onTokenButtonPressed(CoinToken::CoinTokenEvent event, CoinToken* stack);
    // Asked before a chip of that value is taken back off the stake; the table answers whether its
    // round lets it go.
    void setChipTakenCheck(std::function<bool(int32_t value)> check) { chipTaken_ = std::move(check); }

    CoinToken* betStack() const { return betStack_; }
    const std::vector<engine::Ref<engine::Picture>>& cardSprites() const { return cardSprites_; }
    engine::Size cardsSize() const { return cardsSize_; }
    // How far the shown points badge reaches out to the left of the cards; 0 while it is hidden.
    float badgeReach() const;
    // Told whenever the cards or the badge change their extent, so that a seat can make room.
    void setLayoutListener(std::function<void()> listener) { layoutListener_ = std::move(listener); }

protected:
    bool init() override;
    // The card games without chips on the hand take the bet field away.
    void removeBetField();

private:
    void layoutCards(size_t index);
    void notifyLayout() const;
    // A chip of that value and skin flies from a stack on the field to the top of the window.
    void sendToHouse(CoinToken* stack, int32_t value, int32_t skin, float delay);
    engine::Vec2 fieldPoint(engine::Vec2 world) const;
    void showStack(CoinToken* stack);

    std::vector<engine::Ref<engine::Picture>> cardSprites_;
    engine::Node* cardsNode_ = nullptr;
    engine::Picture* pointsBadge_ = nullptr;
    engine::Label* pointsLabel_ = nullptr;
    engine::Picture* betField_ = nullptr;
    CoinToken* betStack_ = nullptr;
    CoinToken* insuranceStack_ = nullptr;
    CoinToken* payoutStack_ = nullptr;
    engine::Size cardsSize_;
    std::function<bool(int32_t value)> chipTaken_;
    std::function<void()> layoutListener_;
};
