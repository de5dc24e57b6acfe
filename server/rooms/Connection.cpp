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
    readMore();
}

void Connection::readMore() {
    socket.async_read_some(asio::buffer(chunk),
                           [self = shared_from_this()](const asio::error_code& error, size_t size) {
                               if (error || !self->open) {
                                   self->fail();
                                   return;
                               }
                               self->buffered.insert(self->buffered.end(), self->chunk.begin(),
                                                     self->chunk.begin() + static_cast<std::ptrdiff_t>(size));
                               if (!self->handleBuffered()) {
                                   self->fail();
                                   return;
                               }
                               if (self->open) {
                                   self->readMore();
                               }
                           });
}

bool Connection::handleBuffered() {
    size_t position = 0;
    while (open && buffered.size() - position >= REQUEST_HEADER) {
        Request request;
        uint32_t length = 0;
        if (!parseRequestHeader(buffered.data() + position, request, length)) {
            return false;
        }
        if (buffered.size() - position < REQUEST_HEADER + length) {
            break;
        }
        const auto payload = buffered.begin() + static_cast<std::ptrdiff_t>(position + REQUEST_HEADER);
        request.payload.assign(payload, payload + length);
        position += REQUEST_HEADER + length;
        lastHeard = service.now();
        if (!service.handle(shared_from_this(), request)) {
            return false;
        }
    }
    buffered.erase(buffered.begin(), buffered.begin() + static_cast<std::ptrdiff_t>(position));
    // A half-read frame is held only up to the payload limit, so the buffer stays bounded.
    if (buffered.capacity() > 4 * REQUEST_HEADER + MAX_REQUEST_PAYLOAD) {
        buffered.shrink_to_fit();
    }
    return true;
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
    inFlight.assign(queue.begin(), queue.end());
    queue.clear();
    std::vector<asio::const_buffer> buffers;
    buffers.reserve(inFlight.size());
    for (const SharedBytes& frame : inFlight) {
        buffers.push_back(asio::buffer(*frame));
    }
    asio::async_write(socket, buffers,
                      [self = shared_from_this()](const asio::error_code& error, size_t bytes) {
                          if (error) {
                              self->fail();
                              return;
                          }
                          self->queuedBytes -= std::min(self->queuedBytes, bytes);
                          self->inFlight.clear();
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
