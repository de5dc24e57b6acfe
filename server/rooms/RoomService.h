#pragma once
// The room service: lobby, rooms, turn-based play and session recovery, over TCP and UDP on one
// address. All its state is behind one lock, taken by whichever thread has a request to handle; the
// acceptor, the datagram socket and the timers run on the service's strand, the connections' reads
// on strands of their own. The caller runs the io_context, on as many threads as it likes.

#include "server/common/ConnectionGate.h"
#include "server/common/Credit.h"
#include "server/common/LoginThrottle.h"
#include "server/rooms/Connection.h"
#include "server/rooms/GameBook.h"
#include "server/rooms/Json.h"
#include "server/rooms/Wire.h"

#include <asio.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace rooms {

struct RoomServiceConfig {
    std::string address = "127.0.0.1";
    uint16_t port = 12346;
    std::string apiKey;
    // The key that signs a user's logins: his own, which the user service hands to his game. None
    // for a name that no user has; every login under it is refused.
    std::function<std::optional<std::string>(const std::string& user)> loginKey;
    int silenceSeconds = 12;
    int emptyRoomSeconds = 30;
    int maxRecoverySeconds = 600;
    // A login stamped further than this from the service's wall clock is refused as a replay.
    int loginStampSeconds = 15 * 60;
    // Where the games it sees are recorded; the service keeps a book of its own when none is given.
    std::shared_ptr<GameBook> games;

    // What one address may hold: connections at once, rooms it made that still stand and sessions
    // left paused; and the whole service: connections (its share of the process's descriptors),
    // rooms and paused sessions. An address past its paused sessions loses its oldest one.
    size_t connectionsPerAddress = 16;
    size_t connectionShare = server::connectionShare();
    size_t roomsPerAddress = 16;
    size_t roomsInAll = 10000;
    size_t pausedPerAddress = 16;
    size_t pausedInAll = 10000;
    // What one address may make pile up for clients that are behind in their reading (the bytes
    // queued for one beyond what a reader that keeps up has waiting): this much at once, and this
    // much more each second. An address past it is refused until it has paid its debt.
    size_t sendBurstBytes = 128 * 1024;
    size_t sendBytesPerSecond = 64 * 1024;
    // Writes of room properties and data one client may make: this many at once, and this many
    // more each second.
    size_t roomWritesAtOnce = 100;
    size_t roomWritesPerSecond = 50;
    // The time the service's lock may spend on one address's requests (but its room writes, which
    // the credits above pay for): this much at once, and this share of each second after. An
    // address past it has its connections read on only once it is back within it, so that one
    // address's costly requests (searches of every room, say) hold everybody else's moves up by
    // that share at most.
    std::chrono::milliseconds handlingBurst{10};
    double handlingShare = 0.05;
    // After a few unknown session ids from one address, each further one makes that address wait:
    // this long the first time, twice as long each time after, up to 1024 times this long.
    int freeSessionGuesses = 5;
    int64_t sessionGuessDelayMilliseconds = 1000;
};

// Result codes the service answers with; the client keeps 4, 8 and 9 for itself.
namespace Result {
enum : unsigned char {
    Ok = 0,
    NameInUse = 1,
    UnknownSession = 2,
    BadSignature = 3,
    BadName = 6,
    NotFound = 10,
    Full = 11,
    NotMember = 12,
    Refused = 13,
    TooLarge = 14,
    BadRequest = 15,
    Offline = 16,
};
} // namespace Result

class RoomService {
public:
    using Clock = std::chrono::steady_clock;

    RoomService(asio::io_context& context, RoomServiceConfig config);
    ~RoomService();
    RoomService(const RoomService&) = delete;
    RoomService& operator=(const RoomService&) = delete;

    // Binds TCP and UDP; throws asio::system_error when the address cannot be had.
    void start();
    void stop();

    // The service's clock, which its game book keeps; tests move it forward instead of waiting.
    Clock::time_point now() const { return settings.games->now(); }
    std::future<void> advanceClock(std::chrono::milliseconds step);
    // Whether the user's session is paused (its socket dropped).
    std::future<bool> isPaused(const std::string& name);
    // Cuts that user's socket as a lost connection would: his session pauses and may be resumed.
    // False when he has no connection.
    std::future<bool> dropConnection(const std::string& name);

    const RoomServiceConfig& config() const { return settings; }
    GameBook& games() { return *settings.games; }
    // The strand of the acceptor, the datagram socket and the timers.
    const asio::strand<asio::io_context::executor_type>& executor() const { return strand; }

    // Runs work under the service's lock, then, with the lock let go, writes what it queued and
    // lets the connections it handled read again, on the calling thread: a move reaches the other
    // members' sockets without a hand-over to another thread. Not to be nested.
    template <typename Work> void batch(Work&& work) {
        std::vector<std::shared_ptr<Connection>> flush;
        std::vector<std::shared_ptr<Connection>> resume;
        {
            const std::lock_guard lock(stateMutex);
            batching = true;
            work();
            batching = false;
            flush.swap(toFlush);
            resume.swap(toResume);
        }
        handOver(flush, resume);
    }
    // Under the lock: the connection has frames to write, or may read again.
    void flushLater(const std::shared_ptr<Connection>& connection);
    void resumeLater(const std::shared_ptr<Connection>& connection);

    // Called by connections under the service's lock. False closes the connection.
    bool handle(const std::shared_ptr<Connection>& connection, Request& request);
    // Under the lock: how long the address's connections wait before their next request is
    // handled (zero while it is within its share of the service's time), and the charge for the
    // time one of its requests took.
    Clock::duration handlingWait(const std::string& key);
    void charge(const std::string& key, const Request& request, Clock::duration spent);
    // Under the lock: the connection reads again once the wait is over.
    void resumeAfter(const std::shared_ptr<Connection>& connection, Clock::duration wait);
    void connectionLost(const std::shared_ptr<Connection>& connection);

private:
    enum class Place { Nowhere, Lobby, Room };

    struct MissedStop {
        std::string roomId;
        std::string sender;
        PropertyMap propertiesAtStop;
        bool writtenSince = false;
        bool awaitingHistory = false;
    };

    using Credit = server::Credit;

    struct Session {
        int32_t id = 0;
        std::string name;
        // The address of its latest connection.
        std::string address;
        std::string card;
        Place place = Place::Nowhere;
        std::string roomId;
        bool lobbySubscribed = false;
        std::set<std::string> roomSubscriptions;
        std::shared_ptr<Connection> connection;
        int recoverySeconds = 0;
        std::optional<Clock::time_point> pausedUntil;
        std::optional<asio::ip::udp::endpoint> udpEndpoint;
        bool udpConfirmed = false;
        std::optional<MissedStop> missedStop;
        // When the games this session started in the last minute started, oldest first (a few: a
        // vector, which costs nothing while empty).
        std::vector<Clock::time_point> gameStarts;
        // The room writes it may still make.
        Credit writes;
    };

    struct Move {
        std::string sender;
        std::string moveData;
        std::string nextTurn;
    };

    struct Room {
        std::string id;
        std::string name;
        std::string owner;
        // The address that made it, whose rooms it counts among.
        std::string maker;
        // The id as a number, the subject of the frames that carry its latest properties.
        uint64_t number = 0;
        int32_t maxUsers = 0;
        PropertyMap properties;
        std::map<std::string, int32_t> locks;
        std::string data;
        std::vector<int32_t> members;
        int32_t turnTime = 0;
        bool running = false;
        // The game book's serial of the game running or last run here; 0 before the first.
        uint64_t game = 0;
        int32_t holder = 0;
        std::map<int32_t, int32_t> successors;
        std::deque<Move> history;
        std::optional<Clock::time_point> turnDeadline;
        std::optional<Clock::time_point> emptyDeadline;
    };

    // What one address holds and owes, kept while it holds anything or owes.
    struct Address {
        size_t connections = 0;
        size_t rooms = 0;
        // Its paused sessions, the oldest first (a few: a vector, which costs nothing while empty).
        std::vector<int32_t> paused;
        // The bytes it may still make pile up for others.
        Credit piling;
        // The seconds of the service's lock its requests may still take, on the real clock.
        Credit handling;
    };

    void accept();
    // Accepting again after a failure (at the descriptor limit, say) waits a little longer each
    // time, so that the loop does not spin while the failure lasts.
    void acceptAfterPause();
    void receiveDatagram();
    void handleDatagram(const Request& request);
    void scheduleSweep();
    void sweep();

    // Sessions and places.
    unsigned char login(const std::shared_ptr<Connection>& connection, const Request& request,
                        std::string& reply);
    void resumed(Session& session);
    void endSession(int32_t sessionId);
    void pause(Session& session);
    // The connection no longer counts among the service's and its address's.
    void forgetConnection(const std::shared_ptr<Connection>& connection);
    // The session is no longer paused (resumed or ended).
    void unpause(Session& session);
    void leavePlace(Session& session);
    void leaveRoom(Session& session, Room& room);
    void destroyRoom(const std::string& roomId);
    Session* sessionByName(const std::string& name);
    Session* session(int32_t id);
    Room* room(const std::string& id);

    // Addresses and what they owe.
    Address& addressOf(const std::string& key);
    void forgetIfIdle(const std::string& key);
    // Brings the address's credit up to now.
    void refill(Address& address);
    // The handling burst in seconds.
    double handlingBurst() const;
    // A write of a room's properties or data, which its own credits pay for.
    static bool isRoomWrite(const Request& request);
    // Whether the address still owes for what it made pile up for others; refills it first.
    bool inDebt(const std::string& key);
    // Takes one of the session's room writes; false when it has none left.
    bool takeRoomWrite(Session& writer);
    // Delivers what the request deferred and charges the caller's address for what went to others.
    void deliverDeferred(int32_t callerId, const std::string& payer);

    // Delivery.
    void send(Session& session, const SharedBytes& frame);
    // A frame that carries the whole latest state of its subject: one still waiting for the
    // session gives way to it.
    void sendLatest(Session& session, uint64_t subject, const SharedBytes& frame);
    void sendToMembers(const Room& room, const SharedBytes& frame);
    // Members, plus lobby subscribers now in the lobby.
    void sendToRoomWatchers(const Room& room, const SharedBytes& frame);
    // The room's properties: each change to every member, whose game needs them all; to those
    // watching from the lobby, who show only where each room stands, as the room's latest.
    void sendPropertiesToWatchers(const Room& room, const SharedBytes& frame);
    // In the lobby, subscribed to it or to the room.
    static bool watchesFromLobby(const Session& session, const Room& room);
    void sendToLobbyWatchers(const SharedBytes& frame, bool onlyInLobby);
    std::string roomRecord(const Room& room) const;
    JsonOut roomFields(const Room& room) const;
    std::string lobbyRecord() const;
    std::string liveRoom(const Room& room) const;
    std::string usernames(const Room& room) const;
    std::vector<std::string> memberNames(const Room& room) const;
    SharedBytes propertiesNotification(const Room& room, const std::string& sender,
                                       const PropertyMap& properties) const;

    // Requests, by family; each answers through the reply text and result.
    unsigned char lobbyRequest(Session& session, const Request& request, std::string& reply);
    unsigned char roomRequest(Session& session, const Request& request, std::string& reply);
    unsigned char zoneRequest(Session& session, const Request& request, std::string& reply);
    unsigned char playRequest(Session& session, const Request& request, std::string& reply);
    unsigned char joinRoom(Session& session, Room& target, std::string& reply);
    void relayBinary(Session& session, const Request& request, bool overUdp);

    // Turns.
    int32_t nextAfter(const Room& room, int32_t mover) const;
    void makeMove(Room& room, int32_t mover, const std::string& moveData);
    void stopGame(Room& room, Session& stopper);

    void sendUdp(Session& session, const SharedBytes& frame);
    static void handOver(const std::vector<std::shared_ptr<Connection>>& flush,
                         const std::vector<std::shared_ptr<Connection>>& resume);

    asio::io_context& context;
    asio::strand<asio::io_context::executor_type> strand;
    RoomServiceConfig settings;
    asio::ip::tcp::acceptor acceptor;
    asio::ip::udp::socket udp;
    asio::steady_timer sweepTimer;
    asio::steady_timer acceptTimer;
    std::chrono::milliseconds acceptPause{0};
    std::array<unsigned char, 2048> datagram{};
    asio::ip::udp::endpoint datagramFrom;
    bool running = false;

    // Guards everything below.
    std::mutex stateMutex;

    std::unordered_map<int32_t, Session> sessions;
    std::unordered_map<std::string, int32_t> sessionsByName;
    std::map<std::string, Room> rooms;
    std::set<std::shared_ptr<Connection>> connections;
    uint64_t nextRoomId = 1;
    std::unordered_map<std::string, Address> addresses;
    size_t pausedCount = 0;
    std::shared_ptr<server::ConnectionGate> gate;
    server::LoginThrottle sessionGuesses;

    // While a request is handled, what it causes waits here, so that its answer goes out first.
    struct Deferred {
        int32_t sessionId;
        SharedBytes frame;
        bool overUdp;
        // The subject of a frame that carries its whole latest state; 0 for the others.
        uint64_t latestOf = 0;
    };
    bool deferring = false;
    std::vector<Deferred> deferred;

    // Connections with frames to write (or that may read again) since the batch began.
    bool batching = false;
    std::vector<std::shared_ptr<Connection>> toFlush;
    std::vector<std::shared_ptr<Connection>> toResume;
};

} // namespace rooms
