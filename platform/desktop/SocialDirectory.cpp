/*
 * Defines the text forms that social users share: which ids are valid, how a token wraps an id and
 * is read back, and the path of a picture.
 */
#include "platform/desktop/SocialDirectory.h"

#include <fmt/format.h>

#include <algorithm>

namespace desktop {

namespace {
constexpr size_t kLongestUserId = 64;
}

bool isSocialUserId(std::string_view id) {
    // The test for empty text is needed because all_of is true for an empty range.
    return !id.empty() && id.size() <= kLongestUserId && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
               c == '_';
    });
}

std::string socialTokenFor(std::string_view userId) {
    return std::string(kSocialTokenPrefix) + std::string(userId);
}

std::optional<std::string> socialUserOfToken(std::string_view token) {
    if (!token.starts_with(kSocialTokenPrefix)) {
        return std::nullopt;
    }
    token.remove_prefix(kSocialTokenPrefix.size());
    // "standin:anna" gives "anna", while "standin:" alone leaves empty text and is refused.
    if (!isSocialUserId(token)) {
        return std::nullopt;
    }
    return std::string(token);
}

std::string socialPicturePath(std::string_view userId, int32_t size) {
    return fmt::format("/social/picture/{}?size={}", userId, size);
}

} // namespace desktop
