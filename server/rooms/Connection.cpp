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
    asio::post(socket.get_executor(), [self = shared_from_this()] { self->readMore(); });
}

void Connection::readMore() {
    socket.async_read_some(asio::buffer(chunk), [self = shared_from_this()](const asio::error_code& error,
                                                                            size_t size) {
        if (error || !self->open) {
            self->fail();
            return;
        }
        self->buffered.insert(self->buffered.end(), self->chunk.begin(),
                              self->chunk.begin() + static_cast<std::ptrdiff_t>(size));
        std::vector<Request> requests;
        const bool wellFormed = self->takeFrames(requests);
        if (!wellFormed && requests.empty()) {
            self->fail();
            return;
        }
        if (requests.empty()) {
            self->readMore();
            return;
        }
        // A malformed tail is refused once the whole frames before it have been handled.
        asio::post(self->service.executor(), [self, requests = std::move(requests), wellFormed]() mutable {
            self->handOver(std::move(requests), !wellFormed);
        });
    });
}

bool Connection::takeFrames(std::vector<Request>& requests) {
    size_t position = 0;
    bool wellFormed = true;
    while (buffered.size() - position >= REQUEST_HEADER) {
        Request request;
        uint32_t length = 0;
        if (!parseRequestHeader(buffered.data() + position, request, length)) {
            wellFormed = false;
            break;
        }
        if (buffered.size() - position < REQUEST_HEADER + length) {
            break;
        }
        const auto payload = buffered.begin() + static_cast<std::ptrdiff_t>(position + REQUEST_HEADER);
        request.payload.assign(payload, payload + length);
        position += REQUEST_HEADER + length;
        requests.push_back(std::move(request));
    }
    buffered.erase(buffered.begin(), buffered.begin() + static_cast<std::ptrdiff_t>(position));
    // A half-read frame is held only up to the payload limit, so the buffer stays bounded.
    if (buffered.capacity() > 4 * REQUEST_HEADER + MAX_REQUEST_PAYLOAD) {
        buffered.shrink_to_fit();
    }
    return wellFormed;
}

void Connection::handOver(std::vector<Request> requests, bool malformedTail) {
    const auto self = shared_from_this();
    service.batch([&] {
        for (Request& request : requests) {
            if (!open) {
                return;
            }
            lastHeard = service.now();
            if (!service.handle(self, request)) {
                close();
                service.connectionLost(self);
                return;
            }
        }
        if (malformedTail) {
            close();
            service.connectionLost(self);
            return;
        }
        service.resumeLater(self);
    });
}

void Connection::resume() {
    if (open) {
        readMore();
    }
}

void Connection::send(const SharedBytes& frame) {
    if (!open) {
        return;
    }
    const std::lock_guard lock(handoffMutex);
    queuedBytes += frame->size();
    if (queuedBytes > MAX_QUEUED_BYTES) {
        overflowed = true;
        handoff.clear();
    } else if (!overflowed) {
        handoff.push_back(frame);
    }
    if (!flushPosted) {
        flushPosted = true;
        service.flushLater(shared_from_this());
    }
}

void Connection::flush() {
    std::vector<SharedBytes> arrived;
    bool dropped = false;
    {
        const std::lock_guard lock(handoffMutex);
        arrived.swap(handoff);
        dropped = overflowed;
        flushPosted = false;
    }
    if (dropped) {
        fail();
        return;
    }
    queue.insert(queue.end(), arrived.begin(), arrived.end());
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
                          {
                              const std::lock_guard lock(self->handoffMutex);
                              self->queuedBytes -= std::min(self->queuedBytes, bytes);
                          }
                          self->inFlight.clear();
                          self->writeQueued();
                      });
}

void Connection::fail() {
    if (!open.exchange(false)) {
        return;
    }
    closeHere();
    asio::post(service.executor(), [self = shared_from_this()] {
        self->service.batch([&] { self->service.connectionLost(self); });
    });
}

void Connection::close() {
    if (!open.exchange(false)) {
        return;
    }
    asio::post(socket.get_executor(), [self = shared_from_this()] { self->closeHere(); });
}

void Connection::closeHere() {
    queue.clear();
    {
        const std::lock_guard lock(handoffMutex);
        handoff.clear();
        queuedBytes = 0;
    }
    asio::error_code ignored;
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

} // namespace rooms
