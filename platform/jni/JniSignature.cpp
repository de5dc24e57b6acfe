/*
 * Reads a JNI method signature into value kinds and checks a call's values against them.
 * parseSignature takes types off the front of the text through readType until the text is used up,
 * and argumentsFit compares each value's variant index with the one valueIndex gives for the kind.
 */
#include "platform/jni/JniSignature.h"

#include <type_traits>

namespace jni {
namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";
constexpr std::string_view kStringArrayType = "[Ljava/lang/String;";

// Reads one type at the front of text and removes it; nullopt for a type that cannot cross.
std::optional<ValueKind> readType(std::string_view& text) {
    // The whole type name has to match, so "Ljava/lang/Object;" and "[I" fall through to the
    // switch, where their first character is refused.
    if (text.starts_with(kStringType)) {
        text.remove_prefix(kStringType.size());
        return ValueKind::String;
    }
    if (text.starts_with(kStringArrayType)) {
        text.remove_prefix(kStringArrayType.size());
        return ValueKind::StringArray;
    }
    // front() needs at least one character. This is also what ends the parameter loop for an
    // unclosed signature such as "(I".
    if (text.empty()) {
        return std::nullopt;
    }
    std::optional<ValueKind> kind;
    switch (text.front()) {
    case 'V':
        kind = ValueKind::Void;
        break;
    case 'Z':
        kind = ValueKind::Boolean;
        break;
    case 'I':
        kind = ValueKind::Int;
        break;
    case 'J':
        kind = ValueKind::Long;
        break;
    case 'F':
        kind = ValueKind::Float;
        break;
    default:
        return std::nullopt;
    }
    text.remove_prefix(1);
    return kind;
}

template <size_t index, typename T>
constexpr bool carries = std::is_same_v<std::variant_alternative_t<index, engine::HostValue>, T>;
// valueIndex relies on this order; if the alternatives of HostValue are moved, the build stops
// here instead of values being matched to the wrong kinds.
static_assert(carries<0, std::monostate> && carries<1, bool> && carries<2, int32_t> && carries<3, int64_t> &&
              carries<4, float> && carries<5, std::string> && carries<6, std::vector<std::string>>);

// The alternative of HostValue that carries each kind, in the order checked above.
size_t valueIndex(ValueKind kind) {
    switch (kind) {
    case ValueKind::Void:
        return 0;
    case ValueKind::Boolean:
        return 1;
    case ValueKind::Int:
        return 2;
    case ValueKind::Long:
        return 3;
    case ValueKind::Float:
        return 4;
    case ValueKind::String:
        return 5;
    case ValueKind::StringArray:
        return 6;
    }
    return 0;
}

} // namespace

std::optional<JniSignature> parseSignature(std::string_view signature) {
    if (!signature.starts_with('(')) {
        return std::nullopt;
    }
    signature.remove_prefix(1);
    JniSignature parsed;
    // For "(ZLjava/lang/String;)I" the loop takes Boolean and then String, stops at ")", and the
    // Int after it becomes the result.
    while (!signature.starts_with(')')) {
        auto kind = readType(signature);
        // V is readable as a type but valid only as a result.
        if (!kind || *kind == ValueKind::Void) {
            return std::nullopt;
        }
        parsed.parameters.push_back(*kind);
    }
    signature.remove_prefix(1);
    auto result = readType(signature);
    // Text left over after the result, as in "()VI", makes the signature malformed.
    if (!result || !signature.empty()) {
        return std::nullopt;
    }
    parsed.result = *result;
    return parsed;
}

bool argumentsFit(const JniSignature& signature, std::span<const engine::HostValue> args) {
    if (args.size() != signature.parameters.size()) {
        return false;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        // The index has to be the same, so nothing is converted: a bool does not pass for an Int.
        if (args[i].index() != valueIndex(signature.parameters[i])) {
            return false;
        }
    }
    return true;
}

} // namespace jni
