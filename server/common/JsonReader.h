#pragma once
// The one reader of JSON that comes from outside, for every service of the server. It never
// recurses, so nesting cannot exhaust a stack; it refuses texts that are too long, too deep or
// hold too many values before they cost memory, and any string or key that is not well-formed
// UTF-8 once its escapes are decoded (a lone "\udc00" too), so that nothing stored from a request
// can make an answer invalid JSON.

#include <rapidjson/document.h>

#include <cstddef>
#include <string_view>

namespace server {

struct JsonLimits {
    size_t maxBytes = 4 * 1024 * 1024;
    // Arrays and objects inside one another; the services' requests need a handful.
    size_t maxDepth = 64;
    // Values, keys included, in the whole text.
    size_t maxValues = 100000;
};

enum class JsonFault { None, TooLarge, TooDeep, TooManyValues, NotUtf8, Malformed };

// Reads one whole JSON text into the document. On a fault the document holds null.
JsonFault readJson(std::string_view text, rapidjson::Document& document, const JsonLimits& limits = {});

// What went wrong, in a few words, for an error answer.
const char* describe(JsonFault fault);

} // namespace server
