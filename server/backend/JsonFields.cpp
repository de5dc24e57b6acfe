/*
 * Reads typed fields out of a parsed request. The optional readers look a member up through
 * findMember, treat an absent member and a JSON null alike, and throw an InvalidParams error
 * naming the field when its type or bound is wrong. The require readers call the optional ones and
 * turn an empty result into an error, so both share one set of checks.
 */
#include "server/backend/JsonFields.h"

#include "server/backend/BackendError.h"
#include "server/common/JsonReader.h"

namespace backend {

namespace {

BackendError invalid(const char* name, const char* why) {
    return badRequest(ErrorCode::InvalidParams, std::string(name) + " " + why);
}

} // namespace

// RapidJSON's FindMember may only be called on an object, hence the type check first. The pointer
// leads into the caller's document and is good only while that document lives unchanged.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) {
        return nullptr;
    }
    const auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

std::optional<std::string> optionalString(const rapidjson::Value& object, const char* name, size_t maxBytes) {
    const rapidjson::Value* value = findMember(object, name);
    if (!value || value->IsNull()) {
        return std::nullopt;
    }
    if (!value->IsString()) {
        throw invalid(name, "must be a string");
    }
    // The length counts bytes of the decoded UTF-8 text, not characters: "é" takes two.
    if (value->GetStringLength() > maxBytes) {
        throw invalid(name, "is too long");
    }
    // Passing the length keeps text after an embedded NUL, which a JSON string can carry as an
    // escape.
    return std::string(value->GetString(), value->GetStringLength());
}

std::string requireString(const rapidjson::Value& object, const char* name, size_t maxBytes) {
    auto text = optionalString(object, name, maxBytes);
    if (!text) {
        throw invalid(name, "is missing");
    }
    return *text;
}

std::optional<int64_t> optionalInteger(const rapidjson::Value& object, const char* name, int64_t low,
                                       int64_t high) {
    const rapidjson::Value* value = findMember(object, name);
    if (!value || value->IsNull()) {
        return std::nullopt;
    }
    // A number with a fraction, such as 1.5, or one beyond 64 bits fails here instead of being
    // rounded.
    if (!value->IsInt64()) {
        throw invalid(name, "must be an integer");
    }
    const int64_t number = value->GetInt64();
    if (number < low || number > high) {
        throw invalid(name, "is out of range");
    }
    return number;
}

int64_t requireInteger(const rapidjson::Value& object, const char* name, int64_t low, int64_t high) {
    auto number = optionalInteger(object, name, low, high);
    if (!number) {
        throw invalid(name, "is missing");
    }
    return *number;
}

bool optionalBool(const rapidjson::Value& object, const char* name, bool fallback) {
    const rapidjson::Value* value = findMember(object, name);
    if (!value || value->IsNull()) {
        return fallback;
    }
    if (!value->IsBool()) {
        throw invalid(name, "must be true or false");
    }
    return value->GetBool();
}

void writeString(JsonWriter& out, std::string_view text) {
    // The explicit length matters because a string_view need not end in a NUL.
    out.String(text.data(), static_cast<rapidjson::SizeType>(text.size()), true);
}

void writeKey(JsonWriter& out, std::string_view key) {
    out.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()), true);
}

rapidjson::Document parseObject(std::string_view text) {
    rapidjson::Document document;
    // The transport has bounded the body's size already; the reader bounds its shape.
    server::JsonLimits limits;
    limits.maxBytes = text.size();
    if (const server::JsonFault fault = server::readJson(text, document, limits);
        fault != server::JsonFault::None) {
        throw badRequest(ErrorCode::InvalidParams, std::string("malformed JSON: ") + server::describe(fault));
    }
    // Valid JSON such as [1] gets this far. Without the check, findMember would report every field
    // of it as absent.
    if (!document.IsObject()) {
        throw badRequest(ErrorCode::InvalidParams, "the body must be a JSON object");
    }
    return document;
}

} // namespace backend
