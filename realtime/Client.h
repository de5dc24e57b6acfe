#pragma once
// The one connection of the program to the realtime room service. Every call, every decode and every
// listener call happens on the main thread; the game's start-up calls update once a frame, outside any
// scene, which pumps the socket and drives the keepalive.

#include "realtime/ConnectAttempt.h"
#include "realtime/Frames.h"
#include "realtime/Listeners.h"
#include "realtime/Socket.h"
#include "realtime/UdpSocket.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Realtime {

enum ClientState : uint32_t {
    STATE_CONNECTED = 0,
    STATE_CONNECTING = 1,
    STATE_DISCONNECTED = 2,
    STATE_DISCONNECTING = 3,
    STATE_RECOVERING = 4,
};

constexpr uint16_t SERVER_PORT = 12346;

// Settings of the build: where the lookup is, which client build signs the login, and the time limits
// of the connect worker and of the login answer.
struct ClientSettings {
    std::string lookupEndpoint = "http://127.0.0.1:12347/lookup";
    std::string version = "brassmarigol-1.0";
    uint16_t port = SERVER_PORT;
    long lookupTimeoutMilliseconds = 10000;
    int connectTimeoutMilliseconds = 5000;
    float loginTimeoutSeconds = 10.0F;
};

class Client {
public:
    static void initialize(const std::string& apiKey, const std::string& secretKey, const std::string& host,
                           ClientSettings settings = {});
    static Client* getInstance();
    static void terminate();

    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The per-frame pump and the keepalive timer, given the time since the last frame.
    void update(float delta);
    // Whether the client waits on the network: a connect or recovery whose worker still runs or
    // whose login has no answer yet, or requests and keepalives of the session that the service
    // has not answered while nothing is there to read. A driver that moves game time by hand
    // waits while this holds, or its game time would outrun the service: unanswered keepalives
    // would count as a lost connection, and answers would arrive turns late.
    bool isWaitingOnNetwork() const;
    // Whether the pump has nothing to do: no connection, none being made and no socket. The pump
    // may rest then; the wake handler is called whenever a connect or recovery starts.
    bool isIdle() const;
    void setWakeHandler(std::function<void()> wake) { wakeHandler = std::move(wake); }

    void setGeo(const std::string& geo);
    void setConnectionRequestListener(ConnectionRequestListener* listener) {
        connectionRequestListener = listener;
    }
    void setLobbyRequestListener(LobbyRequestListener* listener) { lobbyRequestListener = listener; }
    void setNotificationListener(NotificationListener* listener) { notificationListener = listener; }
    void setChatRequestListener(ChatRequestListener* listener) { chatRequestListener = listener; }
    void setRoomRequestListener(RoomRequestListener* listener) { roomRequestListener = listener; }
    void setZoneRequestListener(ZoneRequestListener* listener) { zoneRequestListener = listener; }
    void setUpdateRequestListener(UpdateRequestListener* listener) { updateRequestListener = listener; }
    void setTurnBasedRoomRequestListener(TurnBasedRoomRequestListener* listener) {
        turnBasedRoomRequestListener = listener;
    }
    void setRecoveryAllowance(int32_t seconds);
    // The player's own key, which the user service handed to his game: the logins of every connect
    // and recovery from now on are signed with it. Empty signs them with the game's secret key,
    // which the service refuses.
    void setLoginKey(const std::string& key) { loginKey = key; }

    void connect(const std::string& name);
    void recoverConnection();
    void recoverConnectionWithSessionID(int32_t sessionId, const std::string& name);
    int32_t getSessionID() const;
    ClientState getState() const { return connectionState; }
    void disconnect();
    void initUDP();

    // Zone requests.
    void createRoom(const std::string& name, const std::string& owner, int32_t maxUsers);
    void createRoom(const std::string& name, const std::string& owner, int32_t maxUsers,
                    const PropertyMap& properties);
    void createTurnRoom(const std::string& name, const std::string& owner, int32_t maxUsers,
                        const PropertyMap& properties, int32_t turnTime);
    void deleteRoom(const std::string& roomId);
    void getAllRooms();
    void getOnlineUsers();
    void getLiveUserInfo(const std::string& userName);
    void setCustomUserData(const std::string& userName, const std::string& data);
    void getRoomWithProperties(const PropertyMap& properties);
    void getRoomsInUserRange(int32_t minUsers, int32_t maxUsers);

    // Lobby and room requests.
    void joinLobby();
    void leaveLobby();
    void subscribeLobby();
    void unsubscribeLobby();
    void getLiveLobbyInfo();
    void joinRoom(const std::string& roomId);
    void subscribeRoom(const std::string& roomId);
    void unsubscribeRoom(const std::string& roomId);
    void leaveRoom(const std::string& roomId);
    void getLiveRoomInfo(const std::string& roomId);
    void setCustomRoomData(const std::string& roomId, const std::string& data);
    void updateRoomProperties(const std::string& roomId, const PropertyMap& properties,
                              const std::vector<std::string>& removeNames);
    void lockProperties(const PropertyMap& properties);
    void unlockProperties(const std::vector<std::string>& names);
    void joinRoomInUserRange(int32_t minUsers, int32_t maxUsers, bool maxPreferred);
    void joinRoomWithProperties(const PropertyMap& properties);

    // Chat, updates and turn-based play.
    void sendChat(const std::string& message);
    void sendPrivateChat(const std::string& to, const std::string& message);
    void sendUpdate(const unsigned char* data, int length);
    void sendUdpUpdate(const unsigned char* data, int length);
    void sendPrivateUpdate(const std::string& to, const unsigned char* data, int length);
    void sendPrivateUdpUpdate(const std::string& to, const unsigned char* data, int length);
    void startGame(bool isDefaultLogic, const std::string& nextTurn);
    void stopGame();
    void getGameStatus();
    void getMoveHistory();
    void sendMove(const std::string& moveData, const std::string& nextTurn);
    void setNextTurn(const std::string& nextTurn);

    // The stream reassembly; the pump hands it every TCP read.
    void socketNewMsgCallback(const unsigned char* bytes, size_t count);

private:
    friend class Utility::Socket;

    Client(std::string apiKey, std::string secretKey, std::string host, ClientSettings settings);

    void setState(ClientState state) { connectionState = state; }
    void startAttempt();
    void adoptAttempt();
    void pumpSocket();
    void reportClosed();
    void socketConnectionCallback(int result);
    void releaseTcpSocket();

    void scheduleKeepAlive();
    void unscheduleKeepAlive();
    void sendKeepAlive(float interval);
    void runTimers(float delta);

    void udpresponse(const response_struct& response);
    void udpnotify(const notify_struct& notification);
    void fireOnInitUDPDone(int result);

    bool canDecode(const unsigned char* buffer, size_t position, size_t end) const;
    size_t handleResponse(const unsigned char* buffer, size_t position);
    void handleAuthResponse(const response_struct& response);
    size_t handleNotify(const unsigned char* buffer, size_t position);
    void handleZoneResponse(int code, const response_struct& response);
    void handleLobbyResponse(int code, const response_struct& response);
    void handleRoomResponse(int code, const response_struct& response);
    void deliverNotification(const notify_struct& notification, bool overUdp);

    bool isConnected() const;
    void sendFrame(const Bytes& frame);
    void sendJson(int code, const std::string& payload);
    void sendRoomRequest(int code, const std::string& roomId);
    void refuseRoom(int code, int result);
    void refuseZone(int code, int result);
    void refuseLobby(int code, int result);
    void refusePlay(int code, int result);
    void sendRoomCreation(const std::string& name, const std::string& owner, int32_t maxUsers,
                          const PropertyMap& properties, int32_t turnTime);
    bool privateUpdatePayload(const std::string& to, const unsigned char* data, int length,
                              Bytes& payload) const;

    static std::unique_ptr<Client> _instance;

public:
    // Read and written on the main thread only; sockSend clears it.
    bool keepAliveIdle = false;

private:
    SocketPhase socketPhase = SOCKET_CLOSED;
    std::string apiKey;
    std::string secretKey;
    std::string loginKey;
    std::string host;
    std::string geo;
    ClientState connectionState = STATE_DISCONNECTED;
    std::function<void()> wakeHandler;
    bool hasPendingTail = false;
    bool lookupFailed = false;
    uint8_t unansweredKeepAlives = 0;
    // Requests of this session still waiting for their answer (the keepalive aside).
    uint32_t unansweredRequests = 0;
    std::unique_ptr<Utility::Socket> tcpSocket;
    std::unique_ptr<Utility::UdpSocket> udpSocket;

    ConnectionRequestListener* connectionRequestListener = nullptr;
    LobbyRequestListener* lobbyRequestListener = nullptr;
    NotificationListener* notificationListener = nullptr;
    ChatRequestListener* chatRequestListener = nullptr;
    RoomRequestListener* roomRequestListener = nullptr;
    ZoneRequestListener* zoneRequestListener = nullptr;
    UpdateRequestListener* updateRequestListener = nullptr;
    TurnBasedRoomRequestListener* turnBasedRoomRequestListener = nullptr;

    std::string userName;
    Bytes pendingTail;
    int32_t pendingTailSize = 0;

    ClientSettings settings;
    std::shared_ptr<ConnectAttempt> attempt;
    // A disconnect asked for while the worker owned the socket; carried out when it hands over.
    bool disconnectRequested = false;
    // Raised whenever the connection is replaced or closed, so that a read being decoded when a
    // listener connects or disconnects stops there.
    uint32_t connectionEpoch = 0;
    bool keepAliveScheduled = false;
    float keepAliveElapsed = 0.0F;
    float loginWait = 0.0F;
    Bytes readBuffer;
};

} // namespace Realtime
