// The network side of the room service, logins, sessions, pauses and the timers.

#include "server/rooms/RoomService.h"

#include "server/rooms/LoginCheck.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace rooms {

namespace {

// The sweep is what notices silent connections, expired pauses, turn deadlines and empty rooms, so
// each of these takes effect up to about this long after it falls due.
constexpr auto SWEEP_INTERVAL = std::chrono::milliseconds(200);
constexpr size_t MAX_NAME_BYTES = 255;
constexpr auto FIRST_ACCEPT_PAUSE = std::chrono::milliseconds(10);
constexpr auto LONGEST_ACCEPT_PAUSE = std::chrono::milliseconds(1000);

// The limit counts bytes, not characters: 255 pass and 256 do not, so a name in a multi-byte
// encoding reaches it with fewer letters.
bool validName(const std::string& name) {
    return !name.empty() && name.size() <= MAX_NAME_BYTES && name.find(';') == std::string::npos;
}

// The Unix time of a login's stamp, UTC as the clients write it ("2024-03-05T7:4:9.000Z", the
// time's fields unpadded, the fraction optional); nullopt when it is not one.
std::optional<int64_t> stampSeconds(const std::string& stamp) {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int used = 0;
    // %n is not counted in the return value, so a full match returns 6. It stores how many
    // characters were read: 16 for "2024-03-05T7:4:9.000Z", which leaves ".000Z" as the rest to
    // check.
    if (std::sscanf(stamp.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &used) != 6) {
        return std::nullopt;
    }
    const std::string rest = stamp.substr(static_cast<size_t>(used));
    // The size check comes first because front() and the range from begin() + 1 to end() - 1 need
    // at least two characters. Only what stands between the dot and the last character must be
    // digits; the last one is compared with 'Z' below.
    const bool fraction =
        rest.size() >= 2 && rest.front() == '.' &&
        std::all_of(rest.begin() + 1, rest.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
    if ((rest != "Z" && !(fraction && rest.back() == 'Z')) || month < 1 || month > 12 || day < 1 ||
        day > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    // tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2. timegm reads
    // the fields as UTC, where mktime would apply the machine's own time zone; "2024-03-05T7:4:9Z"
    // gives 1709622249. A second of 60 rolls over into the next minute.
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    return static_cast<int64_t>(timegm(&utc));
}

} // namespace

// The gate and the guess throttle read settings, not config, which has been moved from by then.
// That works because settings is declared ahead of both in the class, and members are built in the
// order of declaration.
RoomService::RoomService(asio::io_context& io, RoomServiceConfig config)
    : context(io)
    , strand(asio::make_strand(io))
    , settings(std::move(config))
    , acceptor(strand)
    , udp(strand)
    , sweepTimer(strand)
    , acceptTimer(strand)
    , gate(std::make_shared<server::ConnectionGate>(settings.connectionShare, settings.connectionsPerAddress))
    , sessionGuesses(settings.freeSessionGuesses,
                     std::chrono::milliseconds(settings.sessionGuessDelayMilliseconds)) {
    // now() goes through the book without a check, so there must be one before anything asks for
    // the time.
    if (settings.games == nullptr) {
        settings.games = std::make_shared<GameBook>();
    }
}

RoomService::~RoomService() = default;

void RoomService::start() {
    // login() draws session ids from libsodium, which must be set up first. A second call returns
    // 1 rather than a negative number, so only a real failure throws.
    if (sodium_init() < 0) {
        throw std::runtime_error("no random source");
    }
    const auto address = asio::ip::make_address_v4(settings.address);
    const asio::ip::tcp::endpoint endpoint(address, settings.port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(asio::socket_base::max_listen_connections);
    udp.open(asio::ip::udp::v4());
    udp.bind(asio::ip::udp::endpoint(address, settings.port));
    // Set before the first waits are started, since their handlers give up as soon as they find it
    // false.
    running = true;
    accept();
    receiveDatagram();
    scheduleSweep();
}

// Returns at once; the closing itself runs later on the strand, so the io_context must still be
// running for it to happen.
void RoomService::stop() {
    asio::post(strand, [this] {
        // Cleared before anything is cancelled: a handler that was already queued with success
        // still runs after the cancel, and only this flag keeps it from starting another wait.
        running = false;
        asio::error_code ignored;
        acceptor.close(ignored);
        sweepTimer.cancel();
        acceptTimer.cancel();
        // The datagram socket is closed under the lock because sendUdp() writes to it under the
        // lock, from whichever thread is handling a request.
        batch([this] {
            asio::error_code closing;
            udp.close(closing);
            for (const auto& connection : connections) {
                connection->close();
            }
            connections.clear();
            // The sessions stay, but without a connection. A connection that reports its loss
            // after this no longer matches its session, so connectionLost() does not pause it.
            for (auto& [id, session] : sessions) {
                session.connection.reset();
            }
        });
    });
}

std::future<void> RoomService::advanceClock(std::chrono::milliseconds step) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> result = done->get_future();
    asio::post(strand, [this, step, done] {
        batch([this, step] {
            settings.games->advanceClock(step);
            sweep();
        });
        // The promise is kept only after batch() has returned, so whoever waits on the future
        // finds the sweep done and the hand-over of its frames made.
        done->set_value();
    });
    return result;
}

std::future<bool> RoomService::isPaused(const std::string& name) {
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> result = answer->get_future();
    asio::post(strand, [this, name, answer] {
        batch([&] {
            const Session* found = sessionByName(name);
            // A name without a session answers false, the same as a session that is connected.
            answer->set_value(found && found->pausedUntil.has_value());
        });
    });
    return result;
}

std::future<bool> RoomService::dropConnection(const std::string& name) {
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> result = answer->get_future();
    asio::post(strand, [this, name, answer] {
        const Session* found = sessionByName(name);
        const std::shared_ptr<Connection> connection = found ? found->connection : nullptr;
        if (connection != nullptr) {
            batch([&] {
                connection->close();
                connectionLost(connection);
            });
        }
        answer->set_value(connection != nullptr);
    });
    return result;
}

void RoomService::accept() {
    // Each accepted socket gets a strand of its own for its reads and writes.
    acceptor.async_accept(asio::make_strand(context),
                          [this](const asio::error_code& error, asio::ip::tcp::socket socket) {
                              if (!running) {
                                  return;
                              }
                              if (error) {
                                  acceptAfterPause();
                                  return;
                              }
                              // One success ends the run of failures, so the next failure starts
                              // again from the shortest pause.
                              acceptPause = std::chrono::milliseconds(0);
                              auto connection = std::make_shared<Connection>(std::move(socket), *this);
                              // Past its address's connections or the service's share, the socket
                              // closes at once and its descriptor is free again.
                              server::ConnectionGate::Pass pass = gate->admit(connection->peerKey());
                              if (!pass) {
                                  connection->close();
                              } else {
                                  connection->hold(std::move(pass));
                                  // The set and the address's count change together under the
                                  // lock; forgetConnection() relies on this when it counts down
                                  // once for each connection it removes. The connection starts
                                  // only afterwards, so that it is already known, with a fresh
                                  // lastHeard, when its first request or a sweep comes.
                                  batch([&] {
                                      connection->lastHeard = now();
                                      connections.insert(connection);
                                      ++addressOf(connection->peerKey()).connections;
                                  });
                                  connection->start();
                              }
                              accept();
                          });
}

// The pause doubles between the two bounds: from 0 the clamp lifts it to 10 ms, then 20, 40, 80,
// 160, 320 and 640, and 1280 is cut to 1000, where it stays until an accept succeeds.
void RoomService::acceptAfterPause() {
    acceptPause = std::clamp(acceptPause * 2, std::chrono::milliseconds(FIRST_ACCEPT_PAUSE),
                             std::chrono::milliseconds(LONGEST_ACCEPT_PAUSE));
    acceptTimer.expires_after(acceptPause);
    acceptTimer.async_wait([this](const asio::error_code& error) {
        if (!error && running) {
            accept();
        }
    });
}

void RoomService::scheduleSweep() {
    sweepTimer.expires_after(SWEEP_INTERVAL);
    sweepTimer.async_wait([this](const asio::error_code& error) {
        if (error || !running) {
            return;
        }
        batch([this] { sweep(); });
        // The next wait is set only once the sweep is over, so sweeps never overlap and a slow one
        // delays the next instead of piling up.
        scheduleSweep();
    });
}

// Runs under the lock. Connections, sessions, rooms and addresses are each gathered first and
// removed after the loop, because removing one erases it from the very container being walked.
void RoomService::sweep() {
    const Clock::time_point current = now();
    const auto silence = std::chrono::seconds(settings.silenceSeconds);
    std::vector<std::shared_ptr<Connection>> silent;
    for (const auto& connection : connections) {
        if (current - connection->lastHeard > silence) {
            silent.push_back(connection);
        }
    }
    for (const auto& connection : silent) {
        connection->close();
        // A session paused here is not ended by the same sweep: its pause runs at least one second
        // from now. After advanceClock() by a minute, a client silent for 12 seconds is paused,
        // and its pause expires only in a later sweep.
        connectionLost(connection);
    }

    std::vector<int32_t> expired;
    for (const auto& [id, session] : sessions) {
        if (session.pausedUntil && *session.pausedUntil <= current) {
            expired.push_back(id);
        }
    }
    for (const int32_t id : expired) {
        endSession(id);
    }

    std::vector<std::string> abandoned;
    for (auto& [id, room] : rooms) {
        if (room.running && room.turnDeadline && *room.turnDeadline <= current && room.holder != 0) {
            // When a turn runs out, the service moves for the holder with empty move data. A
            // holder of 0 means that nobody has the turn, as session ids start at 1.
            makeMove(room, room.holder, "");
        }
        if (room.members.empty() && room.emptyDeadline && *room.emptyDeadline <= current) {
            abandoned.push_back(id);
        }
    }
    for (const auto& id : abandoned) {
        destroyRoom(id);
    }

    // An address that still owed something when its last connection, room or paused session went
    // could not be forgotten then, so each sweep tries again.
    std::vector<std::string> idle;
    for (const auto& [key, address] : addresses) {
        if (address.connections == 0 && address.rooms == 0 && address.paused.empty()) {
            idle.push_back(key);
        }
    }
    for (const auto& key : idle) {
        forgetIfIdle(key);
    }
}

RoomService::Address& RoomService::addressOf(const std::string& key) {
    // A new address starts with full credit. An address that was dropped and comes back is treated
    // the same, which is why forgetIfIdle() drops only those whose credit is whole.
    const auto [found, added] = addresses.try_emplace(key);
    if (added) {
        found->second.piling.fill(static_cast<double>(settings.sendBurstBytes), now());
        found->second.handling.fill(handlingBurst(), Clock::now());
    }
    return found->second;
}

void RoomService::forgetIfIdle(const std::string& key) {
    const auto found = addresses.find(key);
    if (found == addresses.end()) {
        return;
    }
    // An address is kept until its credit is whole again, or leaving would wipe its debt.
    Address& address = found->second;
    refill(address);
    if (address.connections == 0 && address.rooms == 0 && address.paused.empty() &&
        address.piling.left >= static_cast<double>(settings.sendBurstBytes) &&
        address.handling.left >= handlingBurst()) {
        addresses.erase(found);
    }
}

// Two clocks are used on purpose: piling follows the service's clock, which advanceClock() can
// move, while handling pays for time really spent and so follows the real one. Each must be filled
// and refilled by the same clock.
void RoomService::refill(Address& address) {
    address.piling.refill(static_cast<double>(settings.sendBurstBytes),
                          static_cast<double>(settings.sendBytesPerSecond), now());
    address.handling.refill(handlingBurst(), settings.handlingShare, Clock::now());
}

double RoomService::handlingBurst() const {
    return std::chrono::duration<double>(settings.handlingBurst).count();
}

bool RoomService::isRoomWrite(const Request& request) {
    return request.code == 21 || request.code == 25 || request.code == 35;
}

void RoomService::charge(const std::string& key, const Request& request, Clock::duration spent) {
    // A room write is paid for by the writes its client may make a second, and what it makes pile
    // up by its address's credit of bytes: it is not paid for twice.
    if (!isRoomWrite(request)) {
        // The credit may go below zero. The cost is known only after the request has run, so it is
        // taken in full and the debt is waited out by handlingWait().
        addressOf(key).handling.left -= std::chrono::duration<double>(spent).count();
    }
}

RoomService::Clock::duration RoomService::handlingWait(const std::string& key) {
    Address& address = addressOf(key);
    refill(address);
    if (address.handling.left >= 0) {
        return Clock::duration::zero();
    }
    // The wait is the debt divided by the share earned each second. With a credit of 0.010 s, a
    // request of 0.030 s leaves -0.020, and at a share of 0.05 that takes 0.4 s to pay off. The
    // lower bound keeps a share of zero from dividing by zero.
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(-address.handling.left / std::max(settings.handlingShare, 1e-9)));
}

void RoomService::resumeAfter(const std::shared_ptr<Connection>& connection, Clock::duration wait) {
    auto timer = std::make_shared<asio::steady_timer>(connection->executor(), wait);
    // The handler holds the timer as well as the connection; without that the timer would be
    // destroyed when this function returns, which cancels the wait and resumes the connection too
    // early.
    timer->async_wait([connection, timer](const asio::error_code&) { connection->resume(); });
}

bool RoomService::inDebt(const std::string& key) {
    Address& address = addressOf(key);
    refill(address);
    return address.piling.left < 0;
}

void RoomService::flushLater(const std::shared_ptr<Connection>& connection) {
    // Within a batch the connection is only noted, and batch() writes to it once the lock is
    // released. Outside one nobody would pick up the list, so the work is posted to the
    // connection's own strand.
    if (batching) {
        toFlush.push_back(connection);
        return;
    }
    asio::post(connection->executor(), [connection] { connection->flush(); });
}

void RoomService::resumeLater(const std::shared_ptr<Connection>& connection) {
    if (batching) {
        toResume.push_back(connection);
        return;
    }
    asio::post(connection->executor(), [connection] { connection->resume(); });
}

void RoomService::handOver(const std::vector<std::shared_ptr<Connection>>& flush,
                           const std::vector<std::shared_ptr<Connection>>& resume) {
    for (const auto& connection : flush) {
        connection->flush();
    }
    // A connection whose requests this thread has just handled reads again at once.
    for (const auto& connection : resume) {
        // dispatch runs the call at once when this thread is already on the connection's strand,
        // and queues it there otherwise, so resume() stays on that strand either way.
        asio::dispatch(connection->executor(), [connection] { connection->resume(); });
    }
}

// The pointer holds until this session is erased: an unordered_map keeps its elements in place
// when others are added or removed. A session id of 0 finds nothing, as no session has it.
RoomService::Session* RoomService::session(int32_t id) {
    const auto found = sessions.find(id);
    return found == sessions.end() ? nullptr : &found->second;
}

RoomService::Session* RoomService::sessionByName(const std::string& name) {
    const auto found = sessionsByName.find(name);
    return found == sessionsByName.end() ? nullptr : session(found->second);
}

RoomService::Room* RoomService::room(const std::string& id) {
    const auto found = rooms.find(id);
    return found == rooms.end() ? nullptr : &found->second;
}

unsigned char RoomService::login(const std::shared_ptr<Connection>& connection, const Request& request,
                                 std::string& reply) {
    const JsonIn json(request.text());
    const std::string apiKey = json.text("apiKey");
    const std::string user = json.text("user");
    const std::string stamp = json.text("timeStamp");
    // The login is signed with the user's own key: a client that holds only the game's key, or
    // another user's, proves nothing about this user.
    const std::optional<std::string> key =
        json.isObject() && settings.loginKey ? settings.loginKey(user) : std::nullopt;
    // A name without a key, an empty key, a wrong game key and a wrong signature all get the same
    // answer, so the reply does not tell which names exist.
    if (!key || key->empty() || !signatureMatches(apiKey, settings.apiKey) ||
        !signatureMatches(json.text("signature"),
                          expectedSignature(apiKey, stamp, user, json.text("version"), *key))) {
        return Result::BadSignature;
    }
    // The signature covers the stamp, so a login is good only near the time it was made: one
    // overheard on the network cannot be played back later.
    const auto stamped = stampSeconds(stamp);
    const auto wallClock =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The distance counts both ways, for clocks that run fast or slow: with the default of 900
    // seconds, a stamp 900 away passes and one 901 away does not.
    if (!stamped || std::abs(*stamped - wallClock) > settings.loginStampSeconds) {
        return Result::BadSignature;
    }
    if (!validName(user)) {
        return Result::BadName;
    }
    const int recovery =
        static_cast<int>(std::clamp<int64_t>(json.integer("recoverytime"), 0, settings.maxRecoverySeconds));

    if (request.sessionId != 0) {
        // Session ids are guessed as passwords are: after a few wrong ones, the address waits.
        const std::string& from = connection->peerKey();
        // While the address has to wait, even a right id is refused, and without being looked up,
        // so the answer gives nothing away.
        if (sessionGuesses.reserve(from, now()).count() > 0) {
            return Result::UnknownSession;
        }
        Session* resuming = session(request.sessionId);
        // The id alone is not enough: one that belongs to another user counts as a wrong guess and
        // gets the same answer as one that does not exist.
        const bool known = resuming != nullptr && resuming->name == user;
        sessionGuesses.release(from, !known, now());
        if (!known) {
            return Result::UnknownSession;
        }
        if (resuming->connection != nullptr && resuming->connection != connection) {
            // The new socket replaces the old one; closing it must not pause the session.
            resuming->connection->sessionId = 0;
            resuming->connection->close();
            forgetConnection(resuming->connection);
        }
        resuming->connection = connection;
        // Must come before the address is changed: unpause() takes the session off the list of the
        // address it was paused under, which may differ from the one it returns from.
        unpause(*resuming);
        resuming->address = connection->peerKey();
        resuming->recoverySeconds = recovery;
        connection->sessionId = resuming->id;
        reply = JsonOut().text("sessionid", std::to_string(resuming->id)).str();
        return Result::Ok;
    }
    // A paused session holds its name too, so its user must resume it by id or wait until it ends.
    if (sessionByName(user) != nullptr) {
        reply = JsonOut().number("reasonCode", Result::NameInUse).str();
        return Result::NameInUse;
    }
    int32_t id = 0;
    do {
        // randombytes_uniform gives 0 to 2147483646, so the id lies between 1 and 2147483647. It
        // fits an int32_t and is never 0, which in a request means a new login. An id in use is
        // drawn again.
        id = static_cast<int32_t>(randombytes_uniform(0x7FFFFFFF)) + 1;
    } while (sessions.count(id) != 0);
    Session& created = sessions[id];
    created.id = id;
    created.name = user;
    created.address = connection->peerKey();
    created.writes.fill(static_cast<double>(settings.roomWritesAtOnce), now());
    created.connection = connection;
    created.recoverySeconds = recovery;
    sessionsByName[user] = id;
    connection->sessionId = id;
    reply = JsonOut().text("sessionid", std::to_string(id)).str();
    return Result::Ok;
}

// Tells a returning client of a game stop it missed. If the room was written to since, it gets the
// properties as they were at the stop, not as they are now, and then the stop itself; the notice
// goes out even when the room is gone. Otherwise the record is kept and marked as waiting for the
// history.
void RoomService::resumed(Session& resumedSession) {
    if (!resumedSession.missedStop) {
        return;
    }
    MissedStop& missed = *resumedSession.missedStop;
    const Room* stopped = room(missed.roomId);
    if (missed.writtenSince) {
        if (stopped != nullptr) {
            send(resumedSession, propertiesNotification(*stopped, missed.sender, missed.propertiesAtStop));
        }
        send(resumedSession,
             notification(17, JsonOut().text("id", missed.roomId).text("sender", missed.sender).str()));
        resumedSession.missedStop.reset();
    } else {
        missed.awaitingHistory = true;
    }
}

void RoomService::connectionLost(const std::shared_ptr<Connection>& connection) {
    forgetConnection(connection);
    Session* lost = session(connection->sessionId);
    // The session may have moved on to a newer connection, and the loss of the old one must not
    // pause it.
    if (lost != nullptr && lost->connection == connection) {
        pause(*lost);
    }
}

void RoomService::forgetConnection(const std::shared_ptr<Connection>& connection) {
    // A connection may be forgotten more than once, for instance by endSession() and again when
    // its loss is reported. The address's count goes down only the first time.
    if (connections.erase(connection) != 0) {
        --addressOf(connection->peerKey()).connections;
        forgetIfIdle(connection->peerKey());
    }
}

void RoomService::pause(Session& paused) {
    paused.connection.reset();
    paused.udpEndpoint.reset();
    paused.udpConfirmed = false;
    if (paused.recoverySeconds < 1 || settings.pausedPerAddress == 0 || pausedCount >= settings.pausedInAll) {
        // Ending the session destroys the object that paused refers to, so nothing may touch it
        // after this call.
        endSession(paused.id);
        return;
    }
    // An address keeps its newest paused sessions; its oldest one ends to make room. (Ending one
    // takes it off the list and may forget the address, so the address is looked up anew.)
    while (addressOf(paused.address).paused.size() >= settings.pausedPerAddress) {
        endSession(addressOf(paused.address).paused.front());
    }
    paused.pausedUntil = now() + std::chrono::seconds(paused.recoverySeconds);
    addressOf(paused.address).paused.push_back(paused.id);
    ++pausedCount;
}

void RoomService::unpause(Session& resumedOrEnded) {
    // Does nothing for a session that is not paused, so login() and endSession() may call it
    // without asking, and pausedCount goes down once for each pause.
    if (!resumedOrEnded.pausedUntil) {
        return;
    }
    resumedOrEnded.pausedUntil.reset();
    --pausedCount;
    const auto found = addresses.find(resumedOrEnded.address);
    if (found != addresses.end()) {
        std::erase(found->second.paused, resumedOrEnded.id);
        forgetIfIdle(resumedOrEnded.address);
    }
}

void RoomService::endSession(int32_t sessionId) {
    Session* ending = session(sessionId);
    if (ending == nullptr) {
        return;
    }
    // The session leaves its place while it can still be found by id and name. The maps are
    // cleared last, since ending points into one of them.
    leavePlace(*ending);
    unpause(*ending);
    if (ending->connection != nullptr) {
        // With its id at 0 the connection no longer leads to a session, so a later
        // connectionLost() finds nothing to pause.
        ending->connection->sessionId = 0;
        ending->connection->close();
        forgetConnection(ending->connection);
    }
    sessionsByName.erase(ending->name);
    sessions.erase(sessionId);
}

void RoomService::send(Session& target, const SharedBytes& frame) {
    if (deferring) {
        // The session is noted by id rather than by pointer, so the entry does not dangle if the
        // session ends before delivery.
        deferred.push_back({target.id, frame, false, 0});
        return;
    }
    // A frame for a paused session is dropped here, not kept for its return.
    if (target.connection != nullptr) {
        target.connection->send(frame);
    }
}

void RoomService::sendLatest(Session& target, uint64_t subject, const SharedBytes& frame) {
    if (deferring) {
        deferred.push_back({target.id, frame, false, subject});
        return;
    }
    if (target.connection != nullptr) {
        target.connection->sendLatest(subject, frame);
    }
}

void RoomService::sendUdp(Session& target, const SharedBytes& frame) {
    if (deferring) {
        deferred.push_back({target.id, frame, true, 0});
        return;
    }
    // Until the client has confirmed its channel, the frame goes over TCP instead, so it is not
    // lost to an endpoint that may not be reachable.
    if (!target.udpConfirmed || !target.udpEndpoint) {
        send(target, frame);
        return;
    }
    asio::error_code ignored;
    udp.send_to(asio::buffer(*frame), *target.udpEndpoint, 0, ignored);
}

void RoomService::receiveDatagram() {
    udp.async_receive_from(
        asio::buffer(datagram), datagramFrom, [this](const asio::error_code& error, size_t size) {
            if (!running) {
                return;
            }
            Request request;
            uint32_t length = 0;
            // The length the header claims must fit in what arrived: one claiming 3000 bytes
            // fails, as the buffer takes at most 2048. Bytes beyond the claimed length are
            // ignored.
            if (!error && size >= REQUEST_HEADER && parseRequestHeader(datagram.data(), request, length) &&
                REQUEST_HEADER + length <= size) {
                request.payload.assign(datagram.begin() + REQUEST_HEADER,
                                       datagram.begin() +
                                           static_cast<std::ptrdiff_t>(REQUEST_HEADER + length));
                batch([&] { handleDatagram(request); });
            }
            // There is one buffer and one sender endpoint for all datagrams, so the next receive
            // starts only when this one has been handled; earlier, it could overwrite both while
            // they are in use.
            receiveDatagram();
        });
}

void RoomService::handleDatagram(const Request& request) {
    Session* sender = session(request.sessionId);
    const bool live = sender != nullptr && sender->connection != nullptr;
    asio::error_code ignored;
    if (request.code == 64) {
        // Only the session's own client may point its datagrams somewhere: the association must
        // come from the address its TCP connection comes from, and once the client has confirmed
        // a channel, that channel stays for the connection's life.
        const bool own = live && datagramFrom.address() == sender->connection->peerAddress() &&
                         (!sender->udpConfirmed || sender->udpEndpoint == datagramFrom);
        const unsigned char result = own ? Result::Ok : Result::UnknownSession;
        if (own) {
            sender->udpEndpoint = datagramFrom;
            // The new endpoint has to prove itself with a 65 sent from it; until then sendUdp()
            // keeps to TCP.
            sender->udpConfirmed = false;
        }
        udp.send_to(asio::buffer(*response(64, result)), datagramFrom, 0, ignored);
    } else if (request.code == 65 && live && sender->udpEndpoint == datagramFrom) {
        sender->udpConfirmed = true;
    } else if ((request.code == 13 || request.code == 32) && live && sender->udpConfirmed &&
               sender->udpEndpoint == datagramFrom && !inDebt(sender->address) &&
               handlingWait(sender->address) == Clock::duration::zero()) {
        // Relayed datagrams are paid for as the requests over TCP are, in bytes and in time; one
        // past either is dropped, as a datagram may be.
        const auto started = Clock::now();
        deferring = true;
        relayBinary(*sender, request, true);
        // Switched off before the delivery, as send() and sendUdp() would otherwise put the frames
        // back on the list instead of writing them.
        deferring = false;
        deliverDeferred(sender->id, sender->address);
        // The time charged covers both the relay and the delivery of what it deferred, as both run
        // under the lock.
        charge(sender->address, request, Clock::now() - started);
    }
}

} // namespace rooms
