#include "jvm/JvmFixture.h"
#include "platform/jni/JniHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::HostValue;
using jvmtest::call;
using jvmtest::kEchoClass;
using Texts = std::vector<std::string>;

TEST(ValueKindsTest, TheLoadHookInstalledTheJavaHost) {
    EXPECT_NE(dynamic_cast<jni::JniHost*>(engine::currentHost().get()), nullptr);
}

TEST(ValueKindsTest, EveryKindCrossesBothWays) {
    const std::string name = "Zo\xC3\xAB";
    const std::string die = "\xF0\x9F\x8E\xB2";
    const struct {
        const char* method;
        const char* signature;
        std::vector<HostValue> args;
        HostValue expected;
    } cases[] = {
        {"not", "(Z)Z", {true}, false},
        {"plusOne", "(I)I", {int32_t{2147483647}}, int32_t{-2147483647 - 1}},
        {"combine", "(IJ)J", {int32_t{1}, int64_t{2}}, int64_t{4294967298}},
        {"half", "(F)F", {3.0f}, 1.5f},
        {"join", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", {name, die}, name + "|" + die},
        // One code point each, so the die crossed as a pair of UTF-16 units and not as six bytes.
        {"codePoints", "(Ljava/lang/String;)I", {name + " " + die}, int32_t{5}},
        {"unicode", "()Ljava/lang/String;", {}, name + " " + die + std::string("\0end", 4)},
        {"reversed",
         "([Ljava/lang/String;)[Ljava/lang/String;",
         {Texts{"a", "b", die}},
         Texts{die, "b", "a"}},
        {"reversed", "([Ljava/lang/String;)[Ljava/lang/String;", {Texts{}}, Texts{}},
        {"nothing", "()Ljava/lang/String;", {}, std::string()},
        {"noList", "()[Ljava/lang/String;", {}, Texts{}},
        {"withHole", "()[Ljava/lang/String;", {}, Texts{"a", "", "c"}},
        {"remember", "(Ljava/lang/String;)V", {std::string("kept")}, std::monostate{}},
        {"remembered", "()Ljava/lang/String;", {}, std::string("kept")},
    };
    for (const auto& c : cases) {
        auto result = call(kEchoClass, c.method, c.signature, c.args);
        ASSERT_TRUE(result) << c.method;
        EXPECT_EQ(*result, c.expected) << c.method;
    }
}

// Far more elements than the local references a native call may hold, both ways.
TEST(ValueKindsTest, LongListsGiveBackTheirReferences) {
    auto many = call(kEchoClass, "many", "(I)[Ljava/lang/String;", {int32_t{1000}});
    ASSERT_TRUE(many);
    const auto& items = std::get<Texts>(*many);
    ASSERT_EQ(items.size(), 1000u);
    EXPECT_EQ(items[999], "item 999");

    auto back = call(kEchoClass, "reversed", "([Ljava/lang/String;)[Ljava/lang/String;", {items});
    ASSERT_TRUE(back);
    EXPECT_EQ(std::get<Texts>(*back).front(), "item 999");
}

TEST(ValueKindsTest, AThrowingMethodIsLoggedAndGivesTheEmptyValue) {
    jvmtest::LogCapture log;
    EXPECT_EQ(call(kEchoClass, "fail", "()V"), HostValue{});
    EXPECT_EQ(call(kEchoClass, "failText", "()Ljava/lang/String;"), HostValue{std::string()});
    EXPECT_THAT(log.taken(),
                testing::Contains("JniHost: jnitest/Echo.fail threw java.lang.IllegalStateException: "
                                  "refused"));
    // Nothing is left pending: the next call works.
    EXPECT_EQ(call(kEchoClass, "plusOne", "(I)I", {int32_t{1}}), HostValue{int32_t{2}});
}

TEST(ValueKindsTest, RefusesValuesThatDoNotFitAndTypesThatCannotCross) {
    jvmtest::LogCapture log;
    EXPECT_FALSE(call(kEchoClass, "plusOne", "(I)I", {int64_t{1}}));
    EXPECT_FALSE(call(kEchoClass, "plusOne", "(I)I"));
    EXPECT_FALSE(call(kEchoClass, "plusOne", "(D)D", {int32_t{1}}));
    EXPECT_EQ(log.taken().size(), 3u);
}

} // namespace
