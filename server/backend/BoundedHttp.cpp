/*
 * Runs each HTTP connection on a worker thread under deadlines, a byte allowance and a count of
 * open connections per client address. The stream is built first, because it finds the address
 * that admission depends on; a refused connection gets a fixed 503 and is closed. An admitted one
 * loops: wait for a first byte, start that request's clock and allowance, let the library parse
 * and answer through the stream, and leave on a close, a failure or a cut-off. Streams watch the
 * server's listening socket to notice a stop, and workers share the connection counts under a
 * mutex.
 */
#include "server/backend/BoundedHttp.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace backend {

namespace {

using Clock = std::chrono::steady_clock;

// A stopping server is noticed within this while a connection waits.
constexpr auto stopCheck = std::chrono::milliseconds(100);
// The request line and headers of one request; bodies have their own limit.
constexpr size_t headerBytes = 64 * 1024;
constexpr size_t keepAliveRequests = 100;
// Applies before the first request too: a client that connects and sends nothing is dropped after
// this long.
constexpr auto keepAliveIdle = std::chrono::seconds(5);
constexpr int backlog = 512;

// Already JSON, because the refusal is written straight to the socket and bypasses the library's
// responses.
const std::string crowded = R"({"code":1201,"message":"too many connections from this address"})";

// The text is the key connections are counted under. The buffer starts zeroed, so a family other
// than IPv4 or IPv6 gives an empty string, and such connections count as one address.
std::string addressOf(const sockaddr_storage& where) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (where.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(where).sin_addr, text.data(), text.size());
    } else if (where.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(where).sin6_addr, text.data(),
                  text.size());
    }
    return text.data();
}

int portOf(const sockaddr_storage& where) {
    if (where.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(where).sin_port);
    }
    if (where.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(where).sin6_port);
    }
    return 0;
}

// One connection's bytes with deadlines: a request's reads share one, its answer's writes another.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int socket, const std::atomic<socket_t>& listening, const BackendSettings& settings)
        : socket_(socket)
        , listening_(listening)
        , requestTime_(settings.requestMilliseconds)
        , answerTime_(settings.answerMilliseconds)
        , requestBytes_(headerBytes + settings.bodyLimit) {
        sockaddr_storage where{};
        socklen_t size = sizeof where;
        getpeername(socket, reinterpret_cast<sockaddr*>(&where), &size);
        remote_ = addressOf(where);
        remotePort_ = portOf(where);
        // The call above stored the peer address's actual length in size. Without this reset a
        // longer local address would be cut short.
        size = sizeof where;
        getsockname(socket, reinterpret_cast<sockaddr*>(&where), &size);
        local_ = addressOf(where);
        localPort_ = portOf(where);
    }

    const std::string& remote() const { return remote_; }

    // Waits for the first byte of another request on a kept-alive connection.
    bool awaitRequest() {
        // Bytes read past the end of the previous request already belong to the next one, and
        // polling the socket would not show them.
        if (buffered_ < filled_) {
            return true;
        }
        return wait(POLLIN, Clock::now() + keepAliveIdle);
    }

    // Whether a read was refused: the request came too slowly or grew too large, and the
    // connection ends without an answer.
    bool cutOff() const { return cutOff_; }

    // The next request's bytes must all arrive within its time from now.
    void beginRequest() {
        // Called once awaitRequest has seen a byte, so idle time between requests is not taken
        // from the request's own. Clearing the write deadline gives the next answer a full period
        // of its own.
        readDeadline_ = Clock::now() + requestTime_;
        writeDeadline_.reset();
        requestLeft_ = requestBytes_;
    }

    bool is_readable() const override { return buffered_ < filled_ || wait(POLLIN, readDeadline_); }

    bool is_writable() const override { return wait(POLLOUT, writeDeadline()); }

    ssize_t read(char* into, size_t size) override {
        if (buffered_ == filled_) {
            // A new chunk is fetched only when the buffer is empty. With the default limits a
            // request may draw 65,536 + 4,194,304 = 4,259,840 bytes; needing one more after that
            // sets the cut-off, as does a wait that fails.
            if (requestLeft_ == 0 || !wait(POLLIN, readDeadline_)) {
                cutOff_ = true;
                return -1;
            }
            const ssize_t got = ::recv(socket_, buffer_.data(), std::min(buffer_.size(), requestLeft_), 0);
            // A client that closed or a socket error ends the read without marking a cut-off, so
            // write does not refuse on that account.
            if (got <= 0) {
                return -1;
            }
            requestLeft_ -= static_cast<size_t>(got);
            buffered_ = 0;
            filled_ = static_cast<size_t>(got);
        }
        const size_t taken = std::min(size, filled_ - buffered_);
        std::copy_n(buffer_.data() + buffered_, taken, into);
        buffered_ += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* from, size_t size) override {
        if (cutOff_) {
            return -1;
        }
        // The clock starts at the answer's first write, not when the request arrived, so a
        // handler's working time is not charged to it. Later writes of the same answer share the
        // deadline.
        if (!writeDeadline_) {
            writeDeadline_ = Clock::now() + answerTime_;
        }
        if (!wait(POLLOUT, *writeDeadline_)) {
            return -1;
        }
        // May take fewer bytes than offered, and the caller gets the count. MSG_NOSIGNAL turns a
        // write to a closed connection into an error instead of a SIGPIPE that would end the
        // process.
        return ::send(socket_, from, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = remote_;
        port = remotePort_;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = local_;
        port = localPort_;
    }
    socket_t socket() const override { return socket_; }

private:
    // Before the first write this offers a full period without storing it, so asking is_writable
    // does not start the answer's clock.
    Clock::time_point writeDeadline() const { return writeDeadline_.value_or(Clock::now() + answerTime_); }

    // Polls in short steps, so that a stopping server ends the wait.
    bool wait(short events, Clock::time_point deadline) const {
        for (;;) {
            if (listening_ == INVALID_SOCKET) {
                return false;
            }
            // Computed afresh each round, so steps and interruptions never extend the deadline.
            // With 250 ms left the polls last at most 100, 100 and 50 ms; a remainder under one
            // millisecond rounds down to zero and counts as expired.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd one{socket_, events, 0};
            const int ready = ::poll(&one, 1, static_cast<int>(std::min(left, stopCheck).count()));
            // Also true for a hang-up or socket error, which the recv or send that follows then
            // reports.
            if (ready > 0) {
                return true;
            }
            if (ready < 0 && errno != EINTR) {
                return false;
            }
        }
    }

    int socket_;
    // A reference to the server's own atomic, so a stop on another thread is seen here; the stream
    // must not outlive the server.
    const std::atomic<socket_t>& listening_;
    std::chrono::milliseconds requestTime_;
    std::chrono::milliseconds answerTime_;
    size_t requestBytes_;
    size_t requestLeft_ = 0;
    bool cutOff_ = false;
    Clock::time_point readDeadline_;
    std::optional<Clock::time_point> writeDeadline_;
    std::array<char, 4096> buffer_{};
    size_t buffered_ = 0;
    size_t filled_ = 0;
    std::string remote_;
    std::string local_;
    int remotePort_ = 0;
    int localPort_ = 0;
};

class BoundedServer : public httplib::Server {
public:
    explicit BoundedServer(const BackendSettings& settings)
        : settings_(settings) {
        const size_t workers = settings.httpWorkers;
        // The library calls this when it starts listening and owns the pool it returns. A
        // connection keeps its worker until it closes, so the pool size bounds how many are served
        // at once.
        new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    }

    // Listening again on a socket that already listens only changes its queue length, which the
    // kernel may cap lower. Before binding there is no socket and nothing happens.
    void widenBacklog() {
        if (svr_sock_ != INVALID_SOCKET) {
            ::listen(svr_sock_, backlog);
        }
    }

private:
    // Replaces the library's loop over one connection's requests.
    bool process_and_close_socket(socket_t socket) override {
        // An answer goes out in two writes, head and body: without this the body would wait for
        // the client's delayed acknowledgement of the head.
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        DeadlineStream stream(socket, svr_sock_, settings_);
        if (admit(stream.remote())) {
            for (size_t served = 0; served < keepAliveRequests && stream.awaitRequest(); ++served) {
                stream.beginRequest();
                bool closed = false;
                // On the hundredth request (served is 99) the second argument tells the library to
                // close, so the client learns of it from the answer.
                if (!process_request(stream, served + 1 == keepAliveRequests, closed, nullptr) || closed ||
                    stream.cutOff()) {
                    break;
                }
            }
            // Pairs with the successful admit; a refused connection was never counted and must not
            // come here.
            leave(stream.remote());
        } else {
            const std::string answer =
                "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
                "Connection: close\r\nContent-Length: " +
                std::to_string(crowded.size()) + "\r\n\r\n" + crowded;
            ::send(socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            // What the client sent is read away, or closing would reset the connection and lose
            // the answer on its way.
            ::shutdown(socket, SHUT_WR);
            std::array<char, 4096> unread{};
            while (::recv(socket, unread.data(), unread.size(), MSG_DONTWAIT) > 0) {
            }
        }
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
        return true;
    }

    bool admit(const std::string& address) {
        std::lock_guard lock(mutex_);
        // Looking the address up inserts a zero entry when it is new. With a limit of 16, the
        // seventeenth connection finds 16 and is refused.
        size_t& open = open_[address];
        if (open >= settings_.connectionsPerAddress) {
            // Reached only when the limit itself is zero: the entry just inserted is removed, so
            // refused addresses do not pile up in the map.
            if (open == 0) {
                open_.erase(address);
            }
            return false;
        }
        ++open;
        return true;
    }

    void leave(const std::string& address) {
        std::lock_guard lock(mutex_);
        if (--open_[address] == 0) {
            open_.erase(address);
        }
    }

    const BackendSettings settings_;
    std::mutex mutex_;
    // Holds only addresses with at least one admitted connection, because leave erases an entry at
    // zero. Guarded by mutex_.
    std::map<std::string, size_t> open_;
};

} // namespace

// The server keeps its own copy of the settings, so the caller's need not outlive this call.
std::unique_ptr<httplib::Server> makeBoundedServer(const BackendSettings& settings) {
    return std::make_unique<BoundedServer>(settings);
}

void widenBacklog(httplib::Server& server) {
    // A server not made by makeBoundedServer is left as it is.
    if (auto* bounded = dynamic_cast<BoundedServer*>(&server)) {
        bounded->widenBacklog();
    }
}

} // namespace backend
