#pragma once
// The form of the idempotency key that a client sends with a change (header Idempotency-Key).

#include <cstddef>
#include <string_view>

namespace server {

inline constexpr size_t idempotencyKeyLimit = 64;

// 1 to 64 letters, digits, '-' or '_'.
inline bool isIdempotencyKey(std::string_view key) {
    if (key.empty() || key.size() > idempotencyKeyLimit) {
        return false;
    }
    for (const char c : key) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-' && c != '_') {
            return false;
        }
    }
    return true;
}

} // namespace server
