#pragma once
// The demo users' profile pictures: a head and shoulders on a coloured ground, as a PNG file.

#include <cstdint>
#include <string>

namespace backend {

// A square PNG of size x size pixels in the given ground colour (0xRRGGBB).
std::string avatarPng(uint32_t groundColour, int size);

} // namespace backend
