#pragma once
// A hand of the casino war table: cards only, worth the value of its last card, ace high.

#include "Classes/Cards/HandView.h"

class CasinowarHand : public HandView {
public:
    static engine::Ref<CasinowarHand> create();
    std::string className() const override { return "CasinowarHand"; }
    int32_t getPoints() const;

protected:
    bool init() override;
};
