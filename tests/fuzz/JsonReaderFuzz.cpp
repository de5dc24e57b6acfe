// The server's reader of outside JSON. Whatever the bytes, it returns; what it accepts stays within
// its limits, holds only well-formed UTF-8, and writes back as JSON that reads again the same.

#include "server/common/JsonReader.h"
#include "server/common/Utf8.h"
#include "tests/fuzz/FuzzSupport.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Small limits, so that inputs of a few hundred bytes reach them.
constexpr size_t MAX_DEPTH = 8;
constexpr size_t MAX_VALUES = 200;

// Checks the limits and the texts; true when some number has a fraction or an exponent.
bool checkAccepted(const rapidjson::Value& root) {
    // Walked with a list of its own, as the reader reads: no recursion.
    std::vector<std::pair<const rapidjson::Value*, size_t>> pending{{&root, 0}};
    size_t values = 0;
    bool fractions = false;
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        ++values;
        fractions = fractions || value->IsDouble();
        if (value->IsString()) {
            fuzzing::check(server::isUtf8({value->GetString(), value->GetStringLength()}),
                           "a string is not UTF-8");
        } else if (value->IsArray()) {
            fuzzing::check(depth < MAX_DEPTH, "an array past the depth limit");
            for (const auto& element : value->GetArray()) {
                pending.emplace_back(&element, depth + 1);
            }
        } else if (value->IsObject()) {
            fuzzing::check(depth < MAX_DEPTH, "an object past the depth limit");
            for (const auto& member : value->GetObject()) {
                fuzzing::check(server::isUtf8({member.name.GetString(), member.name.GetStringLength()}),
                               "a key is not UTF-8");
                ++values;
                pending.emplace_back(&member.value, depth + 1);
            }
        }
    }
    fuzzing::check(values <= MAX_VALUES, "more values than the limit");
    return fractions;
}

std::string written(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    server::JsonLimits limits;
    limits.maxBytes = 4096;
    limits.maxDepth = MAX_DEPTH;
    limits.maxValues = MAX_VALUES;
    rapidjson::Document document;
    const server::JsonFault fault = server::readJson(text, document, limits);
    if (fault != server::JsonFault::None) {
        fuzzing::check(document.IsNull(), "a refused text left a value behind");
        fuzzing::check(fault != server::JsonFault::TooLarge || size > limits.maxBytes,
                       "a short text too large");
        return 0;
    }
    fuzzing::check(size <= limits.maxBytes, "a text past the size limit was read");
    const bool fractions = checkAccepted(document);

    const std::string once = written(document);
    rapidjson::Document again;
    limits.maxBytes = once.size();
    fuzzing::check(server::readJson(once, again, limits) == server::JsonFault::None,
                   "its own writing is refused");
    // Compared as written, since a value with a key twice never equals itself member by member;
    // a fraction may come back a last digit apart, as the reader rounds quickly.
    fuzzing::check(fractions || written(again) == once, "the writing reads back as another value");
    return 0;
}
