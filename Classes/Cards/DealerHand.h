#pragma once
// The blackjack dealer's hand: no bet field, the hole card stays closed when dealt, and it knows
// the dealer's drawing rule of the table's setting.

#include "Classes/Cards/HandView.h"

class DealerHand : public HandView {
public:
    static constexpr char Soft17Key[] = "BlackJack_Soft17";

    static engine::Ref<DealerHand> create();
    std::string className() const override { return "DealerHand"; }
    bool isDealer() const override { return true; }
    // Judged on the open cards, with the profile's soft-17 setting (on by default).
    bool ShouldHit() const;
    // The dealer's draw-to-stand in one go.
    void Play(Shoe& shoe) override;
};
