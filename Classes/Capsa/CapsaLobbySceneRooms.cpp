// The lobby's room list, creating and joining rooms, received invitations and the ping echo.

#include "Classes/Capsa/CapsaGameScene.h"
#include "Classes/Capsa/CapsaLobbyScene.h"
#include "Classes/Capsa/CapsaRuleLayer.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "Classes/Cards/Rules/CasinowarConfig.h"
#include "Classes/Profile/PlayerProfile.h"
#include "hostbridge/Platform.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"
#include "realtime/Client.h"

#include <cmath>

using namespace engine;

namespace {

using capsa::client;
using capsa::localName;

constexpr const char* RoomListKey = "capsa_room_list";
constexpr float RowY = 0.58F;
// The centres of neighbouring rooms lie this many sprite widths apart, so sprites 200 wide stand
// 220 apart, with a gap of 20 at full scale.
constexpr float StepShare = 1.1F;
constexpr float SnapSeconds = 0.3F;
constexpr int32_t AlertZ = 100;

} // namespace

// Entering the lobby is what starts the room list. A refused join leaves the timer off and sends
// no list request. After a successful one, the first list is asked for at once, because the timer
// would bring it only a whole period later.
void CapsaLobbyScene::onJoinLobbyDone(Realtime::lobby_struct lobby) {
    GameHandler::getInstance()->hideProcess();
    if (lobby.result != 0) {
        return;
    }
    client()->subscribeLobby();
    GameHandler::getInstance()->showProcess(this, "Loading Rooms...");
    client()->getAllRooms();
    checkLocalTimer();
}

void CapsaLobbyScene::onLeaveLobbyDone(Realtime::lobby_struct lobby) {
    if (lobby.result == 0) {
        client()->unsubscribeLobby();
    }
}

void CapsaLobbyScene::checkLocalTimer() {
    // The key names the timer, so stopLocalTimer has to use the same one to end it.
    m_connectionCheck.start(RoomListKey, RoomListSeconds, [this](float elapsed) { onLocalTimer(elapsed); });
}

void CapsaLobbyScene::stopLocalTimer() {
    m_connectionCheck.stop(RoomListKey);
}

// The room list refreshes on the ping's beat.
void CapsaLobbyScene::onLocalTimer(float /*elapsed*/) {
    client()->getAllRooms();
    m_connectionCheck.sendPing();
}

// The list brings only ids. Each id costs a request of its own, and the answers come back one by
// one in onGetLiveRoomInfoDone, which builds or refreshes the sprites.
void CapsaLobbyScene::onGetAllRoomsDone(Realtime::liveresult_struct rooms) {
    auto* handler = GameHandler::getInstance();
    handler->hideProcess();
    if (rooms.result != 0) {
        return;
    }
    m_createButton->setVisible(true);
    // The flag is cleared with the message. The list returns on every beat of the timer, so a flag
    // left standing would bring the alert up again each time.
    if (handler->isNotEnoughCoins()) {
        alert("You have less coins to play, buy more coins before joining this room");
        handler->setNotEnoughCoins(false);
    }
    for (const auto& id : rooms.list) {
        client()->getLiveRoomInfo(id);
    }
}

// Two flows end here: the refresh of the list and the last step of an accepted invitation. The
// invitation is tried first, since the list part turns away private and full rooms and would never
// join anything. Rooms without users are ignored in both flows.
void CapsaLobbyScene::onGetLiveRoomInfoDone(Realtime::liveroom_struct live) {
    GameHandler::getInstance()->hideProcess();
    if (live.result != 0 || live.users.empty()) {
        return;
    }
    if (m_inviteState == InviteJoining && !m_inviteRoomID.empty() && live.room.roomId == m_inviteRoomID) {
        CapsaRoom invited;
        invited.fromMap(live.properties);
        // The coins are checked against the stake the room itself would have named in its
        // invitation, whatever this one said: none when the room bets no coins.
        const uint64_t required = invited.coinsToJoinByInvitation();
        if (PlayerProfile::getInstance()->getCoins() < required) {
            alert("You at least need to have " + std::to_string(required) + " coins to join this Room");
            m_inviteRoomID.clear();
            return;
        }
        // The id is copied before the member is cleared, because joinRoom still needs it. Clearing
        // it keeps a second answer about the same room, such as one caused by the list timer, from
        // starting another join.
        const std::string roomId = m_inviteRoomID;
        m_inviteRoomID.clear();
        joinRoom(roomId, live.properties);
        return;
    }
    if (m_roomSprites.size() >= MaxRooms) {
        return;
    }
    // A room already in the row is refreshed in place, so its sprite keeps its position and no
    // duplicate appears.
    if (RoomSprite* sprite = getRoomSpriteByRoomID(live.room.roomId)) {
        sprite->room().fromMap(live.properties);
        sprite->updateRoom();
        return;
    }
    addRoomSprite(live);
}

void CapsaLobbyScene::addRoomSprite(const Realtime::liveroom_struct& live) {
    // The properties are first read into a throwaway room, so a sprite is created only for a room
    // that will be listed. Unreadable properties or a room for zero players end here.
    CapsaRoom scratch;
    if (!scratch.fromMap(live.properties) || scratch.maxplayers == 0) {
        return;
    }
    // A full room is listed only when the local player holds one of its seats. A private room is
    // never listed, so it is reached from here by invitation.
    if ((scratch.isFull() && !scratch.isContainPlayer(localName())) || scratch.privateRoom) {
        return;
    }
    Ref<RoomSprite> sprite = RoomSprite::create();
    if (!sprite) {
        return;
    }
    sprite->room().fromMap(live.properties);
    sprite->room().m_roomID = live.room.roomId;
    sprite->updateRoom();
    for (const auto& user : live.users) {
        requestUserProfile(user);
    }
    sprite->getPlayButton()->addClickEventListener([this](Button* pressed) { onWantToPlay(pressed); });
    m_roomView->addChild(sprite);
    // The vector holds plain pointers to sprites that live as children of the room view. Both must
    // change together: a sprite taken from the view but left in the vector would be a dangling
    // pointer.
    m_roomSprites.push_back(sprite.get());
    // Positions come before scales, because the scale is worked out from the distance between a
    // sprite and the middle of the screen.
    adjustRoomSpritePosition();
    adjustRoomSpriteScale();
}

// The optional index is written on both outcomes, with -1 for a room not in the row. Callers that
// may remove the sprite need it, as removeRoomSprite works by index. The index is stale after any
// removal.
RoomSprite* CapsaLobbyScene::getRoomSpriteByRoomID(const std::string& roomId, int32_t* index) const {
    for (size_t i = 0; i < m_roomSprites.size(); ++i) {
        if (m_roomSprites[i]->room().m_roomID == roomId) {
            if (index != nullptr) {
                *index = static_cast<int32_t>(i);
            }
            return m_roomSprites[i];
        }
    }
    if (index != nullptr) {
        *index = -1;
    }
    return nullptr;
}

// The index must be valid; it isn't checked here. The sprite leaves the vector before it leaves
// the view, then the rooms behind it close the gap.
void CapsaLobbyScene::removeRoomSprite(size_t index) {
    RoomSprite* sprite = m_roomSprites[index];
    m_roomSprites.erase(m_roomSprites.begin() + static_cast<std::ptrdiff_t>(index));
    sprite->removeFromParent(true);
    adjustRoomSpritePosition();
    adjustRoomSpriteScale();
}

float CapsaLobbyScene::roomStep() const {
    // The empty row yields 1 rather than 0, so a division by the step stays defined.
    return m_roomSprites.empty() ? 1.0F : m_roomSprites.front()->getContentSize().width * StepShare;
}

void CapsaLobbyScene::adjustRoomSpritePosition() {
    if (m_roomSprites.empty()) {
        return;
    }
    const Size win = Stage::shared().getWinSize();
    for (size_t i = 0; i < m_roomSprites.size(); ++i) {
        m_roomSprites[i]->setPosition(win.width / 2 + roomStep() * static_cast<float>(i), win.height * RowY);
    }
    // The width reaches half a screen past the last room's centre, so that this room can be
    // dragged to the middle. On a screen 1000 wide, four rooms with a step of 220 put the last
    // centre at 1160 and make the list 1660 wide.
    m_roomListWidth = win.width / 2 + m_roomSprites.back()->getPositionX();
}

void CapsaLobbyScene::adjustRoomSpriteScale() {
    const Size win = Stage::shared().getWinSize();
    for (RoomSprite* sprite : m_roomSprites) {
        const float d = std::fabs(win.width / 2 - (sprite->getPositionX() + m_roomView->getPositionX()));
        // The scale falls evenly from 1 in the middle of the screen to 0.5 one step away, and
        // stays at 0.5 beyond. With a step of 220, a sprite 110 off centre gets 0.75.
        sprite->setScale(1 - std::min(0.5F, d / roomStep() * 0.5F));
    }
}

bool CapsaLobbyScene::onTouchBegan(const Touch& /*touch*/) {
    return !m_roomSprites.empty();
}

void CapsaLobbyScene::onTouchMoved(const Touch& touch) {
    if (m_roomSprites.empty()) {
        return;
    }
    const Size win = Stage::shared().getWinSize();
    float x = m_roomView->getPositionX() + touch.location.x - touch.previousLocation.x;
    x = std::min(x, 0.0F);
    // At the left limit the last room is centred, at 0 the first one. With a list 1660 wide on a
    // screen of 1000, the view moves between -660 and 0.
    x = std::max(x, win.width - m_roomListWidth);
    m_roomView->setPositionX(x);
    adjustRoomSpriteScale();
}

// Snaps the row to the nearest room after a drag.
void CapsaLobbyScene::adjustRoomViewPosition() {
    if (m_roomSprites.empty()) {
        m_roomView->setPosition(0, 0);
        return;
    }
    const float x = m_roomView->getPositionX();
    // Adding a half before the cut rounds to the nearest step. With a step of 220, a view at -300
    // gives 1.86 and so step 1, and the row slides to -220; at -340 it gives 2.04 and goes on to
    // -440. The sign is lost in the absolute value and put back in the next line.
    const auto k = static_cast<int32_t>(std::fabs(x) / roomStep() + 0.5F);
    const float target = static_cast<float>(k) * roomStep() * (x < 0 ? -1.0F : 1.0F);
    m_roomView->stopAllActions();
    m_roomView->runAction(MoveTo::create(SnapSeconds, {target, m_roomView->getPositionY()}));
    // The move changes the distances to the middle, so the scales are worked out again once it has
    // had its time to finish.
    scheduleOnce([this](float) { adjustRoomSpriteScale(); }, SnapSeconds, "capsa_room_snap");
}

void CapsaLobbyScene::onRoomCreated(Realtime::room_struct room) {
    // The player's own new room needs no entry in the list, since onCreateRoomDone goes straight
    // on to join it.
    if (room.owner != localName()) {
        client()->getLiveRoomInfo(room.roomId);
    }
}

void CapsaLobbyScene::onRoomDestroyed(Realtime::room_struct room) {
    int32_t index = -1;
    if (getRoomSpriteByRoomID(room.roomId, &index) != nullptr) {
        removeRoomSprite(static_cast<size_t>(index));
    }
}

void CapsaLobbyScene::onUserLeftRoom(Realtime::room_struct room, std::string user) {
    int32_t index = -1;
    if (RoomSprite* sprite = getRoomSpriteByRoomID(room.roomId, &index)) {
        sprite->room().removeUser(user);
        sprite->updateRoom();
        if (sprite->room().getPlayerCount() == 0) {
            removeRoomSprite(static_cast<size_t>(index));
        }
    } else if (m_roomSprites.size() < MaxRooms) {
        // A room missing from the row may have been left out because it was full. Now that someone
        // has left, it is looked up again, provided the row has space.
        client()->getLiveRoomInfo(room.roomId);
    }
}

void CapsaLobbyScene::onUserChangeRoomProperty(Realtime::room_struct room, std::string sender,
                                               Realtime::PropertyMap properties,
                                               Realtime::PropertyMap /*locked*/) {
    logInfo("*** onUserChangeRoomProperty {}=", capsa::displayUserName(sender));
    int32_t index = -1;
    RoomSprite* sprite = getRoomSpriteByRoomID(room.roomId, &index);
    if (sprite == nullptr || !sprite->room().fromMap(properties)) {
        return;
    }
    // A room that fills up leaves the row. When a player leaves it later, onUserLeftRoom asks for
    // it again.
    if (sprite->room().isFull()) {
        removeRoomSprite(static_cast<size_t>(index));
        return;
    }
    requestUserProfile(sender);
    sprite->updateRoom();
}

void CapsaLobbyScene::requestUserProfile(const std::string& onlineName) {
    client()->getLiveUserInfo(onlineName);
}

// The answer names only the user, not the room that prompted the request, so every seat of every
// listed room is compared. Only the picture is taken from the card; the lobby seats show no level
// or coins from it.
void CapsaLobbyScene::onGetLiveUserInfoDone(Realtime::liveuser_struct user) {
    if (user.result != 0) {
        return;
    }
    CapsaPlayer player;
    player.fromJSONString(user.customData);
    for (RoomSprite* sprite : m_roomSprites) {
        for (size_t seat = 0; seat < CapsaRoom::SeatCount; ++seat) {
            if (sprite->getPlayerNode(seat)->getPlayerName() == user.name) {
                sprite->getPlayerNode(seat)->updatePlayer(player, true);
            }
        }
    }
}

void CapsaLobbyScene::onWantToCreateRoom() {
    if (localName().empty()) {
        return;
    }
    Ref<CapsaCreateRoomLayer> dialog = CapsaCreateRoomLayer::create();
    if (!dialog) {
        return;
    }
    dialog->show(this);
    dialog->setCallback([this](Button*) { onCreateRoom(); }, [this](Button*) { onRoomRule(); },
                        [this](Button*) { onRoomHelp(); });
    // Kept so that onCreateRoom can read the choices when the dialog's button is pressed. It is
    // set back to null there once the dialog is removed.
    m_createRoomLayer = dialog.get();
}

void CapsaLobbyScene::onRoomRule() {
    if (Ref<CapsaRuleLayer> rules = CapsaRuleLayer::create()) {
        rules->show(this);
    }
}

void CapsaLobbyScene::onRoomHelp() {
    showTutorial();
}

// Checks the city and the purse, fills the current room from the dialog and sends the request. The
// early returns come before the dialog is removed, so after a refusal it stays open and the
// choices can be changed.
void CapsaLobbyScene::onCreateRoom() {
    CapsaCreateRoomLayer* dialog = m_createRoomLayer;
    if (dialog == nullptr) {
        return;
    }
    PlayerProfile* profile = PlayerProfile::getInstance();
    auto* handler = GameHandler::getInstance();
    // The index is clamped before it becomes unsigned, as -1 would otherwise turn into a huge city
    // number.
    const auto city = static_cast<size_t>(
        std::clamp(handler->getSelectedCityIndex(), 0, static_cast<int32_t>(CasinowarConfig::CityCount) - 1));
    if (!CasinowarConfig::isUnlocked(city, static_cast<int32_t>(profile->getLevel()))) {
        alert("you cannot create because it is still lcoked!");
        return;
    }
    handler->makeRoom();
    CapsaRoom& room = handler->currentRoom();
    // A negative stake counts as 0, since the unsigned field would wrap it to a huge amount.
    room.deposite = static_cast<uint32_t>(std::max(0, dialog->getDeposite()));
    room.privateRoom = dialog->isPrivateRoom();
    room.betusingcoins = dialog->isBetUsingCoins();
    room.maxtime = dialog->isFastSpeed() ? 15.0F : 30.0F;
    room.maxplayers = static_cast<uint32_t>(dialog->getMaxPlayers());
    room.owner = localName();
    // The stake and the bet kind must already be in the room, as coinsToJoin works on the room
    // itself. This check also precedes the gem payment, so a player short of coins pays nothing.
    if (room.betusingcoins && profile->getCoins() < room.coinsToJoin()) {
        alert("You have less coins to play, buy more coins before joining this room");
        return;
    }
    if (room.privateRoom) {
        logGame("capsa gem diamond: {}", profile->getGems());
        if (profile->getGems() < PrivateRoomGems) {
            alert("Diamonds not enough");
            return;
        }
        // The cast comes before the minus sign, because negating the unsigned price would wrap
        // around. The price is taken before the service has answered, and the amount is remembered
        // so onCreateRoomDone can return it.
        increasePlayerValues(0, -static_cast<int32_t>(PrivateRoomGems), 0, false);
        m_gemsAwaitingRoom = PrivateRoomGems;
        room.room_create_room = Platform::unixTime() + PrivateRoomSeconds;
    }
    CapsaRoom::PropertyMap properties;
    // The map is filled last, after the expiry time of a private room is set, so that the service
    // receives the finished settings.
    room.toMap(properties);
    client()->createTurnRoom(room.m_roomID, localName(), static_cast<int32_t>(room.maxplayers), properties,
                             static_cast<int32_t>(room.maxtime));
    dialog->removeFromParent(true);
    m_createRoomLayer = nullptr;
    handler->showProcess(this, "Creating room...");
}

void CapsaLobbyScene::onCreateRoomDone(Realtime::room_struct room) {
    auto* handler = GameHandler::getInstance();
    if (room.result != 0) {
        handler->hideProcess();
        // The private room was never made: its gems go back.
        if (m_gemsAwaitingRoom > 0) {
            increasePlayerValues(0, static_cast<int32_t>(m_gemsAwaitingRoom), 0, false);
        }
        m_gemsAwaitingRoom = 0;
        alert("Create Room Failed");
        return;
    }
    m_gemsAwaitingRoom = 0;
    handler->showProcess(this, "Joining Room...");
    // The service is asked directly rather than through joinRoom, as onCreateRoom has already
    // filled the current room and there are no properties to read in.
    client()->joinRoom(room.roomId);
}

void CapsaLobbyScene::onWantToPlay(Button* button) {
    auto* sprite = dynamic_cast<RoomSprite*>(button->getParent());
    if (sprite == nullptr) {
        return;
    }
    // The requirement comes from the room as the sprite last saw it, and exactly that many coins
    // are enough.
    const uint64_t required = sprite->room().coinsToJoin();
    if (PlayerProfile::getInstance()->getCoins() < required) {
        alert("You at least need to have " + std::to_string(required) + " coins to join this Room");
        return;
    }
    CapsaRoom::PropertyMap properties;
    sprite->room().toMap(properties);
    joinRoom(sprite->room().m_roomID, properties);
}

void CapsaLobbyScene::joinRoom(const std::string& roomId, const CapsaRoom::PropertyMap& properties) {
    // The refresh stops while the join is running. onJoinRoomDone starts it again if the join
    // fails.
    stopLocalTimer();
    auto* handler = GameHandler::getInstance();
    handler->showProcess(this, "Joining Room...");
    handler->currentRoom().fromMap(properties);
    handler->currentRoom().m_roomID = roomId;
    client()->joinRoom(roomId);
}

void CapsaLobbyScene::onJoinRoomDone(Realtime::room_struct room) {
    GameHandler::getInstance()->hideProcess();
    if (room.result != 0) {
        // The refresh stopped for the join starts again, or the list would freeze.
        checkLocalTimer();
        return;
    }
    uninstallRealtime();
    // The owner is taken from the service's answer, over whatever the properties had named.
    GameHandler::getInstance()->currentRoom().owner = room.owner;
    goGameSceneWithRoomID(room.roomId);
}

void CapsaLobbyScene::goGameSceneWithRoomID(const std::string& roomId) {
    auto* handler = GameHandler::getInstance();
    handler->saveRoomID(roomId);
    handler->currentRoom().m_roomID = roomId;
    handler->hideProcess();
    client()->subscribeRoom(roomId);
    // Set before the scene is replaced, so that code run by the replacement already finds it.
    m_goingToTable = true;
    Stage::shared().replaceScene(CapsaGameScene::createScene());
}

void CapsaLobbyScene::onPrivateChatReceived(std::string sender, std::string message) {
    if (const auto invitation = capsa::parseInvitation(message)) {
        m_inviteRoomID = invitation->roomId;
        m_inviterName = sender;
        const std::string shown = capsa::displayUserName(sender);
        // The stake is widened to 64 bits before the multiplication, so a large stake can't
        // overflow into a small requirement.
        const uint64_t required = static_cast<uint64_t>(invitation->stake) * CapsaRoom::StakeUnitsToJoin;
        // Without the coins the player gets a plain message with no Accept or Reject, and the
        // inviter is sent no answer.
        if (PlayerProfile::getInstance()->getCoins() < required) {
            alert("You are invited to play Capsa Zov 2 Oredo by " + shown + ". But at least need to have " +
                  std::to_string(required) + " coins to join this Room");
            return;
        }
        m_inviteState = InvitePending;
        // Each alert answers its own inviter about its own room, whatever came after it.
        const std::string inviter = sender;
        const std::string roomId = invitation->roomId;
        Ref<MessageAlert> box = MessageAlert::create(
            "You are invited to play Capsa Zov 2 Oredo by " + shown, false, "Accept",
            [this, inviter, roomId] { acceptInvitation(inviter, roomId); }, "Reject",
            [this, inviter] { rejectInvitation(inviter); }, false, 0);
        if (box) {
            box->setName("invitation");
            box->show(this, AlertZ);
        }
        return;
    }
    // Only the player's own ping coming back proves that the connection works, so a ping text from
    // anyone else is ignored.
    if (capsa::isPing(message) && sender == localName()) {
        echoCheck(message);
    }
}

void CapsaLobbyScene::acceptInvitation(const std::string& inviter, const std::string& roomId) {
    // The state is set before sending, because onSendPrivateChatDone goes on to the join only when
    // it finds this value. The inviter and room are written again from the arguments, as a later
    // invitation may have replaced them while this alert was open.
    m_inviteState = InviteAccepted;
    m_inviterName = inviter;
    m_inviteRoomID = roomId;
    client()->sendPrivateChat(inviter, std::string(capsa::AcceptMarker));
}

void CapsaLobbyScene::rejectInvitation(const std::string& inviter) {
    m_inviteState = InviteRejected;
    client()->sendPrivateChat(inviter, std::string(capsa::RejectMarker));
}

void CapsaLobbyScene::onChatReceived(Realtime::chat_struct chat) {
    if (chat.sender == localName() && capsa::isPing(chat.chat)) {
        echoCheck(chat.chat);
    }
}

void CapsaLobbyScene::echoCheck(const std::string& message) {
    m_connectionCheck.handleEcho(message);
}

void CapsaLobbyScene::onSendPrivateChatDone(int result) {
    // Confirmations of rejections and other private messages arrive here too, so the state decides
    // whether a join follows.
    if (result != 0 || m_inviteState != InviteAccepted) {
        return;
    }
    GameHandler::getInstance()->showProcess(this, "Accepted and Joining Room...");
    if (!m_inviteRoomID.empty()) {
        // This state makes onGetLiveRoomInfoDone treat the answer as a join, and it keeps a
        // further confirmation from asking for the room again.
        m_inviteState = InviteJoining;
        client()->getLiveRoomInfo(m_inviteRoomID);
    }
}
