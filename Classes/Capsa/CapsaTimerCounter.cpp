/*
 * Runs a countdown in whole seconds on one shared node, which the static reference keeps alive
 * while it is on no table. A caller sets the time and the callback, adds the node to a parent and
 * calls run. From then on onTimer counts the ticks up and shows what is left, until the time is
 * used up or finishTimer stops it.
 */
#include "Classes/Capsa/CapsaTimerCounter.h"

#include "platform/engine/IntervalActions.h"
#include "platform/engine/Stage.h"

#include <string>

namespace {
constexpr const char* TimerKey = "capsa_countdown";
constexpr float LabelShareOfClock = 0.5F;
} // namespace

engine::Ref<CapsaTimerCounter> CapsaTimerCounter::m_instance;

CapsaTimerCounter* CapsaTimerCounter::getInstance() {
    if (!m_instance) {
        m_instance = create();
    }
    return m_instance.get();
}

engine::Ref<CapsaTimerCounter> CapsaTimerCounter::create() {
    return make<CapsaTimerCounter>();
}

bool CapsaTimerCounter::init() {
    if (!Node::init()) {
        return false;
    }
    const engine::Size win = engine::Stage::shared().getWinSize();
    engine::Ref<engine::Progress> face =
        engine::Progress::create(ClockPicture, engine::ProgressKind::RadialClockwise);
    if (!face) {
        return false;
    }
    face->setPosition(win.width / 2, win.height / 2);
    face->setPercentage(0);
    addChild(face);
    m_progressTimer = face.get();
    engine::Ref<engine::Label> label = engine::Label::createWithTTF(
        "", "fonts/Berlin.ttf", face->getContentSize().height * LabelShareOfClock);
    label->setAnchorPoint({0.5F, 0.5F});
    label->setPosition(face->getPosition());
    addChild(label);
    m_label = label.get();
    return true;
}

void CapsaTimerCounter::run() {
    m_count = 0;
    schedule([this](float elapsed) { onTimer(elapsed); }, TickSeconds, TimerKey);
}

bool CapsaTimerCounter::isRunning() const {
    return isScheduled(TimerKey);
}

void CapsaTimerCounter::finishTimer() {
    if (!isRunning()) {
        return;
    }
    unschedule(TimerKey);
    removeFromParent(true);
}

// With a maximum of 3 the label reads 2, 1, 0, and the countdown ends on the tick that shows 0.
void CapsaTimerCounter::onTimer(float /*elapsed*/) {
    ++m_count;
    m_label->setString(std::to_string(m_maxTime - m_count));
    // The previous sweep is stopped first, so that two actions never drive the percentage
    // together.
    m_progressTimer->stopAllActions();
    m_progressTimer->setPercentage(0);
    m_progressTimer->runAction(engine::ProgressTo::create(SweepSeconds, 100));
    if (m_count < m_maxTime) {
        return;
    }
    // Stopped before the callback runs, so isRunning is already false there and a call of
    // finishTimer from it does nothing.
    unschedule(TimerKey);
    // The clock is held by the instance, so it survives its own removal below.
    engine::Ref<CapsaTimerCounter> keep(this);
    if (getParent() != nullptr && m_callback) {
        m_callback(this);
    }
    removeFromParent(true);
}
