#pragma once
// One client's TCP connection. Its reads run on a strand of its own, so that many connections read
// on several threads at once; the thread that has read a request handles it under the service's
// lock and then writes what it caused straight to the members' sockets, without waking another
// thread. A socket that cannot take more right away is finished by its own strand once it is
// writable. A connection reads its next bytes only once what it read before has been handled, and
// a client that stops reading is closed once its queue passes a bound: either way a client cannot
// grow the server's memory.

#include "server/common/ConnectionGate.h"
#include "server/rooms/Wire.h"

#include <asio.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rooms {

class RoomService;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // The socket's executor is the connection's strand.
    Connection(asio::ip::tcp::socket socket, RoomService& service);

    void start();
    // Under the service's lock: queues the frame, to be written once the service lets go of it.
    // Frames queued together go out in one write.
    void send(const SharedBytes& frame);
    // Under the service's lock: queues a last frame; the connection reads no more and closes once
    // the frame is written.
    void finish(const SharedBytes& frame);
    bool finishing() const { return lastFrameQueued; }
    // The bytes queued and not yet taken by the socket.
    size_t backlog();
    // From any thread, outside the service's lock: writes what has been queued, as far as the
    // socket takes it without blocking.
    void flush();
    // On the connection's strand: reads again after a hand-over.
    void resume();
    // The connection's strand.
    asio::any_io_executor executor() { return socket.get_executor(); }
    // The address the client connects from, and the same as text, the key of its limits.
    const asio::ip::address& peerAddress() const { return peer; }
    const std::string& peerKey() const { return peerText; }
    // Keeps the connection's place among its address's and the service's until the socket closes.
    void hold(server::ConnectionGate::Pass pass) { place = std::move(pass); }
    // Safe from any thread; closes without telling the service again (it already knows).
    void close();

    // The service's own: read and written under the service's lock only.
    int32_t sessionId = 0;
    std::chrono::steady_clock::time_point lastHeard;

private:
    void readMore();
    // Takes every whole frame out of what has been read; false when the stream is malformed.
    bool takeFrames(std::vector<Request>& requests);
    // Handles the requests under the service's lock, then has the connection read again (or
    // closes it when what followed them was malformed).
    void handOver(std::vector<Request> requests, bool malformedTail);
    // With writeMutex held: writes from the front of the queue until it is empty or the socket full.
    void writeQueued(std::unique_lock<std::mutex>& lock);
    void awaitWritable();
    void closeHere();
    void fail();
    void failLater();

    asio::ip::tcp::socket socket;
    // The socket's descriptor, for writes from other threads; used only under writeMutex while
    // the socket is not closed, so that it cannot name a socket opened since.
    const int descriptor;
    RoomService& service;
    asio::ip::address peer;
    std::string peerText;
    server::ConnectionGate::Pass place;
    std::array<unsigned char, 2048> chunk{};
    Bytes buffered;

    std::mutex writeMutex;
    // Guarded by writeMutex: the frames not yet written, of the first the bytes written so far.
    std::deque<SharedBytes> queue;
    size_t writtenOfFirst = 0;
    size_t queuedBytes = 0;
    bool flushPosted = false;
    bool overflowed = false;
    // The socket took less than offered; its strand writes the rest when it is writable.
    bool awaitingWritable = false;
    bool closed = false;
    std::atomic<bool> lastFrameQueued{false};
    std::atomic<bool> open{true};
};

} // namespace rooms
