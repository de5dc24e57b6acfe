#pragma once
// cJSON held by its owner, and the readings that the room record and the player card share.
// cJSON keeps every number as a double, so integers are judged from the double: a value beyond 32
// bits is clamped rather than trusted to the library's own conversion.

#include <cjson/cJSON.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace capsa {

struct JsonDelete {
    void operator()(cJSON* item) const { cJSON_Delete(item); }
};
using Json = std::unique_ptr<cJSON, JsonDelete>;

// cJSON_Print's formatted text; empty when printing fails.
std::string printJson(const cJSON* item);

// The integer part of a number, clamped to 32 bits; nullopt for anything but a number.
std::optional<int32_t> jsonInt32(const cJSON* item);

// A number that is exactly a whole value in [lowest, highest]; nullopt otherwise.
std::optional<int32_t> jsonExactInt(const cJSON* item, int32_t lowest, int32_t highest);

} // namespace capsa
