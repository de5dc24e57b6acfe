#pragma once
// A hand of the baccarat table: cards only (the stakes lie on the table's areas), counted in
// baccarat points.

#include "Classes/Cards/HandView.h"

class BaccaratHand : public HandView {
public:
    static engine::Ref<BaccaratHand> create();
    std::string className() const override { return "BaccaratHand"; }
    int32_t getPoints() const;
    std::string getPointsString() const override;

protected:
    bool init() override;
};
