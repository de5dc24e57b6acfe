#pragma once
// Reading numbers from peers' texts as a stream would (leading blanks skipped, leading digits
// count, the rest ignored, no number reads as 0), but clamped to the target range instead of
// wrapping: a hostile value must not turn into another valid one.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace capsa {

int64_t readSaturatedInteger(std::string_view text, int64_t lowest, int64_t highest);

inline int32_t readInt32(std::string_view text) {
    return static_cast<int32_t>(
        readSaturatedInteger(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A negative text reads as 0.
inline uint32_t readUInt32(std::string_view text) {
    return static_cast<uint32_t>(readSaturatedInteger(text, 0, std::numeric_limits<uint32_t>::max()));
}

// A float as a stream reads it; text that is no finite number reads as 0.
float readFloat(const std::string& text);

// The shortest form of a default-formatted stream: six significant digits, no trailing zeros.
std::string formatFloat(float value);

} // namespace capsa
