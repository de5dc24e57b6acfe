// The requests of the room service. Each one is refused at once, through its listener, while the
// client is not connected; otherwise it is framed and written, and its answer comes through the pump.

#include "realtime/Client.h"
#include "realtime/Json.h"
#include "realtime/ResultCode.h"

namespace Realtime {

namespace {

// Room creation refuses a properties text longer than this.
constexpr size_t MAX_CREATION_PROPERTIES = 2047;
constexpr size_t MAX_CHAT_BYTES = 511;
constexpr int MAX_UPDATE_BYTES = 999;
constexpr size_t MAX_NAME_BYTES = 255;
constexpr int32_t HISTORY_COUNT = 5;

} // namespace

void Client::refuseZone(int code, int result) {
    if (zoneRequestListener == nullptr) {
        return;
    }
    switch (code) {
    case RequestCode::CreateRoom:
    case RequestCode::DeleteRoom: {
        room_struct room;
        room.result = result;
        if (code == RequestCode::CreateRoom) {
            zoneRequestListener->onCreateRoomDone(room);
        } else {
            zoneRequestListener->onDeleteRoomDone(room);
        }
        break;
    }
    case RequestCode::AllRooms:
    case RequestCode::OnlineUsers: {
        liveresult_struct list;
        list.result = result;
        if (code == RequestCode::AllRooms) {
            zoneRequestListener->onGetAllRoomsDone(list);
        } else {
            zoneRequestListener->onGetOnlineUsersDone(list);
        }
        break;
    }
    case RequestCode::LiveUser:
    case RequestCode::SetUserData: {
        liveuser_struct user;
        user.result = result;
        if (code == RequestCode::LiveUser) {
            zoneRequestListener->onGetLiveUserInfoDone(user);
        } else {
            zoneRequestListener->onSetCustomUserInfoDone(user);
        }
        break;
    }
    default: {
        matchedroom_struct matched;
        matched.result = result;
        zoneRequestListener->onGetMatchedRoomsDone(matched);
        break;
    }
    }
}

void Client::refuseLobby(int code, int result) {
    if (lobbyRequestListener == nullptr) {
        return;
    }
    if (code == RequestCode::LiveLobby) {
        livelobby_struct lobby;
        lobby.result = result;
        lobbyRequestListener->onGetLiveLobbyInfoDone(lobby);
        return;
    }
    lobby_struct lobby;
    lobby.result = result;
    if (code == RequestCode::JoinLobby) {
        lobbyRequestListener->onJoinLobbyDone(lobby);
    } else if (code == RequestCode::LeaveLobby) {
        lobbyRequestListener->onLeaveLobbyDone(lobby);
    } else if (code == RequestCode::SubscribeLobby) {
        lobbyRequestListener->onSubscribeLobbyDone(lobby);
    } else {
        lobbyRequestListener->onUnsubscribeLobbyDone(lobby);
    }
}

void Client::refuseRoom(int code, int result) {
    if (roomRequestListener == nullptr) {
        return;
    }
    room_struct room;
    room.result = result;
    liveroom_struct live;
    live.result = result;
    switch (code) {
    case RequestCode::JoinRoom:
        roomRequestListener->onJoinRoomDone(room);
        break;
    case RequestCode::SubscribeRoom:
        roomRequestListener->onSubscribeRoomDone(room);
        break;
    case RequestCode::UnsubscribeRoom:
        roomRequestListener->onUnsubscribeRoomDone(room);
        break;
    case RequestCode::LeaveRoom:
        roomRequestListener->onLeaveRoomDone(room);
        break;
    case RequestCode::LiveRoom:
        roomRequestListener->onGetLiveRoomInfoDone(live);
        break;
    case RequestCode::SetRoomData:
        roomRequestListener->onSetCustomRoomDataDone(live);
        break;
    case RequestCode::UpdateProperties:
        roomRequestListener->onUpdatePropertyDone(live);
        break;
    case RequestCode::LockProperties:
        roomRequestListener->onLockPropertiesDone(result);
        break;
    default:
        roomRequestListener->onUnlockPropertiesDone(result);
        break;
    }
}

void Client::refusePlay(int code, int result) {
    switch (code) {
    case RequestCode::Chat:
    case RequestCode::PrivateChat:
        if (chatRequestListener != nullptr) {
            if (code == RequestCode::Chat) {
                chatRequestListener->onSendChatDone(result);
            } else {
                chatRequestListener->onSendPrivateChatDone(result);
            }
        }
        break;
    case RequestCode::Update:
    case RequestCode::PrivateUpdate:
        if (updateRequestListener != nullptr) {
            if (code == RequestCode::Update) {
                updateRequestListener->onSendUpdateDone(result);
            } else {
                updateRequestListener->onSendPrivateUpdateDone(result);
            }
        }
        break;
    default:
        if (turnBasedRoomRequestListener == nullptr) {
            break;
        }
        if (code == RequestCode::StartGame) {
            turnBasedRoomRequestListener->onStartGameDone(result);
        } else if (code == RequestCode::StopGame) {
            turnBasedRoomRequestListener->onStopGameDone(result);
        } else if (code == RequestCode::GameStatus) {
            turnBasedRoomRequestListener->onGetGameStatusDone(result, false);
        } else if (code == RequestCode::MoveHistory) {
            turnBasedRoomRequestListener->onGetMoveHistoryDone(result, {});
        } else if (code == RequestCode::Move) {
            turnBasedRoomRequestListener->onSendMoveDone(result);
        } else {
            turnBasedRoomRequestListener->onSetNextTurnDone(result);
        }
        break;
    }
}

// Zone requests.

void Client::createRoom(const std::string& name, const std::string& owner, int32_t maxUsers) {
    if (!isConnected()) {
        refuseZone(RequestCode::CreateRoom, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::CreateRoom,
             JsonWriter().text("name", name).text("owner", owner).number("maxUsers", maxUsers).print());
}

void Client::createRoom(const std::string& name, const std::string& owner, int32_t maxUsers,
                        const PropertyMap& properties) {
    sendRoomCreation(name, owner, maxUsers, properties, 0);
}

void Client::createTurnRoom(const std::string& name, const std::string& owner, int32_t maxUsers,
                            const PropertyMap& properties, int32_t turnTime) {
    sendRoomCreation(name, owner, maxUsers, properties, turnTime);
}

void Client::sendRoomCreation(const std::string& name, const std::string& owner, int32_t maxUsers,
                              const PropertyMap& properties, int32_t turnTime) {
    if (!isConnected()) {
        refuseZone(RequestCode::CreateRoom, RESULT_NOT_CONNECTED);
        return;
    }
    const std::string text = mapToJsonText(properties);
    if (text.size() > MAX_CREATION_PROPERTIES) {
        refuseZone(RequestCode::CreateRoom, RESULT_TOO_LARGE);
        return;
    }
    sendJson(RequestCode::CreateRoom, JsonWriter()
                                          .text("name", name)
                                          .text("owner", owner)
                                          .number("maxUsers", maxUsers)
                                          .text("properties", text)
                                          .number("turnTime", turnTime)
                                          .boolean("inox", true)
                                          .print());
}

void Client::deleteRoom(const std::string& roomId) {
    if (!isConnected()) {
        refuseZone(RequestCode::DeleteRoom, RESULT_NOT_CONNECTED);
        return;
    }
    sendRoomRequest(RequestCode::DeleteRoom, roomId);
}

void Client::getAllRooms() {
    if (!isConnected()) {
        refuseZone(RequestCode::AllRooms, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::AllRooms, {});
}

void Client::getOnlineUsers() {
    if (!isConnected()) {
        refuseZone(RequestCode::OnlineUsers, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::OnlineUsers, {});
}

void Client::getLiveUserInfo(const std::string& user) {
    if (!isConnected()) {
        refuseZone(RequestCode::LiveUser, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::LiveUser, JsonWriter().text("name", user).print());
}

void Client::setCustomUserData(const std::string& user, const std::string& data) {
    if (!isConnected()) {
        refuseZone(RequestCode::SetUserData, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::SetUserData, JsonWriter().text("name", user).text("data", data).print());
}

void Client::getRoomWithProperties(const PropertyMap& properties) {
    if (!isConnected()) {
        refuseZone(RequestCode::RoomsWithProperties, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::RoomsWithProperties,
             JsonWriter().text("properties", mapToJsonText(properties)).print());
}

void Client::getRoomsInUserRange(int32_t minUsers, int32_t maxUsers) {
    if (!isConnected()) {
        refuseZone(RequestCode::RoomsInRange, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::RoomsInRange,
             JsonWriter().number("minUsers", minUsers).number("maxUsers", maxUsers).print());
}

// Lobby and room requests.

void Client::sendRoomRequest(int code, const std::string& roomId) {
    sendFrame(buildRoomRequest(code, roomId));
}

#define REALTIME_LOBBY_REQUEST(operation, code)                                                              \
    void Client::operation() {                                                                               \
        if (!isConnected()) {                                                                                \
            refuseLobby(code, RESULT_NOT_CONNECTED);                                                         \
            return;                                                                                          \
        }                                                                                                    \
        sendFrame(buildLobbyRequest(code));                                                                  \
    }

REALTIME_LOBBY_REQUEST(joinLobby, RequestCode::JoinLobby)
REALTIME_LOBBY_REQUEST(leaveLobby, RequestCode::LeaveLobby)
REALTIME_LOBBY_REQUEST(subscribeLobby, RequestCode::SubscribeLobby)
REALTIME_LOBBY_REQUEST(unsubscribeLobby, RequestCode::UnsubscribeLobby)
REALTIME_LOBBY_REQUEST(getLiveLobbyInfo, RequestCode::LiveLobby)
#undef REALTIME_LOBBY_REQUEST

#define REALTIME_ROOM_REQUEST(operation, code)                                                               \
    void Client::operation(const std::string& roomId) {                                                      \
        if (!isConnected()) {                                                                                \
            refuseRoom(code, RESULT_NOT_CONNECTED);                                                          \
            return;                                                                                          \
        }                                                                                                    \
        sendRoomRequest(code, roomId);                                                                       \
    }

REALTIME_ROOM_REQUEST(joinRoom, RequestCode::JoinRoom)
REALTIME_ROOM_REQUEST(subscribeRoom, RequestCode::SubscribeRoom)
REALTIME_ROOM_REQUEST(unsubscribeRoom, RequestCode::UnsubscribeRoom)
REALTIME_ROOM_REQUEST(leaveRoom, RequestCode::LeaveRoom)
REALTIME_ROOM_REQUEST(getLiveRoomInfo, RequestCode::LiveRoom)
#undef REALTIME_ROOM_REQUEST

void Client::setCustomRoomData(const std::string& roomId, const std::string& data) {
    if (!isConnected()) {
        refuseRoom(RequestCode::SetRoomData, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::SetRoomData, JsonWriter().text("id", roomId).text("data", data).print());
}

void Client::updateRoomProperties(const std::string& roomId, const PropertyMap& properties,
                                  const std::vector<std::string>& removeNames) {
    if (!isConnected()) {
        refuseRoom(RequestCode::UpdateProperties, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::UpdateProperties, JsonWriter()
                                                .text("id", roomId)
                                                .text("addOrUpdate", mapToJsonText(properties))
                                                .text("remove", joinNames(removeNames))
                                                .print());
}

void Client::lockProperties(const PropertyMap& properties) {
    if (!isConnected()) {
        refuseRoom(RequestCode::LockProperties, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::LockProperties,
             JsonWriter().text("lockProperties", mapToJsonText(properties)).print());
}

void Client::unlockProperties(const std::vector<std::string>& names) {
    if (!isConnected()) {
        refuseRoom(RequestCode::UnlockProperties, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::UnlockProperties, JsonWriter().text("unlockProperties", joinNames(names)).print());
}

void Client::joinRoomInUserRange(int32_t minUsers, int32_t maxUsers, bool maxPreferred) {
    if (!isConnected()) {
        refuseRoom(RequestCode::JoinRoom, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::JoinRoomInRange, JsonWriter()
                                               .number("minUsers", minUsers)
                                               .number("maxUsers", maxUsers)
                                               .boolean("maxPreferred", maxPreferred)
                                               .print());
}

void Client::joinRoomWithProperties(const PropertyMap& properties) {
    if (!isConnected()) {
        refuseRoom(RequestCode::JoinRoom, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::JoinRoomWithProperties,
             JsonWriter().text("properties", mapToJsonText(properties)).print());
}

// Chat, updates and turn-based play.

void Client::sendChat(const std::string& message) {
    if (!isConnected()) {
        refusePlay(RequestCode::Chat, RESULT_NOT_CONNECTED);
    } else if (message.size() > MAX_CHAT_BYTES) {
        refusePlay(RequestCode::Chat, RESULT_BAD_CALL);
    } else {
        sendJson(RequestCode::Chat, JsonWriter().text("chat", message).print());
    }
}

void Client::sendPrivateChat(const std::string& to, const std::string& message) {
    if (!isConnected()) {
        refusePlay(RequestCode::PrivateChat, RESULT_NOT_CONNECTED);
    } else if (message.size() > MAX_CHAT_BYTES) {
        refusePlay(RequestCode::PrivateChat, RESULT_BAD_CALL);
    } else {
        sendJson(RequestCode::PrivateChat, JsonWriter().text("to", to).text("chat", message).print());
    }
}

void Client::sendUpdate(const unsigned char* data, int length) {
    if (!isConnected()) {
        refusePlay(RequestCode::Update, RESULT_NOT_CONNECTED);
    } else if (length < 0 || length > MAX_UPDATE_BYTES || (length > 0 && data == nullptr)) {
        refusePlay(RequestCode::Update, RESULT_BAD_CALL);
    } else {
        sendFrame(buildRequest(RequestCode::Update, data, length));
    }
}

void Client::sendUdpUpdate(const unsigned char* data, int length) {
    if (connectionState != STATE_CONNECTED || udpSocket == nullptr || length < 0 ||
        length > MAX_UPDATE_BYTES || (length > 0 && data == nullptr)) {
        return;
    }
    udpSocket->sockSend(buildRequest(RequestCode::Update, data, length, TRANSPORT_UDP));
}

bool Client::privateUpdatePayload(const std::string& to, const unsigned char* data, int length,
                                  Bytes& payload) const {
    if (length < 0 || length > MAX_UPDATE_BYTES || to.size() > MAX_NAME_BYTES ||
        (length > 0 && data == nullptr)) {
        return false;
    }
    payload.reserve(1 + to.size() + static_cast<size_t>(length));
    payload.push_back(static_cast<unsigned char>(to.size()));
    payload.insert(payload.end(), to.begin(), to.end());
    if (length > 0) {
        payload.insert(payload.end(), data, data + length);
    }
    return true;
}

void Client::sendPrivateUpdate(const std::string& to, const unsigned char* data, int length) {
    if (!isConnected()) {
        refusePlay(RequestCode::PrivateUpdate, RESULT_NOT_CONNECTED);
        return;
    }
    Bytes payload;
    if (!privateUpdatePayload(to, data, length, payload)) {
        refusePlay(RequestCode::PrivateUpdate, RESULT_BAD_CALL);
        return;
    }
    sendFrame(buildRequest(RequestCode::PrivateUpdate, payload.data(), static_cast<int>(payload.size())));
}

void Client::sendPrivateUdpUpdate(const std::string& to, const unsigned char* data, int length) {
    Bytes payload;
    if (connectionState != STATE_CONNECTED || udpSocket == nullptr ||
        !privateUpdatePayload(to, data, length, payload)) {
        return;
    }
    udpSocket->sockSend(buildRequest(RequestCode::PrivateUpdate, payload.data(),
                                     static_cast<int>(payload.size()), TRANSPORT_UDP));
}

void Client::startGame(bool isDefaultLogic, const std::string& nextTurn) {
    if (!isConnected()) {
        refusePlay(RequestCode::StartGame, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::StartGame,
             JsonWriter().boolean("isDefaultLogic", isDefaultLogic).text("nextTurn", nextTurn).print());
}

void Client::stopGame() {
    if (!isConnected()) {
        refusePlay(RequestCode::StopGame, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::StopGame, {});
}

void Client::getGameStatus() {
    if (!isConnected()) {
        refusePlay(RequestCode::GameStatus, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::GameStatus, {});
}

void Client::getMoveHistory() {
    if (!isConnected()) {
        refusePlay(RequestCode::MoveHistory, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::MoveHistory, JsonWriter().number("count", HISTORY_COUNT).print());
}

void Client::sendMove(const std::string& moveData, const std::string& nextTurn) {
    if (!isConnected()) {
        refusePlay(RequestCode::Move, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::Move, JsonWriter().text("moveData", moveData).text("nextTurn", nextTurn).print());
}

void Client::setNextTurn(const std::string& nextTurn) {
    if (!isConnected()) {
        refusePlay(RequestCode::SetNextTurn, RESULT_NOT_CONNECTED);
        return;
    }
    sendJson(RequestCode::SetNextTurn, JsonWriter().text("nextTurn", nextTurn).print());
}

} // namespace Realtime
