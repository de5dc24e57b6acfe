/*
 * Checks the cipher key's form: exactly 16 characters, each between the space and the tilde.
 */
#include "Classes/Profile/ProfileSettings.h"

#include <algorithm>

namespace {
constexpr size_t kCipherKeyLength = 16;
}

bool ProfileSettings::isCipherKeyValid() const {
    return cipherKey.size() == kCipherKeyLength &&
           std::all_of(cipherKey.begin(), cipherKey.end(), [](char c) { return c >= ' ' && c <= '~'; });
}
