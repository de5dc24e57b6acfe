/*
 * Goes through the table of host methods, asks the Java host for each and collects those it cannot
 * find.
 */
#include "platform/jni/HostMethodCheck.h"

#include "platform/engine/Log.h"
#include "platform/jni/JniHost.h"

#include <memory>

namespace jni {

std::vector<hostbridge::HostMethod> logMissingHostMethods() {
    std::vector<hostbridge::HostMethod> missing;
    // The cast gives null both when no host is installed and when the host is not a Java one.
    const auto host = std::dynamic_pointer_cast<JniHost>(engine::currentHost());
    if (!host) {
        return missing;
    }
    for (const hostbridge::HostMethod& method : hostbridge::kHostMethods) {
        // A missing class counts like a missing method, so each of its methods is listed.
        if (host->hasStaticMethod(method.classPath, method.name, method.signature)) {
            continue;
        }
        missing.push_back(method);
        engine::logInfo(
            "The host has no static method {}.{}{}; {}", method.classPath, method.name, method.signature,
            method.called ? "the game's calls of it do nothing" : "nothing in the game calls it yet");
    }
    return missing;
}

} // namespace jni
