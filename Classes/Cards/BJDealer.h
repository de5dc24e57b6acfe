#pragma once
// The dealer's seat: one dealer hand, never split, and the question whether insurance is offered.

#include "Classes/Cards/BJPlayer.h"
#include "Classes/Cards/DealerHand.h"

class BJDealer : public BJPlayer {
public:
    static engine::Ref<BJDealer> create();
    std::string className() const override { return "BJDealer"; }

    void StartHand() override;
    bool isDealer() const override { return true; }
    bool CanSplitHand(int32_t) const override { return false; }
    // An ace face up with the hole card dealt.
    bool isInsuranceCase() const override;
    DealerHand* hand() const;

    BJDealer()
        : BJPlayer("Dealer") {}
};
