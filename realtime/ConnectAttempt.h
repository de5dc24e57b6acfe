#pragma once
// One connect or recovery, run on its own short-lived worker: the lookup, the TCP connect and the
// login. The worker writes only into this object and publishes it through the phase; the client
// takes the results over on the main thread once the phase has left SOCKET_OPENING. Since the
// worker holds its own reference, the client may be destroyed while it runs.

#include "realtime/Socket.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Realtime {

enum SocketPhase : uint32_t { SOCKET_OPENING = 1, SOCKET_OPEN = 2, SOCKET_CLOSED = 3 };

struct ConnectAttempt {
    // Inputs, fixed before the worker starts.
    std::string host;
    std::string geo;
    std::string apiKey;
    std::string secretKey;
    std::string version;
    std::string userName;
    std::string lookupEndpoint;
    uint16_t port = 0;
    long lookupTimeoutMilliseconds = 0;
    int connectTimeoutMilliseconds = 0;

    // Results, read by the main thread only after the phase is published.
    std::string foundHost;
    bool lookupFailed = false;
    std::unique_ptr<Utility::Socket> socket;

    std::atomic<SocketPhase> phase{SOCKET_OPENING};

    // The worker's body: the lookup when no host is set, then connectSocket.
    void threadConnect();
    // Connects to the target and sends the login; the socket is kept only when both succeed.
    bool connectSocket(const std::string& target);
};

// Starts the worker; when no thread can be had the attempt ends at once as a failed connect.
void startConnectWorker(const std::shared_ptr<ConnectAttempt>& attempt);

} // namespace Realtime
