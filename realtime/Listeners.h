#pragma once
// The listener interfaces through which the room client reports. The client holds one of each, never
// owns it, and calls it only on the main thread. Every operation has an empty default, so a scene
// overrides only what it needs.

#include "realtime/Records.h"

#include <map>
#include <string>
#include <vector>

namespace Realtime {

using PropertyMap = std::map<std::string, std::string>;

class ConnectionRequestListener {
public:
    virtual void onConnectDone(int /*result*/, int /*reason*/) {}
    virtual void onDisconnectDone(int /*result*/) {}
    virtual void onInitUDPDone(int /*result*/) {}

protected:
    ~ConnectionRequestListener() = default;
};

class RoomRequestListener {
public:
    virtual void onSubscribeRoomDone(room_struct /*room*/) {}
    virtual void onUnsubscribeRoomDone(room_struct /*room*/) {}
    virtual void onJoinRoomDone(room_struct /*room*/) {}
    virtual void onLeaveRoomDone(room_struct /*room*/) {}
    virtual void onGetLiveRoomInfoDone(liveroom_struct /*room*/) {}
    virtual void onSetCustomRoomDataDone(liveroom_struct /*room*/) {}
    virtual void onUpdatePropertyDone(liveroom_struct /*room*/) {}
    virtual void onLockPropertiesDone(int /*result*/) {}
    virtual void onUnlockPropertiesDone(int /*result*/) {}

protected:
    ~RoomRequestListener() = default;
};

class NotificationListener {
public:
    virtual void onRoomCreated(room_struct /*room*/) {}
    virtual void onRoomDestroyed(room_struct /*room*/) {}
    virtual void onUserLeftRoom(room_struct /*room*/, std::string /*user*/) {}
    virtual void onUserJoinedRoom(room_struct /*room*/, std::string /*user*/) {}
    virtual void onUserLeftLobby(lobby_struct /*lobby*/, std::string /*user*/) {}
    virtual void onUserJoinedLobby(lobby_struct /*lobby*/, std::string /*user*/) {}
    virtual void onChatReceived(chat_struct /*chat*/) {}
    virtual void onPrivateChatReceived(std::string /*sender*/, std::string /*message*/) {}
    // The bytes belong to the client and are valid only during the call.
    virtual void onUpdatePeersReceived(const unsigned char* /*data*/, int /*length*/, bool /*overUdp*/) {}
    virtual void onPrivateUpdateReceived(std::string /*sender*/, const unsigned char* /*data*/,
                                         int /*length*/, bool /*overUdp*/) {}
    virtual void onUserChangeRoomProperty(room_struct /*room*/, std::string /*sender*/,
                                          PropertyMap /*properties*/, PropertyMap /*lockedProperties*/) {}
    virtual void onUserPaused(std::string /*user*/, std::string /*locationId*/, bool /*isLobby*/) {}
    virtual void onUserResumed(std::string /*user*/, std::string /*locationId*/, bool /*isLobby*/) {}
    virtual void onGameStarted(std::string /*sender*/, std::string /*roomId*/, std::string /*nextTurn*/) {}
    virtual void onGameStopped(std::string /*sender*/, std::string /*roomId*/) {}
    virtual void onMoveCompleted(move_struct /*move*/) {}
    virtual void onNextTurnRequest(std::string /*lastTurn*/) {}

protected:
    ~NotificationListener() = default;
};

class ZoneRequestListener {
public:
    virtual void onCreateRoomDone(room_struct /*room*/) {}
    virtual void onDeleteRoomDone(room_struct /*room*/) {}
    virtual void onGetAllRoomsDone(liveresult_struct /*rooms*/) {}
    virtual void onGetOnlineUsersDone(liveresult_struct /*users*/) {}
    virtual void onGetLiveUserInfoDone(liveuser_struct /*user*/) {}
    virtual void onSetCustomUserInfoDone(liveuser_struct /*user*/) {}
    virtual void onGetMatchedRoomsDone(matchedroom_struct /*rooms*/) {}

protected:
    ~ZoneRequestListener() = default;
};

class TurnBasedRoomRequestListener {
public:
    virtual void onStartGameDone(int /*result*/) {}
    virtual void onStopGameDone(int /*result*/) {}
    virtual void onSendMoveDone(int /*result*/) {}
    virtual void onGetMoveHistoryDone(int /*result*/, std::vector<move_struct> /*moves*/) {}
    virtual void onSetNextTurnDone(int /*result*/) {}
    virtual void onGetGameStatusDone(int /*result*/, bool /*running*/) {}

protected:
    ~TurnBasedRoomRequestListener() = default;
};

class ChatRequestListener {
public:
    virtual void onSendChatDone(int /*result*/) {}
    virtual void onSendPrivateChatDone(int /*result*/) {}

protected:
    ~ChatRequestListener() = default;
};

class LobbyRequestListener {
public:
    virtual void onJoinLobbyDone(lobby_struct /*lobby*/) {}
    virtual void onLeaveLobbyDone(lobby_struct /*lobby*/) {}
    virtual void onSubscribeLobbyDone(lobby_struct /*lobby*/) {}
    virtual void onUnsubscribeLobbyDone(lobby_struct /*lobby*/) {}
    virtual void onGetLiveLobbyInfoDone(livelobby_struct /*lobby*/) {}

protected:
    ~LobbyRequestListener() = default;
};

// Nothing in the game implements it; the operations are pure so that an implementer sees both.
class UpdateRequestListener {
public:
    virtual void onSendUpdateDone(int result) = 0;
    virtual void onSendPrivateUpdateDone(int result) = 0;

protected:
    ~UpdateRequestListener() = default;
};

} // namespace Realtime
