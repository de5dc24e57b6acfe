/*
 * Converts between text and numbers, with integers scanned by hand so that they can be clamped and
 * floats passed through string streams.
 */
#include "Classes/Capsa/Rules/DecimalText.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace capsa {

int64_t readSaturatedInteger(std::string_view text, int64_t lowest, int64_t highest) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    // The magnitude stops growing once it is past every bound, so it cannot overflow.
    constexpr int64_t Beyond = int64_t{1} << 59;
    int64_t magnitude = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
        // The last step that still grows starts below 2^59, about 5.8e17, and ends near 5.8e18,
        // under the 64-bit limit of about 9.2e18. Further digits are passed over without being
        // counted.
        if (magnitude < Beyond) {
            magnitude = magnitude * 10 + (text[at] - '0');
        }
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < lowest) {
        return lowest;
    }
    return value > highest ? highest : value;
}

float readFloat(const std::string& text) {
    std::istringstream stream(text);
    float value = 0;
    stream >> value;
    // Text such as "abc" fails to parse and gives 0, while "5.5x" gives 5.5.
    return stream.fail() || !std::isfinite(value) ? 0.0F : value;
}

std::string formatFloat(float value) {
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

} // namespace capsa
