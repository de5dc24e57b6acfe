/*
 * Enciphers bytes by XOR with a keystream drawn from a table of 256 values that schedule()
 * shuffles by the key. Encode() reschedules first, so running it again over its own output
 * restores the input, and Decode() can simply forward to it.
 */
#include "Classes/Profile/RC4.h"

#include <numeric>
#include <utility>

RC4::RC4(const char* key)
    : key(key ? key : "") {}

void RC4::schedule() {
    std::iota(state.begin(), state.end(), 0);
    i = 0;
    j = 0;
    // An empty key would divide by zero; it schedules as a key of one zero byte instead.
    const size_t keyLength = key.empty() ? 1 : key.size();
    for (int k = 0; k < 256; ++k) {
        const auto keyByte =
            key.empty() ? uint8_t{0} : static_cast<uint8_t>(key[static_cast<size_t>(k) % keyLength]);
        j = (j + state[k] + keyByte) % 256;
        std::swap(state[k], state[j]);
    }
    // Encode() must start with both indices at 0; i still is, because the shuffle counts with k.
    j = 0;
}

void RC4::Encode(char* bytes, int count) {
    schedule();
    for (int n = 0; n < count; ++n) {
        i = (i + 1) % 256;
        j = (j + state[i]) % 256;
        std::swap(state[i], state[j]);
        const uint8_t keystream = state[(state[i] + state[j]) % 256];
        bytes[n] = static_cast<char>(static_cast<uint8_t>(bytes[n]) ^ keystream);
    }
}

void RC4::Decode(char* bytes, int count) {
    Encode(bytes, count);
}
