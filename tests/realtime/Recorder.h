/*
 * Turns listener callbacks into lines of text that a test can compare with literal strings. Each
 * override formats its arguments, starting with a short word for the event, and passes the line to
 * note(). note() appends it to the shared list and then runs the optional hook, so the list keeps
 * the order in which the calls arrived. The formats are part of the tests' expectations: changing
 * a word or a space here breaks the comparisons that rely on it.
 */
#pragma once
// A listener of every interface that writes each call as one line, so a test compares what arrived.

#include "realtime/Listeners.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// One object can be registered for several interfaces at once, so events from different listeners
// land in one list and their relative order can be checked.
class Recorder : public Realtime::ConnectionRequestListener,
                 public Realtime::RoomRequestListener,
                 public Realtime::NotificationListener,
                 public Realtime::ZoneRequestListener,
                 public Realtime::TurnBasedRoomRequestListener,
                 public Realtime::ChatRequestListener,
                 public Realtime::LobbyRequestListener,
                 public Realtime::UpdateRequestListener {
public:
    // Grows until the test clears it; entries are whole lines in order of arrival.
    std::vector<std::string> calls;
    // Run after each recorded call, so a test can act from inside a listener.
    std::function<void(const std::string&)> then;

    // The line is stored before the hook runs, so the hook already finds it in the list. Taking
    // the line by value matters: if the hook causes another call to be recorded, the list may
    // reallocate, but the text handed to the hook stays valid.
    void note(std::string line) {
        calls.push_back(line);
        // An empty std::function throws when called, so without a hook the recorder just stores
        // the line.
        if (then) {
            then(line);
        }
    }

    // Result and reason are written as plain numbers, as in "connect 0 0".
    void onConnectDone(int result, int reason) override {
        note("connect " + std::to_string(result) + " " + std::to_string(reason));
    }
    void onDisconnectDone(int result) override { note("disconnect " + std::to_string(result)); }
    void onInitUDPDone(int result) override { note("udp " + std::to_string(result)); }

    void onJoinRoomDone(Realtime::room_struct room) override {
        note("joinRoom " + std::to_string(room.result) + " " + room.roomId + " " +
             std::to_string(room.maxUsers));
    }
    void onLeaveRoomDone(Realtime::room_struct room) override {
        note("leaveRoom " + std::to_string(room.result));
    }
    // The words "users" and "props" mark where each list begins, so empty lists stay visible: a
    // room r1 with user ann and no properties gives "liveRoom 0 r1 users ann props".
    void onGetLiveRoomInfoDone(Realtime::liveroom_struct room) override {
        std::string line = "liveRoom " + std::to_string(room.result) + " " + room.room.roomId + " users";
        for (const auto& user : room.users) {
            line += " " + user;
        }
        line += " props";
        for (const auto& [key, value] : room.properties) {
            line += " " + key + "=" + value;
        }
        note(line);
    }
    // Just the result is kept; a test that needs the properties can look at the live room line.
    void onUpdatePropertyDone(Realtime::liveroom_struct room) override {
        note("updateProperty " + std::to_string(room.result));
    }

    void onRoomCreated(Realtime::room_struct room) override { note("roomCreated " + room.roomId); }
    void onUserJoinedRoom(Realtime::room_struct room, std::string user) override {
        note("userJoinedRoom " + room.roomId + " " + user);
    }
    void onUserLeftRoom(Realtime::room_struct room, std::string user) override {
        note("userLeftRoom " + room.roomId + " " + user);
    }
    // The location id alone does not tell a lobby from a room, so the last word does: "chat hi ann
    // 7 room".
    void onChatReceived(Realtime::chat_struct chat) override {
        note("chat " + chat.chat + " " + chat.sender + " " + std::to_string(chat.locId) + " " +
             (chat.isLocationLobby ? "lobby" : "room"));
    }
    void onPrivateChatReceived(std::string sender, std::string message) override {
        note("privateChat " + sender + " " + message);
    }
    // The data is raw bytes with a length and need not end in zero. Building the string from both
    // keeps embedded zero bytes and copies the data, so the line does not depend on the caller's
    // buffer afterwards.
    void onUpdatePeersReceived(const unsigned char* data, int length, bool overUdp) override {
        note("update " + std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(length)) +
             (overUdp ? " udp" : " tcp"));
    }
    // Same as for peer updates, with the sender before the data; the last word tells which
    // transport the update came over.
    void onPrivateUpdateReceived(std::string sender, const unsigned char* data, int length,
                                 bool overUdp) override {
        note("privateUpdate " + sender + " " +
             std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(length)) +
             (overUdp ? " udp" : " tcp"));
    }
    // Properties are written out in full, but the locked ones only as a count: "properties r1 ann
    // k=v locked 0".
    void onUserChangeRoomProperty(Realtime::room_struct room, std::string sender,
                                  Realtime::PropertyMap properties, Realtime::PropertyMap locked) override {
        std::string line = "properties " + room.roomId + " " + sender;
        for (const auto& [key, value] : properties) {
            line += " " + key + "=" + value;
        }
        line += " locked " + std::to_string(locked.size());
        note(line);
    }
    void onGameStarted(std::string sender, std::string roomId, std::string nextTurn) override {
        note("started " + sender + " " + roomId + " " + nextTurn);
    }
    void onGameStopped(std::string sender, std::string roomId) override {
        note("stopped " + sender + " " + roomId);
    }
    // The brackets make empty move data visible and set it apart from the next turn: "move r1 ann
    // [] bob".
    void onMoveCompleted(Realtime::move_struct move) override {
        note("move " + move.roomId + " " + move.sender + " [" + move.moveData + "] " + move.nextTurn);
    }

    void onCreateRoomDone(Realtime::room_struct room) override {
        note("createRoom " + std::to_string(room.result) + " " + room.roomId);
    }
    // Each id is bracketed so that an empty id still shows up, as in "allRooms 0 [r1] []".
    void onGetAllRoomsDone(Realtime::liveresult_struct rooms) override {
        std::string line = "allRooms " + std::to_string(rooms.result);
        for (const auto& id : rooms.list) {
            line += " [" + id + "]";
        }
        note(line);
    }
    // Empty fields leave their separating spaces in place, so a user without custom data gives two
    // spaces in a row before the location.
    void onGetLiveUserInfoDone(Realtime::liveuser_struct user) override {
        note("liveUser " + std::to_string(user.result) + " " + user.name + " " + user.customData + " " +
             user.locationId);
    }
    void onSetCustomUserInfoDone(Realtime::liveuser_struct user) override {
        note("setUser " + std::to_string(user.result));
    }
    // Id, name and user limit are joined by colons, one group for each room: "matched 0
    // r1:Table:4".
    void onGetMatchedRoomsDone(Realtime::matchedroom_struct matched) override {
        std::string line = "matched " + std::to_string(matched.result);
        for (const auto& room : matched.rooms) {
            line += " " + room.roomId + ":" + room.name + ":" + std::to_string(room.maxUsers);
        }
        note(line);
    }

    void onStartGameDone(int result) override { note("startGame " + std::to_string(result)); }
    void onStopGameDone(int result) override { note("stopGame " + std::to_string(result)); }
    void onSendMoveDone(int result) override { note("sendMove " + std::to_string(result)); }
    void onSetNextTurnDone(int result) override { note("setNextTurn " + std::to_string(result)); }
    // Moves keep the order of the vector. A move without a next turn ends in a colon, as in
    // "history 0 ann:first:".
    void onGetMoveHistoryDone(int result, std::vector<Realtime::move_struct> moves) override {
        std::string line = "history " + std::to_string(result);
        for (const auto& move : moves) {
            line += " " + move.sender + ":" + move.moveData + ":" + move.nextTurn;
        }
        note(line);
    }
    // The state is spelled out as a word, so an expected line reads "status 0 running" or "status
    // 0 idle".
    void onGetGameStatusDone(int result, bool running) override {
        note("status " + std::to_string(result) + (running ? " running" : " idle"));
    }

    void onSendChatDone(int result) override { note("sendChat " + std::to_string(result)); }
    void onSendPrivateChatDone(int result) override { note("sendPrivateChat " + std::to_string(result)); }

    void onJoinLobbyDone(Realtime::lobby_struct lobby) override {
        note("joinLobby " + std::to_string(lobby.result) + " " + lobby.lobbyId);
    }
    void onSubscribeLobbyDone(Realtime::lobby_struct lobby) override {
        note("subscribeLobby " + std::to_string(lobby.result));
    }
    // Without users the line is just the result, for example "liveLobby 0".
    void onGetLiveLobbyInfoDone(Realtime::livelobby_struct lobby) override {
        std::string line = "liveLobby " + std::to_string(lobby.result);
        for (const auto& user : lobby.users) {
            line += " " + user;
        }
        note(line);
    }

    // These two report the outcome of sending and have names of their own, which keeps them apart
    // from the "update" and "privateUpdate" lines for received data.
    void onSendUpdateDone(int result) override { note("sendUpdate " + std::to_string(result)); }
    void onSendPrivateUpdateDone(int result) override { note("sendPrivateUpdate " + std::to_string(result)); }
};

} // namespace testing_support
