/*
 * Asks the host's static methods for the time and the device's texts, and keeps a correction in
 * seconds that is added to each clock reading. The calls share one helper, which logs a failed
 * call and still hands the empty result on, so that each caller settles its own fallback.
 */
#include "hostbridge/Platform.h"

#include "platform/engine/Host.h"
#include "platform/engine/Log.h"

namespace {
constexpr const char* kPlatformClass = "com/loomfeather/tools/Platform";
constexpr const char* kPlatformName = "com.loomfeather.tools.Platform";

std::optional<engine::HostValue> callPlatform(const char* method, const char* signature) {
    auto result = engine::callStatic(kPlatformClass, method, signature);
    if (!result) {
        engine::logDebugTag("Platform", "Failed to find static method id of {}.{}()", kPlatformName, method);
    }
    return result;
}
} // namespace

int32_t Platform::delta = 0;

int32_t Platform::unixTime() {
    auto result = callPlatform("unixTime", "()I");
    // Without a reading the correction is left out too, so the result is exactly 0 and not delta.
    if (!result) {
        return 0;
    }
    // Wraps like the 32-bit arithmetic of the clock's users.
    return static_cast<int32_t>(static_cast<uint32_t>(engine::hostInt(result, 0)) +
                                static_cast<uint32_t>(delta));
}

void Platform::setDeltaTime(int32_t seconds) {
    // Added as unsigned because signed overflow is undefined. Calls with 5 and then -2 leave 3.
    delta = static_cast<int32_t>(static_cast<uint32_t>(delta) + static_cast<uint32_t>(seconds));
}

std::string Platform::getDeviceID() {
    return engine::hostString(callPlatform("getDeviceID", "()Ljava/lang/String;"));
}

std::string Platform::getDeviceName() {
    return engine::hostString(callPlatform("getDeviceName", "()Ljava/lang/String;"));
}

std::string Platform::getOSverion() {
    return engine::hostString(callPlatform("getOSversion", "()Ljava/lang/String;"));
}
