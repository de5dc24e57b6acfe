/*
 * Serves a fixed table of made-up users through the SocialDirectory interface. Listing and lookup
 * hand out copies of the table's entries, while picture addresses are built from the server
 * address given at construction.
 */
#include "platform/desktop/DemoSocialDirectory.h"

#include <algorithm>

namespace desktop {

const std::vector<SocialUser>& demoSocialUsers() {
    // Built once, on first use, and shared by all callers. Friend ids must name users of this
    // table and be listed on both sides: 100001 lists 100004, and 100004 lists 100001.
    static const std::vector<SocialUser> users{
        {"100001", "Marigold Ashby", "marigold.ashby@example.com", {"100002", "100003", "100004"}},
        {"100002", "Tobias Wren", "tobias.wren@example.com", {"100001", "100003", "100005"}},
        {"100003", "Elsie Fairbanks", "elsie.fairbanks@example.com", {"100001", "100002", "100006"}},
        {"100004", "Rafael Quint", "rafael.quint@example.com", {"100001", "100005"}},
        {"100005", "Nadia Holloway", "nadia.holloway@example.com", {"100002", "100004", "100006"}},
        {"100006", "Cyrus Penhallow", "cyrus.penhallow@example.com", {"100003", "100005"}},
    };
    return users;
}

DemoSocialDirectory::DemoSocialDirectory(std::string serverAddress)
    : serverAddress(std::move(serverAddress)) {}

std::vector<SocialUser> DemoSocialDirectory::users() const {
    return demoSocialUsers();
}

std::optional<SocialUser> DemoSocialDirectory::find(std::string_view userId) const {
    const auto& users = demoSocialUsers();
    auto found =
        std::find_if(users.begin(), users.end(), [&](const SocialUser& u) { return u.id == userId; });
    if (found == users.end()) {
        return std::nullopt;
    }
    return *found;
}

bool DemoSocialDirectory::plays(std::string_view) const {
    return false;
}

std::string DemoSocialDirectory::pictureAddress(std::string_view userId, int32_t size) const {
    // Without a server address, or for an id not in the table, the answer is an empty string.
    if (serverAddress.empty() || !find(userId)) {
        return {};
    }
    return serverAddress + socialPicturePath(userId, size);
}

} // namespace desktop
