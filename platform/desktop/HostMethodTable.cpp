/*
 * Keeps the host's methods in a map keyed by class path, method name and full signature, and
 * checks call arguments against such a signature. Registration expands short string types first,
 * so lookups compare full text only. Methods taken away are noted in a separate set that lookups
 * consult before the map, so their implementations stay registered and can come back.
 */
#include "platform/desktop/HostMethodTable.h"

#include <optional>

namespace desktop {
namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";
constexpr std::string_view kStringArrayType = "[Ljava/lang/String;";

// The variant index that one parameter type takes, and how many characters it spans.
std::optional<std::pair<size_t, size_t>> parameterType(std::string_view rest) {
    if (rest.starts_with(kStringArrayType)) {
        return std::pair{engine::HostValue(std::vector<std::string>{}).index(), kStringArrayType.size()};
    }
    if (rest.starts_with(kStringType)) {
        return std::pair{engine::HostValue(std::string{}).index(), kStringType.size()};
    }
    switch (rest.empty() ? '\0' : rest.front()) {
    case 'Z':
        return std::pair{engine::HostValue(false).index(), size_t{1}};
    case 'I':
        return std::pair{engine::HostValue(int32_t{0}).index(), size_t{1}};
    case 'J':
        return std::pair{engine::HostValue(int64_t{0}).index(), size_t{1}};
    case 'F':
        return std::pair{engine::HostValue(0.0f).index(), size_t{1}};
    default:
        return std::nullopt;
    }
}

// Writes each S in full; class names (L...;) are copied as they stand.
std::string expandShortStrings(std::string_view signature) {
    std::string out;
    bool inClassName = false;
    for (char c : signature) {
        if (!inClassName && c == 'S') {
            out += kStringType;
            continue;
        }
        if (c == 'L') {
            inClassName = true;
        } else if (c == ';') {
            inClassName = false;
        }
        out += c;
    }
    return out;
}

} // namespace

bool argumentsFit(std::string_view signature, std::span<const engine::HostValue> args) {
    if (!signature.starts_with('(')) {
        return false;
    }
    std::string_view rest = signature.substr(1);
    size_t index = 0;
    while (!rest.empty() && rest.front() != ')') {
        auto type = parameterType(rest);
        if (!type || index >= args.size() || args[index].index() != type->first) {
            return false;
        }
        rest.remove_prefix(type->second);
        ++index;
    }
    // A signature without ')' fails here, as do surplus arguments. For "(Ljava/lang/String;I)V"
    // the loop removes 18 characters, then 1, and stops at ")V" with index 2, so exactly two
    // values fit. The return type is not looked at.
    return !rest.empty() && index == args.size();
}

void HostMethodTable::add(std::string_view classPath, std::string_view method, std::string_view signature,
                          HostMethod implementation) {
    methods[Key{classPath, method, expandShortStrings(signature)}] = std::move(implementation);
}

const HostMethod* HostMethodTable::find(std::string_view classPath, std::string_view method,
                                        std::string_view signature) const {
    // The pair with an empty method name marks the whole class as missing.
    if (missing.contains(std::pair{std::string(classPath), std::string()}) ||
        missing.contains(std::pair{std::string(classPath), std::string(method)})) {
        return nullptr;
    }
    auto found = methods.find(Key{classPath, method, signature});
    return found == methods.end() ? nullptr : &found->second;
}

void HostMethodTable::setMissing(std::string_view classPath, std::string_view method, bool isMissing) {
    auto key = std::pair{std::string(classPath), std::string(method)};
    if (isMissing) {
        missing.insert(std::move(key));
    } else {
        // Only this exact pair is removed: bringing a class back leaves methods that were made
        // missing by name still missing.
        missing.erase(key);
    }
}

std::vector<std::tuple<std::string, std::string, std::string>> HostMethodTable::entries() const {
    std::vector<std::tuple<std::string, std::string, std::string>> out;
    for (const auto& [key, method] : methods) {
        out.push_back(key);
    }
    return out;
}

} // namespace desktop
