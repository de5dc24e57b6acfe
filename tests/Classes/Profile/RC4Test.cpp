/*
 * Checks RC4 against three key, plaintext and ciphertext triples, enciphering in place and
 * comparing the bytes as hex, then deciphering the same buffer back to the plaintext.
 */
#include "Classes/Profile/RC4.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes two upper-case digits a byte, high half first. The loop variable is unsigned because a
// negative char would give a negative index into digits.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(RC4, MatchesTheStandardCipher) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    } cases[] = {
        {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
        {"Wiki", "pedia", "1021BF0420"},
        {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"},
    };
    for (const auto& c : cases) {
        RC4 cipher(c.key);
        std::string text = c.plain;
        cipher.Encode(text.data(), static_cast<int>(text.size()));
        EXPECT_EQ(hex(text), c.cipher) << c.key;
        // Every call starts from the first keystream byte, so the same object deciphers.
        cipher.Decode(text.data(), static_cast<int>(text.size()));
        EXPECT_EQ(text, c.plain);
    }
}

} // namespace
