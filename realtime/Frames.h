#pragma once
// The binary frames of the room service: requests out, responses and notifications in. Every
// multi-byte integer on the wire is big-endian.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Realtime {

using Bytes = std::vector<unsigned char>;

// The session of the current connection, 0 for none; written into every request header. The connect
// worker frames the login, so it is atomic.
extern std::atomic<int32_t> RealtimeSessionID;

constexpr size_t REQUEST_HEADER_SIZE = 16;
constexpr size_t RESPONSE_HEADER_SIZE = 9;
constexpr size_t NOTIFY_HEADER_SIZE = 8;

constexpr unsigned char FRAME_REQUEST = 0;
constexpr unsigned char FRAME_RESPONSE = 1;
constexpr unsigned char FRAME_NOTIFY = 2;

constexpr unsigned char PAYLOAD_BINARY = 1;
constexpr unsigned char PAYLOAD_JSON = 2;

constexpr unsigned char TRANSPORT_TCP = 0;
constexpr unsigned char TRANSPORT_UDP = 2;

// The largest frame the client holds while it waits for the rest; a longer one ends the connection.
constexpr int64_t MAX_FRAME_SIZE = 1 << 20;

namespace RequestCode {
enum : unsigned char {
    Login = 1,
    JoinLobby = 2,
    SubscribeLobby = 3,
    UnsubscribeLobby = 4,
    LeaveLobby = 5,
    CreateRoom = 6,
    JoinRoom = 7,
    SubscribeRoom = 8,
    UnsubscribeRoom = 9,
    LeaveRoom = 10,
    DeleteRoom = 11,
    Chat = 12,
    Update = 13,
    SignOut = 14,
    AllRooms = 17,
    OnlineUsers = 18,
    LiveUser = 19,
    LiveRoom = 20,
    SetRoomData = 21,
    SetUserData = 22,
    LiveLobby = 23,
    JoinRoomAlt = 24,
    UpdateProperties = 25,
    JoinRoomWithProperties = 27,
    MatchedRoomsAlt = 28,
    RoomsWithProperties = 29,
    PrivateChat = 30,
    Move = 31,
    PrivateUpdate = 32,
    LockProperties = 35,
    UnlockProperties = 36,
    JoinRoomInRange = 37,
    RoomsInRange = 38,
    KeepAlive = 63,
    UdpAssociate = 64,
    UdpAcknowledge = 65,
    StartGame = 66,
    StopGame = 67,
    MoveHistory = 68,
    SetNextTurn = 69,
    GameStatus = 77,
};
} // namespace RequestCode

struct response_struct {
    int32_t kind = 0;
    int32_t requestCode = 0;
    int32_t result = 0;
    int32_t reserved = 0;
    int32_t payloadType = 0;
    int32_t payloadLength = 0;
    Bytes payload;
};

struct notify_struct {
    int32_t kind = 0;
    int32_t notifyCode = 0;
    int32_t reserved = 0;
    int32_t payloadType = 0;
    int32_t payloadLength = 0;
    Bytes payload;
};

// A request with a text payload: type 2 unless the text is empty or the code carries bytes (13, 32).
Bytes buildRequest(int code, std::string_view payload, unsigned char transport = TRANSPORT_TCP);
// A request with a byte payload: type 1 when empty or for the byte codes, else 2.
Bytes buildRequest(int code, const unsigned char* payload, int count,
                   unsigned char transport = TRANSPORT_TCP);
Bytes buildKeepAliveRequest(int code = RequestCode::KeepAlive);
Bytes buildSignOutRequest(int code = RequestCode::SignOut);

// The buffer must hold the whole frame at the position (see frameSize).
response_struct buildResponse(const unsigned char* buffer, size_t position);
notify_struct buildNotify(const unsigned char* buffer, size_t position);

int32_t bytesToInteger(const unsigned char* buffer, size_t position);
void writeInteger(unsigned char* buffer, uint32_t value);
std::string ItoA(int32_t value);

// The whole size of the frame that begins at the position: 0 while its header is incomplete, -1 when
// it cannot be framed (unknown kind or a length of 2^31 or more). The size may exceed what is there.
int64_t frameSize(const unsigned char* buffer, size_t available);

} // namespace Realtime
