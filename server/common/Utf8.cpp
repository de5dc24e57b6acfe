#include "server/common/Utf8.h"

#include <cstdint>
#include <cstring>

namespace server {

bool isUtf8(std::string_view bytes) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = at + bytes.size();
    constexpr uint64_t highBits = 0x8080808080808080;
    while (at < end) {
        // Plain ASCII, the bulk of every text here, is passed eight bytes at a time.
        uint64_t word = 0;
        while (end - at >= 8 && (std::memcpy(&word, at, 8), (word & highBits) == 0)) {
            at += 8;
        }
        if (at == end) {
            break;
        }
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        // The range of the second byte depends on the lead; it rules out overlong forms,
        // surrogates and code points past U+10FFFF (Unicode's table of well-formed sequences).
        size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (static_cast<size_t>(end - at) < length || at[1] < low || at[1] > high) {
            return false;
        }
        for (size_t i = 2; i < length; ++i) {
            if (at[i] < 0x80 || at[i] > 0xBF) {
                return false;
            }
        }
        at += length;
    }
    return true;
}

} // namespace server
