#pragma once
// The backend over HTTP: POST /backend/<Operation> with a JSON body and the ticket in
// "Authorization: Bearer <ticket>", the social stand-in's routes under /social/, and, only when
// the server was started for tests, POST /test/clock {"Offset": seconds} to move its clock.

#include "server/backend/BackendService.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace backend {

class HttpServer;
struct HttpRequest;

struct BackendOptions {
    std::filesystem::path dataDir;
    bool testClock = false;
    BackendSettings settings;
    // The system clock in seconds; tests replace it to expire tickets.
    std::function<int64_t()> systemSeconds;
};

// A request to a route that another service mounts beside the backend.
struct ExtraRequest {
    std::vector<std::string> matches;
    std::map<std::string, std::string> query;
    std::string authorization;
    // The Idempotency-Key header, empty without one.
    std::string idempotencyKey;
    // The X-Backend-Ticket header, empty without one.
    std::string backendTicket;
    std::string body;
    // The client's address.
    std::string peer;
    // The query's "size", within the pictures' bounds.
    int pictureSize = 0;
};
using ExtraHandler = std::function<Answer(const ExtraRequest&)>;

class BackendServer {
public:
    static constexpr int defaultPort = 12347;

    explicit BackendServer(BackendOptions options);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Serves another service's route beside the backend's ("GET" or "POST", a regular expression
    // of the path); before start only.
    void addRoute(const std::string& method, const std::string& pattern, ExtraHandler handler);

    // Binds and starts serving on threads of its own; port 0 picks a free port. False when the
    // address cannot be bound.
    bool start(const std::string& address, int port = defaultPort);
    // Stops serving and waits for requests in progress; safe to call twice.
    void stop();
    // The bound port, once started.
    int port() const { return port_; }

    BackendService& service() { return service_; }

private:
    struct Route;
    Answer route(const HttpRequest& request) const;

    BackendOptions options_;
    BackendService service_;
    std::vector<Route> routes_;
    std::unique_ptr<HttpServer> http_;
    int port_ = 0;
};

} // namespace backend
