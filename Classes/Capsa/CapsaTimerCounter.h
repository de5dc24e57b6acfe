#pragma once
// The countdown clock in the middle of the online table: a clock face that sweeps once a second
// with the seconds left written on it, and a callback when the time has run out. One clock serves
// the whole process, so that a table can take it off and the next one put it on again.

#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Progress.h"

#include <cstdint>
#include <functional>

class CapsaTimerCounter : public engine::Node {
public:
    using Callback = std::function<void(CapsaTimerCounter*)>;
    static constexpr const char* ClockPicture = "ui/Capsa/info_clock.png";
    static constexpr float TickSeconds = 1.0F;
    static constexpr float SweepSeconds = 0.2F;

    static CapsaTimerCounter* getInstance();
    static engine::Ref<CapsaTimerCounter> create();
    std::string className() const override { return "CapsaTimerCounter"; }

    void setMaxTime(int32_t seconds) { m_maxTime = seconds; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }
    void run();
    bool isRunning() const;
    // Stops without calling back and takes the clock off its parent.
    void finishTimer();
    // One tick; the schedule calls it every second.
    void onTimer(float elapsed);

    engine::Label* label() const { return m_label; }
    CapsaTimerCounter() = default;

protected:
    bool init() override;

private:
    int32_t m_maxTime = 0;
    Callback m_callback;
    engine::Progress* m_progressTimer = nullptr;
    engine::Label* m_label = nullptr;
    int32_t m_count = 0;

    static engine::Ref<CapsaTimerCounter> m_instance;
};
