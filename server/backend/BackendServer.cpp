/*
 * Maps HTTP requests to handlers. The constructor registers routes as a method and a path pattern,
 * start() opens an HttpServer that passes its requests to route(), and the first matching
 * handler's Answer becomes the reply. The route list is read without a lock while serving, so it
 * must be complete before start().
 */
#include "server/backend/BackendServer.h"

#include "server/backend/BackendError.h"
#include "server/backend/HttpServer.h"
#include "server/common/ConnectionGate.h"

#include <algorithm>
#include <charconv>

namespace backend {

namespace {

constexpr int pictureMinimum = 16;
constexpr int pictureMaximum = 512;
constexpr int pictureDefault = 128;

HttpReply replyOf(Answer answer) {
    return {answer.status, std::move(answer.body), std::move(answer.contentType)};
}

// Text that is no number, or one too large for an int, leaves the default of 128. Otherwise the
// leading digits count and are clamped: "40abc" gives 40, "9999" gives 512 and "-5" gives 16.
int pictureSize(const HttpRequest& request) {
    int size = pictureDefault;
    if (const auto found = request.query.find("size"); found != request.query.end()) {
        const std::string& text = found->second;
        std::from_chars(text.data(), text.data() + text.size(), size);
    }
    return std::clamp(size, pictureMinimum, pictureMaximum);
}

HttpLimits limitsOf(const BackendSettings& settings) {
    HttpLimits limits;
    limits.connections = server::connectionShare();
    limits.connectionsPerAddress = settings.connectionsPerAddress;
    limits.requestsPerAddress = settings.requestsPerAddress;
    limits.bodyBytes = settings.bodyLimit;
    limits.requestTime = std::chrono::milliseconds(settings.requestMilliseconds);
    limits.answerTime = std::chrono::milliseconds(settings.answerMilliseconds);
    limits.workers = settings.httpWorkers;
    return limits;
}

// What the HTTP server refuses by itself, in the backend's form.
HttpReply refusal(int status) {
    switch (status) {
    case 413:
        return replyOf(BackendService::error(413, ErrorCode::BodyTooLarge, "the body is too large"));
    case 415:
        return replyOf(
            BackendService::error(415, ErrorCode::InvalidParams, "a request body may not be encoded"));
    case 503:
        return replyOf(
            BackendService::error(503, ErrorCode::ServerBusy, "too many connections from this address"));
    case 500:
        return replyOf(BackendService::error(500, ErrorCode::InternalError, "internal error"));
    default:
        // Other statuses keep their number and share one general code.
        return replyOf(BackendService::error(status, ErrorCode::InvalidParams, "bad request"));
    }
}

} // namespace

struct BackendServer::Route {
    std::string method;
    std::regex pattern;
    ExtraHandler handler;
};

// The pattern is compiled here, so a malformed one throws during set-up and not on a request.
void BackendServer::addRoute(const std::string& method, const std::string& pattern, ExtraHandler handler) {
    routes_.push_back({method, std::regex(pattern), std::move(handler)});
}

BackendServer::BackendServer(BackendOptions options)
    : options_(std::move(options))
    , service_(options_.dataDir, options_.settings, options_.systemSeconds) {
    // matches[0] is the whole path, so the operation's name is matches[1]. A name over 64
    // characters does not match and gets route()'s 404 without reaching the service.
    addRoute("POST", R"(/backend/(\w{1,64}))", [this](const ExtraRequest& request) {
        return service_.handle(request.matches[1], request.authorization, request.body, request.peer,
                               request.idempotencyKey);
    });
    addRoute("GET", "/social/users", [this](const ExtraRequest&) { return service_.socialUsers(); });
    addRoute("POST", "/social/login",
             [this](const ExtraRequest& request) { return service_.socialLogin(request.body); });
    addRoute("GET", R"(/social/picture/(\w{1,32}))", [this](const ExtraRequest& request) {
        return service_.socialPicture(request.matches[1], request.pictureSize);
    });
    // Without the test setting the route is not registered at all, and the path answers 404 like
    // any unknown one.
    if (options_.testClock) {
        addRoute("POST", "/test/clock", [this](const ExtraRequest& request) {
            // This handler does not pass through the service's own error handling, so it must turn
            // a BackendError into an answer itself.
            try {
                const rapidjson::Document body = parseObject(request.body);
                service_.clock().setOffset(
                    requireInteger(body, "Offset", -(int64_t{1} << 40), int64_t{1} << 40));
                // The time told may be later than system time plus offset: after an offset of 3600
                // is set back to 0, it stands still until the system clock catches up.
                return Answer{200, "{\"Time\":" + std::to_string(service_.clock().now()) + "}"};
            } catch (const BackendError& failure) {
                return BackendService::error(failure.status(), failure.code(), failure.what());
            }
        });
    }
}

// Serving ends before any member is destroyed, because the handlers use service_ through this.
BackendServer::~BackendServer() {
    stop();
}

// Routes are tried in the order they were added, so the backend's own win over later ones. The
// pattern must match the whole path, and a known path with the wrong method also ends in the 404.
Answer BackendServer::route(const HttpRequest& request) const {
    for (const Route& route : routes_) {
        std::smatch matches;
        if (route.method != request.method || !std::regex_match(request.path, matches, route.pattern)) {
            continue;
        }
        ExtraRequest extra;
        for (const auto& match : matches) {
            extra.matches.push_back(match.str());
        }
        extra.query = request.query;
        extra.authorization = request.authorization;
        extra.idempotencyKey = request.idempotencyKey;
        extra.backendTicket = request.backendTicket;
        extra.body = request.body;
        extra.peer = request.peer;
        extra.pictureSize = pictureSize(request);
        return route.handler(extra);
    }
    return BackendService::error(404, ErrorCode::UnknownOperation, "not found");
}

bool BackendServer::start(const std::string& address, int port) {
    // Also false after stop(), which keeps http_: a server that has run is not started again. A
    // failed bind clears http_, so another address or port can be tried.
    if (http_) {
        return false;
    }
    http_ = std::make_unique<HttpServer>(
        limitsOf(options_.settings), [this](const HttpRequest& request) { return replyOf(route(request)); },
        refusal);
    port_ = http_->start(address, port);
    if (port_ == 0) {
        http_.reset();
        return false;
    }
    return true;
}

void BackendServer::stop() {
    if (http_) {
        http_->stop();
    }
}

} // namespace backend
