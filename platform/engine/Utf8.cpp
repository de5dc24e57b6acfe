/*
 * Converts between UTF-8 bytes and code points. Decoding does not fail: a bad sequence gives one
 * replacement and advances a single byte, so reading picks up again at the next valid lead byte.
 * Sanitising and counting go through the same decoder and so agree on what is invalid.
 */
#include "platform/engine/Utf8.h"

namespace engine {
namespace {
constexpr char32_t Replacement = 0xFFFD;
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // impossible lead.
        size_t length = byte < 0x80           ? 1
                        : (byte >> 5) == 0x6  ? 2
                        : (byte >> 4) == 0xE  ? 3
                        : (byte >> 3) == 0x1E ? 4
                                              : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload, 0x0F for three bytes. E2 82 AC starts as 2, becomes
        // 0x82, then 0x20AC.
        char32_t cp = length == 1 ? byte : byte & (0x7F >> length);
        bool valid = true;
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last plane are not text.
        static constexpr char32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the 0x80 that two bytes must reach, and ends as two
        // replacements, one for each byte.
        if (!valid || cp < Smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

// Does not check its input: pass valid code points, such as decodeUtf8 returns.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string encodeUtf8(const std::vector<char32_t>& codepoints) {
    std::string out;
    out.reserve(codepoints.size());
    for (char32_t cp : codepoints) {
        appendUtf8(out, cp);
    }
    return out;
}

std::string sanitizeUtf8(std::string_view text) {
    return encodeUtf8(decodeUtf8(text));
}

// Counts code points, not bytes; a cut-off E2 82 counts as 2.
size_t utf8Length(std::string_view text) {
    return decodeUtf8(text).size();
}

} // namespace engine
