#pragma once
// One client's TCP connection. Its reads run on a strand of its own, so that many connections read
// on several threads at once; the thread that has read a request handles it under the service's
// lock and then writes what it caused straight to the members' sockets, without waking another
// thread. A socket that cannot take more right away is finished by its own strand once it is
// writable. A connection reads its next bytes only once what it read before has been handled, and
// a client that stops reading is closed once its queue passes a bound: either way a client cannot
// grow the server's memory. A frame that carries the whole latest state of something (a room's
// properties, to a watcher in the lobby) takes the place of the one before it that still waits,
// so that a reader who is behind gets the latest of each, not every change, and is not dropped.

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
#include <unordered_map>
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
    // Under the service's lock: queues a frame that carries the whole latest state of its subject.
    // One of the same subject that waits and has not begun to go out is dropped, and this one goes
    // where the latest belongs, after everything queued before it. Such frames count against no
    // bound: at most one of each subject waits, beside one already begun. A subject is a number
    // other than 0.
    void sendLatest(uint64_t subject, const SharedBytes& frame);
    // Under the service's lock: queues a last frame; the connection reads no more and closes once
    // the frame is written.
    void finish(const SharedBytes& frame);
    bool finishing() const { return lastFrameQueued; }
    // The bytes queued and not yet taken by the socket, but for those of latest states, which do
    // not pile up.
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
    // A frame waiting to be written. One that carries a latest state names its subject (0 for
    // the others); it has no frame once a later one of the same subject took its place.
    struct Queued {
        SharedBytes frame;
        uint64_t latestOf = 0;
    };

    void readMore();
    // Takes every whole frame out of what has been read; false when the stream is malformed.
    bool takeFrames(std::vector<Request>& requests);
    // Handles the requests under the service's lock, then has the connection read again (or
    // closes it when what followed them was malformed).
    void handOver(std::vector<Request> requests, bool malformedTail);
    // With writeMutex held: queues the frame, a latest state of that subject when there is one.
    void enqueue(const SharedBytes& frame, uint64_t subject);
    // With writeMutex held: drops the subject's waiting frame unless it has begun to go out.
    void supersede(uint64_t subject);
    // With writeMutex held: the frames that gave way leave the front of the queue.
    void dropSupersededFront();
    // With writeMutex held: nothing is left to write (but what has piled up stays counted).
    void dropQueue();
    void compact();
    // With writeMutex held: the socket took that many bytes from the front of the queue.
    void taken(size_t bytes);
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
    // On the strand: the requests read and not yet handled while the address waits for its share
    // of the service's time, and whether what followed them was malformed.
    std::vector<Request> unhandled;
    bool unhandledMalformedTail = false;

    std::mutex writeMutex;
    // Guarded by writeMutex: the frames not yet written, of the first the bytes written so far.
    // Pushing at the back and popping at the front leave the others in place, so that each
    // subject's latest frame is found by its address.
    std::deque<Queued> queue;
    size_t writtenOfFirst = 0;
    std::unordered_map<uint64_t, Queued*> latest;
    // The bytes queued that pile up, those of latest states, and the entries that gave way.
    size_t queuedBytes = 0;
    size_t latestBytes = 0;
    size_t superseded = 0;
    bool flushPosted = false;
    bool overflowed = false;
    // The socket took less than offered; its strand writes the rest when it is writable.
    bool awaitingWritable = false;
    bool closed = false;
    std::atomic<bool> lastFrameQueued{false};
    std::atomic<bool> open{true};
};

} // namespace rooms
