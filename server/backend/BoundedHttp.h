#pragma once
// The HTTP server with bounds on what one client can hold of it. The library alone reads each
// connection on a worker thread with a timeout per read, so a client that trickles a header a
// byte now and then holds a worker for as long as it likes, and a dozen of them hold all. Here a
// whole request must arrive within its time and its answer leave within another, no request may
// grow past its size in headers, and one address holds only so many connections at once; one
// more is answered 503 at once.

#include "server/backend/BackendSettings.h"

#include <memory>

namespace httplib {
class Server;
}

namespace backend {

std::unique_ptr<httplib::Server> makeBoundedServer(const BackendSettings& settings);

// Once bound: lets the kernel queue a crowd of new connections. The library listens with room for
// five, and those beyond wait a second or more for the handshake to be tried again.
void widenBacklog(httplib::Server& server);

} // namespace backend
