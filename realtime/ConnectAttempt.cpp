#include "realtime/ConnectAttempt.h"

#include "realtime/Login.h"
#include "realtime/Lookup.h"

#include <system_error>
#include <thread>

namespace Realtime {

void ConnectAttempt::run() {
    std::string target = host;
    if (target.empty()) {
        const LookupResult found = lookupServer(lookupEndpoint, apiKey, geo, lookupTimeoutMilliseconds);
        if (found.status != 200) {
            lookupFailed = true;
            phase.store(SOCKET_CLOSED, std::memory_order_release);
            return;
        }
        foundHost = found.host;
        target = found.host;
    }
    auto connection = std::make_unique<Utility::Socket>(nullptr);
    if (connection->sockConnect(target, port, connectTimeoutMilliseconds) != 0 ||
        connection->sockSend(buildAuthRequest(userName, apiKey, secretKey, version)) != 0) {
        phase.store(SOCKET_CLOSED, std::memory_order_release);
        return;
    }
    socket = std::move(connection);
    phase.store(SOCKET_OPEN, std::memory_order_release);
}

void startConnectWorker(const std::shared_ptr<ConnectAttempt>& attempt) {
    try {
        std::thread([attempt] { attempt->run(); }).detach();
    } catch (const std::system_error&) {
        attempt->phase.store(SOCKET_CLOSED, std::memory_order_release);
    }
}

} // namespace Realtime
