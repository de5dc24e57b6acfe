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

using capsa::room;

// A timer is stopped by the key it was started with, so each pair of start and stop calls below
// shares one of these.
constexpr const char* PingKey = "capsa_table_ping";
constexpr const char* PrivateClockKey = "capsa_private_clock";
constexpr const char* RecoverKey = "capsa_table_recover";
constexpr int32_t TimeUpZ = 12;
constexpr int32_t AlertZ = 100;

} // namespace

void CapsaGameScene::checkLocalTimer() {
    m_connectionCheck.start(PingKey, PingSeconds, [this](float elapsed) { onLocalTimer(elapsed); });
}

void CapsaGameScene::stopLocalTimer() {
    m_connectionCheck.stop(PingKey);
}

void CapsaGameScene::onLocalTimer(float /*elapsed*/) {
    m_connectionCheck.sendPing();
}

// The echo arrives as a private chat: onPrivateChatReceived passes on only pings whose sender is
// the local player.
void CapsaGameScene::handlePingEcho(const std::string& message) {
    m_connectionCheck.handleEcho(message);
}

void CapsaGameScene::showNetworkError() {
    m_connectionCheck.showNetworkError();
}

void CapsaGameScene::callbackNetworkError(float /*elapsed*/) {
    GameHandler::getInstance()->hideProcess();
}

void CapsaGameScene::hideNetworkError() {
    m_connectionCheck.hideNetworkError();
}

// Sorts the outcome of a connection attempt. A recoverable loss starts the repeated recovery, and
// the other results end it, since further attempts would be pointless or would disturb a working
// connection.
void CapsaGameScene::onConnectDone(int result, int /*reason*/) {
    GameHandler::getInstance()->hideProcess();
    switch (result) {
    case Realtime::RESULT_OK:
    case Realtime::RESULT_LOGIN_REFUSED:
        unscheduleRecover();
        break;
    case Realtime::RESULT_RECOVERED:
        unscheduleRecover();
        // Records sent while the connection was down did not reach this client, so the room is
        // read afresh; onGetLiveRoomInfoDone takes the answer.
        requestRoomInfo();
        break;
    case Realtime::RESULT_LOST_RECOVERABLE:
        // The answers to the sends on the lost connection will not come.
        refundSendsInFlight();
        scheduleRecover();
        break;
    case Realtime::RESULT_NOT_CONNECTED:
        // The session is gone for good: the table cannot come back, the lobby connects anew.
        refundSendsInFlight();
        // The recovery timer calls into this scene and must stop before goBackLobby replaces it.
        unscheduleRecover();
        GameHandler::getInstance()->setConnected(false);
        // Clearing the saved room id leaves no room on record to return to.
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
    m_connectionCheck.scheduleRecover(RecoverKey, "Reconnecting ...",
                                      [this](float elapsed) { recover(elapsed); });
}

void CapsaGameScene::recover(float /*elapsed*/) {
    if (auto* realtime = Realtime::Client::getInstance()) {
        realtime->recoverConnection();
    }
}

void CapsaGameScene::unscheduleRecover() {
    m_connectionCheck.unscheduleRecover(RecoverKey);
}

// May be called repeatedly: a clock that is already scheduled is left running.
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

// In this clock room_create_room is the end of the paid time in Unix seconds. With 125 seconds
// left the label reads 02:05; past the end it stays at 00:00. Minutes are not carried into hours,
// so 3700 seconds read 61:40.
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
    showPrivateWaitingText();
}

// The master sees the text and the start button only once the table is full; the other players see
// their waiting text in either case and no button.
void CapsaGameScene::showPrivateWaitingText() {
    const bool full = room().isFull();
    if (GameHandler::getInstance()->isMaster()) {
        m_waitingLabel->setString("Press Start Button to start the game");
        m_waitingLabel->setVisible(full);
        m_startButton->setVisible(full);
        return;
    }
    m_waitingLabel->setString("Please wait Master Room to start the game...");
    m_waitingLabel->setVisible(true);
    m_startButton->setVisible(false);
}

// The button is hidden before the request goes out, so it cannot be pressed a second time. The new
// state travels to the others in the room record.
void CapsaGameScene::onPrivateStartClock() {
    m_waitingLabel->setVisible(false);
    m_startButton->setVisible(false);
    room().state = ROOM_STATE_START_REQUESTED;
    sendUpdatedRoom();
}

// Tells whether a private room's time has run out, and on the first such call puts up the time-up
// button. Later calls find m_timeUpLayer set and add no second one. A remainder of exactly 0 does
// not yet count as expired.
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

// Takes the gems first and sends the new end time with their amount attached, so that a refusal or
// a lost connection can give them back.
void CapsaGameScene::buyTimeWithDiamond_Yes() {
    if (PlayerProfile::getInstance()->getGems() < GemsForMoreTime) {
        alert("Not enough diamonds, please buy diamonds!");
        return;
    }
    increasePlayerValues(0, -static_cast<int32_t>(GemsForMoreTime), 0, false);
    const int32_t now = Platform::unixTime();
    // Time is added to the old end unless that would still lie in the past. With 600 seconds
    // bought, an end of 1000 becomes 1600 at time 1100, but 2300 at time 1700. The sum is made in
    // 64 bits so that it cannot overflow before the comparison.
    const int64_t later = static_cast<int64_t>(room().room_create_room) + MoreTimeSeconds;
    room().room_create_room =
        static_cast<int32_t>(later > now ? later : static_cast<int64_t>(now) + MoreTimeSeconds);
    sendUpdatedRoom(GemsForMoreTime);
}

void CapsaGameScene::onUpdatePropertyDone(Realtime::liveroom_struct answer) {
    // The gems paid for more time are kept only once the room has taken the record that carries
    // the new end time; the answer to any other send decides nothing about them.
    if (m_recordSends.empty()) {
        return;
    }
    // Answers are matched to sends by order alone: the front entry belongs to the oldest send
    // still open. Sends without a payment carry 0 and must be taken off too, or the amounts would
    // slip to the wrong answer.
    const uint32_t gems = m_recordSends.front();
    m_recordSends.pop_front();
    if (gems > 0 && answer.result != 0) {
        increasePlayerValues(0, static_cast<int32_t>(gems), 0, false);
    }
}

void CapsaGameScene::refundSendsInFlight() {
    uint32_t gems = 0;
    for (uint32_t carried : m_recordSends) {
        gems += carried;
    }
    // Emptied before the gems are returned, so an answer that still arrives finds no entry and
    // cannot refund the same payment again.
    m_recordSends.clear();
    if (gems > 0) {
        increasePlayerValues(0, static_cast<int32_t>(gems), 0, false);
    }
}
