#pragma once
// The exported names of the native entry points follow from the host classes' paths by the JNI
// naming rule: "Java_", the path with "_" for "/", "_", the method. The names are written out in
// the sources, so these checks keep them in step with the class paths the game calls.

#include <string_view>

namespace jni {

// The class path as it stands in an exported name; a path with "_" or other escaped characters
// would need the rule's escapes, which no host class path has.
constexpr bool mangledAs(std::string_view classPath, std::string_view mangled) {
    if (classPath.size() != mangled.size()) {
        return false;
    }
    for (size_t i = 0; i < classPath.size(); ++i) {
        const char c = classPath[i];
        if (c == '_' || mangled[i] != (c == '/' ? '_' : c)) {
            return false;
        }
    }
    return true;
}

} // namespace jni
