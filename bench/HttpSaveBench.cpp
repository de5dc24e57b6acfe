// casino-server's HTTP services under a crowd on loopback: 2,000 game-like players, each from an
// address of its own on one kept-open connection, log in and then every 2 s save a 24 KiB profile
// and update their statistics, as the game does. Their requests per second and delays are printed
// beside a bare HTTP server on the same loopback, driven by the same players; then again while one
// attacking address does, in turn: 16 idle connections, 16 trickling ones, 16 loops reading a
// large save, a flood of connections to the room port, and a flood of room updates, each after a
// quiet phase of its own. The server's data lies under TMPDIR: a folder in memory leaves the
// disk's delays out.
//
// The goal: p99 under 50 ms without an attack; under each attack, p99 at most twice that of the
// quiet phase before it, and no honest request refused. Last, the reading of one save's body alone: the
// server's reader with its limits and checks beside the bare library it stands on.
//
//     casino-bench-http [--seconds N] [--players N] [--server PATH]

#include "bench/BenchFigures.h"
#include "hostbridge/Settings.h"
#include "realtime/Login.h"
#include "server/common/JsonReader.h"

// Boost 1.74's Asio uses std::exchange without its header.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr uint16_t HTTP_PORT = 12347;
constexpr uint16_t ROOM_PORT = 12346;
constexpr uint16_t FLOOR_PORT = 12349;
constexpr auto ROUND = std::chrono::seconds(2);
// About the size of a seasoned player's serialized profile.
constexpr size_t PROFILE_BYTES = 24 * 1024;
// A large save, within the backend's limit for one.
constexpr size_t HEAVY_PROFILE_BYTES = 3 * 1000 * 1000;
constexpr int ATTACK_CONNECTIONS = 16;
constexpr int CLIENT_THREADS = 4;
constexpr int READS = 2000;
constexpr size_t READ_PIECE = 64 * 1024;
// Samples are taken only once an attack has settled in, and not while it winds down.
constexpr auto SETTLING = std::chrono::seconds(2);
const char* const ATTACKER = "127.250.0.1";

struct Options {
    int seconds = 20;
    int players = 2000;
    std::string server = CASINO_SERVER_PATH;
};

std::string quoted(const std::string& text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return {buffer.GetString(), buffer.GetSize()};
}

// A profile as the game writes it: JSON text, carried as a string, so that it is full of escapes.
std::string profileText(int player, int save, size_t bytes) {
    std::string profile = "{\"player\":" + std::to_string(player) + ",\"save\":" + std::to_string(save);
    for (int key = 0; profile.size() < bytes; ++key) {
        profile += ",\"slot_" + std::to_string(key) + "\":{\"spins\":" + std::to_string(key * 37 + save) +
                   ",\"name\":\"Brass Hall \\u00e9 " + std::to_string(key) + "\"}";
    }
    return profile + "}";
}

std::string saveBody(int player, int save, size_t bytes = PROFILE_BYTES) {
    return "{\"Data\":{\"progress\":" + quoted(profileText(player, save, bytes)) + ",\"UserExperience\":\"" +
           std::to_string(1000 + save) + "\",\"UserCoins\":\"" + std::to_string(20000 + save) +
           "\",\"UserGems\":\"10\",\"UserLevel\":\"7\"}}";
}

const std::string STATS_BODY = R"({"FunctionName":"updatePlayerStats"})";

std::string loginBody(const std::string& device) {
    return R"({"AndroidDeviceId":")" + device + R"(","CreateAccount":true})";
}

std::string ticketOf(const std::string& body) {
    const std::string key = "\"Ticket\":\"";
    const auto at = body.find(key);
    if (at == std::string::npos) {
        return {};
    }
    const auto start = at + key.size();
    return body.substr(start, body.find('"', start) - start);
}

// The loopback address of player i: one address each, as players across the world have.
std::string playerAddress(int i) {
    return "127.1." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
}

// What the players measured in one phase of the run.
struct Phase {
    std::mutex mutex;
    std::vector<double> delays;
    int refused = 0;
    Clock::time_point started;
    Clock::time_point ended;
};

// Where the players' samples go now; none while a phase begins or ends.
std::atomic<Phase*> measuring{nullptr};

// One honest player: a kept-open connection from its own address, a login, then every round a
// save and a statistics update, each timed from its sending to its whole answer.
class Player : public std::enable_shared_from_this<Player> {
public:
    Player(asio::io_context& io, int index, tcp::endpoint server)
        : stream_(asio::make_strand(io))
        , timer_(stream_.get_executor())
        , index_(index)
        , server_(server) {}

    // Connects, logs in and starts its rounds at its offset within the first round.
    void begin(Clock::duration offset, std::function<void(bool)> loggedIn) {
        loggedIn_ = std::move(loggedIn);
        next_ = Clock::now() + offset;
        asio::post(stream_.get_executor(), [self = shared_from_this()] { self->connect(); });
    }

    void end() {
        asio::post(stream_.get_executor(), [self = shared_from_this()] {
            self->stopped_ = true;
            self->timer_.cancel();
            beast::error_code ignored;
            self->stream_.socket().close(ignored);
        });
    }

private:
    // A new connection from the player's own address.
    template <typename Then> void open(Then then) {
        beast::error_code error;
        auto& socket = stream_.socket();
        socket.open(tcp::v4(), error);
        socket.set_option(tcp::no_delay(true), error);
        socket.bind({asio::ip::make_address_v4(playerAddress(index_)), 0}, error);
        socket.async_connect(server_, std::move(then));
    }

    void connect() {
        open([self = shared_from_this()](beast::error_code failed) {
            if (failed) {
                self->done(false);
                return;
            }
            self->send("LoginWithAndroidDeviceID", loginBody("bench-" + std::to_string(self->index_)),
                       [self](bool ok, const std::string& body) {
                           self->ticket_ = ticketOf(body);
                           self->done(ok && !self->ticket_.empty());
                           if (!self->ticket_.empty()) {
                               self->wait();
                           }
                       });
        });
    }

    void done(bool ok) {
        if (loggedIn_) {
            loggedIn_(ok);
            loggedIn_ = nullptr;
        }
    }

    void wait() {
        if (stopped_) {
            return;
        }
        // A player held up past its turn waits for the next, as the game's timer would, instead of
        // sending the missed rounds back to back.
        const auto now = Clock::now();
        while (next_ <= now) {
            next_ += ROUND;
        }
        timer_.expires_at(next_);
        timer_.async_wait([self = shared_from_this()](beast::error_code error) {
            if (error || self->stopped_) {
                return;
            }
            self->timed("UpdateUserData", saveBody(self->index_, self->round_++),
                        [self] { self->timed("ExecuteCloudScript", STATS_BODY, [self] { self->wait(); }); });
        });
    }

    void timed(const char* operation, std::string body, std::function<void()> then) {
        Phase* phase = measuring.load();
        const auto sent = Clock::now();
        send(operation, std::move(body), [this, phase, sent, then](bool ok, const std::string&) {
            if (phase != nullptr && phase == measuring.load()) {
                std::lock_guard lock(phase->mutex);
                phase->delays.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                phase->refused += ok ? 0 : 1;
            }
            if (ok) {
                then();
            } else if (!stopped_) {
                // A refused player comes back on a new connection, as the game would.
                beast::error_code ignored;
                stream_.socket().close(ignored);
                buffer_.clear();
                reconnect();
            }
        });
    }

    void reconnect() {
        open([self = shared_from_this()](beast::error_code) { self->wait(); });
    }

    void send(const std::string& operation, std::string body,
              std::function<void(bool, const std::string&)> then) {
        request_ = {};
        request_.method(http::verb::post);
        request_.target("/backend/" + operation);
        request_.version(11);
        request_.set(http::field::host, "casino");
        request_.set(http::field::content_type, "application/json");
        if (!ticket_.empty()) {
            request_.set(http::field::authorization, "Bearer " + ticket_);
        }
        request_.body() = std::move(body);
        request_.keep_alive(true);
        request_.prepare_payload();
        stream_.expires_after(std::chrono::seconds(30));
        http::async_write(
            stream_, request_,
            [self = shared_from_this(), then = std::move(then)](beast::error_code error, size_t) {
                if (error) {
                    then(false, {});
                    return;
                }
                self->response_ = {};
                http::async_read(self->stream_, self->buffer_, self->response_,
                                 [self, then](beast::error_code failed, size_t) {
                                     then(!failed && self->response_.result_int() == 200,
                                          self->response_.body());
                                 });
            });
    }

    beast::tcp_stream stream_;
    asio::steady_timer timer_;
    int index_;
    tcp::endpoint server_;
    std::string ticket_;
    int round_ = 0;
    bool stopped_ = false;
    Clock::time_point next_;
    std::function<void(bool)> loggedIn_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    http::response<http::string_body> response_;
};

// The players of one run, on a few client threads.
class Crowd {
public:
    Crowd(int players, const std::string& address, uint16_t port) {
        const tcp::endpoint server(asio::ip::make_address_v4(address), port);
        for (int i = 0; i < players; ++i) {
            players_.push_back(std::make_shared<Player>(io_, i, server));
        }
        for (int i = 0; i < CLIENT_THREADS; ++i) {
            threads_.emplace_back([this] { io_.run(); });
        }
    }
    ~Crowd() {
        for (auto& player : players_) {
            player->end();
        }
        work_.reset();
        for (auto& thread : threads_) {
            thread.join();
        }
    }

    // Logs every player in, their rounds spread evenly over one round; the logins that failed.
    int begin() {
        std::atomic<int> waiting{static_cast<int>(players_.size())};
        std::atomic<int> failed{0};
        // In the clock's own ticks: whole seconds divided by thousands of players would put them
        // all on the same two instants.
        const Clock::duration round = ROUND;
        for (size_t i = 0; i < players_.size(); ++i) {
            players_[i]->begin(round * i / players_.size(), [&](bool ok) {
                failed += ok ? 0 : 1;
                --waiting;
            });
        }
        while (waiting > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return failed;
    }

private:
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_{asio::make_work_guard(io_)};
    std::vector<std::shared_ptr<Player>> players_;
    std::vector<std::thread> threads_;
};

// The floor: an HTTP server on the same library and loopback that answers every request at once.
class BareServer {
public:
    BareServer(const std::string& address, uint16_t port)
        : acceptor_(io_, {asio::ip::make_address_v4(address), port}) {
        accept();
        for (int i = 0; i < 2; ++i) {
            threads_.emplace_back([this] { io_.run(); });
        }
    }
    ~BareServer() {
        io_.stop();
        for (auto& thread : threads_) {
            thread.join();
        }
    }

private:
    struct Connection : std::enable_shared_from_this<Connection> {
        // Read in large pieces, as the server does: a buffer left to grow from its first 512
        // bytes would take a save's body in dozens of reads.
        explicit Connection(tcp::socket socket)
            : stream(std::move(socket)) {
            buffer.reserve(READ_PIECE);
        }
        void read() {
            request = {};
            http::async_read(
                stream, buffer, request, [self = shared_from_this()](beast::error_code error, size_t) {
                    if (error) {
                        return;
                    }
                    self->response = {http::status::ok, 11};
                    self->response.set(http::field::content_type, "application/json");
                    self->response.body() = R"({"Ticket":"floor","DataVersion":1})";
                    self->response.keep_alive(true);
                    self->response.prepare_payload();
                    http::async_write(self->stream, self->response, [self](beast::error_code failed, size_t) {
                        if (!failed) {
                            self->read();
                        }
                    });
                });
        }
        beast::tcp_stream stream;
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::response<http::string_body> response;
    };

    void accept() {
        acceptor_.async_accept(asio::make_strand(io_), [this](beast::error_code error, tcp::socket socket) {
            if (!error) {
                socket.set_option(tcp::no_delay(true), error);
                std::make_shared<Connection>(std::move(socket))->read();
            }
            accept();
        });
    }

    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::vector<std::thread> threads_;
};

// casino-server as a process of its own, on its own address and data folder.
class ServerProcess {
public:
    ServerProcess(const std::string& program, const std::string& address, const std::filesystem::path& data) {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string log = (data.parent_path() / "server.log").string();
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::vector<std::string> args{program, "--listen", address, "--data", data.string()};
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string line;
        char c = 0;
        while (spawned == 0 && read(out[0], &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        close(out[0]);
        if (spawned != 0 || line.find("listening") == std::string::npos) {
            pid_ = 0;
        }
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    bool running() const { return pid_ > 0; }

private:
    pid_t pid_ = 0;
};

// The attacker's plain blocking sockets, from its one address.
int connectFrom(const std::string& address, uint16_t port, bool blocking = true) {
    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
    if (descriptor < 0) {
        return -1;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, ATTACKER, &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &remote.sin_addr);
    const int on = 1;
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // The port is taken at the connection, as a client's is: a bind that picks it searches every
    // port the address holds, which under a flood would make this machine's kernel, not the
    // server, the slow one.
    setsockopt(descriptor, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        (connect(descriptor, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0 &&
         errno != EINPROGRESS)) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

bool sendAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

// Whether the peer has closed the connection; reads away whatever else came.
bool closedByPeer(int descriptor) {
    char chunk[65536];
    for (;;) {
        const ssize_t got = recv(descriptor, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            return errno != EAGAIN && errno != EWOULDBLOCK;
        }
    }
}

// One HTTP exchange on a kept-open blocking connection: the answer's status, 0 when it failed.
int httpExchange(int descriptor, const std::string& request, std::string* body = nullptr) {
    if (!sendAll(descriptor, request)) {
        return 0;
    }
    std::string received;
    char chunk[65536];
    size_t headEnd = std::string::npos;
    size_t length = 0;
    for (;;) {
        if (headEnd == std::string::npos && (headEnd = received.find("\r\n\r\n")) != std::string::npos) {
            const auto at = received.find("Content-Length: ");
            length = at < headEnd ? std::strtoul(received.c_str() + at + 16, nullptr, 10) : 0;
        }
        if (headEnd != std::string::npos && received.size() >= headEnd + 4 + length) {
            break;
        }
        const ssize_t got = recv(descriptor, chunk, sizeof chunk, 0);
        if (got <= 0) {
            return 0;
        }
        received.append(chunk, static_cast<size_t>(got));
    }
    if (body) {
        *body = received.substr(headEnd + 4, length);
    }
    return std::atoi(received.c_str() + 9);
}

std::string postRequest(const std::string& operation, const std::string& body, const std::string& ticket) {
    std::string request = "POST /backend/" + operation +
                          " HTTP/1.1\r\nHost: casino\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\n";
    if (!ticket.empty()) {
        request += "Authorization: Bearer " + ticket + "\r\n";
    }
    return request + "\r\n" + body;
}

// Keeps its share of connections open and does nothing with them; one the server closes is
// opened again.
void idleConnections(const std::string& address, const std::atomic<bool>& stop) {
    std::vector<int> open(ATTACK_CONNECTIONS, -1);
    while (!stop) {
        for (int& descriptor : open) {
            if (descriptor >= 0 && closedByPeer(descriptor)) {
                close(descriptor);
                descriptor = -1;
            }
            if (descriptor < 0) {
                descriptor = connectFrom(address, HTTP_PORT);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (const int descriptor : open) {
        close(descriptor);
    }
}

// Sends a request's head a line every 0.3 s, never finishing it; closed ones are opened again.
void tricklingConnections(const std::string& address, const std::atomic<bool>& stop) {
    std::vector<int> open(ATTACK_CONNECTIONS, -1);
    while (!stop) {
        for (int& descriptor : open) {
            if (descriptor >= 0 && (closedByPeer(descriptor) || !sendAll(descriptor, "X-Trickle: 1\r\n"))) {
                close(descriptor);
                descriptor = -1;
            }
            if (descriptor < 0 && (descriptor = connectFrom(address, HTTP_PORT)) >= 0) {
                sendAll(descriptor, "POST /backend/GetTime HTTP/1.1\r\nHost: casino\r\n");
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    for (const int descriptor : open) {
        close(descriptor);
    }
}

// Its share of connections read a large save back to back.
void heavyReads(const std::string& address, const std::atomic<bool>& stop) {
    std::string ticket;
    {
        const int descriptor = connectFrom(address, HTTP_PORT);
        std::string body;
        httpExchange(descriptor, postRequest("LoginWithAndroidDeviceID", loginBody("heavy-reader"), {}),
                     &body);
        ticket = ticketOf(body);
        if (httpExchange(descriptor,
                         postRequest("UpdateUserData", saveBody(0, 0, HEAVY_PROFILE_BYTES), ticket)) != 200) {
            std::fprintf(stderr, "the large save was refused\n");
        }
        close(descriptor);
    }
    const std::string request = postRequest("GetUserData", "{}", ticket);
    std::vector<std::thread> loops;
    for (int i = 0; i < ATTACK_CONNECTIONS; ++i) {
        loops.emplace_back([&] {
            int descriptor = connectFrom(address, HTTP_PORT);
            while (!stop) {
                if (httpExchange(descriptor, request) == 0) {
                    close(descriptor);
                    descriptor = connectFrom(address, HTTP_PORT);
                }
            }
            close(descriptor);
        });
    }
    for (auto& loop : loops) {
        loop.join();
    }
}

// Opens connections to the room port as fast as it can and holds them, in a process of its own so
// that its descriptors are its own.
void roomConnectionFlood(const std::string& address, const std::atomic<bool>& stop) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<int> held;
        for (;;) {
            const int descriptor = connectFrom(address, ROOM_PORT, false);
            if (descriptor >= 0) {
                held.push_back(descriptor);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }
    while (!stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

std::string frame(unsigned char code, const std::string& payload) {
    std::string bytes{'\0', static_cast<char>(code), 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    for (const int shift : {24, 16, 8, 0}) {
        bytes.push_back(static_cast<char>(payload.size() >> shift));
    }
    return bytes + payload;
}

// The id of the room that the service's answers name first, read within a second; "1" without one.
std::string roomIdFrom(int descriptor) {
    std::string received;
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    const std::string key = "\"id\":\"";
    while (Clock::now() < deadline) {
        const auto at = received.find(key);
        if (at != std::string::npos && received.find('"', at + key.size()) != std::string::npos) {
            const auto start = at + key.size();
            return received.substr(start, received.find('"', start) - start);
        }
        pollfd one{descriptor, POLLIN, 0};
        char chunk[4096];
        if (poll(&one, 1, 50) > 0) {
            const ssize_t got = recv(descriptor, chunk, sizeof chunk, 0);
            if (got <= 0) {
                break;
            }
            received.append(chunk, static_cast<size_t>(got));
        }
    }
    return "1";
}

// Logs in to the room service, makes a room and floods it with property updates, 30 to a write,
// never reading what comes back; dropped, it comes back and does it again.
void roomUpdateFlood(const std::string& address, const std::atomic<bool>& stop) {
    const hostbridge::Settings keys;
    int connection = 0;
    while (!stop) {
        const int descriptor = connectFrom(address, ROOM_PORT);
        if (descriptor < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        const std::string user = "Zmxvb2Q" + std::to_string(connection++ % 10);
        sendAll(descriptor,
                frame(1, Realtime::loginPayload(user, keys.realtimeApiKey, keys.realtimeSecretKey,
                                                "brassmarigol-1.0", Realtime::getODataUTCDateFilter())));
        sendAll(descriptor, frame(6, R"({"name":"flood","owner":")" + user +
                                         R"(","maxUsers":4,"turnTime":0,"properties":"{}"})"));
        const std::string room = roomIdFrom(descriptor);
        sendAll(descriptor, frame(7, R"({"id":")" + room + R"("})"));
        std::string burst;
        for (int i = 0; i < 30; ++i) {
            burst += frame(25, R"({"id":")" + room + R"(","addOrUpdate":"{\"k\":\")" + std::to_string(i) +
                                   R"(\"}"})");
        }
        timeval patience{0, 200000};
        setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        while (!stop && sendAll(descriptor, burst)) {
        }
        close(descriptor);
    }
}

struct Attack {
    const char* name;
    void (*run)(const std::string& address, const std::atomic<bool>& stop);
};

void printHeader() {
    std::printf("%-40s %8s %8s %8s %8s %8s %8s\n", "", "requests", "rate/s", "p50 ms", "p99 ms", "max ms",
                "refused");
}

double printPhase(const char* label, Phase& phase) {
    const double seconds = std::chrono::duration<double>(phase.ended - phase.started).count();
    const double p99 = bench::percentile(phase.delays, 99);
    std::printf("%-40s %8zu %8.0f %8.2f %8.2f %8.2f %8d\n", label, phase.delays.size(),
                static_cast<double>(phase.delays.size()) / seconds, bench::percentile(phase.delays, 50), p99,
                bench::percentile(phase.delays, 100), phase.refused);
    std::fflush(stdout);
    return p99;
}

void measure(Phase& phase, int seconds) {
    phase.started = Clock::now();
    measuring = &phase;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    measuring = nullptr;
    phase.ended = Clock::now();
    // Answers still on their way are left out, not counted late.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// Microseconds per reading of the text, the best of three rounds.
template <typename Read> double readingMicroseconds(Read read) {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto started = Clock::now();
        for (int i = 0; i < READS; ++i) {
            read();
        }
        best =
            std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - started).count() / READS);
    }
    return best;
}

void printReadings() {
    const std::string body = saveBody(0, 0);
    bool refused = false;
    const double checked = readingMicroseconds([&] {
        rapidjson::Document document;
        refused |= server::readJson(body, document) != server::JsonFault::None;
    });
    const double bare = readingMicroseconds([&] {
        rapidjson::Document document;
        document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(body.data(),
                                                                                               body.size());
        refused |= document.HasParseError();
    });
    std::printf("reading one save's body (%zu bytes): %.1f us checked, %.1f us bare (%+.0f %%)%s\n",
                body.size(), checked, bare, 100.0 * (checked - bare) / bare, refused ? "; REFUSED" : "");
}

// As many descriptors as the system lets this process (and the server it starts) have.
void raiseDescriptorLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    rlimit wanted{1 << 16, 1 << 16};
    if (wanted.rlim_max < limit.rlim_max || setrlimit(RLIMIT_NOFILE, &wanted) != 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--seconds") {
            options.seconds = std::max(1, std::atoi(argv[i + 1]));
        } else if (name == "--players") {
            options.players = std::clamp(std::atoi(argv[i + 1]), 1, 60000);
        } else if (name == "--server") {
            options.server = argv[i + 1];
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);
    raiseDescriptorLimit();
    std::string pattern = (std::filesystem::temp_directory_path() / "casino-bench-http-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    const std::string address = "127.0.93." + std::to_string(getpid() % 250 + 1);
    int refused = 0;
    printHeader();
    {
        BareServer bare(address, FLOOR_PORT);
        Crowd crowd(options.players, address, FLOOR_PORT);
        refused += crowd.begin();
        std::this_thread::sleep_for(ROUND);
        Phase floor;
        measure(floor, options.seconds);
        printPhase("floor: bare loopback HTTP", floor);
        refused += floor.refused;
    }
    {
        ServerProcess server(options.server, address, folder / "server");
        if (!server.running()) {
            std::fprintf(stderr, "%s did not start on %s\n", options.server.c_str(), address.c_str());
            return 1;
        }
        Crowd crowd(options.players, address, HTTP_PORT);
        if (const int failed = crowd.begin(); failed > 0) {
            std::fprintf(stderr, "%d logins failed\n", failed);
            refused += failed;
        }
        std::this_thread::sleep_for(ROUND);
        const Attack attacks[] = {
            {"+ 16 idle connections", idleConnections}, {"+ 16 trickling connections", tricklingConnections},
            {"+ 16 heavy save reads", heavyReads},      {"+ room-port connection flood", roomConnectionFlood},
            {"+ room update flood", roomUpdateFlood},
        };
        // Each attack is held against a quiet phase just before it: the disk's own delays drift
        // over minutes, by as much as the goal allows an attack.
        bool withinGoal = true;
        for (const Attack& attack : attacks) {
            Phase quiet;
            measure(quiet, options.seconds);
            const double baseline = printPhase("casino-server, no attack", quiet);
            withinGoal = withinGoal && baseline < 50 && quiet.refused == 0;
            refused += quiet.refused;
            std::atomic<bool> stop{false};
            std::thread attacker([&] { attack.run(address, stop); });
            std::this_thread::sleep_for(SETTLING);
            Phase phase;
            measure(phase, options.seconds);
            stop = true;
            attacker.join();
            const double p99 = printPhase(attack.name, phase);
            withinGoal = withinGoal && phase.refused == 0 && p99 <= 2 * baseline;
            refused += phase.refused;
            std::this_thread::sleep_for(SETTLING);
        }
        std::ifstream loadFile("/proc/loadavg");
        double load = 0;
        loadFile >> load;
        std::printf(
            "(%d players, each from its own address on a kept-open connection, a save of %zu KiB and a\n"
            " statistics update every 2 s; every save committed to disk before its answer; the goal,\n"
            " p99 < 50 ms and under each attack at most twice that of the quiet phase before it, with\n"
            " none refused, is %s;\n"
            " %ld cores, load average %.1f)\n",
            options.players, PROFILE_BYTES / 1024, withinGoal ? "met" : "NOT MET",
            sysconf(_SC_NPROCESSORS_ONLN), load);
    }
    printReadings();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return refused == 0 ? 0 : 1;
}
