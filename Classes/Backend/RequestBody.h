/*
 * Writes a JSON object straight into a string buffer: the constructor opens it, field and object
 * append members in call order, and text closes it. Call text once and last, since it ends the
 * outer object.
 */
#pragma once
// The JSON text of one backend request, built member by member.

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class RequestBody {
public:
    RequestBody() { out.StartObject(); }

    RequestBody& field(std::string_view key, std::string_view text) {
        writeKey(key);
        out.String(text.data(), static_cast<rapidjson::SizeType>(text.size()), true);
        return *this;
    }
    // Without this overload a string literal would convert to bool and be written as true.
    RequestBody& field(std::string_view key, const char* text) { return field(key, std::string_view(text)); }
    RequestBody& field(std::string_view key, bool value) {
        writeKey(key);
        out.Bool(value);
        return *this;
    }
    RequestBody& field(std::string_view key, int64_t value) {
        writeKey(key);
        out.Int64(value);
        return *this;
    }
    // A nested object whose members the function adds.
    RequestBody& object(std::string_view key, const std::function<void(RequestBody&)>& members) {
        // The function receives this same builder, so its members land in the object just opened;
        // it must not call text.
        writeKey(key);
        out.StartObject();
        members(*this);
        out.EndObject();
        return *this;
    }

    std::string text() {
        out.EndObject();
        return buffer.GetString();
    }

private:
    void writeKey(std::string_view key) {
        out.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()), true);
    }

    // Declared before the writer, whose initializer refers to it.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out{buffer};
};
