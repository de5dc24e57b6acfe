/*
 * Listens on a loopback port and serves connections one at a time on its own thread, either
 * answering with fixed bytes or leaving the client in silence. The constructor returns only once
 * the port is listening and known, so url() can be used at once. Accepted sockets stay open until
 * the destructor has ended the thread and closes them.
 */
#include "tests/platform/cloud/ScriptedServer.h"

#include "tests/server/backend/TestBackend.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace cloud::test {

ScriptedServer::ScriptedServer(std::optional<std::string> answer)
    : answer_(std::move(answer))
    , address_(backend::test::freeLoopbackAddress()) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    inet_pton(AF_INET, address_.c_str(), &where.sin_addr);
    socklen_t size = sizeof where;
    // sin_port is still zero here, so the kernel picks a free port, and getsockname writes it back
    // into where.
    if (bind(listener_, reinterpret_cast<sockaddr*>(&where), size) != 0 || listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&where), &size) != 0) {
        throw std::runtime_error("the scripted server cannot listen");
    }
    port_ = ntohs(where.sin_port);
    thread_ = std::thread([this] { serve(); });
}

ScriptedServer::~ScriptedServer() {
    // On Linux this makes the accept blocked in serve() fail, which ends its loop; otherwise the
    // join could wait for ever.
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
    for (int connection : connections_) {
        close(connection);
    }
}

std::string ScriptedServer::url() const {
    return "http://" + address_ + ":" + std::to_string(port_);
}

void ScriptedServer::serve() {
    for (;;) {
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) {
            return;
        }
        connections_.push_back(connection);
        if (!answer_) {
            continue;
        }
        // Read the request head, then answer and close.
        std::string request;
        char buffer[4096];
        // The whole text is searched after each read, so a blank line split across two reads is
        // still found.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = read(connection, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            request.append(buffer, static_cast<size_t>(got));
        }
        const ssize_t written = write(connection, answer_->data(), answer_->size());
        (void)written;
        shutdown(connection, SHUT_WR);
    }
}

} // namespace cloud::test
