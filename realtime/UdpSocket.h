#pragma once
// The optional datagram channel to the game server.

#include "realtime/Frames.h"

#include <netinet/in.h>

#include <cstdint>
#include <string>

namespace Realtime {

class Client;

namespace Utility {

class UdpSocket {
public:
    explicit UdpSocket(Client* client);
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // 0 when the socket is open and aimed at the address, else 1. Sends nothing.
    int connect(const std::string& host, uint16_t port);
    // One datagram to the server; 0 sent, else 1.
    int sockSend(const unsigned char* bytes, size_t count);
    int sockSend(const Bytes& frame) { return sockSend(frame.data(), frame.size()); }
    // At most one datagram from the server's address; datagrams from elsewhere are read and ignored.
    bool checkMessages(Bytes& datagram);
    void disconnect();

    int descriptor = -1;
    sockaddr_in serverAddress{};
    Client* client = nullptr;
};

} // namespace Utility
} // namespace Realtime
