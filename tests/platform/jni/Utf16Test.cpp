#include "platform/jni/Utf16.h"

#include <gtest/gtest.h>

namespace {

using jni::utf16ToUtf8;
using jni::utf8ToUtf16;

struct TextCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// Texts that cross both ways unchanged. The die lies outside the basic plane, where the JNI's
// modified UTF-8 would write six bytes instead of four.
TEST(Utf16Test, ConvertsBothWays) {
    const TextCase cases[] = {
        {"empty", "", u""},
        {"ascii", "Zoe", u"Zoe"},
        {"two-byte", "Zo\xC3\xAB", u"Zo\u00EB"},
        {"three-byte", "\xE2\x82\xAC", u"\u20AC"},
        {"four-byte", "\xF0\x9F\x8E\xB2", u"\U0001F3B2"},
        {"zero inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.name;
    }
}

// Each malformed sequence becomes one replacement character and the text after it survives.
TEST(Utf16Test, ReplacesMalformedUtf8) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"a\x80"
         "b",
         u"a\uFFFDb"},         // stray continuation byte
        {"a\xC3", u"a\uFFFD"}, // cut off at the end
        {"\xC3"
         "b",
         u"\uFFFDb"},                                      // lead without its continuation
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                     // overlong slash
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past the last plane
        {"\xFF", u"\uFFFD"},
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(utf8ToUtf16(utf8), utf16);
    }
}

TEST(Utf16Test, ReplacesUnpairedSurrogates) {
    EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', char16_t(0xD83C)}), "a\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xDFB2), u'b'}), "\xEF\xBF\xBD"
                                                                   "b");
    EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xD83C), char16_t(0xD83C), char16_t(0xDFB2)}),
              "\xEF\xBF\xBD\xF0\x9F\x8E\xB2");
}

} // namespace
