#pragma once
// Every test of this program runs with its own writable folder (empty key-value store) and a
// resource folder that holds a card back and the 52 faces.

#include "platform/engine/Geometry.h"

#include <string>

namespace capsatest {

inline constexpr engine::Size BackSize{40, 56};
inline constexpr engine::Size FaceSize{30, 42};

const std::string& resourceFolder();
const std::string& writableFolder();

} // namespace capsatest
