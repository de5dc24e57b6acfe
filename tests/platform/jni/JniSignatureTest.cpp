/*
 * Checks that JNI method signatures are parsed into parameter and result kinds, that unsupported
 * or malformed ones are refused, and that a list of host values is matched against a parsed
 * signature.
 */
#include "platform/jni/JniSignature.h"

#include <gtest/gtest.h>

namespace {

using engine::HostValue;
using jni::ValueKind;

TEST(JniSignatureTest, ReadsTheKindsThatCross) {
    const struct {
        const char* signature;
        std::vector<ValueKind> parameters;
        ValueKind result;
    } cases[] = {
        {"()V", {}, ValueKind::Void},
        {"()I", {}, ValueKind::Int},
        {"()Ljava/lang/String;", {}, ValueKind::String},
        {"(IILjava/lang/String;)V", {ValueKind::Int, ValueKind::Int, ValueKind::String}, ValueKind::Void},
        {"([Ljava/lang/String;I)V", {ValueKind::StringArray, ValueKind::Int}, ValueKind::Void},
        {"(ZJF)[Ljava/lang/String;",
         {ValueKind::Boolean, ValueKind::Long, ValueKind::Float},
         ValueKind::StringArray},
    };
    for (const auto& c : cases) {
        auto parsed = jni::parseSignature(c.signature);
        // Stops the test on a failed parse, because the lines below dereference the result.
        ASSERT_TRUE(parsed) << c.signature;
        EXPECT_EQ(parsed->parameters, c.parameters) << c.signature;
        EXPECT_EQ(parsed->result, c.result) << c.signature;
    }
}

// S is a short to the machine, not a string, and other types would be passed with the wrong size.
TEST(JniSignatureTest, RefusesOtherTypesAndMalformedText) {
    // Void is refused as a parameter, arrays are taken only of strings, and a missing semicolon,
    // an unclosed list or text after the result fails the whole signature.
    for (const char* signature : {"", "V", "()", "(S)V", "(D)V", "()B", "(Ljava/lang/Object;)V", "(V)V",
                                  "([I)V", "(I)VV", "(Ljava/lang/String)V", "(I"}) {
        EXPECT_FALSE(jni::parseSignature(signature)) << signature;
    }
}

TEST(JniSignatureTest, ArgumentsMustMatchOneByOne) {
    auto signature = *jni::parseSignature("(Ljava/lang/String;I)V");
    const std::vector<HostValue> fitting{std::string("id"), int32_t{5}};
    const std::vector<HostValue> swapped{int32_t{5}, std::string("id")};
    // The value 5 would fit in an int, but the held type decides: a 64-bit integer is not narrowed
    // to I.
    const std::vector<HostValue> wider{std::string("id"), int64_t{5}};
    // A missing argument fails too, though the one given matches.
    const std::vector<HostValue> shorter{std::string("id")};
    EXPECT_TRUE(jni::argumentsFit(signature, fitting));
    EXPECT_FALSE(jni::argumentsFit(signature, swapped));
    EXPECT_FALSE(jni::argumentsFit(signature, wider));
    EXPECT_FALSE(jni::argumentsFit(signature, shorter));
}

} // namespace
