#pragma once
// The social stand-in's login, kept in a file of the writable directory so that it survives a
// restart as a phone's session does. The file holds the user id and nothing secret: the token is
// made from the id.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace desktop {

class SocialSession {
public:
    // Reads the session left by an earlier run; a missing or unreadable file means logged out.
    explicit SocialSession(std::filesystem::path file);

    std::optional<std::string> userId() const;
    // Opens the session for a user and stores it; a failed write keeps it open for this run only.
    void open(const std::string& userId);
    void close();
    // Writes the open session's file again, for a folder removed while the game ran.
    void storeAgain();

private:
    std::filesystem::path file;
    mutable std::mutex mutex;
    std::optional<std::string> user;
};

} // namespace desktop
