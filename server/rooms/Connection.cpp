#include "server/rooms/Connection.h"

#include "server/rooms/RoomService.h"

namespace rooms {

namespace {
// What a client may leave unread before it is dropped: several full tables of notifications.
constexpr size_t MAX_QUEUED_BYTES = 256 * 1024;
} // namespace

Connection::Connection(asio::ip::tcp::socket connected, RoomService& owner)
    : socket(std::move(connected))
    , service(owner) {
    asio::error_code ignored;
    socket.set_option(asio::ip::tcp::no_delay(true), ignored);
}

void Connection::start() {
    lastHeard = service.now();
    readHeader();
}

void Connection::readHeader() {
    asio::async_read(socket, asio::buffer(header),
                     [self = shared_from_this()](const asio::error_code& error, size_t /*bytes*/) {
                         if (error || !self->open) {
                             self->fail();
                             return;
                         }
                         uint32_t length = 0;
                         self->request = Request();
                         if (!parseRequestHeader(self->header.data(), self->request, length)) {
                             self->fail();
                             return;
                         }
                         self->request.payload.resize(length);
                         self->readPayload();
                     });
}

void Connection::readPayload() {
    asio::async_read(socket, asio::buffer(request.payload),
                     [self = shared_from_this()](const asio::error_code& error, size_t /*bytes*/) {
                         if (error || !self->open) {
                             self->fail();
                             return;
                         }
                         self->lastHeard = self->service.now();
                         Request taken = std::move(self->request);
                         self->request = Request();
                         if (!self->service.handle(self, taken)) {
                             self->fail();
                             return;
                         }
                         if (self->open) {
                             self->readHeader();
                         }
                     });
}

void Connection::send(const SharedBytes& frame) {
    if (!open) {
        return;
    }
    queuedBytes += frame->size();
    if (queuedBytes > MAX_QUEUED_BYTES) {
        // Posted, since the sender may be in the middle of handling this connection's own request.
        asio::post(socket.get_executor(), [self = shared_from_this()] { self->fail(); });
        return;
    }
    queue.push_back(frame);
    if (!writing) {
        writeQueued();
    }
}

void Connection::writeQueued() {
    if (queue.empty() || !open) {
        writing = false;
        return;
    }
    writing = true;
    const SharedBytes front = queue.front();
    asio::async_write(socket, asio::buffer(*front),
                      [self = shared_from_this(), front](const asio::error_code& error, size_t /*bytes*/) {
                          if (error) {
                              self->fail();
                              return;
                          }
                          self->queuedBytes -= front->size();
                          self->queue.pop_front();
                          self->writeQueued();
                      });
}

void Connection::fail() {
    if (!open) {
        return;
    }
    close();
    service.connectionLost(shared_from_this());
}

void Connection::close() {
    if (!open) {
        return;
    }
    open = false;
    queue.clear();
    queuedBytes = 0;
    asio::error_code ignored;
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

} // namespace rooms
