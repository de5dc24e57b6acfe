// Load on loopback: 2,000 clients, each from a loopback address of its own as players are, seated
// four to a table in 500 playing rooms pass moves round the table; the time from a move's request to its
// notification at each other member is measured, and the server's resident memory per client. A bare TCP echo
// with as many connections runs beside it, on the same server threads, driven by the same client threads.
//
// Each runs twice. Paced, every room moves on a beat (far faster than people play) and the delay of
// each delivery is what a player would notice. Saturated, every room moves again the moment its
// last move has been heard: 500 moves are always in flight, so the delay is mostly the time spent
// queued behind the others and the rate shows the server's capacity. Last, the rooms play paced
// again while one address's connections search every room as fast as they are answered: the
// address has its share of the service's time, and the players' delays should barely move.

#include "realtime/Login.h"
#include "server/rooms/RoomService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <queue>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<unsigned char>;

constexpr int CLIENTS = 2000;
constexpr int SEATS = 4;
constexpr int ROOMS = CLIENTS / SEATS;
constexpr int PACED_ROUNDS = 32;
constexpr int SATURATED_ROUNDS = 20;
// Every run starts with the turn at the first seat, where the one before left it.
static_assert(PACED_ROUNDS % SEATS == 0 && SATURATED_ROUNDS % SEATS == 0);
// Each room's beat when paced: 500 rooms make 5,000 moves a second, 20,000 deliveries.
constexpr auto MOVE_PERIOD = std::chrono::milliseconds(100);
// About the size of a move's request.
constexpr size_t ECHO_BYTES = 90;
// The server runs its io_context on this many threads; the clients are split over as many more.
constexpr int SERVER_THREADS = 4;
constexpr int CLIENT_THREADS = 4;
// The connections of the address that searches every room while the rooms play on.
constexpr int FLOOD_CONNECTIONS = 16;
constexpr uint16_t ROOM_PORT = 12346;
constexpr uint16_t ECHO_PORT = 12349;
const char* const API_KEY = "bench-api-key";
const char* const SECRET_KEY = "bench-secret-key";

long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// The servers run in a child process, so that its memory is theirs alone.
pid_t startServers(const std::string& address, int ready) {
    const pid_t child = fork();
    if (child != 0) {
        return child;
    }
    asio::io_context context;
    rooms::RoomServiceConfig config;
    config.address = address;
    config.port = ROOM_PORT;
    config.apiKey = API_KEY;
    config.loginKey = [](const std::string&) { return std::optional<std::string>(SECRET_KEY); };
    config.silenceSeconds = 600;
    rooms::RoomService service(context, config);
    service.start();

    // The bare echo: each connection's bytes go straight back.
    asio::ip::tcp::acceptor echo(context, {asio::ip::make_address_v4(address), ECHO_PORT});
    struct Echo : std::enable_shared_from_this<Echo> {
        explicit Echo(asio::ip::tcp::socket s)
            : socket(std::move(s)) {}
        void read() {
            socket.async_read_some(asio::buffer(buffer),
                                   [self = shared_from_this()](asio::error_code error, size_t n) {
                                       if (error) {
                                           return;
                                       }
                                       asio::async_write(self->socket, asio::buffer(self->buffer, n),
                                                         [self](asio::error_code failed, size_t) {
                                                             if (!failed) {
                                                                 self->read();
                                                             }
                                                         });
                                   });
        }
        asio::ip::tcp::socket socket;
        std::array<unsigned char, 512> buffer{};
    };
    std::function<void()> acceptNext = [&] {
        echo.async_accept([&](asio::error_code error, asio::ip::tcp::socket socket) {
            if (!error) {
                socket.set_option(asio::ip::tcp::no_delay(true));
                std::make_shared<Echo>(std::move(socket))->read();
            }
            acceptNext();
        });
    };
    acceptNext();
    const char byte = 1;
    (void)!write(ready, &byte, 1);
    std::vector<std::thread> threads;
    for (int i = 1; i < SERVER_THREADS; ++i) {
        threads.emplace_back([&context] { context.run(); });
    }
    context.run();
    _exit(0);
}

// The loopback address the client of that number connects from.
std::string clientAddress(int client) {
    return "127.92." + std::to_string(client / 250) + "." + std::to_string(client % 250 + 1);
}

int connectTo(const std::string& address, uint16_t port, const std::string& from) {
    const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    if (::bind(descriptor, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        std::perror("bind");
        std::exit(1);
    }
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &server.sin_addr);
    if (::connect(descriptor, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        std::perror("connect");
        std::exit(1);
    }
    const int on = 1;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return descriptor;
}

Bytes requestFrame(unsigned char code, const std::string& payload) {
    Bytes frame{0, code, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<unsigned char>(payload.empty() ? 1 : 2)};
    for (const int shift : {24, 16, 8, 0}) {
        frame.push_back(static_cast<unsigned char>(payload.size() >> shift));
    }
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

void sendAll(int descriptor, const Bytes& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(descriptor, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            std::perror("send");
            std::exit(1);
        }
        sent += static_cast<size_t>(n);
    }
}

struct Frame {
    unsigned char kind = 0;
    unsigned char code = 0;
    unsigned char result = 0;
    std::string payload;
};

// Reads whole frames out of a connection's stream.
struct Stream {
    int descriptor = -1;
    Bytes pending;

    bool take(Frame& frame) {
        if (pending.size() < 8) {
            return false;
        }
        const size_t header = pending[0] == 1 ? 9 : 8;
        if (pending.size() < header) {
            return false;
        }
        const unsigned char* length = &pending[header - 4];
        const size_t size =
            (size_t{length[0]} << 24) | (size_t{length[1]} << 16) | (size_t{length[2]} << 8) | length[3];
        if (pending.size() < header + size) {
            return false;
        }
        frame.kind = pending[0];
        frame.code = pending[1];
        frame.result = pending[0] == 1 ? pending[2] : 0;
        frame.payload.assign(pending.begin() + static_cast<std::ptrdiff_t>(header),
                             pending.begin() + static_cast<std::ptrdiff_t>(header + size));
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(header + size));
        return true;
    }

    bool fill() {
        unsigned char chunk[8192];
        const ssize_t n = ::recv(descriptor, chunk, sizeof chunk, 0);
        if (n <= 0) {
            return false;
        }
        pending.insert(pending.end(), chunk, chunk + n);
        return true;
    }

    // Blocks until a frame of that kind and code arrives; others are skipped.
    Frame await(unsigned char kind, unsigned char code) {
        Frame frame;
        for (;;) {
            while (take(frame)) {
                if (frame.kind == kind && frame.code == code) {
                    return frame;
                }
            }
            if (!fill()) {
                std::fprintf(stderr, "connection lost while waiting for %d/%d\n", kind, code);
                std::exit(1);
            }
        }
    }
};

double percentile(std::vector<double>& values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<size_t>(share * static_cast<double>(values.size())))];
}

// CPU seconds (user and system, all threads) that a process has used so far.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's closing parenthesis start with the third, the state.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number >= 14) {
            ticks += std::stod(field);
        }
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Figures {
    double p50 = 0;
    double p99 = 0;
    double worst = 0;
    size_t samples = 0;
    // Moves (or echoed messages) sent, how long they took, and the server's CPU time meanwhile.
    size_t sent = 0;
    double seconds = 0;
    double serverSeconds = 0;
};

// When each of one client thread's rooms (or echo groups) sends next. Without a period each sends
// as soon as its last message has been heard, which measures the server's capacity. With one they
// send on a fixed beat, spread over the period, and a message is timed from when it was due, so a
// late delivery also counts against the ones held up behind it.
class Beat {
public:
    Beat(Clock::duration period, Clock::time_point start)
        : period(period)
        , start(start) {}

    Clock::time_point first(int slot, int slots) const {
        return period == Clock::duration::zero() ? Clock::now() : start + period * slot / slots;
    }
    Clock::time_point after(Clock::time_point due) const {
        return period == Clock::duration::zero() ? Clock::now() : due + period;
    }

    // Sends whatever is due and tells how long epoll may wait for the next.
    template <typename Send> timespec sendDue(Send send) {
        const Clock::time_point now = Clock::now();
        while (!waiting.empty() && waiting.top().first <= now) {
            const int slot = waiting.top().second;
            waiting.pop();
            send(slot);
        }
        const Clock::duration wait = waiting.empty() ? std::chrono::seconds(5)
                                                     : std::max(waiting.top().first - now, Clock::duration{});
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
        return {static_cast<time_t>(nanoseconds / 1000000000), static_cast<long>(nanoseconds % 1000000000)};
    }
    template <typename Send> void schedule(int slot, Clock::time_point due, Send send) {
        if (due <= Clock::now()) {
            send(slot);
        } else {
            waiting.emplace(due, slot);
        }
    }
    bool idle() const { return waiting.empty(); }

private:
    using Entry = std::pair<Clock::time_point, int>;
    Clock::duration period;
    Clock::time_point start;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> waiting;
};

int waitFor(int poller, std::vector<epoll_event>& events, const timespec& timeout) {
    const int ready = epoll_pwait2(poller, events.data(), static_cast<int>(events.size()), &timeout, nullptr);
    if (ready < 0) {
        std::perror("epoll_pwait2");
        std::exit(1);
    }
    return ready;
}

double millisecondsSince(Clock::time_point then) {
    return std::chrono::duration<double, std::milli>(Clock::now() - then).count();
}

// One client thread's share: the rooms whose number leaves this remainder. Each move goes round
// the table; it counts once it has reached each other member, and the next follows when it is due.
void playRoomsOf(std::vector<Stream>& clients, int share, Beat beat, int rounds,
                 std::vector<double>& latencies) {
    const int poller = epoll_create1(0);
    int mine = 0;
    for (int i = 0; i < CLIENTS; ++i) {
        if ((i / SEATS) % CLIENT_THREADS != share) {
            continue;
        }
        epoll_event event{EPOLLIN, {}};
        event.data.u32 = static_cast<uint32_t>(i);
        epoll_ctl(poller, EPOLL_CTL_ADD, clients[i].descriptor, &event);
        ++mine;
    }
    std::vector<int> holder(ROOMS, 0);
    std::vector<int> heard(ROOMS, 0);
    std::vector<int> played(ROOMS, 0);
    std::vector<Clock::time_point> due(ROOMS);
    latencies.reserve(static_cast<size_t>(mine) * rounds * (SEATS - 1) / SEATS);
    // Each move names its round, so that a late copy of the last one is not counted for the next.
    const auto tag = [](int round) { return "\\\"round\\\":" + std::to_string(round) + ","; };
    const auto sendMove = [&](int room) {
        heard[room] = 0;
        const std::string data =
            "{\\\"cards\\\":[12,25,38]," + tag(played[room]) + "\\\"type\\\":\\\"thrown\\\"}";
        sendAll(clients[room * SEATS + holder[room]].descriptor,
                requestFrame(31, "{\"moveData\":\"" + data + "\",\"nextTurn\":\"\"}"));
    };
    int rooms = 0;
    for (int room = share; room < ROOMS; room += CLIENT_THREADS) {
        due[room] = beat.first(room, ROOMS);
        beat.schedule(room, due[room], sendMove);
        ++rooms;
    }
    int finished = 0;
    std::vector<epoll_event> events(256);
    while (finished < rooms) {
        const int ready = waitFor(poller, events, beat.sendDue(sendMove));
        if (ready == 0 && beat.idle()) {
            std::fprintf(stderr, "no progress\n");
            std::exit(1);
        }
        for (int e = 0; e < ready; ++e) {
            const int index = static_cast<int>(events[e].data.u32);
            const int room = index / SEATS;
            Stream& stream = clients[index];
            if (!stream.fill()) {
                std::fprintf(stderr, "client %d lost\n", index);
                std::exit(1);
            }
            Frame frame;
            while (stream.take(frame)) {
                if (frame.kind != 2 || frame.code != 13 || index % SEATS == holder[room] ||
                    frame.payload.find(tag(played[room])) == std::string::npos) {
                    continue;
                }
                latencies.push_back(millisecondsSince(due[room]));
                if (++heard[room] == SEATS - 1) {
                    holder[room] = (holder[room] + 1) % SEATS;
                    if (++played[room] == rounds) {
                        ++finished;
                    } else {
                        due[room] = beat.after(due[room]);
                        beat.schedule(room, due[room], sendMove);
                    }
                }
            }
        }
    }
    close(poller);
}

// The same for the echo: each group of four sends from one seat at a time, three messages for
// each move of a room, so that as many are timed.
void playEchoOf(const std::vector<int>& connections, int share, Beat beat, int rounds,
                std::vector<double>& latencies) {
    const int poller = epoll_create1(0);
    for (size_t i = 0; i < connections.size(); ++i) {
        if ((static_cast<int>(i) / SEATS) % CLIENT_THREADS != share) {
            continue;
        }
        epoll_event event{EPOLLIN, {}};
        event.data.u32 = static_cast<uint32_t>(i);
        epoll_ctl(poller, EPOLL_CTL_ADD, connections[i], &event);
    }
    const Bytes message(ECHO_BYTES, 'm');
    std::vector<Clock::time_point> due(ROOMS);
    std::vector<size_t> received(ROOMS, 0);
    std::vector<int> sent(ROOMS, 0);
    const auto sendFrom = [&](int group) {
        received[group] = 0;
        sendAll(connections[group * SEATS + sent[group] % SEATS], message);
    };
    int groups = 0;
    for (int group = share; group < ROOMS; group += CLIENT_THREADS) {
        due[group] = beat.first(group, ROOMS);
        beat.schedule(group, due[group], sendFrom);
        ++groups;
    }
    int finished = 0;
    std::vector<epoll_event> events(256);
    while (finished < groups) {
        const int ready = waitFor(poller, events, beat.sendDue(sendFrom));
        if (ready == 0 && beat.idle()) {
            std::fprintf(stderr, "echo made no progress\n");
            std::exit(1);
        }
        for (int e = 0; e < ready; ++e) {
            const int index = static_cast<int>(events[e].data.u32);
            const int group = index / SEATS;
            unsigned char chunk[1024];
            const ssize_t n = ::recv(connections[index], chunk, sizeof chunk, 0);
            if (n <= 0) {
                std::fprintf(stderr, "echo connection %d lost\n", index);
                std::exit(1);
            }
            received[group] += static_cast<size_t>(n);
            if (received[group] == message.size()) {
                latencies.push_back(millisecondsSince(due[group]));
                if (++sent[group] == rounds * (SEATS - 1)) {
                    ++finished;
                } else {
                    due[group] = beat.after(due[group]);
                    beat.schedule(group, due[group], sendFrom);
                }
            }
        }
    }
    close(poller);
}

// Runs every client thread's share at once, on one beat, and gathers the figures.
template <typename Play>
Figures onClientThreads(pid_t server, Clock::duration period, size_t sent, Play play) {
    std::vector<std::vector<double>> shares(CLIENT_THREADS);
    std::vector<std::thread> threads;
    const double serverBefore = cpuSeconds(server);
    const Clock::time_point started = Clock::now();
    // The first sends wait until every thread is under way.
    const Beat beat(period, started + std::chrono::milliseconds(20));
    for (int share = 0; share < CLIENT_THREADS; ++share) {
        threads.emplace_back([&, share] { play(share, beat, shares[share]); });
    }
    std::vector<double> latencies;
    for (int share = 0; share < CLIENT_THREADS; ++share) {
        threads[share].join();
        latencies.insert(latencies.end(), shares[share].begin(), shares[share].end());
    }
    Figures figures;
    figures.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    figures.serverSeconds = cpuSeconds(server) - serverBefore;
    figures.sent = sent;
    figures.samples = latencies.size();
    figures.p50 = percentile(latencies, 0.50);
    figures.p99 = percentile(latencies, 0.99);
    figures.worst = latencies.back();
    return figures;
}

void printFigures(const char* label, const char* unit, const Figures& figures, double kibPerClient) {
    std::printf("%-44s %8zu %8.3f %8.3f %8.3f %9.0f %-6s %7.1f %10.2f\n", label, figures.samples, figures.p50,
                figures.p99, figures.worst, static_cast<double>(figures.sent) / figures.seconds, unit,
                1e6 * figures.serverSeconds / static_cast<double>(figures.sent), kibPerClient);
}

// One address's connections, each logged in, search every room for a property none has, 30
// requests to a write, as fast as the answers come, until told to stop; the searches answered.
struct RoomSearchFlood {
    RoomSearchFlood(const std::string& address, const std::string& from) {
        for (int connection = 0; connection < FLOOD_CONNECTIONS; ++connection) {
            loops.emplace_back([this, address, from, connection] {
                Stream stream;
                stream.descriptor = connectTo(address, ROOM_PORT, from);
                sendAll(stream.descriptor,
                        requestFrame(1, Realtime::loginPayload("searcher" + std::to_string(connection),
                                                               API_KEY, SECRET_KEY, "brassmarigol-1.0",
                                                               Realtime::getODataUTCDateFilter())));
                stream.await(1, 1);
                Bytes burst;
                for (int i = 0; i < 30; ++i) {
                    const Bytes search = requestFrame(29, R"({"properties":"{\"none\":\"x\"}"})");
                    burst.insert(burst.end(), search.begin(), search.end());
                }
                while (!stop) {
                    sendAll(stream.descriptor, burst);
                    for (int i = 0; i < 30; ++i) {
                        stream.await(1, 29);
                    }
                    answered += 30;
                }
                close(stream.descriptor);
            });
        }
    }
    ~RoomSearchFlood() {
        stop = true;
        for (auto& loop : loops) {
            loop.join();
        }
    }

    std::atomic<bool> stop{false};
    std::atomic<size_t> answered{0};
    std::vector<std::thread> loops;
};

} // namespace

int main() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < 2 * CLIENTS + 64) {
        std::fprintf(stderr, "needs %d open files, has %lu\n", 2 * CLIENTS + 64,
                     static_cast<unsigned long>(files.rlim_cur));
        return 1;
    }
    const std::string address = "127.0.91." + std::to_string(getpid() % 250 + 1);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return 1;
    }
    const pid_t server = startServers(address, pipeEnds[1]);
    char byte = 0;
    if (read(pipeEnds[0], &byte, 1) != 1) {
        return 1;
    }
    const long baseKiB = residentKiB(server);

    std::vector<Stream> clients(CLIENTS);
    for (int i = 0; i < CLIENTS; ++i) {
        clients[i].descriptor = connectTo(address, ROOM_PORT, clientAddress(i));
        const std::string name = "player" + std::to_string(i);
        sendAll(clients[i].descriptor,
                requestFrame(1, Realtime::loginPayload(name, API_KEY, SECRET_KEY, "brassmarigol-1.0",
                                                       Realtime::getODataUTCDateFilter())));
    }
    for (auto& client : clients) {
        if (client.await(1, 1).result != 0) {
            std::fprintf(stderr, "login refused\n");
            return 1;
        }
    }
    for (int room = 0; room < ROOMS; ++room) {
        Stream& creator = clients[room * SEATS];
        sendAll(creator.descriptor,
                requestFrame(6, R"({"name":"bench","owner":"o","maxUsers":4,"properties":"{}",)"
                                R"("turnTime":0,"inox":true})"));
        const std::string id = creator.await(1, 6).payload.substr(7);
        const std::string roomId = id.substr(0, id.find('"'));
        for (int seat = 0; seat < SEATS; ++seat) {
            Stream& player = clients[room * SEATS + seat];
            sendAll(player.descriptor, requestFrame(7, "{\"id\":\"" + roomId + "\"}"));
            player.await(1, 7);
        }
        sendAll(creator.descriptor, requestFrame(66, R"({"isDefaultLogic":false,"nextTurn":""})"));
        for (int seat = 0; seat < SEATS; ++seat) {
            clients[room * SEATS + seat].await(2, 16);
        }
    }
    const long seatedKiB = residentKiB(server);
    const auto rooms = [&](Clock::duration period, int rounds) {
        return onClientThreads(server, period, static_cast<size_t>(ROOMS) * rounds,
                               [&](int share, Beat beat, std::vector<double>& latencies) {
                                   playRoomsOf(clients, share, beat, rounds, latencies);
                               });
    };
    const Figures pacedRooms = rooms(MOVE_PERIOD, PACED_ROUNDS);
    const Figures saturatedRooms = rooms(Clock::duration::zero(), SATURATED_ROUNDS);
    Figures searchedRooms;
    double searchesPerSecond = 0;
    {
        RoomSearchFlood flood(address, "127.93.0.1");
        const auto started = Clock::now();
        searchedRooms = rooms(MOVE_PERIOD, PACED_ROUNDS);
        searchesPerSecond = static_cast<double>(flood.answered) /
                            std::chrono::duration<double>(Clock::now() - started).count();
    }
    const long playedKiB = residentKiB(server);

    std::vector<int> echo;
    for (int i = 0; i < CLIENTS; ++i) {
        echo.push_back(connectTo(address, ECHO_PORT, clientAddress(i)));
    }
    // One untimed message on each, so that the timed ones do not wait for the accepts.
    for (const int descriptor : echo) {
        sendAll(descriptor, Bytes(1, 'w'));
    }
    for (const int descriptor : echo) {
        unsigned char byte = 0;
        if (::recv(descriptor, &byte, 1, MSG_WAITALL) != 1) {
            std::fprintf(stderr, "echo connection lost\n");
            return 1;
        }
    }
    const long echoKiB = residentKiB(server);
    const auto bare = [&](Clock::duration period, int rounds) {
        return onClientThreads(server, period, static_cast<size_t>(ROOMS) * rounds * (SEATS - 1),
                               [&](int share, Beat beat, std::vector<double>& latencies) {
                                   playEchoOf(echo, share, beat, rounds, latencies);
                               });
    };
    const Figures pacedEcho = bare(MOVE_PERIOD / (SEATS - 1), PACED_ROUNDS);
    const Figures saturatedEcho = bare(Clock::duration::zero(), SATURATED_ROUNDS);

    const double perClient = static_cast<double>(std::max(seatedKiB, playedKiB) - baseKiB) / CLIENTS;
    const double perEcho = static_cast<double>(echoKiB - playedKiB) / CLIENTS;
    std::printf("%-44s %8s %8s %8s %8s %16s %7s %10s\n", "", "samples", "p50 ms", "p99 ms", "max ms", "rate",
                "CPU us", "KiB/client");
    printFigures("rooms, a move every 100 ms a room", "move/s", pacedRooms, perClient);
    printFigures("bare TCP echo, as many messages", "echo/s", pacedEcho, perEcho);
    printFigures("rooms, saturated: next move at once", "move/s", saturatedRooms, perClient);
    printFigures("bare TCP echo, saturated", "echo/s", saturatedEcho, perEcho);
    printFigures("rooms, paced, one address searching", "move/s", searchedRooms, perClient);
    std::printf("(the searching address: %d connections, %.0f searches of every room answered a second)\n",
                FLOOD_CONNECTIONS, searchesPerSecond);
    // Other work on the machine shows in the delays; the load says how much there was.
    std::ifstream loadFile("/proc/loadavg");
    double load = 0;
    loadFile >> load;
    std::printf("(delays run from when a move was due to each other member's notification; CPU us is\n"
                " the server's CPU time per move or echo; %d server and %d client threads, %ld cores,\n"
                " load average %.1f)\n",
                SERVER_THREADS, CLIENT_THREADS, sysconf(_SC_NPROCESSORS_ONLN), load);
    const bool met = pacedRooms.p99 <= 5.0 && perClient <= 32.0 && searchedRooms.p99 <= 2 * pacedRooms.p99;
    std::printf(
        "target (paced p99 <= 5 ms, <= 32 KiB a client, paced p99 while searched at most twice that): %s\n",
        met ? "met" : "NOT met");

    for (int descriptor : echo) {
        close(descriptor);
    }
    for (auto& client : clients) {
        close(client.descriptor);
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return met ? 0 : 1;
}
