#pragma once
// One client's TCP connection. Its socket work runs on a strand of its own, so that many connections
// read and write on several threads at once, while the service handles their requests on the
// service's strand, one at a time in arrival order. A connection reads its next bytes only once the
// service has handled what it read before, and a client that stops reading is closed once its queue
// passes a bound: either way a client cannot grow the server's memory.

#include "server/rooms/Wire.h"

#include <asio.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace rooms {

class RoomService;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // The socket's executor is the connection's strand.
    Connection(asio::ip::tcp::socket socket, RoomService& service);

    void start();
    // On the service's strand: queues the frame and has the connection's strand write it. Frames
    // sent while a write is under way go out together with the next one.
    void send(const SharedBytes& frame);
    // On the connection's strand: writes what has been queued; reads again after a hand-over.
    void flush();
    void resume();
    // The connection's strand.
    asio::any_io_executor executor() { return socket.get_executor(); }
    // Safe from any thread; closes without telling the service again (it already knows).
    void close();

    // The service's own: read and written on the service's strand only.
    int32_t sessionId = 0;
    std::chrono::steady_clock::time_point lastHeard;

private:
    void readMore();
    // Takes every whole frame out of what has been read; false when the stream is malformed.
    bool takeFrames(std::vector<Request>& requests);
    // On the service's strand: handles the requests, then has the connection read again (or closes
    // it when what followed them was malformed).
    void handOver(std::vector<Request> requests, bool malformedTail);
    void writeQueued();
    void closeHere();
    void fail();

    asio::ip::tcp::socket socket;
    RoomService& service;
    std::array<unsigned char, 2048> chunk{};
    Bytes buffered;

    // Handed from the service's strand to the connection's.
    std::mutex handoffMutex;
    std::vector<SharedBytes> handoff;
    bool flushPosted = false;
    // Everything queued and not yet written, guarded by handoffMutex.
    size_t queuedBytes = 0;
    bool overflowed = false;

    // The connection strand's own.
    std::deque<SharedBytes> queue;
    // The frames of the write in flight.
    std::vector<SharedBytes> inFlight;
    bool writing = false;
    std::atomic<bool> open{true};
};

} // namespace rooms
