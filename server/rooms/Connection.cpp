/*
 * Carries one client's TCP connection, in two halves. Reading: readMore collects bytes, takeFrames
 * cuts them into requests, and handOver has the service handle them; after that the next read
 * waits for resume, so a client is not read faster than it is served. Writing: send and sendLatest
 * put frames into a queue under writeMutex, flush writes them with sendmsg, and a full socket
 * buffer is waited out in awaitWritable. Whichever of fail and close comes first turns open false,
 * and closeHere then ends the socket on its own executor.
 */
#include "server/rooms/Connection.h"

#include "server/rooms/RoomService.h"

#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <utility>

namespace rooms {

namespace {
// What a client may leave unread before it is dropped: several full tables of notifications.
constexpr size_t MAX_QUEUED_BYTES = 256 * 1024;
// Frames gathered into one write.
constexpr size_t WRITE_PARTS = 64;
// Entries that gave way to a later frame of their subject, kept in the queue until they are most of it.
constexpr size_t SUPERSEDED_KEPT = 64;
} // namespace

// connected has been moved from by the time descriptor is set, so the handle is read from the
// member. A client that is already gone leaves peer and peerText as they were.
Connection::Connection(asio::ip::tcp::socket connected, RoomService& owner)
    : socket(std::move(connected))
    , descriptor(socket.native_handle())
    , service(owner) {
    asio::error_code ignored;
    socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    const auto remote = socket.remote_endpoint(ignored);
    if (!ignored) {
        peer = remote.address();
        peerText = peer.to_string();
    }
}

// shared_from_this works only once a shared_ptr owns the object, so the first read cannot start in
// the constructor.
void Connection::start() {
    asio::post(socket.get_executor(), [self = shared_from_this()] { self->readMore(); });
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
                               // A malformed tail is refused once the whole frames before it have been
                               // handled.
                               self->handOver(std::move(requests), !wellFormed);
                           });
}

// An unfinished frame stays at the front of buffered for the next read. On a bad header the whole
// frames before it are still handed back, together with false.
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
    // The lambda refers to the locals of this call, so it relies on batch running it before batch
    // returns.
    service.batch([&] {
        for (auto request = requests.begin(); request != requests.end(); ++request) {
            if (!open) {
                return;
            }
            // An address past its share of the service's time has this request and those after it
            // handled, and the connection read again, once it is back within it.
            const auto wait = service.handlingWait(peerText);
            if (wait > RoomService::Clock::duration::zero()) {
                // If five requests came and the third has to wait, two are done and three are kept
                // here, with the mark for a malformed tail; resume takes them up before anything
                // new is read.
                unhandled.assign(std::make_move_iterator(request), std::make_move_iterator(requests.end()));
                unhandledMalformedTail = malformedTail;
                service.resumeAfter(self, wait);
                return;
            }
            lastHeard = service.now();
            const auto started = RoomService::Clock::now();
            if (!service.handle(self, *request)) {
                close();
                service.connectionLost(self);
                return;
            }
            if (lastFrameQueued) {
                // What follows a refusal is not read; the connection ends once it is written.
                service.connectionLost(self);
                return;
            }
            service.charge(peerText, *request, RoomService::Clock::now() - started);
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
    if (!open) {
        return;
    }
    if (!unhandled.empty() || unhandledMalformedTail) {
        std::vector<Request> requests;
        // Emptied first, as handOver may fill unhandled again when the address is still over its
        // share.
        requests.swap(unhandled);
        const bool malformedTail = std::exchange(unhandledMalformedTail, false);
        handOver(std::move(requests), malformedTail);
        return;
    }
    readMore();
}

void Connection::send(const SharedBytes& frame) {
    enqueue(frame, 0);
}

void Connection::sendLatest(uint64_t subject, const SharedBytes& frame) {
    enqueue(frame, subject);
}

// Subject 0 marks an ordinary frame: it keeps its place and counts towards MAX_QUEUED_BYTES. With
// any other subject, the waiting frame of that subject gives way to the new one at the back of the
// queue, and the size goes into latestBytes instead. After an overflow nothing more is queued.
void Connection::enqueue(const SharedBytes& frame, uint64_t subject) {
    if (!open) {
        return;
    }
    const std::lock_guard lock(writeMutex);
    if (subject != 0) {
        if (!overflowed) {
            supersede(subject);
            queue.push_back({frame, subject});
            latest[subject] = &queue.back();
            latestBytes += frame->size();
        }
    } else {
        queuedBytes += frame->size();
        if (queuedBytes > MAX_QUEUED_BYTES) {
            overflowed = true;
            dropQueue();
        } else if (!overflowed) {
            queue.push_back({frame, 0});
        }
    }
    // One flush is posted for all the frames that arrive before it runs, so they can share one
    // write.
    if (!flushPosted) {
        flushPosted = true;
        service.flushLater(shared_from_this());
    }
}

void Connection::supersede(uint64_t subject) {
    const auto found = latest.find(subject);
    if (found == latest.end()) {
        return;
    }
    Queued& waiting = *found->second;
    latest.erase(found);
    // A frame partly written goes out whole, or the stream would break.
    if (&waiting == &queue.front() && writtenOfFirst > 0) {
        return;
    }
    latestBytes -= waiting.frame->size();
    // The entry stays in the queue as an empty one, since taking it out of the middle could upset
    // the pointers in latest.
    waiting.frame.reset();
    // The entries that gave way are taken out once they are most of the queue, so that a reader
    // who is behind holds a few per subject at most.
    if (++superseded > SUPERSEDED_KEPT && 2 * superseded > queue.size()) {
        // Runs with 65 empty entries among 129, but not yet with 65 among 130.
        compact();
    }
}

void Connection::compact() {
    std::erase_if(queue, [](const Queued& entry) { return entry.frame == nullptr; });
    superseded = 0;
    // Erasing from the middle may move the entries, so the pointers are built anew. In queue order
    // the last entry of a subject wins, even over a front one that is partly written.
    latest.clear();
    for (Queued& entry : queue) {
        if (entry.latestOf != 0) {
            latest[entry.latestOf] = &entry;
        }
    }
}

void Connection::dropQueue() {
    queue.clear();
    latest.clear();
    writtenOfFirst = 0;
    latestBytes = 0;
    superseded = 0;
}

void Connection::dropSupersededFront() {
    while (!queue.empty() && queue.front().frame == nullptr) {
        queue.pop_front();
        --superseded;
    }
}

// Counts ordinary frames only; those of sendLatest are in latestBytes.
size_t Connection::backlog() {
    const std::lock_guard lock(writeMutex);
    return queuedBytes;
}

void Connection::finish(const SharedBytes& frame) {
    // Set before the frame is queued, so that the flush that writes it finds the mark and closes
    // the connection.
    lastFrameQueued = true;
    send(frame);
}

void Connection::flush() {
    std::unique_lock lock(writeMutex);
    flushPosted = false;
    if (overflowed) {
        lock.unlock();
        failLater();
        return;
    }
    writeQueued(lock);
}

void Connection::writeQueued(std::unique_lock<std::mutex>& lock) {
    dropSupersededFront();
    // While a wait for the socket is pending, awaitingWritable keeps other flushes from writing;
    // the wait's handler goes on with the queue.
    while (!queue.empty() && open && !closed && !awaitingWritable) {
        std::array<iovec, WRITE_PARTS> parts{};
        size_t count = 0;
        for (auto entry = queue.begin(); entry != queue.end() && count < parts.size(); ++entry) {
            if (entry->frame == nullptr) {
                continue;
            }
            // The first part is the queue's front, as empty entries were dropped from there, and
            // only the front can be partly written.
            const size_t skip = count == 0 ? writtenOfFirst : 0;
            parts[count].iov_base = const_cast<unsigned char*>(entry->frame->data() + skip);
            parts[count].iov_len = entry->frame->size() - skip;
            ++count;
        }
        msghdr message{};
        message.msg_iov = parts.data();
        message.msg_iovlen = count;
        const ssize_t written = ::sendmsg(descriptor, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                awaitingWritable = true;
                lock.unlock();
                asio::post(socket.get_executor(), [self = shared_from_this()] { self->awaitWritable(); });
                return;
            }
            lock.unlock();
            failLater();
            return;
        }
        taken(static_cast<size_t>(written));
    }
    if (queue.empty() && lastFrameQueued) {
        close();
    }
}

// Say the front frame has 100 bytes with 30 written, the next one has 80, and sendmsg took 120.
// The front's remaining 70 go first and it is popped; the other 50 leave writtenOfFirst at 50 in
// the next frame.
void Connection::taken(size_t bytes) {
    while (bytes > 0) {
        Queued& first = queue.front();
        const size_t rest = first.frame->size() - writtenOfFirst;
        const size_t part = std::min(bytes, rest);
        size_t& count = first.latestOf == 0 ? queuedBytes : latestBytes;
        count -= std::min(count, part);
        bytes -= part;
        if (part < rest) {
            writtenOfFirst += part;
            return;
        }
        writtenOfFirst = 0;
        // A frame that gave way while partly written is no longer the one in latest, and a newer
        // entry there must stay.
        if (first.latestOf != 0) {
            if (const auto found = latest.find(first.latestOf);
                found != latest.end() && found->second == &first) {
                latest.erase(found);
            }
        }
        queue.pop_front();
        dropSupersededFront();
    }
}

void Connection::awaitWritable() {
    socket.async_wait(asio::ip::tcp::socket::wait_write,
                      [self = shared_from_this()](const asio::error_code& error) {
                          if (error) {
                              self->fail();
                              return;
                          }
                          std::unique_lock lock(self->writeMutex);
                          self->awaitingWritable = false;
                          self->writeQueued(lock);
                      });
}

// fail closes the socket on the spot, which belongs on the socket's executor and needs writeMutex
// free; the write paths unlock and come through here instead.
void Connection::failLater() {
    asio::post(socket.get_executor(), [self = shared_from_this()] { self->fail(); });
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

// The closing is posted, not run here: writeQueued calls this with writeMutex held, and closeHere
// locks it. Unlike fail, it does not tell the service.
void Connection::close() {
    if (!open.exchange(false)) {
        return;
    }
    asio::post(socket.get_executor(), [self = shared_from_this()] { self->closeHere(); });
}

void Connection::closeHere() {
    {
        // No write from another thread is under way once this is set, nor starts after.
        const std::lock_guard lock(writeMutex);
        // Closing the socket frees the descriptor's number for the next one opened; a later
        // sendmsg on it would write into another stream.
        closed = true;
        dropQueue();
        queuedBytes = 0;
    }
    asio::error_code ignored;
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    place.release();
}

} // namespace rooms
