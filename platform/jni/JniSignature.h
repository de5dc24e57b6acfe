#pragma once
// The method signatures that the game's host calls use, read into the kinds of value that cross:
// void, Z, I, J, F, Ljava/lang/String; and [Ljava/lang/String;. Any other type in a signature
// makes it unreadable, so that a call is refused before it reaches the virtual machine with
// values of the wrong size.

#include "platform/engine/Host.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace jni {

enum class ValueKind { Void, Boolean, Int, Long, Float, String, StringArray };

struct JniSignature {
    std::vector<ValueKind> parameters;
    ValueKind result = ValueKind::Void;
};

// The signature's kinds, or nullopt when it is malformed or names another type.
std::optional<JniSignature> parseSignature(std::string_view signature);

// Whether the values are exactly the parameters of the signature, one by one.
bool argumentsFit(const JniSignature& signature, std::span<const engine::HostValue> args);

} // namespace jni
