/*
 * Blocking sockets that speak the room service's wire format by hand. RawClient builds a request
 * frame and writes it over TCP, then reads answers and notifications back through readExactly,
 * which next and expect build on. RawDatagrams does the same for single UDP datagrams. Waits for
 * input are bounded by poll, so a silent service gives an empty result instead of a hang. Neither
 * class runs a thread, so frames stay in the socket until a test asks for them.
 */
#pragma once
// A raw client of the room service: literal request frames out, whole frames back, so that a test
// can say anything a peer could.

#include "realtime/Frames.h"
#include "realtime/Login.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

using Bytes = std::vector<unsigned char>;

// RoomFixture configures the service with this pair, and it accepts the same secret for each user;
// tests of refusals pass another secret.
inline const char* const API_KEY = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
inline const char* const SECRET_KEY = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";

// Kind 1 is an answer and kind 2 a notification, while kind 0 means that no whole frame was read.
// Notifications carry no result byte, so their result stays 0.
struct Frame {
    unsigned char kind = 0;
    unsigned char code = 0;
    unsigned char result = 0;
    std::string payload;
};

class RawClient {
public:
    // Connects from the given local address when there is one, else from the one the system picks.
    explicit RawClient(const std::string& address, int receiveBuffer = 0, const std::string& from = {}) {
        descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
        // Set before connecting, because TCP settles its window scaling during the handshake.
        // Tests pass 4096 here to make the service meet a full socket early.
        if (receiveBuffer > 0) {
            ::setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        }
        // The port stays 0, so the system picks one. Only the source address is fixed, which lets
        // tests on one machine appear to the service as different hosts.
        if (!from.empty()) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            inet_pton(AF_INET, from.c_str(), &local.sin_addr);
            ::bind(descriptor, reinterpret_cast<sockaddr*>(&local), sizeof local);
        }
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(12346);
        inet_pton(AF_INET, address.c_str(), &server.sin_addr);
        // The handshake completes against a listening socket before anyone accepts, so
        // ConnectionTest can construct its reader first and accept afterwards.
        connected = ::connect(descriptor, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
    }
    ~RawClient() { ::close(descriptor); }
    // The destructor closes the descriptor, so a copy would close it twice.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would end
    // the whole test process.
    void sendBytes(const Bytes& bytes) { ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    void request(unsigned char code, const std::string& payload, int32_t session = 0) {
        sendBytes(requestFrame(code, payload, session));
    }

    // The bytes of one request, for a test that sends several in one write.
    static Bytes requestFrame(unsigned char code, const std::string& payload, int32_t session = 0) {
        // The twelfth byte is 1 without a payload and 2 with one.
        Bytes frame{0, code, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<unsigned char>(payload.empty() ? 1 : 2)};
        for (const int shift : {24, 16, 8, 0}) {
            // Big-endian session in bytes 2 to 5: shift 24 lands at index 2, shift 0 at index 5.
            frame[2 + (24 - shift) / 8] = static_cast<unsigned char>(static_cast<uint32_t>(session) >> shift);
        }
        for (const int shift : {24, 16, 8, 0}) {
            // The length is big-endian too: 300 bytes of payload append 0, 0, 1, 44.
            frame.push_back(static_cast<unsigned char>(payload.size() >> shift));
        }
        frame.insert(frame.end(), payload.begin(), payload.end());
        return frame;
    }

    // Session 0 asks for a new session; any other value asks to resume that one. The payload is
    // stamped with the current time.
    void login(const std::string& user, int32_t session = 0, const std::string& secret = SECRET_KEY,
               const std::string& apiKey = API_KEY) {
        request(1,
                Realtime::loginPayload(user, apiKey, secret, "brassmarigol-1.0",
                                       Realtime::getODataUTCDateFilter()),
                session);
    }

    // Logs in and returns the session id.
    int32_t loggedIn(const std::string& user, const std::string& secret = SECRET_KEY,
                     const std::string& apiKey = API_KEY) {
        login(user, 0, secret, apiKey);
        // Reads with next, not expect, so the login's answer has to be the first frame on the
        // connection.
        const Frame answer = next();
        EXPECT_EQ(answer.result, 0) << user;
        const auto at = answer.payload.find("\"sessionid\":\"");
        // The searched text is 13 characters long, and stoi stops at the closing quote. An answer
        // without an id gives 0.
        return at == std::string::npos ? 0 : std::stoi(answer.payload.substr(at + 13));
    }

    // The time limit covers all the bytes together, so a slow trickle cannot extend it.
    bool readExactly(unsigned char* into, size_t count, int milliseconds) {
        size_t got = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (got < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd waiting{descriptor, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) != 1) {
                return false;
            }
            const ssize_t read = ::recv(descriptor, into + got, count - got, 0);
            // Zero is an orderly close and a negative value an error such as a reset; both count
            // as closed.
            if (read <= 0) {
                closedByServer = true;
                return false;
            }
            got += static_cast<size_t>(read);
        }
        return true;
    }

    // The next frame; kind 0 when none came in time.
    Frame next(int milliseconds = 3000) {
        Frame frame;
        unsigned char first = 0;
        if (!readExactly(&first, 1, milliseconds)) {
            return frame;
        }
        // An answer has 9 header bytes and a notification 8, since only the answer has a result;
        // the first byte is already read.
        const size_t headerRest = first == 1 ? 8 : 7;
        unsigned char header[8] = {};
        if (!readExactly(header, headerRest, milliseconds)) {
            return frame;
        }
        // Filled in only once the header is complete, so a frame cut off earlier keeps kind 0.
        frame.kind = first;
        frame.code = header[0];
        frame.result = first == 1 ? header[1] : 0;
        // The length is the header's last four bytes: from index 4 in an answer, from index 3 in a
        // notification.
        const unsigned char* length = header + headerRest - 4;
        const uint32_t size = (uint32_t{length[0]} << 24) | (uint32_t{length[1]} << 16) |
                              (uint32_t{length[2]} << 8) | length[3];
        frame.payload.resize(size);
        if (size > 0 &&
            !readExactly(reinterpret_cast<unsigned char*>(frame.payload.data()), size, milliseconds)) {
            // A fresh Frame drops the kind already set, so a partial payload is not taken for a
            // frame.
            return Frame();
        }
        return frame;
    }

    // The next frame of that kind and code, skipping others.
    Frame expect(unsigned char kind, unsigned char code, int milliseconds = 3000) {
        // The time limit applies to each frame, and the count ends the search when unrelated
        // frames keep coming.
        for (int skipped = 0; skipped < 64; ++skipped) {
            Frame frame = next(milliseconds);
            if (frame.kind == 0 || (frame.kind == kind && frame.code == code)) {
                return frame;
            }
        }
        return Frame();
    }

    // True once the server has closed the connection (what was queued before is read and dropped).
    bool closedWithin(int milliseconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        unsigned char sink[65536];
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd waiting{descriptor, POLLIN, 0};
            // Short waits let the loop look at its deadline again. A hangup also wakes poll, and
            // recv then reports it.
            if (::poll(&waiting, 1, 50) == 1) {
                const ssize_t read = ::recv(descriptor, sink, sizeof sink, 0);
                if (read <= 0) {
                    return true;
                }
            }
        }
        return false;
    }

    // Public so that a test can poll for waiting input without reading it.
    int descriptor = -1;
    bool connected = false;
    // Set by readExactly; closedWithin reports through its return value alone.
    bool closedByServer = false;
};

// A raw datagram socket aimed at the room service's port on the given address: literal datagrams
// out, whole datagrams back. It sends from the given local address when there is one, else from
// the one the system picks.
class RawDatagrams {
public:
    explicit RawDatagrams(const std::string& address, const std::string& from = {}) {
        // Left unconnected. Without a bind, the first send gives the socket a port that it then
        // keeps, so the service sees one sender throughout.
        descriptor = ::socket(AF_INET, SOCK_DGRAM, 0);
        if (!from.empty()) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            inet_pton(AF_INET, from.c_str(), &local.sin_addr);
            ::bind(descriptor, reinterpret_cast<sockaddr*>(&local), sizeof local);
        }
        server.sin_family = AF_INET;
        server.sin_port = htons(12346);
        inet_pton(AF_INET, address.c_str(), &server.sin_addr);
    }
    ~RawDatagrams() { ::close(descriptor); }
    RawDatagrams(const RawDatagrams&) = delete;
    RawDatagrams& operator=(const RawDatagrams&) = delete;

    void send(const Bytes& datagram) {
        ::sendto(descriptor, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&server),
                 sizeof server);
    }
    // The next datagram; empty when none came in time.
    Bytes next(int milliseconds = 3000) {
        pollfd waiting{descriptor, POLLIN, 0};
        if (::poll(&waiting, 1, milliseconds) != 1) {
            return {};
        }
        // Room for one datagram of up to 2048 bytes; recv cuts off what exceeds the buffer.
        Bytes datagram(2048);
        const ssize_t size = ::recv(descriptor, datagram.data(), datagram.size(), 0);
        datagram.resize(size > 0 ? static_cast<size_t>(size) : 0);
        return datagram;
    }

private:
    int descriptor = -1;
    sockaddr_in server{};
};

} // namespace testing_support
