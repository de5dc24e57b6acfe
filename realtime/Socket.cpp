/*
 * Carries frames over one TCP connection by keeping a buffer of bytes still to be sent. A send
 * appends to that buffer and then tries to empty it from the front, so a later frame cannot
 * overtake the rest of an earlier one. A hard write error or too large a backlog marks the
 * connection broken, and from then on sends, flushes and reads fail at once without touching the
 * descriptor.
 */
#include "realtime/Socket.h"

#include "realtime/Client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace Realtime::Utility {

namespace {

// A peer that never reads cannot make the client hold more than this.
constexpr size_t MAX_UNSENT = 256 * 1024;

bool setNonBlocking(int descriptor) {
    const int flags = fcntl(descriptor, F_GETFL, 0);
    return flags >= 0 && fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) == 0;
}

} // namespace

Socket::Socket(Client* owner)
    : client(owner) {}

Socket::~Socket() {
    closeDescriptor();
}

// Sets the descriptor to -1 so that a second call, such as the destructor's after sockDisconnect,
// does not close a number the system may have given out again.
void Socket::closeDescriptor() {
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
}

int Socket::sockConnect(const std::string& host, uint16_t port, int timeoutMilliseconds) {
    serverAddress = {};
    serverAddress.sin_family = AF_INET;
    serverAddress.sin_port = htons(port);
    if (inet_pton(AF_INET, host.c_str(), &serverAddress.sin_addr) != 1) {
        return 1;
    }
    descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0 || !setNonBlocking(descriptor)) {
        closeDescriptor();
        return 1;
    }
    // The connect is started non-blocking and waited for, so that a silent address cannot hold the
    // worker for the kernel's minutes-long default.
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&serverAddress), sizeof serverAddress) != 0) {
        if (errno != EINPROGRESS) {
            closeDescriptor();
            return 1;
        }
        pollfd waiting{descriptor, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        // poll returns 0 on a timeout, and a refused connect makes the descriptor ready too, so
        // only an SO_ERROR of 0 proves that the connection stands.
        if (::poll(&waiting, 1, timeoutMilliseconds) != 1 ||
            getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            closeDescriptor();
            return 1;
        }
    }
    return 0;
}

int Socket::sockSend(const unsigned char* bytes, size_t count) {
    if (client != nullptr) {
        client->keepAliveIdle = false;
    }
    if (descriptor < 0 || broken) {
        return 1;
    }
    unsent.insert(unsent.end(), bytes, bytes + count);
    if (!flush()) {
        return 1;
    }
    // Checked after the flush, so only what the kernel left counts: a 300 KiB frame on an empty
    // buffer passes if at least 44 KiB of it was taken.
    if (unsent.size() > MAX_UNSENT) {
        broken = true;
        return 1;
    }
    return 0;
}

bool Socket::flush() {
    if (broken || descriptor < 0) {
        return false;
    }
    size_t sent = 0;
    while (sent < unsent.size()) {
        // MSG_NOSIGNAL: a peer that has gone away is a lost connection, not a SIGPIPE.
        const ssize_t written = ::send(descriptor, unsent.data() + sent, unsent.size() - sent, MSG_NOSIGNAL);
        if (written > 0) {
            sent += static_cast<size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            broken = true;
            return false;
        }
    }
    // Drops just the bytes taken: with 1000 unsent and 600 sent, the last 400 move to the front
    // for the next call.
    unsent.erase(unsent.begin(), unsent.begin() + static_cast<std::ptrdiff_t>(sent));
    return true;
}

bool Socket::hasDataWaiting() const {
    if (descriptor < 0) {
        return false;
    }
    pollfd waiting{descriptor, POLLIN, 0};
    return poll(&waiting, 1, 0) > 0;
}

int Socket::sockDisconnect() {
    if (descriptor < 0) {
        return 1;
    }
    ::shutdown(descriptor, SHUT_RDWR);
    closeDescriptor();
    return 0;
}

ReadStatus Socket::checkMessages(Bytes& buffer, size_t capacity) {
    if (descriptor < 0 || broken) {
        return ReadStatus::Lost;
    }
    buffer.resize(capacity);
    const ssize_t received = ::recv(descriptor, buffer.data(), capacity, 0);
    if (received > 0) {
        buffer.resize(static_cast<size_t>(received));
        return ReadStatus::Data;
    }
    buffer.clear();
    // A result of 0 is the peer's orderly end of the stream and falls through to Lost.
    if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        return ReadStatus::Nothing;
    }
    return ReadStatus::Lost;
}

} // namespace Realtime::Utility
