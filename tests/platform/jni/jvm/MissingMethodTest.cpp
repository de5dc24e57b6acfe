#include "hostbridge/HostClasses.h"
#include "hostbridge/Platform.h"
#include "jvm/JvmFixture.h"
#include "platform/jni/HostMethodCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::HostValue;
using jvmtest::call;
using testing::ElementsAre;

// Each is missing in its own way; after each the next call must still work, so none may leave
// the machine's exception pending.
TEST(MissingMethodTest, MissingClassesAndMethodsAreNullopt) {
    const struct {
        const char* classPath;
        const char* method;
        const char* signature;
    } cases[] = {
        {"com/loomfeather/tools/NoSuchManager", "Login", "(I)V"},
        {hostbridge::kPlatformClass, "getOSversion", "()Ljava/lang/String;"},
        {hostbridge::kPlatformClass, "getDeviceID", "()I"},
        {hostbridge::kPlatformClass, "getdeviceid", "()Ljava/lang/String;"},
        {"com.loomfeather.tools.Platform", "getDeviceID", "()Ljava/lang/String;"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(call(c.classPath, c.method, c.signature))
            << c.classPath << "." << c.method << c.signature;
        EXPECT_EQ(call(hostbridge::kConnectivityClass, "isConnectedToInternet", "()Z"), HostValue{true});
    }
}

TEST(MissingMethodTest, TheOsVersionIsMissingAndTheGameCarriesOn) {
    jvmtest::LogCapture log;
    EXPECT_GT(Platform::unixTime(), 0);
    EXPECT_EQ(Platform::getDeviceID(), "device-test-1");
    EXPECT_EQ(Platform::getDeviceName(), "Test Device");
    EXPECT_EQ(Platform::getOSverion(), "");
    EXPECT_THAT(
        log.taken(),
        ElementsAre(
            "Platform: Failed to find static method id of com.loomfeather.tools.Platform.getOSversion()"));
}

// The test host lacks only the OS version, which the launch names in the log.
TEST(MissingMethodTest, TheLaunchLogsEachHostMethodThatTheHostLacks) {
    jvmtest::LogCapture log;
    const auto missing = jni::logMissingHostMethods();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing.front().name, "getOSversion");
    EXPECT_THAT(log.taken(),
                ElementsAre(": The host has no static method com/loomfeather/tools/Platform.getOSversion()"
                            "Ljava/lang/String;; the game's calls of it do nothing"));
}

} // namespace
