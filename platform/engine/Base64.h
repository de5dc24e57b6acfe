#pragma once
// Base64 in the standard alphabet with padding.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string base64Encode(std::span<const uint8_t> bytes);
// The bytes; empty for empty input; nullopt for input that is not Base64.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);

} // namespace engine
