#pragma once
// One client's TCP connection: reads frames one by one and writes what the service queues. A client
// that stops reading is closed once its queue passes a bound, so it cannot grow the server's memory.

#include "server/rooms/Wire.h"

#include <asio.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace rooms {

class RoomService;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(asio::ip::tcp::socket socket, RoomService& service);

    void start();
    void send(const SharedBytes& frame);
    // Closes without telling the service again (it already knows).
    void close();

    int32_t sessionId = 0;
    std::chrono::steady_clock::time_point lastHeard;
    bool isOpen() const { return open; }

private:
    void readMore();
    // Handles every whole frame in what has been read; false when the connection must close.
    bool handleBuffered();
    void writeQueued();
    void fail();

    asio::ip::tcp::socket socket;
    RoomService& service;
    std::array<unsigned char, 2048> chunk{};
    Bytes buffered;
    std::deque<SharedBytes> queue;
    // The frames of the write in flight; what is queued meanwhile goes out with the next one.
    std::vector<SharedBytes> inFlight;
    size_t queuedBytes = 0;
    bool writing = false;
    bool open = true;
};

} // namespace rooms
