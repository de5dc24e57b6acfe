#pragma once
// Conversions between the game's UTF-8 texts and the UTF-16 of Java strings. The JNI's own
// "UTF" calls speak a modified UTF-8 that differs for characters outside the basic plane (an
// emoji in a player's name) and for the zero character, so texts cross as UTF-16 instead.
// Malformed input never fails: each bad sequence becomes U+FFFD.

#include <string>
#include <string_view>

namespace jni {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

} // namespace jni
