/*
 * Turns cJSON items into text and into 32-bit integers. jsonInt32 bends a number into range, while
 * jsonExactInt refuses whatever does not fit; both accept a null item and answer nullopt.
 */
#include "Classes/Capsa/Rules/CapsaJson.h"

#include <cmath>
#include <limits>

namespace capsa {

std::string printJson(const cJSON* item) {
    char* text = cJSON_Print(item);
    if (text == nullptr) {
        return {};
    }
    std::string out(text);
    // The text was allocated by cJSON, so it goes back through cJSON's own release once copied.
    cJSON_free(text);
    return out;
}

std::optional<int32_t> jsonInt32(const cJSON* item) {
    // NaN must be stopped here: it would fail both range tests below and reach a cast that is
    // undefined for it.
    if (!cJSON_IsNumber(item) || std::isnan(item->valuedouble)) {
        return std::nullopt;
    }
    // Cuts towards zero, so 2.9 gives 2 and -2.9 gives -2.
    const double value = std::trunc(item->valuedouble);
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

std::optional<int32_t> jsonExactInt(const cJSON* item, int32_t lowest, int32_t highest) {
    if (!cJSON_IsNumber(item)) {
        return std::nullopt;
    }
    const double value = item->valuedouble;
    // Written as a negation so that NaN, for which both comparisons are false, is refused too. 3.0
    // passes and 3.5 does not.
    if (!(value >= lowest && value <= highest) || std::trunc(value) != value) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

} // namespace capsa
