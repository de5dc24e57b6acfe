/*
 * Reads and writes the JSON objects that payloads consist of. JsonIn parses its text once through
 * readObject and then answers lookups by name, with an empty or fallback value for a member that
 * is absent or of another type. JsonOut appends members to a growing string that str closes, and
 * mapText and parseMap build on these pieces to turn a property map into text and back.
 */
#include "server/rooms/Json.h"

#include "server/common/JsonReader.h"
#include "server/rooms/Wire.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>

namespace rooms {

namespace {

// A payload is at most a frame long, and so is any text inside one.
bool readObject(std::string_view text, rapidjson::Document& document) {
    server::JsonLimits limits;
    limits.maxBytes = MAX_REQUEST_PAYLOAD;
    return server::readJson(text, document, limits) == server::JsonFault::None && document.IsObject();
}

} // namespace

JsonIn::JsonIn(std::string_view input) {
    ok = readObject(input, document);
}

bool JsonIn::has(const char* name) const {
    // FindMember and HasMember may be called only on an object, so each lookup tests ok first.
    return ok && document.HasMember(name);
}

std::string JsonIn::text(const char* name) const {
    if (!ok) {
        return {};
    }
    const auto found = document.FindMember(name);
    if (found == document.MemberEnd() || !found->value.IsString()) {
        return {};
    }
    // The length is passed along so that a text with a NUL inside is not cut short.
    return {found->value.GetString(), found->value.GetStringLength()};
}

int64_t JsonIn::integer(const char* name, int64_t fallback) const {
    if (!ok) {
        return fallback;
    }
    const auto found = document.FindMember(name);
    if (found == document.MemberEnd() || !found->value.IsNumber()) {
        return fallback;
    }
    if (found->value.IsInt64()) {
        return found->value.GetInt64();
    }
    // Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. The bound lies just below
    // the int64_t limit of about 9.22e18, because casting a double beyond that limit is undefined;
    // 1e19 therefore gives the fallback.
    const double value = found->value.GetDouble();
    return std::isfinite(value) && std::fabs(value) < 9e18 ? static_cast<int64_t>(value) : fallback;
}

bool JsonIn::boolean(const char* name) const {
    if (!ok) {
        return false;
    }
    const auto found = document.FindMember(name);
    return found != document.MemberEnd() && found->value.IsTrue();
}

std::string quoted(std::string_view text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return {buffer.GetString(), buffer.GetSize()};
}

void JsonOut::key(std::string_view name) {
    // The body starts as a lone brace, so a size above 1 means that a member is already there and
    // a comma is due.
    if (body.size() > 1) {
        body += ',';
    }
    body += quoted(name);
    body += ':';
}

JsonOut& JsonOut::text(std::string_view name, std::string_view value) {
    key(name);
    body += quoted(value);
    return *this;
}

JsonOut& JsonOut::number(std::string_view name, int64_t value) {
    key(name);
    body += std::to_string(value);
    return *this;
}

JsonOut& JsonOut::boolean(std::string_view name, bool value) {
    key(name);
    body += value ? "true" : "false";
    return *this;
}

JsonOut& JsonOut::raw(std::string_view name, std::string_view json) {
    key(name);
    body += json;
    return *this;
}

std::string mapText(const PropertyMap& map) {
    JsonOut out;
    for (const auto& [name, value] : map) {
        out.text(name, value);
    }
    return out.str();
}

bool parseMap(std::string_view text, PropertyMap& out) {
    rapidjson::Document document;
    if (!readObject(text, document)) {
        return false;
    }
    for (const auto& member : document.GetObject()) {
        const std::string name(member.name.GetString(), member.name.GetStringLength());
        if (member.value.IsString()) {
            out.emplace(name, std::string(member.value.GetString(), member.value.GetStringLength()));
        } else {
            // A number, boolean or nested value keeps its name but loses its content. emplace
            // never overwrites, so entries already in the caller's map stay as they are.
            out.emplace(name, std::string());
        }
    }
    return true;
}

} // namespace rooms
