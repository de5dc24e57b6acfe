#pragma once
// What the shop and the settings need of the social folder and the settings file: the share of
// the social page, the social login with the player's identity, and the addresses. The
// application fills this in at start-up; an empty hook means that part is not in the game, and
// the button that needs it then does nothing but log.

#include <functional>
#include <string>

struct SocialIdentity {
    std::string userId;
    std::string name;
    std::string email;
    std::string pictureUrl;
};

struct ShopServices {
    // Shares the address; the completion runs once with the host's report (true: shared).
    std::function<void(const std::string& address, const std::string& text, std::function<void(bool)> done)>
        shareUrl;
    // Runs the completion of a share still waiting for the host's report; false when none waits.
    std::function<bool()> completePendingShare;
    // Logs in to the social network if needed, then answers once with the player's identity.
    std::function<void(std::function<void(bool ok, const SocialIdentity& identity)>)> loginWithIdentity;

    std::string shareAddress;
    std::string privacyPolicyAddress;
};

ShopServices& shopServices();
