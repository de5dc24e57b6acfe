/*
 * Asks the host for its connectivity flag through a static call, logs an answer that arrives and
 * treats a missing one as offline.
 */
#include "Classes/Social/InternetStatus.h"

#include "hostbridge/HostClasses.h"
#include "platform/engine/Host.h"
#include "platform/engine/Log.h"

bool InternetStatus::hasInternetConnection() {
    auto answer = engine::callStatic(hostbridge::kConnectivityClass, "isConnectedToInternet", "()Z");
    if (!answer) {
        return false;
    }
    const bool connected = engine::hostBool(answer, false);
    engine::logGame("is connected: {}", connected ? 1 : 0);
    return connected;
}
