/*
 * Exchanges single datagrams with one server address over a non-blocking socket. Connecting only
 * opens the descriptor and stores the address; a send passes that address along and a read
 * compares the sender with it, so the same field both aims and filters the traffic. Nothing is
 * queued: a datagram that cannot be sent at once is reported as failed.
 */
#include "realtime/UdpSocket.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <iostream>

namespace Realtime::Utility {

namespace {
constexpr size_t MAX_DATAGRAM = 2048;
}

UdpSocket::UdpSocket(Client* owner)
    : client(owner) {}

UdpSocket::~UdpSocket() {
    disconnect();
}

int UdpSocket::connect(const std::string& host, uint16_t port) {
    serverAddress = {};
    serverAddress.sin_family = AF_INET;
    serverAddress.sin_port = htons(port);
    descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0 || inet_pton(AF_INET, host.c_str(), &serverAddress.sin_addr) != 1) {
        std::cerr << "\nUDP Connect failed with sockd = " << descriptor << std::flush;
        disconnect();
        return 1;
    }
    return 0;
}

int UdpSocket::sockSend(const unsigned char* bytes, size_t count) {
    const ssize_t sent = ::sendto(descriptor, bytes, count, MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&serverAddress), sizeof serverAddress);
    if (descriptor < 0 || sent != static_cast<ssize_t>(count)) {
        std::cerr << "\n Sending UDP assoc_port request failed" << std::flush;
        return 1;
    }
    return 0;
}

bool UdpSocket::checkMessages(Bytes& datagram) {
    if (descriptor < 0) {
        return false;
    }
    datagram.resize(MAX_DATAGRAM);
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t received = ::recvfrom(descriptor, datagram.data(), datagram.size(), 0,
                                        reinterpret_cast<sockaddr*>(&from), &length);
    // recvfrom gives -1 when nothing waits and 0 for an empty datagram; both count as no message.
    // Address and port are compared in network byte order, as both structures hold them.
    if (received <= 0 || from.sin_addr.s_addr != serverAddress.sin_addr.s_addr ||
        from.sin_port != serverAddress.sin_port) {
        datagram.clear();
        return false;
    }
    datagram.resize(static_cast<size_t>(received));
    return true;
}

void UdpSocket::disconnect() {
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
}

} // namespace Realtime::Utility
