/*
 * Plays the server end of a TCP connection, one client at a time. The constructor opens the
 * listener and publishes its port, accept() picks up the client, and the reading and writing calls
 * then work on that one peer socket. responseFrame() and notifyFrame() build answers to hand to
 * write(), while payloadOf() strips the header from what readRequest() returned. Waiting happens
 * on the test's own thread, up to each call's time limit.
 */
#pragma once
// A scripted game server on a loopback port: the test reads the client's literal frames and writes
// literal answers, byte by byte if it likes.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

using Bytes = std::vector<unsigned char>;

class FakeServer {
public:
    FakeServer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port asks the system for a free one, so tests running side by side do not
        // collide; getsockname() below reads back the choice.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~FakeServer() {
        closePeer();
        ::close(listener);
    }
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    // Waits for the client to connect; false after the time limit.
    bool accept(int milliseconds = 5000) {
        pollfd waiting{listener, POLLIN, 0};
        if (::poll(&waiting, 1, milliseconds) != 1) {
            return false;
        }
        // A second accept() drops the earlier connection, which lets a test follow a client
        // through a reconnect.
        closePeer();
        peer = ::accept(listener, nullptr, nullptr);
        return peer >= 0;
    }

    // Reads exactly count bytes; fewer when the client stops sending within the time limit.
    Bytes read(size_t count, int milliseconds = 5000) {
        Bytes bytes;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
            // Waiting in 50 ms slices lets the loop recheck the deadline. poll() skips a negative
            // descriptor, so without a peer this runs out the time and returns nothing.
            pollfd waiting{peer, POLLIN, 0};
            if (::poll(&waiting, 1, 50) != 1) {
                continue;
            }
            unsigned char chunk[4096];
            const ssize_t got = ::recv(peer, chunk, std::min(sizeof chunk, count - bytes.size()), 0);
            // Zero means the client closed its end and a negative value is an error; either way
            // the bytes gathered so far are returned.
            if (got <= 0) {
                break;
            }
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        return bytes;
    }

    // One request frame: its 16-byte header and its payload.
    Bytes readRequest() {
        Bytes frame = read(16);
        if (frame.size() < 16) {
            return frame;
        }
        // The length is big-endian: bytes 0, 0, 1, 4 give 260.
        const uint32_t length = (uint32_t{frame[12]} << 24) | (uint32_t{frame[13]} << 16) |
                                (uint32_t{frame[14]} << 8) | frame[15];
        const Bytes payload = read(length);
        frame.insert(frame.end(), payload.begin(), payload.end());
        return frame;
    }

    // Nothing arrives within the time.
    bool quiet(int milliseconds = 100) {
        pollfd waiting{peer, POLLIN, 0};
        // A closed connection also wakes poll(), so it does not count as quiet.
        return ::poll(&waiting, 1, milliseconds) == 0;
    }

    // MSG_NOSIGNAL turns a write to a closed client into an error return instead of a SIGPIPE that
    // would end the test process.
    void write(const Bytes& bytes) { ::send(peer, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    void write(const std::string& text) { ::send(peer, text.data(), text.size(), MSG_NOSIGNAL); }

    void closePeer() {
        if (peer >= 0) {
            ::close(peer);
            peer = -1;
        }
    }

    uint16_t port = 0;

private:
    int listener = -1;
    int peer = -1;
};

inline Bytes responseFrame(unsigned char code, unsigned char result, const std::string& payload,
                           unsigned char type = 2) {
    // Nine header bytes: the payload "{}" gives length bytes 0, 0, 0, 2 and an 11-byte frame.
    Bytes frame{1, code, result, 0, type};
    const auto length = static_cast<uint32_t>(payload.size());
    frame.push_back(static_cast<unsigned char>(length >> 24));
    frame.push_back(static_cast<unsigned char>(length >> 16));
    frame.push_back(static_cast<unsigned char>(length >> 8));
    frame.push_back(static_cast<unsigned char>(length));
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

inline Bytes notifyFrame(unsigned char code, const std::string& payload, unsigned char type = 2) {
    // A notification has no result byte, so its header is eight bytes.
    Bytes frame{2, code, 0, type};
    const auto length = static_cast<uint32_t>(payload.size());
    frame.push_back(static_cast<unsigned char>(length >> 24));
    frame.push_back(static_cast<unsigned char>(length >> 16));
    frame.push_back(static_cast<unsigned char>(length >> 8));
    frame.push_back(static_cast<unsigned char>(length));
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

inline std::string payloadOf(const Bytes& frame) {
    // Skips the request header, so the frame must hold at least 16 bytes.
    return {frame.begin() + 16, frame.end()};
}

} // namespace testing_support
