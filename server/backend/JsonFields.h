#pragma once
// Readers of request fields that refuse what is missing, of the wrong kind or too long, and the
// writer the results are streamed into.

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// A member of an object, or null when the object lacks it (or is no object).
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name);

// A string field of at most maxBytes bytes; InvalidParams otherwise.
std::string requireString(const rapidjson::Value& object, const char* name, size_t maxBytes);
// The same, but absence gives nullopt.
std::optional<std::string> optionalString(const rapidjson::Value& object, const char* name, size_t maxBytes);
// An integer field within [low, high]; InvalidParams otherwise.
int64_t requireInteger(const rapidjson::Value& object, const char* name, int64_t low, int64_t high);
std::optional<int64_t> optionalInteger(const rapidjson::Value& object, const char* name, int64_t low,
                                       int64_t high);
bool optionalBool(const rapidjson::Value& object, const char* name, bool fallback);

void writeString(JsonWriter& out, std::string_view text);
void writeKey(JsonWriter& out, std::string_view key);

// Parses a text that must hold a JSON object; InvalidParams otherwise.
rapidjson::Document parseObject(std::string_view text);

} // namespace backend
