/*
 * Holds the one installed host behind a mutex, passes calls on to it, and unpacks their results.
 */
#include "platform/engine/Host.h"

#include <mutex>

namespace engine {
namespace {
std::mutex hostMutex;
std::shared_ptr<Host> installed;
} // namespace

std::shared_ptr<Host> installHost(std::shared_ptr<Host> host) {
    std::lock_guard lock(hostMutex);
    // After the swap the parameter holds the previous host, which is handed back rather than
    // destroyed under the lock.
    installed.swap(host);
    return host;
}

std::shared_ptr<Host> currentHost() {
    std::lock_guard lock(hostMutex);
    return installed;
}

std::optional<HostValue> callStatic(std::string_view classPath, std::string_view method,
                                    std::string_view signature, std::span<const HostValue> args) {
    // This reference keeps the host alive through the call even if another is installed meanwhile.
    // The mutex is already free, so the host may call installHost() itself.
    auto host = currentHost();
    if (!host) {
        return std::nullopt;
    }
    return host->callStatic(classPath, method, signature, args);
}

int32_t hostInt(const std::optional<HostValue>& value, int32_t fallback) {
    if (value) {
        // Kinds must match exactly: an int64_t result gives the fallback and is not converted.
        if (auto* i = std::get_if<int32_t>(&*value)) {
            return *i;
        }
    }
    return fallback;
}

bool hostBool(const std::optional<HostValue>& value, bool fallback) {
    if (value) {
        if (auto* b = std::get_if<bool>(&*value)) {
            return *b;
        }
    }
    return fallback;
}

std::string hostString(const std::optional<HostValue>& value) {
    if (value) {
        if (auto* s = std::get_if<std::string>(&*value)) {
            return *s;
        }
    }
    return {};
}

} // namespace engine
