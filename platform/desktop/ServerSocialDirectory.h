#pragma once
// The social stand-in's users as the local server keeps them, so that every game on this machine
// sees the same people and a user plays once a game has linked him. The users are read once;
// whether one plays is asked at each use, and a token is minted by the server at the first use
// and kept for the run.

#include "platform/desktop/SocialDirectory.h"

#include <map>
#include <mutex>

namespace desktop {

class ServerSocialDirectory : public SocialDirectory {
public:
    // The server's address with its scheme, such as "http://127.0.0.1:12347".
    explicit ServerSocialDirectory(std::string serverAddress);

    // Reads the users; false when the server gave none.
    bool load();

    std::vector<SocialUser> users() const override;
    std::optional<SocialUser> find(std::string_view userId) const override;
    bool plays(std::string_view userId) const override;
    std::string pictureAddress(std::string_view userId, int32_t size) const override;
    std::string accessToken(std::string_view userId) const override;

private:
    // The server's list with the users' "Plays" flags; empty when it did not answer.
    std::optional<std::string> fetchUsers() const;

    std::string serverAddress;
    std::vector<SocialUser> loaded;
    mutable std::mutex tokensMutex;
    mutable std::map<std::string, std::string, std::less<>> tokens;
};

} // namespace desktop
