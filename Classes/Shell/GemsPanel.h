#pragma once
// The gems balance of the header bar.

#include "Classes/Shell/BalancePanel.h"

class GemsPanel : public BalancePanel {
public:
    static engine::Ref<GemsPanel> create();
    std::string className() const override { return "GemsPanel"; }

protected:
    bool init() override;
    uint64_t balance() const override;
};
