#pragma once
// A balance of the header bar: its picture with a number that grows leftwards from a fixed right
// edge. Nobody tells it of changes: it re-reads its balance when built and every half second.

#include "platform/engine/Label.h"
#include "platform/engine/Node.h"

#include <cstdint>

inline constexpr float kPanelRefreshSeconds = 0.5f;

class BalancePanel : public engine::Node {
public:
    void refresh(float elapsed);
    engine::Label* balanceLabel() const { return label_; }

protected:
    virtual uint64_t balance() const = 0;
    // Builds the panel over its picture and starts its refresh under the timer key.
    bool build(const char* background, const char* timerKey);

private:
    engine::Label* label_ = nullptr;
};
