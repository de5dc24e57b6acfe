/*
 * Sends named operations as JSON POST requests to a backend, one after another, on a worker thread
 * that each client owns. call() queues a request, run() takes the oldest, carryOut() adds the
 * ticket and the repeated tries, and send() or a scripted exchange fetches the answer that
 * readAnswer() turns into a reply. Replies go back through the post function given to the
 * constructor, which decides where callbacks run. The mutex guards the queue and the ticket; a
 * successful login stores the ticket that later requests carry.
 */
#include "platform/cloud/BackendClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <random>

namespace cloud {

namespace {

// An answer larger than this is not the backend's.
constexpr size_t answerLimit = 16 * 1024 * 1024;

// What libcurl's callbacks share with send() during one request. progress() uses stopping without
// a null check, so it must be set before the transfer starts.
struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    // Tested before appending, so the body never grows past the limit. Returning 0 for a non-empty
    // block makes libcurl end with CURLE_WRITE_ERROR, and tooLarge tells send() the cause.
    if (transfer->body.size() + size * count > answerLimit) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, size * count);
    return size * count;
}

// A non-zero result makes libcurl abort the transfer, so the destructor need not wait for the full
// timeout.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

void initialiseCurlOnce() {
    // The initialiser of a local static runs once even when two threads construct clients
    // together. The constructor calls this before it starts the worker.
    static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)initialised;
}

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

BackendReply failure(int32_t error, long status, std::string message) {
    BackendReply reply;
    reply.error = error;
    reply.httpStatus = status;
    reply.message = std::move(message);
    // A fresh JSON document is null, and a member lookup on null is an error in RapidJSON. The
    // empty object lets callers search a failed reply like any other.
    reply.result.SetObject();
    return reply;
}

bool isLogin(const std::string& operation) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    return operation.rfind("LoginWith", 0) == 0;
}

// The pauses before each new try of a request whose answer did not come; the backend may be
// restarting.
constexpr std::array<std::chrono::milliseconds, 2> retryPauses{std::chrono::milliseconds(200),
                                                               std::chrono::milliseconds(1000)};

// The connection failed or died before the whole answer came. A request that timed out is not
// sent again here: the wait would grow with every try, and the changes that must arrive are kept
// by their callers and sent again later with their key.
bool noAnswerCame(const BackendReply& reply) {
    return reply.error == NoConnection;
}

} // namespace

// An operation that is not listed counts as a change and gets a key from call(). Listing one that
// changes data would let it be repeated without a key.
bool onlyReads(const std::string& operation) {
    static const std::array<std::string_view, 7> reads{
        "GetUserData",    "GetPlayerStatistics", "GetLeaderboard", "GetLeaderboardAroundPlayer",
        "GetFriendsList", "GetTitleNews",        "GetTime"};
    return std::find(reads.begin(), reads.end(), operation) != reads.end();
}

std::string BackendClient::newKey() {
    static std::mutex mutex;
    static std::random_device source;
    std::lock_guard lock(mutex);
    static constexpr char digits[] = "0123456789abcdef";
    std::string key;
    // Four words of eight digits give 32 characters, the lowest digit of a word first: 0x1F
    // becomes "f1000000". The lock is there because all clients share the one random device.
    for (int word = 0; word < 4; ++word) {
        uint32_t bits = source();
        for (int digit = 0; digit < 8; ++digit, bits >>= 4) {
            key.push_back(digits[bits & 0xF]);
        }
    }
    return key;
}

bool needsNoTicket(const std::string& operation) {
    return isLogin(operation) || operation == "SendAccountRecoveryEmail";
}

// Status 200 with a JSON object is success, and error keeps its default. Status 400 with {"code":
// 7, "message": "x"} gives error 7 and message "x". A code of 0 is not taken as a refusal, since 0
// stands for success in a reply.
BackendReply readAnswer(long status, std::string_view body) {
    BackendReply reply;
    reply.httpStatus = status;
    reply.result.Parse(body.data(), body.size());
    const bool object = !reply.result.HasParseError() && reply.result.IsObject();
    if (status == 200) {
        if (!object) {
            return failure(BadAnswer, status, "the answer is not a JSON object");
        }
        return reply;
    }
    // A refusal carries {"code", "message"}; anything else is no answer of the backend.
    if (object && reply.result.HasMember("code") && reply.result["code"].IsInt() &&
        reply.result["code"].GetInt() != 0) {
        const int32_t code = reply.result["code"].GetInt();
        std::string message = reply.result.HasMember("message") && reply.result["message"].IsString()
                                  ? reply.result["message"].GetString()
                                  : std::string();
        return failure(code, status, std::move(message));
    }
    return failure(BadAnswer, status, "HTTP status " + std::to_string(status));
}

BackendClient::BackendClient(std::string baseUrl, Post post, std::chrono::milliseconds timeout,
                             Exchange exchange)
    : baseUrl_(std::move(baseUrl))
    , post_(std::move(post))
    , timeout_(timeout)
    , exchange_(std::move(exchange)) {
    initialiseCurlOnce();
    // Started last, since run() uses the members at once.
    worker_ = std::thread([this] { run(); });
}

BackendClient::~BackendClient() {
    {
        // Setting the flag under the mutex keeps the worker from missing it between testing its
        // condition and falling asleep. join() then waits while the worker answers what is still
        // queued with Stopped.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

namespace {
// Every client's requests from the call until the answer has run.
std::atomic<size_t> requestsOnTheirWay{0};
} // namespace

size_t BackendClient::requestsInFlight() {
    return requestsOnTheirWay.load();
}

void BackendClient::call(std::string operation, std::string body, Done done, std::string key) {
    // Counted before the request is queued, so it is never in the queue uncounted.
    ++requestsOnTheirWay;
    // The key is made once, here, so each repeat of the request carries the same one. A key passed
    // in is kept, which lets a caller send a stored change again later.
    if (key.empty() && !onlyReads(operation)) {
        key = newKey();
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(operation), std::move(body), std::move(done), std::move(key)});
    }
    wake_.notify_all();
}

// Queues a marker behind the earlier requests. As one worker takes the queue in order, reaching
// the marker means that those requests are finished and their replies handed to deliver(); their
// callbacks may still be waiting to run. After a false result the marker stays queued, and the
// shared promise remains valid for it.
bool BackendClient::waitUntilSent(std::chrono::milliseconds limit) {
    auto reached = std::make_shared<std::promise<void>>();
    auto sent = reached->get_future();
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({{}, {}, {}, {}, std::move(reached)});
    }
    wake_.notify_all();
    return sent.wait_for(limit) == std::future_status::ready;
}

bool BackendClient::hasTicket() const {
    std::lock_guard lock(mutex_);
    return !ticket_.empty();
}

std::string BackendClient::ticket() const {
    std::lock_guard lock(mutex_);
    return ticket_;
}

void BackendClient::deliver(Done done, BackendReply reply) {
    if (!done) {
        --requestsOnTheirWay;
        return;
    }
    auto shared = std::make_shared<BackendReply>(std::move(reply));
    // The task holds the callback and the reply but not the client, so it may run after the client
    // is gone. The count drops after the callback, so a callback that makes another call keeps it
    // above zero.
    post_([done = std::move(done), shared] {
        done(*shared);
        --requestsOnTheirWay;
    });
}

void BackendClient::run() {
    // One handle for the client's life keeps the connection to the backend open between requests.
    const std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    for (;;) {
        Request request;
        std::string ticket;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // An empty queue after waking means stopping_. The thread ends only once the queue is
            // drained, so each queued request still gets its reply.
            if (queue_.empty()) {
                return;
            }
            request = std::move(queue_.front());
            queue_.pop_front();
            ticket = ticket_;
        }
        // Handled before the stop test, so a thread in waitUntilSent() is released during shutdown
        // too.
        if (request.reached) {
            request.reached->set_value();
            continue;
        }
        if (stopping_) {
            deliver(std::move(request.done), failure(Stopped, 0, "the client has stopped"));
            continue;
        }
        // Refused without touching the network. This copy of the ticket serves only for the test;
        // carryOut() reads the current one.
        if (ticket.empty() && !needsNoTicket(request.operation)) {
            deliver(std::move(request.done), failure(NotLoggedIn, 0, "not logged in"));
            continue;
        }
        BackendReply reply = carryOut(curl.get(), request);
        // An expired ticket: the last login again, with a key of its own, then this request once
        // more with its own key.
        if (reply.error == notAuthenticated && !isLogin(request.operation) && lastLogin_) {
            // A copy, because carryOut() replaces lastLogin_ when the login succeeds.
            Request login = *lastLogin_;
            login.key = newKey();
            // If the login fails, the caller gets the first refusal. A second refusal after a good
            // login is delivered as it is, so this cannot loop.
            if (carryOut(curl.get(), login).error == 0) {
                reply = carryOut(curl.get(), request);
            }
        }
        deliver(std::move(request.done), std::move(reply));
    }
}

BackendReply BackendClient::carryOut(void* curl, const Request& request) {
    const bool login = isLogin(request.operation);
    BackendReply reply;
    // With two pauses there are at most three tries: at once, after 200 ms and after a further
    // 1000 ms. A refusal or a timeout ends the loop on the first.
    for (size_t attempt = 0;; ++attempt) {
        std::string ticket;
        {
            std::lock_guard lock(mutex_);
            ticket = login ? std::string() : ticket_;
        }
        reply = exchange(curl, request, ticket);
        // A read is safe to repeat, and a change carries its key.
        if (!noAnswerCame(reply) || attempt == retryPauses.size()) {
            break;
        }
        // A scripted exchange has no backend that may be restarting: its tries follow at once.
        const auto pause = exchange_ ? std::chrono::milliseconds(0) : retryPauses[attempt];
        std::unique_lock lock(mutex_);
        // Waiting on wake_ instead of sleeping lets the destructor cut the pause short. call()
        // wakes it as well, but the condition then sends it back to wait for the rest.
        if (wake_.wait_for(lock, pause, [this] { return stopping_.load(); })) {
            return failure(Stopped, 0, "the client has stopped");
        }
    }
    // A login counts as successful only with a non-empty ticket; otherwise the reply becomes
    // BadAnswer and the old ticket stays.
    if (login && reply.error == 0) {
        const auto found = reply.result.FindMember("Ticket");
        if (found != reply.result.MemberEnd() && found->value.IsString() &&
            found->value.GetStringLength() > 0) {
            std::lock_guard lock(mutex_);
            ticket_.assign(found->value.GetString(), found->value.GetStringLength());
            // Stored without callback or key, as run() gives each repeated login a new key.
            lastLogin_ = Request{request.operation, request.body, {}, {}};
        } else {
            reply = failure(BadAnswer, reply.httpStatus, "the login answer has no ticket");
        }
    }
    return reply;
}

BackendReply BackendClient::exchange(void* curl, const Request& request, const std::string& ticket) {
    if (exchange_) {
        HttpAnswer answer = exchange_(request.operation, request.body, ticket, request.key);
        return answer.failure != 0 ? failure(answer.failure, answer.status, "no answer")
                                   : readAnswer(answer.status, answer.body);
    }
    return curl ? send(curl, request, ticket) : failure(NoConnection, 0, "no HTTP handle");
}

BackendReply BackendClient::send(void* handle, const Request& request, const std::string& ticket) {
    // Clears the options of the previous request but keeps the open connection.
    curl_easy_reset(handle);
    std::unique_ptr<curl_slist, ListCleanup> headers(
        curl_slist_append(nullptr, "Content-Type: application/json"));
    if (!ticket.empty()) {
        // Appending returns the same list head, so the pointer must be released first, or reset()
        // would free the list it is about to hold.
        headers.reset(curl_slist_append(headers.release(), ("Authorization: Bearer " + ticket).c_str()));
    }
    // libcurl sends a request again by itself when a reused connection turns out to have died
    // before any byte of the answer came; the key, which goes with it, makes that harmless.
    if (!request.key.empty()) {
        headers.reset(curl_slist_append(headers.release(), ("Idempotency-Key: " + request.key).c_str()));
    }
    Transfer transfer;
    transfer.stopping = &stopping_;

    const std::string url = baseUrl_ + "/backend/" + request.operation;
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    // libcurl does not copy the body, nor the header list below, so both must live until the
    // transfer returns. The explicit size spares it from looking for a terminating zero.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls the progress function only when this option is 0.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode result = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // The error chosen here decides what follows: carryOut() repeats only NoConnection.
    switch (result) {
    case CURLE_OK:
        break;
    case CURLE_OPERATION_TIMEDOUT:
        return failure(TimedOut, 0, "the backend did not answer in time");
    case CURLE_ABORTED_BY_CALLBACK:
        return failure(Stopped, 0, "the client has stopped");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_CONTENT_ENCODING:
        return failure(BadAnswer, status, "the answer is not HTTP");
    case CURLE_WRITE_ERROR:
        if (transfer.tooLarge) {
            return failure(BadAnswer, status, "the answer is too large");
        }
        [[fallthrough]];
    default:
        return failure(NoConnection, 0, curl_easy_strerror(result));
    }

    // Reached for any complete HTTP answer, whatever its status, so refusals are sorted out there.
    return readAnswer(status, transfer.body);
}

} // namespace cloud
