// The server's reader of outside JSON at the edges of its limits and of UTF-8.

#include "server/common/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace server {
namespace {

std::string nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// The bytes go in unescaped, so the reader meets them as raw input.
std::string quotedBytes(const std::string& bytes) {
    return "[\"" + bytes + "\"]";
}

TEST(JsonReader, RefusesWhatIsTooLongTooDeepTooManyOrNotUtf8AndNothingElse) {
    JsonLimits limits;
    limits.maxBytes = 4096;
    limits.maxDepth = 64;
    limits.maxValues = 100;
    // Left without its closing bracket so that the cases can end or extend it. It holds 99 zeros,
    // one from here and 98 from the loop; the array itself counts as the hundredth value, so ",0]"
    // makes 101.
    std::string hundredValues = "[0";
    for (int i = 1; i < 99; ++i) {
        hundredValues += ",0";
    }
    struct Case {
        const char* name;
        std::string text;
        JsonFault fault;
    };
    // Sizes include the quotes: 4094 + 2 = 4096 still passes. The 120000 brackets break both the
    // size and the depth limit and must give TooLarge, so size takes precedence. The bytes F0 9F
    // 82 A1 and the escaped pair are the same character, U+1F0A1, and F4 8F BF BF is U+10FFFF, the
    // last one there is. The explicit length 5 keeps the zero byte, which would otherwise end the
    // text at a valid "{}".
    const Case cases[] = {
        {"plain object", R"({"a":[1,2.5,"x",true,null]})", JsonFault::None},
        {"at the depth limit", nested(64), JsonFault::None},
        {"one deeper", nested(65), JsonFault::TooDeep},
        {"far too deep", std::string(120000, '['), JsonFault::TooLarge},
        {"at the value limit", hundredValues + "]", JsonFault::None},
        {"one value more", hundredValues + ",0]", JsonFault::TooManyValues},
        {"at the size limit", "\"" + std::string(4094, 'a') + "\"", JsonFault::None},
        {"one byte more", "\"" + std::string(4095, 'a') + "\"", JsonFault::TooLarge},
        {"two and four bytes", quotedBytes("\xC3\xA9 \xF0\x9F\x82\xA1 \xF4\x8F\xBF\xBF"), JsonFault::None},
        {"escaped pair", R"(["\ud83c\udca1"])", JsonFault::None},
        {"lone high half", R"(["\ud83c"])", JsonFault::Malformed},
        {"lone low half", R"(["\udca1"])", JsonFault::NotUtf8},
        {"encoded surrogate", quotedBytes("\xED\xA0\x80"), JsonFault::NotUtf8},
        {"overlong slash", quotedBytes("\xC0\xAF"), JsonFault::NotUtf8},
        {"overlong three", quotedBytes("\xE0\x80\xAF"), JsonFault::NotUtf8},
        {"overlong four", quotedBytes("\xF0\x80\x80\xAF"), JsonFault::NotUtf8},
        {"past U+10FFFF", quotedBytes("\xF4\x90\x80\x80"), JsonFault::NotUtf8},
        {"cut short", quotedBytes("\xE2\x82"), JsonFault::NotUtf8},
        {"lone continuation", quotedBytes("abcdefgh\x80"), JsonFault::NotUtf8},
        {"in a key", "{\"\xFF\":1}", JsonFault::NotUtf8},
        {"number past every double", "[1e400]", JsonFault::Malformed},
        {"zero byte after the value", std::string("{}\0{}", 5), JsonFault::Malformed},
        {"trailing text", "{} x", JsonFault::Malformed},
        {"empty", "", JsonFault::Malformed},
    };
    for (const Case& c : cases) {
        rapidjson::Document document;
        EXPECT_EQ(readJson(c.text, document, limits), c.fault) << c.name;
        // A fault must leave the document null, with no half-read value for the caller. A text of
        // plain null would fail this check, since it is valid and null at once.
        EXPECT_EQ(document.IsNull(), c.fault != JsonFault::None) << c.name;
    }
}

} // namespace
} // namespace server
