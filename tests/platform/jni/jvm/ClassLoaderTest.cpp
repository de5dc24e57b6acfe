#include "jvm/JvmFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using engine::HostValue;

// Neither the program's caller nor an attached worker can see the class through the system's
// class loader; both reach it through the loader that was current at load time.
TEST(ClassLoaderTest, ApplicationClassesAreFoundFromEveryThread) {
    auto answer = [] { return jvmtest::call("jnitest/hidden/Hidden", "answer", "()I"); };
    EXPECT_EQ(answer(), HostValue{int32_t{42}});
    std::optional<HostValue> fromWorker;
    std::thread([&] { fromWorker = answer(); }).join();
    EXPECT_EQ(fromWorker, HostValue{int32_t{42}});
    EXPECT_FALSE(jvmtest::call("jnitest/hidden/Missing", "answer", "()I"));
}

} // namespace
