#include "platform/desktop/FacebookStandIn.h"

#include "hostbridge/HostAnswers.h"
#include "hostbridge/HostClasses.h"

#include <fmt/format.h>

#include <algorithm>

namespace desktop {

using engine::HostValue;

FacebookStandIn::FacebookStandIn(std::shared_ptr<const SocialDirectory> directory,
                                 std::filesystem::path sessionFile, std::string loginUserId, StandIn& standIn,
                                 AnswerScript& script)
    : directory(std::move(directory))
    , session(std::move(sessionFile))
    , loginUserId(std::move(loginUserId))
    , standIn(standIn)
    , script(script) {}

void FacebookStandIn::storeFilesAgain() {
    session.storeAgain();
    if (directory) {
        directory->storeFilesAgain();
    }
}

// A session counts when its user is also in the directory. If a stored id is unknown there, for
// instance after the directory was replaced, the player is treated as not logged in, though the
// session is left open.
std::optional<SocialUser> FacebookStandIn::currentUser() const {
    auto id = session.userId();
    return id ? directory->find(*id) : std::nullopt;
}

std::optional<SocialUser> FacebookStandIn::loginUser() const {
    // A configured user is taken whether or not somebody plays as them. If the directory does not
    // know the id there is no fallback, and login is refused.
    if (!loginUserId.empty()) {
        return directory->find(loginUserId);
    }
    // Each new player takes a demo user nobody plays as yet, so that a second game on this machine
    // becomes a second person; when all play, the first user serves.
    auto users = directory->users();
    auto fresh = std::find_if(users.begin(), users.end(),
                              [&](const SocialUser& u) { return directory->available(u.id); });
    if (fresh != users.end()) {
        return *fresh;
    }
    if (users.empty()) {
        return std::nullopt;
    }
    return users.front();
}

void FacebookStandIn::login(int32_t id) {
    // Serves both for the refusals on the spot and as the request's cancel callback, so the game
    // hears false under the same id either way.
    auto refuse = [id] { hostbridge::onFacebookBoolean(id, false); };
    // The script is asked first, so it can refuse even a player who is logged in.
    if (script.take("Login")) {
        refuse();
        return;
    }
    if (currentUser()) {
        hostbridge::onFacebookBoolean(id, true);
        return;
    }
    auto user = loginUser();
    if (!user) {
        refuse();
        return;
    }
    StandInRequest request{
        StandInKind::SocialLogin,
        fmt::format("Social login stand-in: no social network is contacted.\nLog in as {} ({})?", user->name,
                    user->email),
        // The session is open before the answer goes out, as the game expects.
        [this, id, userId = user->id] {
            session.open(userId);
            hostbridge::onFacebookBoolean(id, true);
        },
        refuse};
    offerStandIn(standIn, script, "Login", std::move(request));
}

void FacebookStandIn::inviteFriends(const std::string& title, const std::string& message, int32_t id) {
    auto refuse = [id] { hostbridge::onFacebookRequestRecipients(false, {}, id); };
    auto user = currentUser();
    if (!user) {
        // The result is not used, since without a user the request is refused whatever the script
        // says.
        script.take("MakeFriendsRequest");
        refuse();
        return;
    }
    hostbridge::StringList recipients;
    std::string names;
    for (const std::string& friendId : user->friendIds) {
        auto friendUser = directory->find(friendId);
        // Friends unknown to the directory or already playing are left out. With the demo
        // directory, where nobody plays, user 100001 gets 100002, 100003 and 100004.
        if (friendUser && !directory->plays(friendId)) {
            recipients.push_back(friendId);
            names += (names.empty() ? "" : ", ") + friendUser->name;
        }
    }
    std::string text = fmt::format("Invitation stand-in: no message is sent.\n{}: {}\n", title, message);
    // Even with nobody left to invite the panel is offered, and confirming it reports success with
    // an empty list.
    text += recipients.empty() ? "Every friend plays already." : "Invite " + names + "?";
    StandInRequest request{
        StandInKind::Invitation, std::move(text),
        [id, recipients] { hostbridge::onFacebookRequestRecipients(true, recipients, id); }, refuse};
    offerStandIn(standIn, script, "MakeFriendsRequest", std::move(request));
}

void FacebookStandIn::addMethods(HostMethodTable& table) {
    const char* fb = hostbridge::kFacebookManagerClass;
    table.add(fb, "Login", "(I)V", [this](const HostArgs& args) {
        login(args.integer(0));
        return HostValue{};
    });
    table.add(fb, "Logout", "()V", [this](const HostArgs&) {
        session.close();
        return HostValue{};
    });
    table.add(fb, "isLoggedIn", "()Z",
              [this](const HostArgs&) { return HostValue{currentUser().has_value()}; });
    // The stand-in grants every permission with the login.
    table.add(fb, "hasWritePermission", "()Z",
              [this](const HostArgs&) { return HostValue{currentUser().has_value()}; });
    table.add(fb, "GetAccessToken", "()S", [this](const HostArgs&) {
        auto user = currentUser();
        return HostValue{user ? directory->accessToken(user->id) : std::string()};
    });
    table.add(fb, "GetUserID", "()S", [this](const HostArgs&) {
        auto user = currentUser();
        return HostValue{user ? user->id : std::string()};
    });
    table.add(fb, "GetCurrentUserName", "(I)V", [this](const HostArgs& args) {
        auto user = currentUser();
        // take() stands first so that it runs whether or not somebody is logged in; GetUsersInfo
        // and GetFriends keep the same order.
        if (script.take("GetCurrentUserName") || !user) {
            hostbridge::onFacebookTwoStrings(args.integer(0), {}, {});
        } else {
            hostbridge::onFacebookTwoStrings(args.integer(0), user->name, user->email);
        }
        return HostValue{};
    });
    table.add(fb, "GetUserProfilePictureAsync", "(IIS)V", [this](const HostArgs& args) {
        std::string address;
        // Needs no login. The address stays empty when the script steps in, and the directory can
        // give an empty one too, as the demo directory does without a server.
        if (!script.take("GetUserProfilePictureAsync")) {
            address = directory->pictureAddress(args.text(2), args.integer(1));
        }
        hostbridge::onFacebookString(args.integer(0), std::move(address));
        return HostValue{};
    });
    table.add(fb, "MakeFriendsRequest", "(SSII)V", [this](const HostArgs& args) {
        // Argument 2 is not read; the request id is argument 3.
        inviteFriends(args.text(0), args.text(1), args.integer(3));
        return HostValue{};
    });
    table.add(fb, "GetUsersInfo", "([SI)V", [this](const HostArgs& args) {
        const int32_t id = args.integer(1);
        if (script.take("GetUsersInfo") || !currentUser()) {
            hostbridge::onFacebookFriendsDetails(false, {}, {}, id);
            return HostValue{};
        }
        hostbridge::StringList ids;
        hostbridge::StringList names;
        // Unknown ids are skipped, so the answer can be shorter than the question. Ids and names
        // are added in pairs, so equal positions belong to the same user.
        for (const std::string& userId : args.texts(0)) {
            if (auto user = directory->find(userId)) {
                ids.push_back(user->id);
                names.push_back(user->name);
            }
        }
        hostbridge::onFacebookFriendsDetails(true, std::move(ids), std::move(names), id);
        return HostValue{};
    });
    table.add(fb, "GetFriends", "(I)V", [this](const HostArgs& args) {
        const int32_t id = args.integer(0);
        auto user = currentUser();
        if (script.take("GetFriends") || !user) {
            hostbridge::onFacebookFriends(false, {}, {}, id);
            return HostValue{};
        }
        hostbridge::StringList ids;
        hostbridge::StringList names;
        // Unlike an invitation, this lists friends who play already as well.
        for (const std::string& friendId : user->friendIds) {
            if (auto friendUser = directory->find(friendId)) {
                ids.push_back(friendUser->id);
                names.push_back(friendUser->name);
            }
        }
        hostbridge::onFacebookFriends(true, std::move(ids), std::move(names), id);
        return HostValue{};
    });
    table.add(fb, "GetRequests", "()V", [this](const HostArgs&) {
        // The answer is empty whatever the script holds, so the result of take() is not used.
        script.take("GetRequests");
        hostbridge::onFacebookRequests({}, {}, {}, {});
        return HostValue{};
    });
    // These return an empty value and report nothing to the game; being registered keeps
    // callStatic from answering nullopt.
    for (auto [method, signature] : {std::pair{"AskFriendsForLife", "(SSS)V"},
                                     {"AcceptRequest", "(SSSSS)V"},
                                     {"DeleteRequest", "(S)V"},
                                     {"ActivateApp", "()V"}}) {
        table.add(fb, method, signature, [](const HostArgs&) { return HostValue{}; });
    }
}

} // namespace desktop
