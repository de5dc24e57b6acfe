#pragma once
// A seat at the blackjack table: the player's ("You") or, as BJDealer, the dealer's. It owns the
// hand views lying in front of it during a round, starts and clears them, adds up their stakes
// and lays out a split pair.

#include "Classes/Cards/HandView.h"
#include "platform/engine/Node.h"

#include <string>
#include <vector>

class BJPlayer : public engine::Node {
public:
    static constexpr float SplitSpacing = 300;
    static constexpr float SplitMoveSeconds = 0.5f;
    // The least felt between the cards of one split hand and the points badge of the next.
    static constexpr float SplitGap = 16;

    static engine::Ref<BJPlayer> create(const std::string& name);
    std::string className() const override { return "BJPlayer"; }

    // Whether the balance covers that amount; a negative amount never does.
    static bool CanPlaceBet(int32_t amount);
    virtual void StartHand();
    virtual bool isDealer() const { return false; }
    void FinishRound();
    // A seat splits once per round.
    virtual bool CanSplitHand(int32_t index) const;
    virtual bool isInsuranceCase() const { return false; }
    // Splits the hand at that index into two and deals each its second card, the first after one
    // second and the second after two; null when the seat refuses.
    HandView* SplitHand(int32_t index, const CardObject& first, const CardObject& second);
    int32_t TotalBet(bool withInsurance) const;
    const std::vector<engine::Ref<HandView>>& getHands() const { return hands_; }
    const std::string& getSeatName() const { return name_; }

    explicit BJPlayer(std::string name)
        : name_(std::move(name)) {}

protected:
    void addHand(const engine::Ref<HandView>& hand);

private:
    // Places the hands side by side about the seat, SplitSpacing apart or further when their cards
    // and badges need the room.
    void spreadHands(float seconds);

    static constexpr int32_t SpreadActionTag = 0x5b1d;

    std::string name_;
    std::vector<engine::Ref<HandView>> hands_;
    // The spacing the hands were last sent to; 0 before a split.
    float spacing_ = 0;
};
