#pragma once
// The RC4 stream cipher that hides the save file's bytes. Every call starts the keystream afresh
// from the key, so a whole file is always enciphered from the first keystream byte.

#include <array>
#include <cstdint>
#include <string>

class RC4 {
public:
    explicit RC4(const char* key);

    // XORs count bytes in place with the keystream; Decode is the same operation.
    void Encode(char* bytes, int count);
    void Decode(char* bytes, int count);

private:
    void schedule();

    std::array<uint8_t, 256> state{};
    std::string key;
    int32_t i = 0;
    int32_t j = 0;
};
