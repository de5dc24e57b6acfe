#pragma once
// The game's client of the backend: POST /backend/<Operation> with a JSON body and the login's
// ticket. One client sends its requests one after another in the order they were made, because
// the game sends dependent requests without waiting for the first answer. Each request is
// answered exactly once, never inside call(), on the thread that the posting function hands
// the answer to (the game's main thread).
//
// A successful login's ticket replaces the old one before the login's answer is delivered and
// before the next request is sent; a failed login keeps the old one. Every other request except
// the recovery mail fails with NotLoggedIn, unsent, while there is no ticket.
//
// Exactly once: every request that changes something carries an idempotency key (the header
// Idempotency-Key), picked once per intended action: by the caller when the action outlives the
// process, else by the client. A request whose connection failed or died before its answer came
// is sent again, a few times, with the same key, and so is one that the transfer library
// re-sends by itself on a reused connection that died: the backend answers a repeated key with
// its first answer instead of acting again. A request refused because the ticket has expired
// logs in again as the last login did and is repeated once, with its key.

#include <rapidjson/document.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace cloud {

// The client's own failures; the backend's codes are 1000 and above.
enum ClientError : int32_t {
    NoConnection = 1,
    TimedOut = 2,
    BadAnswer = 3,
    NotLoggedIn = 4,
    Stopped = 5,
};

struct BackendReply {
    // 0 on success, else the backend's "code" or a ClientError.
    int32_t error = 0;
    // 0 when no HTTP answer came.
    long httpStatus = 0;
    std::string message;
    // The result object on success (empty object otherwise).
    rapidjson::Document result;
};

// One HTTP answer as it came: its status and body, or a ClientError when none came.
struct HttpAnswer {
    int32_t failure = 0;
    long status = 0;
    std::string body;
};

// Reads an answer of the backend: status 200 with a JSON object is success; any other status with
// {"code": non-zero, "message"} is the backend's refusal; everything else is BadAnswer.
BackendReply readAnswer(long status, std::string_view body);

class BackendClient {
public:
    using Post = std::function<void(std::function<void()>)>;
    using Done = std::function<void(const BackendReply&)>;
    // Makes one request's exchange in place of HTTP: operation, request body and ticket in, the
    // answer out. Runs on the client's worker.
    using Exchange = std::function<HttpAnswer(const std::string& operation, const std::string& body,
                                              const std::string& ticket, const std::string& key)>;

    static constexpr std::chrono::milliseconds defaultTimeout{15000};

    // baseUrl such as "http://127.0.0.1:12347"; post runs a function on the main thread. Without an
    // exchange the requests go to the backend over HTTP.
    BackendClient(std::string baseUrl, Post post, std::chrono::milliseconds timeout = defaultTimeout,
                  Exchange exchange = {});
    // Stops at once: the request in flight and those queued are answered with Stopped.
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    // Queues a request; body is the JSON text of the request object. done may be empty. A change
    // sent without a key gets a fresh one.
    void call(std::string operation, std::string body, Done done, std::string key = {});

    // A fresh idempotency key: 32 hexadecimal digits from the system's random source (not the
    // game's draws, which tests fix).
    static std::string newKey();

    // Requests of all clients made and not yet answered, for a driver that moves time by hand.
    static size_t requestsInFlight();

    // Whether a login has succeeded, and the ticket it gave, which goes to the backend and, as the
    // player's proof, to the user service beside it. Safe from any thread.
    bool hasTicket() const;
    std::string ticket() const;
    // Waits, at most that long, until every request queued before the call has had its answer
    // from the backend (the answers still run later on the main thread); false when the time ran
    // out. For the game's close, whose last upload must reach the backend before the process ends.
    bool waitUntilSent(std::chrono::milliseconds limit);

private:
    struct Request {
        std::string operation;
        std::string body;
        Done done;
        std::string key;
        // Set for the mark of waitUntilSent alone, which is kept when the worker reaches it.
        std::shared_ptr<std::promise<void>> reached;
    };

    void run();
    // One request through to its answer, sent again with its key while no answer comes; a
    // login's ticket is taken.
    BackendReply carryOut(void* curl, const Request& request);
    // One exchange, by HTTP or through the test's exchange.
    BackendReply exchange(void* curl, const Request& request, const std::string& ticket);
    // curl is the worker's easy handle (libcurl stays out of this header).
    BackendReply send(void* curl, const Request& request, const std::string& ticket);
    void deliver(Done done, BackendReply reply);

    const std::string baseUrl_;
    const Post post_;
    const std::chrono::milliseconds timeout_;
    const Exchange exchange_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    std::string ticket_;
    // Also read by a transfer in flight, which it aborts.
    std::atomic<bool> stopping_{false};
    // The worker's own: the last login that succeeded, sent again when the ticket has expired.
    std::optional<Request> lastLogin_;
    std::thread worker_;
};

// Requests that need no ticket: the logins and the recovery mail.
bool needsNoTicket(const std::string& operation);

// Requests that only read and so carry no key.
bool onlyReads(const std::string& operation);

// The backend's code for a ticket that is unknown or has expired.
inline constexpr int32_t notAuthenticated = 1074;

} // namespace cloud
