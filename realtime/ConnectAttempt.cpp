#include "realtime/ConnectAttempt.h"

#include "realtime/Login.h"
#include "realtime/Lookup.h"

#include <system_error>
#include <thread>

namespace Realtime {

void ConnectAttempt::threadConnect() {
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
    phase.store(connectSocket(target) ? SOCKET_OPEN : SOCKET_CLOSED, std::memory_order_release);
}

bool ConnectAttempt::connectSocket(const std::string& target) {
    auto connection = std::make_unique<Utility::Socket>(nullptr);
    if (connection->sockConnect(target, port, connectTimeoutMilliseconds) != 0 ||
        connection->sockSend(buildAuthRequest(userName, apiKey, secretKey, version)) != 0) {
        return false;
    }
    socket = std::move(connection);
    return true;
}

void startConnectWorker(const std::shared_ptr<ConnectAttempt>& attempt) {
    try {
        std::thread([attempt] { attempt->threadConnect(); }).detach();
    } catch (const std::system_error&) {
        attempt->phase.store(SOCKET_CLOSED, std::memory_order_release);
    }
}

} // namespace Realtime
