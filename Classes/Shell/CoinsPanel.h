#pragma once
// The coins balance of the header bar.

#include "Classes/Shell/BalancePanel.h"

class CoinsPanel : public BalancePanel {
public:
    static engine::Ref<CoinsPanel> create();
    std::string className() const override { return "CoinsPanel"; }

protected:
    bool init() override;
    uint64_t balance() const override;
};
