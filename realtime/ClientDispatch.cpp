// Reassembly of the TCP stream and the dispatch of responses and notifications to the listeners.

#include "realtime/Client.h"
#include "realtime/Json.h"
#include "realtime/ResultCode.h"

#include <cjson/cJSON.h>

#include <cstdlib>

namespace Realtime {

// Tells whether the frame at position lies wholly within the buffer. A frame of 24 bytes with 16
// available gives false and has to wait for a later read. position must not exceed end, or the
// unsigned subtraction would wrap.
bool Client::canDecode(const unsigned char* buffer, size_t position, size_t end) const {
    const int64_t size = frameSize(buffer + position, end - position);
    return size > 0 && static_cast<size_t>(size) <= end - position;
}

// Cuts the byte stream into frames and hands them on in order, since a TCP read may end anywhere.
// If a 20-byte frame arrives as 12 and then 8 bytes, the first call stores 12 in pendingTail, and
// the second joins them to 20, dispatches the frame and leaves no tail.
void Client::socketNewMsgCallback(const unsigned char* bytes, size_t count) {
    // Decoding runs on a local buffer, so a listener that starts a new connection, and thereby
    // clears pendingTail, does not pull the bytes from under the loop.
    Bytes working;
    if (hasPendingTail) {
        working = std::move(pendingTail);
        pendingTail.clear();
        pendingTailSize = 0;
        hasPendingTail = false;
    }
    working.insert(working.end(), bytes, bytes + count);

    // startAttempt, disconnect and releaseTcpSocket raise the member, so a difference after a
    // frame was handled means that its listener, or a refused login, ended this connection.
    const uint32_t epoch = connectionEpoch;
    size_t position = 0;
    while (position < working.size()) {
        const int64_t size = frameSize(working.data() + position, working.size() - position);
        if (size < 0) {
            // Not a frame: the rest of this read cannot be framed and is dropped.
            return;
        }
        // Tested before completeness. An oversized frame would otherwise be kept as a tail that
        // grows with each read until the announced size had arrived; dropping the connection
        // bounds the memory.
        if (size > MAX_FRAME_SIZE) {
            socketConnectionCallback(1);
            return;
        }
        if (size == 0 || !canDecode(working.data(), position, working.size())) {
            // The tail starts at the first undecoded byte. Frames before it have been dispatched
            // and must not be kept, or the next read would deliver them again.
            pendingTail.assign(working.begin() + static_cast<std::ptrdiff_t>(position), working.end());
            pendingTailSize = static_cast<int32_t>(pendingTail.size());
            hasPendingTail = true;
            return;
        }
        // Both handlers return the full length of their frame, header included, which puts
        // position on the next frame. A frame that is not a response is taken as a notification.
        position += working[position] == FRAME_RESPONSE ? handleResponse(working.data(), position)
                                                        : handleNotify(working.data(), position);
        // A listener that connected or disconnected has ended this stream; what follows belongs to it.
        if (epoch != connectionEpoch) {
            return;
        }
    }
}

// Decodes one response, passes it to the handler or listener for its request code and returns the
// bytes it took up. An unknown code or an absent listener still consumes the frame, so the stream
// stays aligned.
size_t Client::handleResponse(const unsigned char* buffer, size_t position) {
    const response_struct response = buildResponse(buffer, position);
    const int code = response.requestCode;
    const int result = response.result;
    // Login and keepalive answers are excluded because sendFrame did not count those requests. The
    // count drops before the listener runs, so a request sent from the callback is added to a
    // correct number. The test against zero keeps the unsigned counter from wrapping.
    if (code != RequestCode::Login && code != RequestCode::KeepAlive && unansweredRequests > 0) {
        --unansweredRequests;
    }
    switch (code) {
    case RequestCode::Login:
        handleAuthResponse(response);
        break;
    case RequestCode::JoinLobby:
    case RequestCode::SubscribeLobby:
    case RequestCode::UnsubscribeLobby:
    case RequestCode::LeaveLobby:
    case RequestCode::LiveLobby:
        handleLobbyResponse(code, response);
        break;
    case RequestCode::CreateRoom:
    case RequestCode::DeleteRoom:
    case RequestCode::AllRooms:
    case RequestCode::OnlineUsers:
    case RequestCode::LiveUser:
    case RequestCode::SetUserData:
    case RequestCode::MatchedRoomsAlt:
    case RequestCode::RoomsWithProperties:
    case RequestCode::RoomsInRange:
        handleZoneResponse(code, response);
        break;
    case RequestCode::JoinRoom:
    case RequestCode::JoinRoomAlt:
    case RequestCode::JoinRoomWithProperties:
    case RequestCode::JoinRoomInRange:
        // The four ways of joining share one callback, so their codes are folded into JoinRoom;
        // handleRoomResponse has no case for the others and would report them as an unsubscribe.
        handleRoomResponse(RequestCode::JoinRoom, response);
        break;
    case RequestCode::SubscribeRoom:
    case RequestCode::UnsubscribeRoom:
    case RequestCode::LeaveRoom:
    case RequestCode::LiveRoom:
    case RequestCode::SetRoomData:
    case RequestCode::UpdateProperties:
        handleRoomResponse(code, response);
        break;
    case RequestCode::LockProperties:
        if (roomRequestListener != nullptr) {
            roomRequestListener->onLockPropertiesDone(result);
        }
        break;
    case RequestCode::UnlockProperties:
        if (roomRequestListener != nullptr) {
            roomRequestListener->onUnlockPropertiesDone(result);
        }
        break;
    case RequestCode::Chat:
        if (chatRequestListener != nullptr) {
            chatRequestListener->onSendChatDone(result);
        }
        break;
    case RequestCode::PrivateChat:
        if (chatRequestListener != nullptr) {
            chatRequestListener->onSendPrivateChatDone(result);
        }
        break;
    case RequestCode::Update:
        if (updateRequestListener != nullptr) {
            updateRequestListener->onSendUpdateDone(result);
        }
        break;
    case RequestCode::PrivateUpdate:
        if (updateRequestListener != nullptr) {
            updateRequestListener->onSendPrivateUpdateDone(result);
        }
        break;
    case RequestCode::StartGame:
    case RequestCode::StopGame:
    case RequestCode::Move:
    case RequestCode::SetNextTurn:
    case RequestCode::GameStatus:
    case RequestCode::MoveHistory:
        if (turnBasedRoomRequestListener != nullptr) {
            TurnBasedRoomRequestListener& listener = *turnBasedRoomRequestListener;
            const unsigned char* payload = response.payload.data();
            const size_t length = response.payload.size();
            if (code == RequestCode::StartGame) {
                listener.onStartGameDone(result);
            } else if (code == RequestCode::StopGame) {
                listener.onStopGameDone(result);
            } else if (code == RequestCode::Move) {
                listener.onSendMoveDone(result);
            } else if (code == RequestCode::SetNextTurn) {
                listener.onSetNextTurnDone(result);
            } else if (code == RequestCode::GameStatus) {
                // The status is decoded and passed on whatever the result, so a listener has to
                // look at the result first. The move history below is decoded for RESULT_OK alone
                // and is an empty list otherwise.
                listener.onGetGameStatusDone(result, Realtime::getGameStatus(payload, length));
            } else {
                listener.onGetMoveHistoryDone(result, result == RESULT_OK ? buildMoveHistory(payload, length)
                                                                          : std::vector<move_struct>());
            }
        }
        break;
    case RequestCode::KeepAlive:
        // An answer takes one keepalive off the count that sendKeepAlive compares with its limit.
        // The guard matters because scheduleKeepAlive may have set the count to zero, and an
        // unsigned value would wrap.
        if (unansweredKeepAlives > 0) {
            --unansweredKeepAlives;
        }
        break;
    default:
        break;
    }
    return RESPONSE_HEADER_SIZE + static_cast<size_t>(response.payloadLength);
}

// Ends the login phase. Success makes the connection usable and starts the keepalive; a refusal
// tears the connection down before the listener hears of it, so that the listener may call connect
// again at once.
void Client::handleAuthResponse(const response_struct& response) {
    const unsigned char* payload = response.payload.data();
    const size_t length = response.payload.size();
    if (response.result == RESULT_OK) {
        const std::string session = getJSONString("sessionid", payload, length);
        // The session number arrives as text. strtol stops at the first character that is not a
        // digit, and text without leading digits gives 0, which recoverConnection refuses as no
        // session.
        RealtimeSessionID = static_cast<int32_t>(std::strtol(session.c_str(), nullptr, 10));
        // Worked out before setState, which overwrites the one sign that this login was a
        // recovery.
        const int reported = connectionState == STATE_RECOVERING ? RESULT_RECOVERED : RESULT_OK;
        setState(STATE_CONNECTED);
        scheduleKeepAlive();
        if (connectionRequestListener != nullptr) {
            connectionRequestListener->onConnectDone(reported, 0);
        }
        return;
    }
    int reason = 0;
    // The reason code is read for a refused login with a JSON payload; any other failure reports
    // reason 0.
    if (response.result == RESULT_LOGIN_REFUSED && response.payloadType == PAYLOAD_JSON) {
        reason = getJSONInt("reasonCode", payload, length);
    }
    keepAliveIdle = false;
    unscheduleKeepAlive();
    setState(STATE_DISCONNECTED);
    if (tcpSocket != nullptr) {
        tcpSocket->sockDisconnect();
    }
    // Raises connectionEpoch as well, so socketNewMsgCallback drops whatever follows the refusal
    // in the same read. The socket has to be gone before the callback, since connect rejects a
    // call while tcpSocket is set.
    releaseTcpSocket();
    if (connectionRequestListener != nullptr) {
        connectionRequestListener->onConnectDone(response.result, reason);
    }
}

// Turns the payload into the record that the zone callback takes. The callback also runs for a
// failed request, with the failure in the record's result, so its other fields have meaning only
// after that is checked.
void Client::handleZoneResponse(int code, const response_struct& response) {
    if (zoneRequestListener == nullptr) {
        return;
    }
    const unsigned char* payload = response.payload.data();
    const size_t length = response.payload.size();
    switch (code) {
    case RequestCode::CreateRoom:
    case RequestCode::DeleteRoom: {
        room_struct room;
        buildRoomData(room, payload, length);
        // Set after buildRoomData, so the result of the response is the one that stands.
        room.result = response.result;
        if (code == RequestCode::CreateRoom) {
            zoneRequestListener->onCreateRoomDone(room);
        } else {
            zoneRequestListener->onDeleteRoomDone(room);
        }
        break;
    }
    case RequestCode::LiveUser:
    case RequestCode::SetUserData: {
        liveuser_struct user;
        user.result = response.result;
        user.name = getJSONString("name", payload, length);
        user.customData = getJSONString("custom", payload, length);
        user.locationId = getJSONString("locationId", payload, length);
        if (code == RequestCode::LiveUser) {
            zoneRequestListener->onGetLiveUserInfoDone(user);
        } else {
            zoneRequestListener->onSetCustomUserInfoDone(user);
        }
        break;
    }
    case RequestCode::AllRooms:
    case RequestCode::OnlineUsers: {
        liveresult_struct list;
        list.result = response.result;
        // The two lists differ in the JSON key that holds them: room ids under "ids", user names
        // under "names". Either way the value is one string, which splitItems cuts into entries.
        list.list =
            splitItems(getJSONString(code == RequestCode::AllRooms ? "ids" : "names", payload, length));
        if (code == RequestCode::AllRooms) {
            zoneRequestListener->onGetAllRoomsDone(list);
        } else {
            zoneRequestListener->onGetOnlineUsersDone(list);
        }
        break;
    }
    // Takes the three room searches, MatchedRoomsAlt, RoomsWithProperties and RoomsInRange. A
    // payload that does not parse still reaches the listener, as an empty list with the response's
    // result.
    default: {
        matchedroom_struct matched;
        matched.result = response.result;
        const JsonPtr root = parseJson(payload, length);
        if (root != nullptr) {
            // The payload is an object keyed by room id. From
            // {"12":{"name":"A","owner":"bo","maxUsers":4}} comes one room with roomId 12, name A,
            // owner bo and maxUsers 4.
            for (const cJSON* item = root->child; item != nullptr; item = item->next) {
                room_struct room;
                room.roomId = item->string != nullptr ? item->string : "";
                // The JSON getters take text, not a parsed node, so the entry is printed back to
                // text. body must outlive the reads below, because bytes points into it.
                const std::string body = printJson(item);
                const auto* bytes = reinterpret_cast<const unsigned char*>(body.data());
                room.name = getJSONString("name", bytes, body.size());
                room.owner = getJSONString("owner", bytes, body.size());
                const int32_t maxUsers = getJSONInt("maxUsers", bytes, body.size());
                // The listener is given 0 in place of -1.
                room.maxUsers = maxUsers == -1 ? 0 : maxUsers;
                matched.rooms.push_back(std::move(room));
            }
        }
        zoneRequestListener->onGetMatchedRoomsDone(matched);
        break;
    }
    }
}

// The live query carries a room record, custom data and the user names, so it has a record type of
// its own. The other four codes share lobby_struct, and the default case stands for LeaveLobby,
// the one code left.
void Client::handleLobbyResponse(int code, const response_struct& response) {
    if (lobbyRequestListener == nullptr) {
        return;
    }
    const unsigned char* payload = response.payload.data();
    const size_t length = response.payload.size();
    if (code == RequestCode::LiveLobby) {
        livelobby_struct lobby;
        lobby.result = response.result;
        buildRoomData(lobby.room, payload, length);
        lobby.customData = getJSONString("data", payload, length);
        lobby.users = splitItems(getJSONString("usernames", payload, length));
        lobbyRequestListener->onGetLiveLobbyInfoDone(lobby);
        return;
    }
    lobby_struct lobby;
    buildLobbyData(lobby, payload, length);
    lobby.result = response.result;
    switch (code) {
    case RequestCode::JoinLobby:
        lobbyRequestListener->onJoinLobbyDone(lobby);
        break;
    case RequestCode::SubscribeLobby:
        lobbyRequestListener->onSubscribeLobbyDone(lobby);
        break;
    case RequestCode::UnsubscribeLobby:
        lobbyRequestListener->onUnsubscribeLobbyDone(lobby);
        break;
    default:
        lobbyRequestListener->onLeaveLobbyDone(lobby);
        break;
    }
}

// LiveRoom, SetRoomData and UpdateProperties are answered with the full state of the room, the
// rest with the plain room record. handleResponse limits the codes that get here, so the default
// case is UnsubscribeRoom.
void Client::handleRoomResponse(int code, const response_struct& response) {
    if (roomRequestListener == nullptr) {
        return;
    }
    const unsigned char* payload = response.payload.data();
    const size_t length = response.payload.size();
    if (code == RequestCode::LiveRoom || code == RequestCode::SetRoomData ||
        code == RequestCode::UpdateProperties) {
        liveroom_struct room;
        room.result = response.result;
        buildRoomData(room.room, payload, length);
        room.customData = getJSONString("data", payload, length);
        room.users = splitItems(getJSONString("usernames", payload, length));
        // The properties are JSON text inside a JSON string, so they are decoded twice: once to
        // get the string, then again to turn its text into a map.
        room.properties = jsonTextToMap(getJSONString("properties", payload, length));
        if (code == RequestCode::LiveRoom) {
            roomRequestListener->onGetLiveRoomInfoDone(room);
        } else if (code == RequestCode::SetRoomData) {
            roomRequestListener->onSetCustomRoomDataDone(room);
        } else {
            roomRequestListener->onUpdatePropertyDone(room);
        }
        return;
    }
    room_struct room;
    buildRoomData(room, payload, length);
    room.result = response.result;
    switch (code) {
    case RequestCode::JoinRoom:
        roomRequestListener->onJoinRoomDone(room);
        break;
    case RequestCode::LeaveRoom:
        roomRequestListener->onLeaveRoomDone(room);
        break;
    case RequestCode::SubscribeRoom:
        roomRequestListener->onSubscribeRoomDone(room);
        break;
    default:
        roomRequestListener->onUnsubscribeRoomDone(room);
        break;
    }
}

size_t Client::handleNotify(const unsigned char* buffer, size_t position) {
    // The payload length is read straight from the header, because the frame must be skipped by
    // its right size even when no listener is set and nothing is decoded. socketNewMsgCallback has
    // made sure that the whole frame is in the buffer.
    const int32_t length = bytesToInteger(buffer, position + 4);
    if (notificationListener != nullptr) {
        deliverNotification(buildNotify(buffer, position), false);
    }
    return NOTIFY_HEADER_SIZE + static_cast<size_t>(length);
}

void Client::udpnotify(const notify_struct& notification) {
    if (notificationListener == nullptr) {
        return;
    }
    // Codes 10 and 18, the two kinds of update, are accepted over UDP. Any other code in a
    // datagram is ignored, so room, chat and turn events reach the listener through the TCP stream
    // alone.
    if (notification.notifyCode == 10 || notification.notifyCode == 18) {
        deliverNotification(notification, true);
    }
}

// Makes at most one listener call for a notification; unknown codes are ignored. Both callers have
// checked that notificationListener is set, and it is dereferenced here without another test.
// overUdp is passed on for the two update codes and has no effect on the rest.
void Client::deliverNotification(const notify_struct& notification, bool overUdp) {
    NotificationListener& listener = *notificationListener;
    const unsigned char* payload = notification.payload.data();
    const size_t length = notification.payload.size();
    // These helpers decode on demand, so a case pays just for the fields it uses. They hold
    // references to the payload of this notification and must not outlive the call.
    const auto text = [&](std::string_view name) { return getJSONString(name, payload, length); };
    const auto room = [&] {
        room_struct record;
        buildRoomData(record, payload, length);
        return record;
    };
    const auto lobby = [&] {
        lobby_struct record;
        buildLobbyData(record, payload, length);
        return record;
    };
    switch (notification.notifyCode) {
    case 1:
        listener.onRoomCreated(room());
        break;
    case 2:
        listener.onRoomDestroyed(room());
        break;
    case 3:
        listener.onUserJoinedLobby(lobby(), text("user"));
        break;
    case 4:
        listener.onUserLeftLobby(lobby(), text("user"));
        break;
    case 5:
        listener.onUserJoinedRoom(room(), text("user"));
        break;
    case 6:
        listener.onUserLeftRoom(room(), text("user"));
        break;
    case 9: {
        chat_struct chat;
        chat.chat = text("chat");
        chat.sender = text("sender");
        chat.locId = getJSONInt("locid", payload, length);
        chat.isLocationLobby = getJSONBool("isLocationLobby", payload, length);
        listener.onChatReceived(chat);
        break;
    }
    case 10: {
        // The listener gets bytes of its own that live only for the call.
        const Bytes copy(notification.payload);
        listener.onUpdatePeersReceived(copy.data(), static_cast<int>(copy.size()), overUdp);
        break;
    }
    case 11:
        // Both maps arrive as JSON text within a string and are decoded in two steps, like the
        // properties in handleRoomResponse.
        listener.onUserChangeRoomProperty(room(), text("sender"), jsonTextToMap(text("properties")),
                                          jsonTextToMap(text("lockProperties")));
        break;
    case 12:
        listener.onPrivateChatReceived(text("sender"), text("chat"));
        break;
    case 13:
        listener.onMoveCompleted(buildMoveEvent(payload, length));
        break;
    case 14:
    case 15: {
        const std::string user = text("user");
        const std::string location = text("id");
        const bool isLobby = getJSONBool("isLobby", payload, length);
        if (notification.notifyCode == 14) {
            listener.onUserPaused(user, location, isLobby);
        } else {
            listener.onUserResumed(user, location, isLobby);
        }
        break;
    }
    case 16:
        listener.onGameStarted(text("sender"), text("id"), text("nextTurn"));
        break;
    case 17:
        listener.onGameStopped(text("sender"), text("id"));
        break;
    case 18: {
        // The layout is one byte of name length, the sender's name, then the data. The empty
        // payload is ruled out first, as payload[0] could not be read otherwise; the second test
        // keeps the name within the payload. A notification that fails either is dropped.
        if (length < 1 || length < 1 + static_cast<size_t>(payload[0])) {
            break;
        }
        const size_t nameLength = payload[0];
        const std::string sender(reinterpret_cast<const char*>(payload + 1), nameLength);
        // Whatever follows the name is data. For the bytes 2, 'b', 'o', 7, 8 the length is 5, the
        // sender is "bo" and the data is 7, 8. A payload that ends with the name gives a size of
        // 0. The copy lives until the callback returns, so a listener that needs the bytes later
        // must copy them.
        const Bytes data(payload + 1 + nameLength, payload + length);
        listener.onPrivateUpdateReceived(sender, data.data(), static_cast<int>(data.size()), overUdp);
        break;
    }
    case 19:
        listener.onNextTurnRequest(text("lastTurn"));
        break;
    default:
        break;
    }
}

} // namespace Realtime
