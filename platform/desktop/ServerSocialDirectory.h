#pragma once
// The social stand-in's users as the local server keeps them, so that every game on this machine
// sees the same people and a user plays once a game has linked him. The users are read once;
// whether one plays is asked at each use, and a token is minted by the server at the first use
// and kept for the run. The first game to log in as a user gets the user's secret from the server
// and keeps it in its data folder: only that game may log in as him again.

#include "platform/desktop/SocialDirectory.h"

#include <filesystem>
#include <map>
#include <mutex>

namespace desktop {

class ServerSocialDirectory : public SocialDirectory {
public:
    // The server's address with its scheme, such as "http://127.0.0.1:12347".
    // The secrets of the users this game has taken are kept in its data folder.
    ServerSocialDirectory(std::string serverAddress, std::filesystem::path dataFolder);

    // Reads the users; false when the server gave none.
    bool load();

    std::vector<SocialUser> users() const override;
    std::optional<SocialUser> find(std::string_view userId) const override;
    bool plays(std::string_view userId) const override;
    // A user whose secret this game holds, or one that no game has taken nor plays.
    bool available(std::string_view userId) const override;
    std::string pictureAddress(std::string_view userId, int32_t size) const override;
    std::string accessToken(std::string_view userId) const override;
    // The secrets this game holds, from what it has read or been given this run.
    void storeFilesAgain() const override;

private:
    // The server's list with the users' "Plays" flags; empty when it did not answer.
    std::optional<std::string> fetchUsers() const;
    // That flag of the user in the server's list; false when the server did not answer.
    bool flagOf(std::string_view userId, const char* flag) const;
    std::filesystem::path secretFile(std::string_view userId) const;
    // The user's secret as the data folder holds it, remembered for storeFilesAgain.
    std::optional<std::string> storedSecret(std::string_view userId) const;

    std::string serverAddress;
    std::filesystem::path dataFolder;
    std::vector<SocialUser> loaded;
    mutable std::mutex tokensMutex;
    mutable std::map<std::string, std::string, std::less<>> tokens;
    mutable std::mutex secretsMutex;
    mutable std::map<std::string, std::string, std::less<>> secrets;
};

} // namespace desktop
