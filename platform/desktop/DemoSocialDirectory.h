#pragma once
// The built-in demo users of the social stand-in, for a game that has no server directory yet.
// Nobody of them plays the game yet.

#include "platform/desktop/SocialDirectory.h"

namespace desktop {

// The six demo users; friendships go both ways.
const std::vector<SocialUser>& demoSocialUsers();

class DemoSocialDirectory : public SocialDirectory {
public:
    // The server's address with its scheme, such as "http://127.0.0.1:12347"; empty: no pictures.
    explicit DemoSocialDirectory(std::string serverAddress = {});

    std::vector<SocialUser> users() const override;
    std::optional<SocialUser> find(std::string_view userId) const override;
    bool plays(std::string_view userId) const override;
    std::string pictureAddress(std::string_view userId, int32_t size) const override;

private:
    std::string serverAddress;
};

} // namespace desktop
