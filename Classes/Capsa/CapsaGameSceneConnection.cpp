// The table's connection check (a ping to itself every three seconds), the recovery of a dropped
// connection, and the clock, start and paid time of a private room.

#include "Classes/Capsa/CapsaGameScene.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "Classes/Profile/PlayerProfile.h"
#include "hostbridge/Platform.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"
#include "realtime/Client.h"
#include "realtime/ResultCode.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr const char* PingKey = "capsa_table_ping";
constexpr const char* PrivateClockKey = "capsa_private_clock";
constexpr const char* RecoverKey = "capsa_table_recover";
constexpr int32_t TimeUpZ = 12;
constexpr int32_t AlertZ = 100;

CapsaRoom& room() {
    return GameHandler::getInstance()->currentRoom();
}

} // namespace

void CapsaGameScene::checkLocalTimer() {
    if (isScheduled(PingKey)) {
        return;
    }
    GameHandler::getInstance()->setPingSentTime(0);
    GameHandler::getInstance()->setPingGetTime(0);
    schedule([this](float elapsed) { onLocalTimer(elapsed); }, PingSeconds, PingKey);
}

void CapsaGameScene::stopLocalTimer() {
    unschedule(PingKey);
}

void CapsaGameScene::onLocalTimer(float /*elapsed*/) {
    auto* handler = GameHandler::getInstance();
    const int32_t now = Platform::unixTime();
    if (handler->getPingSentTime() != 0 && handler->getPingGetTime() == 0) {
        showNetworkError();
        logInfo("*** BAD CONNECTION {}", now - handler->getPingSentTime());
    }
    handler->setPingSentTime(now);
    handler->setPingGetTime(0);
    if (auto* realtime = Realtime::Client::getInstance()) {
        realtime->sendPrivateChat(handler->getPlayerName(), capsa::pingText(handler->getPlayerName(), now));
    }
}

void CapsaGameScene::handlePingEcho(const std::string& message) {
    const std::optional<int32_t> sent = capsa::pingTime(message);
    auto* handler = GameHandler::getInstance();
    if (!sent || *sent != handler->getPingSentTime()) {
        return;
    }
    const int32_t now = Platform::unixTime();
    handler->setPingGetTime(now);
    const int32_t delay = now - *sent;
    if (delay < BadConnectionSeconds) {
        hideNetworkError();
        logInfo("*** CONNECTION {}", delay);
    } else {
        showNetworkError();
        logInfo("*** BAD CONNECTION {}", delay);
    }
}

void CapsaGameScene::showNetworkError() {
    if (m_networkErrorAlert && m_networkErrorAlert->getParent() != nullptr) {
        return;
    }
    m_networkErrorAlert = MessageAlert::create("Try again after finding an area with a better connection",
                                               true, "", {}, "", {}, false, 0);
    if (m_networkErrorAlert) {
        m_networkErrorAlert->setName("network_error");
        m_networkErrorAlert->show(this, AlertZ);
    }
}

void CapsaGameScene::hideNetworkError() {
    if (m_networkErrorAlert && m_networkErrorAlert->getParent() != nullptr) {
        m_networkErrorAlert->hide();
    }
}

void CapsaGameScene::onConnectDone(int result, int /*reason*/) {
    GameHandler::getInstance()->hideProcess();
    switch (result) {
    case Realtime::RESULT_OK:
    case Realtime::RESULT_LOGIN_REFUSED:
        unscheduleRecover();
        break;
    case Realtime::RESULT_RECOVERED:
        unscheduleRecover();
        requestRoomInfo();
        break;
    case Realtime::RESULT_LOST_RECOVERABLE:
        scheduleRecover();
        break;
    case Realtime::RESULT_NOT_CONNECTED:
        // The session is gone for good: the table cannot come back, the lobby connects anew.
        unscheduleRecover();
        GameHandler::getInstance()->setConnected(false);
        GameHandler::getInstance()->saveRoomID("");
        goBackLobby();
        break;
    default:
        showNetworkError();
        unscheduleRecover();
        break;
    }
}

void CapsaGameScene::onDisconnectDone(int /*result*/) {
    GameHandler::getInstance()->setConnected(false);
}

void CapsaGameScene::scheduleRecover() {
    if (isScheduled(RecoverKey)) {
        return;
    }
    schedule([this](float elapsed) { recover(elapsed); }, RecoverSeconds, RecoverKey);
    GameHandler::getInstance()->showProcess(this, "Reconnecting ...");
}

void CapsaGameScene::recover(float /*elapsed*/) {
    if (auto* realtime = Realtime::Client::getInstance()) {
        realtime->recoverConnection();
    }
}

void CapsaGameScene::unscheduleRecover() {
    unschedule(RecoverKey);
}

void CapsaGameScene::checkPrivateTimer() {
    if (!room().privateRoom) {
        return;
    }
    m_privateClockButton->setVisible(true);
    m_privateTimeLabel->setVisible(true);
    if (!isScheduled(PrivateClockKey)) {
        schedule([this](float elapsed) { onPrivateTimer(elapsed); }, PrivateClockSeconds, PrivateClockKey);
    }
}

void CapsaGameScene::onPrivateTimer(float /*elapsed*/) {
    const int64_t remaining = static_cast<int64_t>(room().room_create_room) - Platform::unixTime();
    const int64_t minutes = remaining > 0 ? remaining / 60 : 0;
    const int64_t seconds = remaining > 0 ? remaining % 60 : 0;
    m_privateTimeLabel->setString(fmt::format("{:02d}:{:02d}", minutes, seconds));
}

void CapsaGameScene::stopPrivateTimer() {
    unschedule(PrivateClockKey);
}

void CapsaGameScene::checkPrivateWaitingLabel() {
    if (!room().privateRoom || room().state != ROOM_STATE_WAITING) {
        return;
    }
    const bool master = GameHandler::getInstance()->isMaster();
    if (master) {
        const bool full = room().isFull();
        m_waitingLabel->setString("Press Start Button to start the game");
        m_waitingLabel->setVisible(full);
        m_startButton->setVisible(full);
        return;
    }
    m_waitingLabel->setString("Please wait Master Room to start the game...");
    m_waitingLabel->setVisible(true);
    m_startButton->setVisible(false);
}

void CapsaGameScene::onPrivateStartClock() {
    m_waitingLabel->setVisible(false);
    m_startButton->setVisible(false);
    room().state = ROOM_STATE_START_REQUESTED;
    sendUpdatedRoom();
}

bool CapsaGameScene::isExpiredPrivateRoom() {
    if (!room().privateRoom || static_cast<int64_t>(room().room_create_room) - Platform::unixTime() >= 0) {
        return false;
    }
    if (m_timeUpLayer == nullptr) {
        const Size win = Stage::shared().getWinSize();
        Ref<Node> layer = Node::create();
        Ref<Button> button = Button::create("ui/Capsa/private_time_up.png", "ui/Capsa/private_time_up.png");
        button->setName("time_up");
        button->setPosition(win.width / 2, win.height / 2);
        button->addClickEventListener([this](Button*) { callTimeUp(); });
        layer->addChild(button);
        addChild(layer, TimeUpZ);
        m_timeUpLayer = layer.get();
    }
    return true;
}

void CapsaGameScene::buyTimeWithDiamond_Yes() {
    if (PlayerProfile::getInstance()->getGems() < GemsForMoreTime) {
        alert("Not enough diamonds, please buy diamonds!");
        return;
    }
    increasePlayerValues(0, -static_cast<int32_t>(GemsForMoreTime), 0, false);
    m_gemsAwaitingRoom += GemsForMoreTime;
    const int32_t now = Platform::unixTime();
    const int64_t later = static_cast<int64_t>(room().room_create_room) + MoreTimeSeconds;
    room().room_create_room =
        static_cast<int32_t>(later > now ? later : static_cast<int64_t>(now) + MoreTimeSeconds);
    sendUpdatedRoom();
}

void CapsaGameScene::onUpdatePropertyDone(Realtime::liveroom_struct answer) {
    // The gems paid for more time are kept only once the room has taken the new end time.
    if (m_gemsAwaitingRoom == 0) {
        return;
    }
    if (answer.result != 0) {
        increasePlayerValues(0, static_cast<int32_t>(m_gemsAwaitingRoom), 0, false);
    }
    m_gemsAwaitingRoom = 0;
}
