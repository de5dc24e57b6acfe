/*
 * Plain structs that own their strings and lists, so a copy stays valid after the payload it was
 * read from is gone. Those with a result start it at 0, the value of RESULT_OK, so a failure must
 * be stored explicitly.
 */
#pragma once
// The value records that carry what the room service reports. Each listener call gets its own copy.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Realtime {

struct room_struct {
    std::string roomId;
    std::string owner;
    // 0 until filled; buildRoomData stores -1 when the payload has no maxUsers.
    int32_t maxUsers = 0;
    std::string name;
    int32_t result = 0;
};

struct lobby_struct {
    std::string lobbyId;
    std::string owner;
    int32_t maxUsers = 0;
    std::string name;
    bool isPrimary = false;
    int32_t result = 0;
};

struct liveroom_struct {
    // This nested record has a result of its own, separate from the outer one.
    room_struct room;
    std::string customData;
    std::vector<std::string> users;
    std::map<std::string, std::string> properties;
    int32_t result = 0;
};

struct livelobby_struct {
    room_struct room;
    std::string customData;
    std::vector<std::string> users;
    int32_t result = 0;
};

struct liveuser_struct {
    std::string name;
    std::string locationId;
    std::string customData;
    int32_t result = 0;
};

struct liveresult_struct {
    int32_t result = 0;
    std::vector<std::string> list;
};

struct matchedroom_struct {
    int32_t result = 0;
    std::vector<room_struct> rooms;
};

struct chat_struct {
    std::string chat;
    std::string sender;
    int32_t locId = 0;
    bool isLocationLobby = false;
};

struct move_struct {
    std::string sender;
    std::string moveData;
    std::string nextTurn;
    std::string roomId;
};

} // namespace Realtime
