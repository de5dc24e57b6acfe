#pragma once
// UTF-8 for labels and text fields. Invalid bytes become U+FFFD, so bad text is harmless.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::vector<char32_t> decodeUtf8(std::string_view text);
std::string encodeUtf8(const std::vector<char32_t>& codepoints);
void appendUtf8(std::string& out, char32_t codepoint);
// The same text with every invalid sequence replaced.
std::string sanitizeUtf8(std::string_view text);
size_t utf8Length(std::string_view text);

} // namespace engine
