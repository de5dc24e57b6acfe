/*
 * Encodes and decodes padded standard Base64 with libsodium, which both functions initialise on
 * first need; a failed start gives an empty string from encoding and nullopt from decoding.
 */
#include "platform/engine/Base64.h"

#include <sodium.h>

namespace engine {
namespace {
bool ready() {
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}
} // namespace

std::string base64Encode(std::span<const uint8_t> bytes) {
    if (bytes.empty() || !ready()) {
        return {};
    }
    // The length includes the terminating zero: 4 bytes need 8 characters, so this is 9.
    const size_t length = sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    std::string out(length, '\0');
    sodium_bin2base64(out.data(), length, bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(length - 1); // the terminating zero
    return out;
}

std::optional<std::vector<uint8_t>> base64Decode(std::string_view text) {
    if (text.empty()) {
        return std::vector<uint8_t>{};
    }
    if (!ready()) {
        return std::nullopt;
    }
    std::vector<uint8_t> out(text.size() / 4 * 3 + 3);
    size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, the decoder can succeed after stopping at a foreign character, so the
    // end is compared too.
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    out.resize(length);
    return out;
}

} // namespace engine
