#include "server/common/JsonReader.h"

#include "server/common/Utf8.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cmath>

namespace server {

namespace {

// Passes the reader's events on to the document while it counts depth and values and checks
// every text; the first fault stops the reader.
class Guard {
public:
    Guard(rapidjson::Document& target, const JsonLimits& limits)
        : target(target)
        , limits(limits) {}

    bool Null() { return value() && target.Null(); }
    bool Bool(bool b) { return value() && target.Bool(b); }
    bool Int(int i) { return value() && target.Int(i); }
    bool Uint(unsigned u) { return value() && target.Uint(u); }
    bool Int64(int64_t i) { return value() && target.Int64(i); }
    bool Uint64(uint64_t u) { return value() && target.Uint64(u); }
    // The reader's quick rounding lets a number far past the largest double through as infinity,
    // which no JSON text can hold.
    bool Double(double d) {
        if (!std::isfinite(d)) {
            fault = JsonFault::Malformed;
            return false;
        }
        return value() && target.Double(d);
    }
    // Numbers stay numbers (no flag asks for them as text), but the reader names this event.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return value() && target.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return value() && utf8(text, length) && target.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return value() && utf8(text, length) && target.Key(text, length, copy);
    }
    bool StartObject() { return value() && deeper() && target.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth;
        return target.EndObject(members);
    }
    bool StartArray() { return value() && deeper() && target.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth;
        return target.EndArray(elements);
    }

    JsonFault fault = JsonFault::None;

private:
    bool value() {
        if (++values > limits.maxValues) {
            fault = JsonFault::TooManyValues;
            return false;
        }
        return true;
    }
    bool deeper() {
        if (++depth > limits.maxDepth) {
            fault = JsonFault::TooDeep;
            return false;
        }
        return true;
    }
    bool utf8(const char* text, rapidjson::SizeType length) {
        if (!isUtf8({text, length})) {
            fault = JsonFault::NotUtf8;
            return false;
        }
        return true;
    }

    rapidjson::Document& target;
    const JsonLimits& limits;
    size_t depth = 0;
    size_t values = 0;
};

// Feeds the document through the guard; the document calls it back as its generator.
struct GuardedParse {
    std::string_view text;
    const JsonLimits& limits;
    JsonFault fault = JsonFault::None;

    bool operator()(rapidjson::Document& document) {
        Guard guard(document, limits);
        rapidjson::MemoryStream bytes(text.data(), text.size());
        rapidjson::Reader reader;
        const rapidjson::ParseResult result = reader.Parse<rapidjson::kParseIterativeFlag>(bytes, guard);
        if (guard.fault != JsonFault::None) {
            fault = guard.fault;
        } else if (result.IsError() || bytes.Tell() != text.size()) {
            // The stream reads a zero byte as its end: one inside the text leaves bytes unread.
            fault = JsonFault::Malformed;
        }
        return fault == JsonFault::None;
    }
};

} // namespace

JsonFault readJson(std::string_view text, rapidjson::Document& document, const JsonLimits& limits) {
    document.SetNull();
    if (text.size() > limits.maxBytes) {
        return JsonFault::TooLarge;
    }
    GuardedParse parse{text, limits};
    document.Populate(parse);
    if (parse.fault != JsonFault::None) {
        document.SetNull();
    }
    return parse.fault;
}

const char* describe(JsonFault fault) {
    switch (fault) {
    case JsonFault::None:
        return "well-formed";
    case JsonFault::TooLarge:
        return "the text is too long";
    case JsonFault::TooDeep:
        return "the text nests too deep";
    case JsonFault::TooManyValues:
        return "the text holds too many values";
    case JsonFault::NotUtf8:
        return "a text is not UTF-8";
    case JsonFault::Malformed:
        break;
    }
    return "the text is not JSON";
}

} // namespace server
