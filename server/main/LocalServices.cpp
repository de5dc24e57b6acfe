/*
 * Builds the backend, the user service and the room service, joins them with callbacks and runs
 * them on one address. start adds the routes, brings up the backend and then the room service,
 * whose io_context runs on a thread of its own; stop takes these two down again, the room service
 * first. The state lives in Parts on the heap, so the raw pointers that routes and callbacks
 * capture stay valid as long as the object does. Two free functions look for a server on an
 * address and for an address without one.
 */
#include "server/main/LocalServices.h"

#include "server/backend/BackendServer.h"
#include "server/rooms/Json.h"
#include "server/rooms/Lookup.h"
#include "server/rooms/RoomService.h"
#include "server/users/UserService.h"

#include <asio.hpp>

#include <atomic>
#include <random>
#include <thread>

namespace server {

namespace {

backend::BackendSettings settingsOf(const LocalServicesOptions& options,
                                    std::shared_ptr<rooms::GameBook> games,
                                    std::function<std::string(const std::string&)> registrantOf) {
    backend::BackendSettings settings;
    settings.botShareLimit = options.botShareLimit;
    settings.games = std::move(games);
    settings.loginDelayMilliseconds = options.loginDelayMilliseconds;
    settings.requestMilliseconds = options.requestMilliseconds;
    settings.ticketLifetime = options.ticketLifetimeSeconds;
    settings.tournamentReportLimit = options.tournamentReportLimit;
    settings.tournamentRoundSeconds = options.tournamentRoundSeconds;
    settings.accountsPerAddressPerHour = options.accountsPerHour;
    settings.registrantOf = std::move(registrantOf);
    return settings;
}

} // namespace

// The order of the members matters: options and games are used to build backend, so they come
// before it. users is declared after it and so is destroyed first, while the backend its callbacks
// point to still exists.
struct LocalServices::Parts {
    LocalServicesOptions options;
    // What the room service saw of each card game, which the backend settles against.
    std::shared_ptr<rooms::GameBook> games = std::make_shared<rooms::GameBook>();
    backend::BackendServer backend;
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::unique_ptr<rooms::RoomService> rooms;
    std::unique_ptr<users::UserService> users;
    std::thread roomThread;
    std::atomic<bool> started = false;

    explicit Parts(LocalServicesOptions given)
        : options(std::move(given))
        , backend(backend::BackendOptions{options.dataDir,
                                          options.testClock,
                                          settingsOf(options, games,
                                                     [this](const std::string& name) {
                                                         // The user service starts before the backend serves.
                                                         return users ? users->registrantOf(name)
                                                                      : std::string();
                                                     }),
                                          {}}) {}
};

LocalServices::LocalServices(LocalServicesOptions options)
    : parts(std::make_unique<Parts>(std::move(options))) {}

LocalServices::~LocalServices() {
    stop();
}

const std::string& LocalServices::address() const {
    return parts->options.address;
}

// Only the backend's clock is set here; the room service's is moved separately, through a test
// route.
void LocalServices::setClockOffset(int64_t seconds) {
    parts->backend.service().clock().setOffset(seconds);
}

bool LocalServices::start(std::string& error) {
    auto& p = *parts;
    const std::string apiKey = p.options.realtimeApiKey;
    const std::string address = p.options.address;
    // The key and the address are copied into the route, which outlives these locals. A query
    // without api is looked up with an empty key.
    p.backend.addRoute("GET", "/lookup", [apiKey, address](const backend::ExtraRequest& request) {
        auto given = request.query.find("api");
        const auto reply =
            rooms::lookupReply(given == request.query.end() ? "" : given->second, apiKey, address);
        return backend::Answer{reply.status, reply.body};
    });
    users::UserServiceConfig usersConfig;
    usersConfig.publicBaseUrl = "http://" + address + ":" + std::to_string(httpPort);
    usersConfig.usersPerAddressPerHour = p.options.accountsPerHour;
    // A name that stands for a backend player is registered only with that player's ticket.
    auto* backendService = &p.backend.service();
    usersConfig.playerOfTicket = [backendService](std::string_view ticket) {
        return backendService->playerOfTicket(ticket);
    };
    usersConfig.playerOfName = [backendService](std::string_view name) {
        return backendService->playerOfOnlineName(name);
    };
    // Made before the backend starts, since the routes below and registrantOf need it from the
    // first request on.
    p.users = std::make_unique<users::UserService>(p.options.dataDir, usersConfig);
    auto* userService = p.users.get();
    // matches.at(1) is the part captured from the path, one to 64 word characters; the files route
    // has no group and passes at(0), the whole match.
    p.backend.addRoute("POST", R"(/users/(\w{1,64}))", [userService](const backend::ExtraRequest& request) {
        const auto reply = userService->handle(request.matches.at(1), request.body, request.authorization,
                                               request.idempotencyKey, request.peer, request.backendTicket);
        return backend::Answer{reply.status, reply.body, reply.contentType};
    });
    p.backend.addRoute("GET", R"(/users/files/.+)", [userService](const backend::ExtraRequest& request) {
        const auto reply = userService->serveFile(request.matches.at(0));
        return backend::Answer{reply.status, reply.body, reply.contentType};
    });
    if (p.options.testClock) {
        addRoomTestRoutes();
    }
    if (!p.backend.start(address, httpPort)) {
        error = "cannot listen on " + address + ":" + std::to_string(httpPort);
        return false;
    }
    rooms::RoomServiceConfig config;
    config.address = address;
    config.port = roomPort;
    config.apiKey = p.options.realtimeApiKey;
    config.loginKey = [userService](const std::string& user) { return userService->roomLoginKey(user); };
    config.games = p.games;
    // Session ids are guessed as passwords are, and wait as long.
    config.sessionGuessDelayMilliseconds = p.options.loginDelayMilliseconds;
    p.rooms = std::make_unique<rooms::RoomService>(p.io, config);
    // The room service reports a port it cannot have by throwing, where the backend returned
    // false. The backend is serving by now, so it is stopped before start answers false.
    try {
        p.rooms->start();
    } catch (const std::exception& failure) {
        error = "cannot listen on " + address + ":" + std::to_string(roomPort) + " (" + failure.what() + ")";
        p.backend.stop();
        p.rooms.reset();
        return false;
    }
    // The guard must exist before the thread runs: without it, run would return as soon as the
    // io_context had no work left.
    p.work.emplace(asio::make_work_guard(p.io));
    p.roomThread = std::thread([&io = p.io] { io.run(); });
    // Set last: until then the test routes answer 503 and stop does nothing.
    p.started = true;
    return true;
}

void LocalServices::addRoomTestRoutes() {
    // Added before the backend serves; the room service they reach starts right after it.
    Parts* p = parts.get();
    // The room service's clock moves by that many milliseconds: turn times, pauses and silences
    // run out without a test waiting for them.
    p->backend.addRoute("POST", "/test/rooms/clock", [p](const backend::ExtraRequest& request) {
        const rooms::JsonIn body(request.body);
        const int64_t advance = body.integer("Advance", -1);
        if (!p->started) {
            return backend::Answer{503, R"({"error":"the room service has not started"})"};
        }
        // Zero and 3600000 themselves are accepted. Negative values are refused, so this route
        // moves the clock only forward.
        if (!body.isObject() || advance < 0 || advance > MaxClockAdvanceMilliseconds) {
            return backend::Answer{400, R"({"error":"Advance must be 0 to 3600000 milliseconds"})"};
        }
        // Waits until the clock has moved, so that a test can count on it once the answer arrives.
        p->rooms->advanceClock(std::chrono::milliseconds(advance)).wait();
        return backend::Answer{200, "{}"};
    });
    // That user's connection is cut as a lost one would be; his session waits to be resumed.
    p->backend.addRoute("POST", "/test/rooms/drop", [p](const backend::ExtraRequest& request) {
        const rooms::JsonIn body(request.body);
        if (!p->started) {
            return backend::Answer{503, R"({"error":"the room service has not started"})"};
        }
        if (!body.isObject() || !p->rooms->dropConnection(body.text("Name")).get()) {
            return backend::Answer{404, R"({"error":"no such connection"})"};
        }
        return backend::Answer{200, "{}"};
    });
}

void LocalServices::stop() {
    auto& p = *parts;
    // Lets stop be called twice: the destructor calls it again after an explicit stop, and also
    // after a start that failed.
    if (!p.started) {
        return;
    }
    p.started = false;
    asio::post(p.io, [&p] { p.rooms->stop(); });
    p.work.reset();
    p.io.stop();
    // Handlers of the room service run on this thread, so it has to end before rooms is destroyed.
    if (p.roomThread.joinable()) {
        p.roomThread.join();
    }
    p.rooms.reset();
    p.backend.stop();
}

// The test is a TCP connection that succeeds; no HTTP request is sent, so any program listening
// there counts. An address that cannot be parsed answers false.
bool servicesAnswer(const std::string& address) {
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    std::error_code error;
    const auto ip = asio::ip::make_address(address, error);
    if (error) {
        return false;
    }
    socket.connect({ip, LocalServices::httpPort}, error);
    return !error;
}

// Draws the last three octets from 1 to 254, say 5, 17 and 200, and takes the first address where
// nothing answers. The loop cannot yield the fixed address at the end, which is kept for the case
// that all 64 draws found a server.
std::string freeLoopbackAddress() {
    std::random_device device;
    std::uniform_int_distribution<int> octet(1, 254);
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::string address = "127." + std::to_string(octet(device)) + "." +
                                    std::to_string(octet(device)) + "." + std::to_string(octet(device));
        if (!servicesAnswer(address)) {
            return address;
        }
    }
    return "127.0.0.1";
}

} // namespace server
