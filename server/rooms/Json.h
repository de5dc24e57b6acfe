#pragma once
// Small helpers over RapidJSON for the service's payloads.

#include <rapidjson/document.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace rooms {

using PropertyMap = std::map<std::string, std::string>;

// A parsed object payload; anything else (malformed, too deep, not UTF-8) reads as an empty object.
class JsonIn {
public:
    explicit JsonIn(std::string_view text);
    bool isObject() const { return ok; }
    std::string text(const char* name) const;
    bool has(const char* name) const;
    int64_t integer(const char* name, int64_t fallback = 0) const;
    bool boolean(const char* name) const;

private:
    rapidjson::Document document;
    bool ok = false;
};

// Writes one object, members in the order added.
class JsonOut {
public:
    JsonOut& text(std::string_view name, std::string_view value);
    JsonOut& number(std::string_view name, int64_t value);
    JsonOut& boolean(std::string_view name, bool value);
    // A member whose value is already JSON text.
    JsonOut& raw(std::string_view name, std::string_view json);
    std::string str() const { return body + "}"; }

private:
    void key(std::string_view name);
    std::string body = "{";
};

std::string quoted(std::string_view text);
std::string mapText(const PropertyMap& map);
// The string members of an object text; false when the text is not an object.
bool parseMap(std::string_view text, PropertyMap& out);

} // namespace rooms
