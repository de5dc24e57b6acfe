/*
 * Measures the connection by the time a private chat to oneself takes to return, and shows or
 * hides one alert accordingly. The sent and received times live in GameHandler, where 0 means
 * none; sendPing judges the previous ping before it records the next, and handleEcho fills in the
 * received time.
 */
#include "Classes/Capsa/CapsaConnectionCheck.h"

#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "hostbridge/Platform.h"
#include "platform/engine/Log.h"
#include "realtime/Client.h"

using namespace engine;

namespace {
constexpr int32_t AlertZ = 100;
} // namespace

void CapsaConnectionCheck::start(const std::string& key, float interval, std::function<void(float)> step) {
    if (m_owner.isScheduled(key)) {
        return;
    }
    // Both times are cleared before the timer starts, so the first tick does not take an old ping
    // for an unanswered one.
    GameHandler::getInstance()->setPingSentTime(0);
    GameHandler::getInstance()->setPingGetTime(0);
    m_owner.schedule(std::move(step), interval, key);
}

void CapsaConnectionCheck::stop(const std::string& key) {
    m_owner.unschedule(key);
}

void CapsaConnectionCheck::sendPing() {
    auto* handler = GameHandler::getInstance();
    const int32_t now = Platform::unixTime();
    if (handler->getPingSentTime() != 0 && handler->getPingGetTime() == 0) {
        showNetworkError();
        logInfo("*** BAD CONNECTION {}", now - handler->getPingSentTime());
    }
    // Recorded before the chat goes out, because handleEcho accepts only an echo that carries
    // exactly this time.
    handler->setPingSentTime(now);
    handler->setPingGetTime(0);
    if (auto* realtime = Realtime::Client::getInstance()) {
        const std::string& name = handler->getPlayerName();
        realtime->sendPrivateChat(name, capsa::pingText(name, now));
    }
}

void CapsaConnectionCheck::handleEcho(const std::string& message) {
    const std::optional<int32_t> sent = capsa::pingTime(message);
    auto* handler = GameHandler::getInstance();
    if (!sent || *sent != handler->getPingSentTime()) {
        return;
    }
    const int32_t now = Platform::unixTime();
    handler->setPingGetTime(now);
    const int32_t delay = now - *sent;
    // Times are whole seconds: a ping sent at 1000 and echoed at 1002 gives 2 and hides the alert,
    // while an echo at 1003 gives 3 and shows it.
    if (delay < BadConnectionSeconds) {
        hideNetworkError();
        logInfo("*** CONNECTION {}", delay);
    } else {
        showNetworkError();
        logInfo("*** BAD CONNECTION {}", delay);
    }
}

void CapsaConnectionCheck::showNetworkError() {
    // An alert that still has a parent is on screen, so repeated failures do not stack alerts. One
    // that was closed is replaced by a new one.
    if (m_networkErrorAlert && m_networkErrorAlert->getParent() != nullptr) {
        return;
    }
    m_networkErrorAlert = MessageAlert::create("Try again after finding an area with a better connection",
                                               true, "", {}, "", {}, false, 0);
    if (m_networkErrorAlert) {
        m_networkErrorAlert->setName("network_error");
        m_networkErrorAlert->show(&m_owner, AlertZ);
    }
}

void CapsaConnectionCheck::hideNetworkError() {
    if (m_networkErrorAlert && m_networkErrorAlert->getParent() != nullptr) {
        m_networkErrorAlert->hide();
    }
}

void CapsaConnectionCheck::scheduleRecover(const std::string& key, const std::string& progressText,
                                           std::function<void(float)> step) {
    // A recovery already running under the key keeps its step and its text; the new ones are
    // dropped.
    if (m_owner.isScheduled(key)) {
        return;
    }
    m_owner.schedule(std::move(step), RecoverSeconds, key);
    GameHandler::getInstance()->showProcess(&m_owner, progressText);
}

void CapsaConnectionCheck::unscheduleRecover(const std::string& key) {
    m_owner.unschedule(key);
}
