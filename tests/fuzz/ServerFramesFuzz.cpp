// Bytes from clients into the room service, over its real sockets: a fresh service per input, up
// to three clients on TCP and datagrams on UDP. An input is a list of chunks, each a tag byte, a
// big-endian 16-bit length and that many bytes. The tag's low two bits name the client (3 sends
// client 0's bytes as one UDP datagram); with bit 7 set the bytes are a user name that the client
// logs in with under a valid signature, and with bit 6 as well it resumes the session that its
// last login answer gave. Everything runs on this thread, so an input replays the same way.

#include "realtime/Login.h"
#include "server/rooms/RoomService.h"
#include "tests/fuzz/FuzzSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr char apiKey[] = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
constexpr char secretKey[] = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";
constexpr char clientVersion[] = "brassmarigol-1.0";
constexpr uint16_t port = 12346;
constexpr size_t clientCount = 3;
// A stream that the service neither finishes nor closes is left after this many idle polls.
constexpr int closeAttempts = 200;

// A loopback address of this process's own, beside other runs and the tests.
std::string ownAddress() {
    const int pid = static_cast<int>(::getpid());
    return "127." + std::to_string((pid >> 8) & 0xFF) + "." + std::to_string(pid & 0xFF) + ".251";
}

sockaddr_in serviceEndpoint(const std::string& address) {
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &endpoint.sin_addr);
    return endpoint;
}

// Runs every handler that is ready until the service has nothing left to do.
void settle(asio::io_context& context) {
    for (int idle = 0; idle < 3;) {
        idle = context.poll() == 0 ? idle + 1 : 0;
    }
}

struct Peer {
    int tcp = -1;
    int udp = -1;
    bool closed = false;
    int32_t lastSession = 0;
    std::string heard;

    ~Peer() {
        if (tcp >= 0) {
            ::close(tcp);
        }
        if (udp >= 0) {
            ::close(udp);
        }
    }

    void connectTo(const sockaddr_in& endpoint) {
        tcp = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(tcp, reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint);
        ::fcntl(tcp, F_SETFL, ::fcntl(tcp, F_GETFL) | O_NONBLOCK);
    }

    // Reads what the service wrote, keeping the session id of the last login answer.
    void drain() {
        std::array<unsigned char, 65536> buffer{};
        for (;;) {
            const ssize_t got = ::recv(tcp, buffer.data(), buffer.size(), 0);
            if (got == 0) {
                closed = true;
            }
            if (got <= 0) {
                break;
            }
            heard.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(got));
        }
        static const std::string marker = "\"sessionid\":\"";
        const auto at = heard.rfind(marker);
        if (at != std::string::npos) {
            lastSession = static_cast<int32_t>(std::strtol(heard.c_str() + at + marker.size(), nullptr, 10));
        }
        // Only the tail can still hold a marker cut in two.
        if (heard.size() > 64) {
            heard.erase(0, heard.size() - 64);
        }
    }
};

rooms::Bytes loginFrame(std::string_view name, int32_t session) {
    const std::string payload =
        Realtime::loginPayload(name, apiKey, secretKey, clientVersion, Realtime::odataUtcDate(1'700'000'000));
    rooms::Bytes frame(rooms::REQUEST_HEADER, 0);
    frame[1] = 1;
    rooms::writeBigEndian(frame.data() + 2, static_cast<uint32_t>(session));
    frame[11] = rooms::TYPE_JSON;
    rooms::writeBigEndian(frame.data() + 12, static_cast<uint32_t>(payload.size()));
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static asio::io_context context;
    static const std::string address = ownAddress();
    const sockaddr_in endpoint = serviceEndpoint(address);

    rooms::RoomServiceConfig config;
    config.address = address;
    config.port = port;
    config.apiKey = apiKey;
    config.loginKey = [](const std::string&) { return std::optional<std::string>(secretKey); };
    auto service = std::make_unique<rooms::RoomService>(context, config);
    service->start();

    {
        std::array<Peer, clientCount> peers;
        size_t at = 0;
        while (at + 3 <= size) {
            const unsigned char tag = data[at];
            const size_t length = std::min<size_t>((size_t{data[at + 1]} << 8) | data[at + 2], size - at - 3);
            const std::string_view bytes(reinterpret_cast<const char*>(data + at + 3), length);
            at += 3 + length;

            const size_t client = tag & 3;
            Peer& peer = peers[client == 3 ? 0 : client];
            if (client == 3) {
                if (peer.udp < 0) {
                    peer.udp = ::socket(AF_INET, SOCK_DGRAM, 0);
                }
                ::sendto(peer.udp, bytes.data(), bytes.size(), MSG_DONTWAIT,
                         reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint);
            } else {
                if (peer.tcp < 0) {
                    peer.connectTo(endpoint);
                    settle(context);
                }
                if (peer.closed) {
                    continue;
                }
                if (tag & 0x80) {
                    const rooms::Bytes frame = loginFrame(bytes, (tag & 0x40) ? peer.lastSession : 0);
                    ::send(peer.tcp, frame.data(), frame.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                } else {
                    ::send(peer.tcp, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                }
            }
            settle(context);
            for (Peer& each : peers) {
                if (each.tcp >= 0) {
                    each.drain();
                }
            }
        }
        // Each client ends its stream; the service handles what it holds and closes.
        for (Peer& peer : peers) {
            if (peer.tcp < 0) {
                continue;
            }
            ::shutdown(peer.tcp, SHUT_WR);
            for (int attempt = 0; attempt < closeAttempts && !peer.closed; ++attempt) {
                settle(context);
                peer.drain();
            }
        }
        settle(context);
    }
    service->stop();
    settle(context);
    service.reset();
    settle(context);
    context.restart();
    return 0;
}
