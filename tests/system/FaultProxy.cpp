// casino-fault-proxy: sits between a game and casino-server on HTTP and spoils chosen answers, so
// that a test sees what a lost answer does. Every request goes to the server as it came; the
// answer of the N-th request of a named operation (counted from 1 over all connections) is then
//
//   cut:OPERATION:N         not sent: the connection closes before any byte of it;
//   drop:OPERATION:N        not sent: the connection stays open and silent until the game closes it;
//   delay:OPERATION:N:MS    sent MS milliseconds late.
//
// N may be "all". The operation is the last part of the path (UpdatePlayerStatistics for
// /backend/UpdatePlayerStatistics). The program prints one line on standard output once it
// listens, and one line a request on standard error.
//
//   casino-fault-proxy --listen 127.0.0.9 --to 127.0.0.8 cut:SubtractUserVirtualCurrency:1

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int defaultPort = 12347;
// No request or answer of the backend comes near this; a larger one ends the connection.
constexpr size_t messageLimit = 64 * 1024 * 1024;

enum class Spoil { Cut, Drop, Delay };

struct Fault {
    Spoil spoil = Spoil::Cut;
    std::string operation;
    // 0: every request of the operation.
    long number = 0;
    long milliseconds = 0;
};

std::optional<Fault> readFault(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t colon; (colon = text.find(':', start)) != std::string::npos; start = colon + 1) {
        parts.push_back(text.substr(start, colon - start));
    }
    parts.push_back(text.substr(start));
    Fault fault;
    if (parts.size() == 3 && parts[0] == "cut") {
        fault.spoil = Spoil::Cut;
    } else if (parts.size() == 3 && parts[0] == "drop") {
        fault.spoil = Spoil::Drop;
    } else if (parts.size() == 4 && parts[0] == "delay") {
        fault.spoil = Spoil::Delay;
        fault.milliseconds = std::strtol(parts[3].c_str(), nullptr, 10);
    } else {
        return std::nullopt;
    }
    fault.operation = parts[1];
    fault.number = parts[2] == "all" ? 0 : std::strtol(parts[2].c_str(), nullptr, 10);
    if (fault.operation.empty() || (parts[2] != "all" && fault.number <= 0)) {
        return std::nullopt;
    }
    return fault;
}

class Faults {
public:
    explicit Faults(std::vector<Fault> faults)
        : faults_(std::move(faults)) {}

    // Counts the request and gives the fault that its answer meets, if any.
    std::pair<long, std::optional<Fault>> next(const std::string& operation) {
        std::lock_guard lock(mutex_);
        const long number = ++counts_[operation];
        for (const Fault& fault : faults_) {
            if (fault.operation == operation && (fault.number == 0 || fault.number == number)) {
                return {number, fault};
            }
        }
        return {number, std::nullopt};
    }

private:
    std::mutex mutex_;
    std::vector<Fault> faults_;
    std::map<std::string, long> counts_;
};

void logLine(const std::string& text) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::cerr << "fault-proxy: " << text << std::endl;
}

// Reads one HTTP message at a time from a socket, keeping what came after it.
class Reader {
public:
    explicit Reader(int socket)
        : socket_(socket) {}

    // The head (up to and with the blank line) and the body of the next message; nullopt when the
    // peer closed or sent something that is not HTTP. An answer without a length ends at the close.
    std::optional<std::pair<std::string, std::string>> message(bool answer) {
        size_t end;
        while ((end = buffer_.find("\r\n\r\n")) == std::string::npos) {
            if (!fill()) {
                return std::nullopt;
            }
        }
        std::string head = buffer_.substr(0, end + 4);
        buffer_.erase(0, end + 4);
        const std::optional<size_t> length = contentLength(head);
        std::string body;
        if (length) {
            while (buffer_.size() < *length) {
                if (!fill()) {
                    return std::nullopt;
                }
            }
            body = buffer_.substr(0, *length);
            buffer_.erase(0, *length);
        } else if (answer) {
            while (fill()) {
            }
            body.swap(buffer_);
        }
        return std::make_pair(std::move(head), std::move(body));
    }

    // Waits until the peer closes.
    void drain() {
        while (fill()) {
            buffer_.clear();
        }
    }

private:
    static std::optional<size_t> contentLength(const std::string& head) {
        std::string lower(head);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const size_t at = lower.find("\r\ncontent-length:");
        if (at == std::string::npos) {
            return std::nullopt;
        }
        return static_cast<size_t>(std::strtoull(head.c_str() + at + 17, nullptr, 10));
    }

    bool fill() {
        char chunk[16384];
        const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
        if (got <= 0 || buffer_.size() + static_cast<size_t>(got) > messageLimit) {
            return false;
        }
        buffer_.append(chunk, static_cast<size_t>(got));
        return true;
    }

    int socket_;
    std::string buffer_;
};

bool sendAll(int socket, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t wrote = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) {
            return false;
        }
        sent += static_cast<size_t>(wrote);
    }
    return true;
}

sockaddr_in addressOf(const std::string& host, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    return address;
}

int connectTo(const std::string& host, int port) {
    const int upstream = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = addressOf(host, port);
    if (upstream < 0 ||
        ::connect(upstream, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (upstream >= 0) {
            ::close(upstream);
        }
        return -1;
    }
    const int on = 1;
    ::setsockopt(upstream, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return upstream;
}

// The last part of the request's path, without its query.
std::string operationOf(const std::string& head) {
    const size_t space = head.find(' ');
    const size_t end = space == std::string::npos ? space : head.find(' ', space + 1);
    if (end == std::string::npos) {
        return {};
    }
    std::string path = head.substr(space + 1, end - space - 1);
    path = path.substr(0, path.find('?'));
    return path.substr(path.rfind('/') + 1);
}

void serve(int client, const std::string& server, int port, Faults& faults) {
    Reader fromClient(client);
    int upstream = -1;
    std::optional<Reader> fromServer;
    while (const auto request = fromClient.message(false)) {
        const std::string operation = operationOf(request->first);
        if (upstream < 0) {
            upstream = connectTo(server, port);
            if (upstream < 0) {
                logLine(operation + ": the server does not answer");
                break;
            }
            fromServer.emplace(upstream);
        }
        if (!sendAll(upstream, request->first + request->second)) {
            break;
        }
        const auto answer = fromServer->message(true);
        if (!answer) {
            break;
        }
        const auto [number, fault] = faults.next(operation);
        const std::string count = operation + " #" + std::to_string(number);
        if (fault && fault->spoil == Spoil::Cut) {
            logLine(count + " cut");
            break;
        }
        if (fault && fault->spoil == Spoil::Drop) {
            logLine(count + " dropped");
            fromClient.drain();
            break;
        }
        if (fault) {
            logLine(count + " delayed " + std::to_string(fault->milliseconds) + " ms");
            std::this_thread::sleep_for(std::chrono::milliseconds(fault->milliseconds));
        } else {
            logLine(count + " passed");
        }
        if (!sendAll(client, answer->first + answer->second)) {
            break;
        }
    }
    if (upstream >= 0) {
        ::close(upstream);
    }
    ::close(client);
}

int usage() {
    std::cerr << "usage: casino-fault-proxy --listen ADDRESS --to ADDRESS [--port N] "
                 "[cut:OPERATION:N | drop:OPERATION:N | delay:OPERATION:N:MS]...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string listenAddress;
    std::string serverAddress;
    int port = defaultPort;
    std::vector<Fault> faults;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--listen" && i + 1 < argc) {
            listenAddress = argv[++i];
        } else if (argument == "--to" && i + 1 < argc) {
            serverAddress = argv[++i];
        } else if (argument == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (const auto fault = readFault(argument)) {
            faults.push_back(*fault);
        } else {
            return usage();
        }
    }
    if (listenAddress.empty() || serverAddress.empty() || port <= 0 || port > 65535) {
        return usage();
    }
    std::signal(SIGPIPE, SIG_IGN);
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address = addressOf(listenAddress, port);
    if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 64) != 0) {
        std::perror("casino-fault-proxy: listen");
        return 1;
    }
    std::cout << "casino-fault-proxy: listening on " << listenAddress << ":" << port << std::endl;
    Faults spoiled(std::move(faults));
    for (;;) {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) {
            continue;
        }
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::thread(serve, client, serverAddress, port, std::ref(spoiled)).detach();
    }
}
