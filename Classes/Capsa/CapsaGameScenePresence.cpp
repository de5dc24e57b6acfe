// Who is at the table: the realtime listeners, users joining and leaving, the master's kick, the
// invitations from the table, and leaving for the lobby.

#include "Classes/Capsa/CapsaGameScene.h"
#include "Classes/Capsa/CapsaInviteList.h"
#include "Classes/Capsa/CapsaTimerCounter.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "Classes/Shell/LoadingSplash.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"
#include "realtime/Client.h"

#include <algorithm>

using namespace engine;

namespace {

using capsa::client;
using capsa::localName;
using capsa::room;

bool contains(const std::vector<std::string>& users, const std::string& name) {
    return std::find(users.begin(), users.end(), name) != users.end();
}

} // namespace

// Makes the scene the listener for the realtime events and, if the handler asks for it, requests
// the room. The request comes after the listeners are set, so that its answer reaches this scene.
void CapsaGameScene::setupRealtime() {
    if (auto* realtime = client()) {
        realtime->setConnectionRequestListener(this);
        realtime->setNotificationListener(this);
        realtime->setRoomRequestListener(this);
        realtime->setZoneRequestListener(this);
        realtime->setTurnBasedRoomRequestListener(this);
        realtime->setLobbyRequestListener(this);
        realtime->setChatRequestListener(this);
    }
    auto* handler = GameHandler::getInstance();
    if (handler->isNeedToGetRoomData()) {
        requestRoomInfo();
        handler->setNeedToGetRoomData(false);
    }
}

// Mirrors setupRealtime: a listener set there must be cleared here, or the client would go on
// calling a scene that has been replaced.
void CapsaGameScene::uninstallRealtime() {
    if (auto* realtime = client()) {
        realtime->setConnectionRequestListener(nullptr);
        realtime->setNotificationListener(nullptr);
        realtime->setRoomRequestListener(nullptr);
        realtime->setZoneRequestListener(nullptr);
        realtime->setTurnBasedRoomRequestListener(nullptr);
        realtime->setLobbyRequestListener(nullptr);
        realtime->setChatRequestListener(nullptr);
    }
}

// Applies the current room record to the table. The seat index comes first, because the drawing
// and turn code all work from it.
void CapsaGameScene::updateGameRoom() {
    updatePlayerIndex();
    if (m_playerIndex < 0) {
        // A joiner's first records may come before the master has given him a seat: he waits for
        // the next one unless no seat is left. One who had a seat and lost it leaves.
        if (m_everSeated || !hasFreeSeat()) {
            leaveRoom();
        }
        return;
    }
    m_everSeated = true;
    m_needUpdatePlayers = true;
    updatePlayers();
    updateCards();
    updateTurn();
}

// Reads players_stored, not players: during a game a player who left keeps his stored name, so his
// seat does not count as free.
bool CapsaGameScene::hasFreeSeat() const {
    for (size_t seat = 0; seat < room().seatsInPlay(); ++seat) {
        if (room().players_stored[seat].empty()) {
            return true;
        }
    }
    return false;
}

void CapsaGameScene::requestRoomInfo() {
    if (auto* realtime = client()) {
        realtime->getLiveRoomInfo(room().m_roomID);
    }
}

// Takes over a freshly read room. Failed answers, empty user lists and answers about another room
// are dropped before the record is touched.
void CapsaGameScene::onGetLiveRoomInfoDone(Realtime::liveroom_struct live) {
    auto* handler = GameHandler::getInstance();
    handler->hideProcess();
    if (live.result != 0 || live.users.empty() || live.room.roomId != room().m_roomID) {
        return;
    }
    if (!room().fromMap(live.properties, live.room.roomId)) {
        return;
    }
    room().stripNonUsers(live.users);
    for (size_t seat = 0; seat < CapsaRoom::SeatCount; ++seat) {
        // A seat whose player is no longer among the users loses its name. The stored name goes
        // only up to the countdown; later it stays, so the seat remains taken while the hand is
        // played.
        if (!room().players[seat].empty() && !contains(live.users, room().players[seat])) {
            room().players[seat].clear();
            if (room().state <= ROOM_STATE_COUNTDOWN) {
                room().players_stored[seat].clear();
            }
        }
    }
    if (room().getPlayerIndex(localName()) < 0) {
        // Alone, or in a room with no seat left for him, the joiner would wait for ever; otherwise
        // the master's next record gives him a seat.
        if (live.users.size() == 1 || !hasFreeSeat()) {
            leaveRoom();
        }
        return;
    }
    m_needUpdatePlayers = true;
    logInfo("*** onGetLiveRoomInfoDone");
    updateGameRoom();
    room().isSelectedNewMaster();
    if (handler->isMaster()) {
        size_t seated = 0;
        for (const auto& name : room().players) {
            seated += name.empty() ? 0 : 1;
        }
        if (seated == 1 && room().state == ROOM_STATE_PLAYING && m_playerIndex >= 0) {
            // The last player wins the game; the record goes first, so that every client that
            // comes back reads a hand that is over.
            room().cards[static_cast<size_t>(m_playerIndex)].clear();
            sendUpdatedRoom();
            if (auto* realtime = client()) {
                realtime->stopGame();
            }
            return;
        }
        m_needUpdatePlayers = true;
        // The master sends the cleaned record back, so that the other clients also learn of the
        // seats cleared above.
        sendUpdatedRoom();
    }
    checkPrivateWaitingLabel();
    if (auto* realtime = client()) {
        realtime->getMoveHistory();
    }
}

// Only the master seats a newcomer and sends the record. If each client did so, they could give
// out different seats and overwrite one another's records.
void CapsaGameScene::onUserJoinedRoom(Realtime::room_struct joined, std::string user) {
    if (joined.roomId != room().m_roomID || user == localName()) {
        return;
    }
    if (GameHandler::getInstance()->isMaster()) {
        deliverSpotForPlayer(user);
        sendUpdatedRoom();
    }
    m_needUpdatePlayers = true;
}

// No seat is cleared here: the room is read again, and onGetLiveRoomInfoDone clears the seats of
// those who have gone.
void CapsaGameScene::onUserLeftRoom(Realtime::room_struct left, std::string user) {
    logInfo("*** onUserLeftRoom {}=", capsa::displayUserName(user));
    GameHandler::getInstance()->hideProcess();
    if (user != localName() && left.roomId == room().m_roomID) {
        requestRoomInfo();
    }
}

void CapsaGameScene::onGetLiveUserInfoDone(Realtime::liveuser_struct user) {
    GameHandler::getInstance()->hideProcess();
    if (user.result == 0) {
        updatePlayerInfo(user);
    }
}

void CapsaGameScene::onInvitePlayer() {
    GameHandler::getInstance()->showProcess(this, "Loading Players...");
    if (auto* realtime = client()) {
        realtime->getLiveLobbyInfo();
    }
}

void CapsaGameScene::onGetLiveLobbyInfoDone(Realtime::livelobby_struct lobby) {
    GameHandler::getInstance()->hideProcess();
    if (lobby.result != 0) {
        return;
    }
    // An earlier list is closed first, so a refresh replaces it and does not stack a second one on
    // top.
    closeInviteList();
    Ref<CapsaInviteList> list = CapsaInviteList::create();
    if (!list) {
        return;
    }
    list->setUserArray(lobby.users);
    list->setRoomInfo(room().m_roomID);
    list->show(this);
    m_inviteList = list.get();
}

void CapsaGameScene::closeInviteList() {
    // The scene holds the list weakly, as the player may already have closed it. The locked
    // reference keeps it alive until onClickClose has returned.
    if (Ref<CapsaInviteList> open = m_inviteList.lock()) {
        open->onClickClose();
    }
    m_inviteList.reset();
}

// An open invitation list is refreshed by asking for the whole lobby again, which closes and
// rebuilds it; with no list open nothing is sent.
void CapsaGameScene::onUserJoinedLobby(Realtime::lobby_struct /*lobby*/, std::string /*user*/) {
    if (m_inviteList.alive()) {
        onInvitePlayer();
    }
}

void CapsaGameScene::onUserLeftLobby(Realtime::lobby_struct /*lobby*/, std::string /*user*/) {
    if (m_inviteList.alive()) {
        onInvitePlayer();
    }
}

void CapsaGameScene::onSendPrivateChatDone(int result) {
    if (result != 0) {
        GameHandler::getInstance()->hideProcess();
    }
}

// Offers the kick only to the master of a private room that is still waiting and not full. The
// kick itself is a private chat message: the receiving client then leaves by itself.
void CapsaGameScene::onKickOutPlayer(Button* sender) {
    auto* handler = GameHandler::getInstance();
    if (!room().privateRoom || !handler->isMaster() || room().state != ROOM_STATE_WAITING ||
        room().isFull()) {
        return;
    }
    m_kickPlayerName = "Player";
    if (auto* seat = dynamic_cast<CapsaPlayerNode*>(sender->getParent())) {
        m_kickPlayerName = seat->getPlayerName();
    }
    if (m_kickPlayerName == localName()) {
        return;
    }
    const std::string shown = capsa::displayUserName(m_kickPlayerName);
    // The box answers later, when m_kickPlayerName may hold another name, so the callback keeps
    // its own copy. It is the full name, since the shortened one is only for display.
    const std::string kicked = m_kickPlayerName;
    Ref<MessageAlert> box = MessageAlert::create(
        "Do you want to kick out " + shown, false, "Kick Out",
        [kicked] {
            if (auto* realtime = client()) {
                realtime->sendPrivateChat(kicked, std::string(capsa::KickMarker));
            }
        },
        "Cancel", [] {}, false, 0);
    if (box) {
        box->show(this, 100);
    }
}

void CapsaGameScene::kickOutRoom() {
    GameHandler::getInstance()->showProcess(this, "Kick Outed Room...");
    if (auto* realtime = client()) {
        realtime->leaveRoom(room().m_roomID);
    }
}

// Private chat carries the invitation answers, the kick and the connection check's own pings. The
// known markers are handled first; whatever remains counts only as a ping sent by this player
// himself.
void CapsaGameScene::onPrivateChatReceived(std::string sender, std::string message) {
    GameHandler::getInstance()->hideProcess();
    if (message == capsa::AcceptMarker || message == capsa::RejectMarker) {
        return;
    }
    if (message == capsa::KickMarker) {
        // A kick is obeyed only from the master named in the record. The check for an empty sender
        // matters when the record names no master, as two empty names would be equal.
        if (!sender.empty() && sender == room().master) {
            kickOutRoom();
        }
        return;
    }
    if (!capsa::isPing(message) || sender != localName()) {
        return;
    }
    handlePingEcho(message);
}

// A second press takes back a leave that was put off. With the result dialog open the player
// leaves at once. While he holds cards in a running game, the press only marks the wish and
// changes the button's picture. In the remaining cases he leaves at once.
void CapsaGameScene::onBackButtonPressed() {
    if (m_leaveAfterGame) {
        m_topBar->getBackButton()->loadTextures("ui/MainMenu/backbutton.png", "ui/MainMenu/backbutton.png",
                                                "");
        m_leaveAfterGame = false;
        return;
    }
    if (m_resultDialog != nullptr) {
        removeOverlays();
        leaveRoom();
        return;
    }
    if (room().state > ROOM_STATE_WAITING && m_playerIndex >= 0 &&
        !m_playerCards[static_cast<size_t>(m_playerIndex)].empty()) {
        m_topBar->getBackButton()->loadTextures("ui/MainMenu/backbutton_waiting.png",
                                                "ui/MainMenu/backbutton_waiting.png", "");
        m_leaveAfterGame = true;
        return;
    }
    leaveRoom();
}

// Only asks to leave. The scene stays until the answer comes to onLeaveRoomDone, which goes to the
// lobby.
void CapsaGameScene::leaveRoom() {
    GameHandler::getInstance()->showProcess(this, "Leave Room...");
    if (auto* realtime = client()) {
        realtime->leaveRoom(room().m_roomID);
    }
}

void CapsaGameScene::onLeaveRoomDone(Realtime::room_struct left) {
    auto* handler = GameHandler::getInstance();
    handler->hideProcess();
    handler->saveRoomID("");
    if (auto* realtime = client()) {
        realtime->unsubscribeRoom(left.roomId);
    }
    removeOverlays();
    goBackLobby();
}

// A deleted room ends the visit in the same way as leaving it, including the cleared room id and
// the return to the lobby.
void CapsaGameScene::onDeleteRoomDone(Realtime::room_struct deleted) {
    onLeaveRoomDone(std::move(deleted));
}

// Timers and listeners are shut down before the scene is replaced, because their callbacks point
// into this object.
void CapsaGameScene::goBackLobby() {
    stopPrivateTimer();
    stopLocalTimer();
    uninstallRealtime();
    CapsaTimerCounter::getInstance()->finishTimer();
    GameHandler::getInstance()->hideProcess();
    Stage::shared().replaceScene(LoadingSplash::createScene(LoadingSplash::CapsaLobby, ""));
}
