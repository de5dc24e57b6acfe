#include "server/backend/HttpServer.h"

#include "server/common/ConnectionGate.h"
#include "server/common/Credit.h"

// Boost 1.74's Asio uses std::exchange without its header.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <sys/socket.h>
#include <time.h>

#include <array>
#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace backend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

using Clock = std::chrono::steady_clock;

// A refused request's answer leaves, and what the client still sends is read away for this long
// before the connection closes, so that closing does not reset the connection and lose the answer.
constexpr auto lingerTime = std::chrono::seconds(1);
constexpr auto firstAcceptPause = std::chrono::milliseconds(10);
constexpr auto longestAcceptPause = std::chrono::milliseconds(1000);

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string percentDecoded(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '+') {
            plain.push_back(' ');
        } else if (c == '%' && at + 2 < text.size() && hexDigit(text[at + 1]) >= 0 &&
                   hexDigit(text[at + 2]) >= 0) {
            plain.push_back(static_cast<char>(hexDigit(text[at + 1]) * 16 + hexDigit(text[at + 2])));
            at += 2;
        } else {
            plain.push_back(c);
        }
    }
    return plain;
}

std::map<std::string, std::string> queryOf(std::string_view query) {
    std::map<std::string, std::string> values;
    while (!query.empty()) {
        const size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        const size_t equals = std::min(pair.find('='), pair.size());
        if (equals > 0) {
            values.emplace(percentDecoded(pair.substr(0, equals)),
                           percentDecoded(pair.substr(std::min(equals + 1, pair.size()))));
        }
        query.remove_prefix(std::min(end + 1, query.size()));
    }
    return values;
}

} // namespace

struct HttpCore {
    HttpCore(HttpLimits givenLimits, HttpHandler givenHandler, HttpRefusal givenRefusal)
        : limits(givenLimits)
        , handler(std::move(givenHandler))
        , refusal(std::move(givenRefusal))
        , gate(std::make_shared<server::ConnectionGate>(limits.connections, limits.connectionsPerAddress))
        , workers(limits.workers) {}

    struct Turns {
        size_t running = 0;
        std::deque<std::function<void()>> waiting;
        // The seconds of the workers' time the address's requests may still take.
        server::Credit time;
        // A timer starts its next request once the share has paid enough back.
        bool pausing = false;

        bool idle() const { return running == 0 && waiting.empty() && !pausing; }
    };
    using Queues = std::map<std::string, Turns>;

    // Runs the task on a worker once fewer than the address's share of its requests are running
    // and its share of the workers' time allows.
    void dispatch(const std::string& address, std::function<void()> task) {
        std::lock_guard lock(mutex);
        if (stopping) {
            return;
        }
        const auto now = Clock::now();
        forgetPaidUp(now);
        const auto [found, added] = queues.try_emplace(address);
        if (added) {
            found->second.time.fill(burst(), now);
        }
        found->second.waiting.push_back(std::move(task));
        startTurns(found, now);
    }

    void run(const std::string& address, std::function<void()> task) {
        asio::post(workers, [this, address, task = std::move(task)] {
            const auto before = processorTime();
            if (!stopping) {
                task();
            }
            finished(address, processorTime() - before);
        });
    }

    void finished(const std::string& address, Clock::duration used) {
        std::lock_guard lock(mutex);
        const auto found = queues.find(address);
        Turns& turns = found->second;
        const auto now = Clock::now();
        refill(turns, now);
        --turns.running;
        turns.time.left -= std::chrono::duration<double>(used).count();
        if (!stopping) {
            startTurns(found, now);
        }
    }

    // Under the lock: starts what the address may start now, or sets a timer for when it may.
    void startTurns(Queues::iterator found, Clock::time_point now) {
        Turns& turns = found->second;
        refill(turns, now);
        while (!turns.waiting.empty() && !turns.pausing && turns.running < limits.requestsPerAddress) {
            if (turns.time.left < 0) {
                pause(found, now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                       -turns.time.left / std::max(limits.workerSharePerAddress, 1e-6))));
                return;
            }
            ++turns.running;
            run(found->first, std::move(turns.waiting.front()));
            turns.waiting.pop_front();
        }
    }

    double burst() const { return std::chrono::duration<double>(limits.workerBurst).count(); }

    void refill(Turns& turns, Clock::time_point now) const {
        turns.time.refill(burst(), limits.workerSharePerAddress, now);
    }

    void pause(Queues::iterator found, Clock::time_point until) {
        found->second.pausing = true;
        auto timer = std::make_shared<asio::steady_timer>(io, until);
        timer->async_wait([this, address = found->first, timer](boost::system::error_code) {
            std::lock_guard lock(mutex);
            const auto again = queues.find(address);
            if (stopping || again == queues.end()) {
                return;
            }
            again->second.pausing = false;
            startTurns(again, Clock::now());
        });
    }

    // Under the lock, once a second: the addresses that have nothing running or waiting keep their
    // entry only while they still owe time.
    void forgetPaidUp(Clock::time_point now) {
        if (now - lastForgetting < std::chrono::seconds(1)) {
            return;
        }
        lastForgetting = now;
        for (auto entry = queues.begin(); entry != queues.end();) {
            refill(entry->second, now);
            if (entry->second.idle() && entry->second.time.left >= burst()) {
                entry = queues.erase(entry);
            } else {
                ++entry;
            }
        }
    }

    // The processor time the calling thread has had.
    static Clock::duration processorTime() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(now.tv_sec) +
                                                           std::chrono::nanoseconds(now.tv_nsec));
    }

    void accept();
    void acceptAfterPause();

    const HttpLimits limits;
    const HttpHandler handler;
    const HttpRefusal refusal;
    std::atomic<bool> stopping{false};

    // The connections held, of each address and in all: the HTTP services' share of the process's
    // descriptors, which the room service's flood cannot take.
    std::shared_ptr<server::ConnectionGate> gate;
    std::mutex mutex;
    Queues queues;
    Clock::time_point lastForgetting = Clock::now();

    // Declared after what the connections reach from their destructors: the context goes first and
    // takes the connections still queued in it along.
    asio::thread_pool workers;
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    tcp::acceptor acceptor{asio::make_strand(io)};
    asio::steady_timer acceptTimer{acceptor.get_executor()};
    std::chrono::milliseconds acceptPause{0};
    std::vector<std::thread> threads;
};

namespace {

// One kept-open connection: its reads and writes run on a strand of its own.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, HttpCore& core)
        : stream_(std::move(socket))
        , core_(core) {
        boost::system::error_code ignored;
        const auto remote = stream_.socket().remote_endpoint(ignored);
        peer_ = ignored ? std::string() : remote.address().to_string();
        // An answer's head and body leave at once, without waiting for the client's acknowledgement.
        stream_.socket().set_option(tcp::no_delay(true), ignored);
    }

    void start() {
        place_ = core_.gate->admit(peer_);
        if (!place_) {
            refuseAtOnce();
            return;
        }
        awaitRequest();
    }

private:
    // Waits for the first byte of the next request, for as long as an idle connection may.
    void awaitRequest() {
        if (buffer_.size() > 0) {
            readHead();
            return;
        }
        stream_.expires_after(core_.limits.idleTime);
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this()](beast::error_code error, size_t got) {
                                    if (error) {
                                        self->close();
                                        return;
                                    }
                                    self->buffer_.commit(got);
                                    self->readHead();
                                });
    }

    // From the first byte on, the whole request must arrive within its time.
    void readHead() {
        stream_.expires_after(core_.limits.requestTime);
        parser_.emplace();
        parser_->header_limit(static_cast<uint32_t>(core_.limits.headBytes));
        parser_->body_limit(core_.limits.bodyBytes);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code error, size_t) { self->onHead(error); });
    }

    void onHead(beast::error_code error) {
        if (error) {
            refuseOrClose(error);
            return;
        }
        const auto& head = parser_->get();
        // The game never compresses a body, and expanding one would make the limits count the
        // small bytes that came instead of the large ones they stand for.
        const auto encoding = head[http::field::content_encoding];
        if (!encoding.empty() && !beast::iequals(encoding, "identity")) {
            refuse(415);
            return;
        }
        if (beast::iequals(head[http::field::expect], "100-continue") && !parser_->is_done()) {
            auto proceed = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
            http::async_write(stream_, *proceed,
                              [self = shared_from_this(), proceed](beast::error_code failed, size_t) {
                                  if (failed) {
                                      self->close();
                                      return;
                                  }
                                  self->readBody();
                              });
            return;
        }
        readBody();
    }

    void readBody() {
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code error, size_t) {
                             if (error) {
                                 self->refuseOrClose(error);
                                 return;
                             }
                             self->handle();
                         });
    }

    // A request too large is told so; one too slow, cut off or malformed past reading ends here.
    void refuseOrClose(beast::error_code error) {
        if (error == http::error::body_limit) {
            refuse(413);
        } else if (error == http::error::header_limit || error == beast::error::timeout ||
                   error == http::error::end_of_stream || error == asio::error::eof ||
                   error == asio::error::connection_reset || error == asio::error::operation_aborted) {
            close();
        } else {
            refuse(400);
        }
    }

    void handle() {
        // No deadline runs while the request is handled; the answer's starts when it is written.
        stream_.expires_never();
        auto message = parser_->release();
        parser_.reset();
        auto request = std::make_shared<HttpRequest>();
        request->method = std::string(message.method_string());
        const std::string_view target = message.target();
        const size_t question = std::min(target.find('?'), target.size());
        request->path = std::string(target.substr(0, question));
        request->query = queryOf(target.substr(std::min(question + 1, target.size())));
        request->authorization = std::string(message[http::field::authorization]);
        request->idempotencyKey = std::string(message["Idempotency-Key"]);
        request->backendTicket = std::string(message["X-Backend-Ticket"]);
        request->body = std::move(message.body());
        request->peer = peer_;
        const bool keepAlive = message.keep_alive();
        const unsigned version = message.version();
        core_.dispatch(peer_, [self = shared_from_this(), request, keepAlive, version] {
            HttpReply reply;
            try {
                reply = self->core_.handler(*request);
            } catch (const std::exception&) {
                reply = self->core_.refusal(500);
            }
            asio::post(self->stream_.get_executor(),
                       [self, reply = std::move(reply), keepAlive, version]() mutable {
                           self->answer(std::move(reply), keepAlive, version);
                       });
        });
    }

    void answer(HttpReply reply, bool keepAlive, unsigned version) {
        auto response = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(reply.status), version);
        response->set(http::field::content_type, reply.contentType);
        response->body() = std::move(reply.body);
        response->keep_alive(keepAlive);
        response->prepare_payload();
        stream_.expires_after(core_.limits.answerTime);
        http::async_write(stream_, *response,
                          [self = shared_from_this(), response, keepAlive](beast::error_code error, size_t) {
                              if (error || !keepAlive) {
                                  self->close();
                                  return;
                              }
                              self->awaitRequest();
                          });
    }

    // Answers with the service's refusal and closes, reading away what the client still sends.
    void refuse(int status) {
        parser_.reset();
        HttpReply reply = core_.refusal(status);
        auto response =
            std::make_shared<http::response<http::string_body>>(static_cast<http::status>(status), 11);
        response->set(http::field::content_type, reply.contentType);
        response->body() = std::move(reply.body);
        response->keep_alive(false);
        response->prepare_payload();
        stream_.expires_after(lingerTime);
        http::async_write(stream_, *response,
                          [self = shared_from_this(), response](beast::error_code error, size_t) {
                              if (error) {
                                  self->close();
                                  return;
                              }
                              boost::system::error_code ignored;
                              self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                              self->drain();
                          });
    }

    void drain() {
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(65536),
                                [self = shared_from_this()](beast::error_code error, size_t) {
                                    if (error) {
                                        self->close();
                                        return;
                                    }
                                    self->drain();
                                });
    }

    // One connection too many from the address: told at once, without a timer or a read.
    void refuseAtOnce() {
        const HttpReply reply = core_.refusal(503);
        const std::string answer =
            "HTTP/1.1 503 Service Unavailable\r\nContent-Type: " + reply.contentType +
            "\r\nConnection: close\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n" +
            reply.body;
        const int socket = stream_.socket().native_handle();
        ::send(socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::shutdown(socket, SHUT_WR);
        std::array<char, 4096> unread{};
        while (::recv(socket, unread.data(), unread.size(), MSG_DONTWAIT) > 0) {
        }
        close();
    }

    void close() {
        boost::system::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.socket().close(ignored);
    }

    beast::tcp_stream stream_;
    HttpCore& core_;
    std::string peer_;
    server::ConnectionGate::Pass place_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
};

} // namespace

void HttpCore::accept() {
    acceptor.async_accept(asio::make_strand(io), [this](boost::system::error_code error, tcp::socket socket) {
        if (stopping) {
            return;
        }
        if (error) {
            // Out of descriptors, most likely: tried again after a pause instead of at once.
            acceptAfterPause();
            return;
        }
        acceptPause = std::chrono::milliseconds(0);
        std::make_shared<Connection>(std::move(socket), *this)->start();
        accept();
    });
}

void HttpCore::acceptAfterPause() {
    acceptPause = std::clamp(acceptPause * 2, std::chrono::milliseconds(firstAcceptPause),
                             std::chrono::milliseconds(longestAcceptPause));
    acceptTimer.expires_after(acceptPause);
    acceptTimer.async_wait([this](boost::system::error_code error) {
        if (!error && !stopping) {
            accept();
        }
    });
}

HttpServer::HttpServer(HttpLimits limits, HttpHandler handler, HttpRefusal refusal)
    : core_(std::make_shared<HttpCore>(limits, std::move(handler), std::move(refusal))) {}

HttpServer::~HttpServer() {
    stop();
}

int HttpServer::start(const std::string& address, int port) {
    HttpCore& core = *core_;
    if (!core.threads.empty()) {
        return 0;
    }
    boost::system::error_code error;
    const auto ip = asio::ip::make_address(address, error);
    if (error) {
        return 0;
    }
    const tcp::endpoint endpoint(ip, static_cast<uint16_t>(port));
    core.acceptor.open(endpoint.protocol(), error);
    if (!error) {
        core.acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        core.acceptor.bind(endpoint, error);
    }
    if (!error) {
        core.acceptor.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        core.acceptor.close(error);
        return 0;
    }
    const int bound = core.acceptor.local_endpoint().port();
    core.work.emplace(asio::make_work_guard(core.io));
    asio::post(core.acceptor.get_executor(), [&core] { core.accept(); });
    for (size_t thread = 0; thread < std::max<size_t>(1, core.limits.ioThreads); ++thread) {
        core.threads.emplace_back([&core] { core.io.run(); });
    }
    return bound;
}

void HttpServer::stop() {
    HttpCore& core = *core_;
    if (core.threads.empty() || core.stopping) {
        return;
    }
    {
        // Under the lock, so that no request is handed to the workers after they are joined.
        std::lock_guard lock(core.mutex);
        core.stopping = true;
    }
    // The requests in progress finish; those still waiting their turn are dropped.
    core.workers.join();
    core.work.reset();
    core.io.stop();
    for (auto& thread : core.threads) {
        thread.join();
    }
    // The connections of the requests left waiting go while their context is still there.
    core.queues.clear();
    boost::system::error_code ignored;
    core.acceptor.close(ignored);
}

} // namespace backend
