#pragma once
// The HTTP/1.1 server under the backend and the user service: a few threads read and write every
// connection from one event loop, so that thousands of kept-open connections cost memory only,
// and each deadline is a timer. A request that has fully arrived is handled on a pool of workers,
// at most a few of one address at once, so that one address's slow requests wait behind each other
// and not in front of everybody else's.
//
// What one client can hold of it is bounded: connections from one address at once, and in all the
// HTTP services' share of the process's descriptors (one more is answered 503 and closed), the time a whole
// request may take to arrive once its first byte has come, the time its answer may take to leave, the size of
// its head and of its body. A body with a Content-Encoding is refused with 415 before any of it is read:
// nothing here expands one.

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace backend {

struct HttpLimits {
    // Connections held at once, in all and of one address.
    size_t connections = 1024;
    size_t connectionsPerAddress = 16;
    // Requests of one address handled at once; the rest wait their turn, holding no worker.
    size_t requestsPerAddress = 4;
    // The processor time the workers spend on one address's requests, as a share of one core,
    // beyond a burst that an idle address has in hand.
    double workerSharePerAddress = 0.25;
    std::chrono::milliseconds workerBurst{250};
    size_t bodyBytes = 4 * 1024 * 1024;
    size_t headBytes = 64 * 1024;
    std::chrono::milliseconds requestTime{10000};
    std::chrono::milliseconds answerTime{30000};
    // A kept-open connection may wait this long for the first byte of its next request.
    std::chrono::milliseconds idleTime{5000};
    size_t ioThreads = 2;
    size_t workers = 64;
};

struct HttpRequest {
    std::string method;
    // The path without its query, as sent.
    std::string path;
    // The query's names and values, percent-decoded.
    std::map<std::string, std::string> query;
    std::string authorization;
    // The Idempotency-Key header, empty without one.
    std::string idempotencyKey;
    // The X-Backend-Ticket header, with which a game proves its player to the services beside
    // the backend.
    std::string backendTicket;
    std::string body;
    // The client's address.
    std::string peer;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

// Answers a request; runs on a worker and may block.
using HttpHandler = std::function<HttpReply(const HttpRequest&)>;
// The answer to a request the server refuses by itself (400, 413, 415, 503), in the form of the
// services behind it.
using HttpRefusal = std::function<HttpReply(int status)>;

// The server's state, shared with its connections; it lives in the server's source.
struct HttpCore;

class HttpServer {
public:
    HttpServer(HttpLimits limits, HttpHandler handler, HttpRefusal refusal);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving; port 0 picks a free port. The bound port, or 0 when the address
    // cannot be had.
    int start(const std::string& address, int port);
    // Closes every connection and waits for the requests in progress; safe to call twice.
    void stop();

private:
    std::shared_ptr<HttpCore> core_;
};

} // namespace backend
