#pragma once
// The TCP connection to the game server. The connect blocks (on the connect worker) with a time limit;
// after it the descriptor is non-blocking, and what the kernel does not take at once is kept and sent
// by later flushes, so a frame is never cut.

#include "realtime/Frames.h"

#include <netinet/in.h>

#include <cstdint>
#include <string>

namespace Realtime {

class Client;

namespace Utility {

enum class ReadStatus { Data, Nothing, Lost };

class Socket {
public:
    explicit Socket(Client* client);
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // 0 connected, 1 failed (the socket is then closed). The address is a dotted IPv4 address.
    int sockConnect(const std::string& host, uint16_t port, int timeoutMilliseconds);
    // 0 when the bytes were sent or kept for the next flush, 1 when the connection is broken.
    int sockSend(const unsigned char* bytes, size_t count);
    int sockSend(const Bytes& frame) { return sockSend(frame.data(), frame.size()); }
    // Sends what earlier writes left; false when the connection is broken.
    bool flush();
    // 1 when no descriptor was open, else shuts down both ways, closes and returns 0.
    int sockDisconnect();
    // One read of at most the buffer's size into the buffer (resized to what came).
    ReadStatus checkMessages(Bytes& buffer, size_t capacity);

    bool hasUnsent() const { return !unsent.empty(); }
    // Whether bytes (or the end of the stream) wait to be read, without reading them.
    bool hasDataWaiting() const;

    int descriptor = -1;
    sockaddr_in serverAddress{};
    Client* client = nullptr;

private:
    void closeDescriptor();

    Bytes unsent;
    bool broken = false;
};

} // namespace Utility
} // namespace Realtime
