#pragma once
// The social network of the desktop host: the host class FacebookManager over a directory of demo
// users. A login shows a stand-in panel and logs in as one chosen demo user; the session then
// lasts across restarts. Names, pictures and friends come from the directory at once; an
// invitation shows a panel and goes to the friends who do not play yet. The network's game
// requests are not modelled: asking for them answers an empty list.

#include "platform/desktop/AnswerScript.h"
#include "platform/desktop/HostMethodTable.h"
#include "platform/desktop/SocialDirectory.h"
#include "platform/desktop/SocialSession.h"
#include "platform/desktop/StandIn.h"

#include <memory>

namespace desktop {

class FacebookStandIn {
public:
    // loginUserId is the demo user whom a login logs in as; empty: the first user who does not play yet.
    FacebookStandIn(std::shared_ptr<const SocialDirectory> directory, std::filesystem::path sessionFile,
                    std::string loginUserId, StandIn& standIn, AnswerScript& script);

    void addMethods(HostMethodTable& table);
    // Replaces the users; made at start-up, before the game's first call reaches the stand-in.
    void setDirectory(std::shared_ptr<const SocialDirectory> users) { directory = std::move(users); }

    // The logged-in user, if the session's user is still in the directory.
    std::optional<SocialUser> currentUser() const;
    // Writes the session's file and the directory's files again, for a folder removed while the
    // game ran.
    void storeFilesAgain();

private:
    void login(int32_t id);
    void inviteFriends(const std::string& title, const std::string& message, int32_t id);
    std::optional<SocialUser> loginUser() const;

    std::shared_ptr<const SocialDirectory> directory;
    SocialSession session;
    std::string loginUserId;
    StandIn& standIn;
    AnswerScript& script;
};

} // namespace desktop
