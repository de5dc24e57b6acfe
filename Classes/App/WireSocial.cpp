// The social folder's part of start-up: the host's social answers (the share report is the
// shop's), the shell's social hooks and screens, and the desktop host's demo users, taken from
// the local server.

#include "Classes/App/AppWiring.h"

#include "Classes/Profile/GameConstants.h"
#include "Classes/Shell/ShellServices.h"
#include "Classes/Social/FacebookAddFriendsPopup.h"
#include "Classes/Social/FacebookManager.h"
#include "Classes/Social/FriendsView.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/ServerSocialDirectory.h"
#include "platform/engine/Log.h"

namespace app {

void wireSocial(const desktop::GameOptions& options, const std::string& backendUrl) {
    FacebookManager::installAnswerHandlers();

    auto& shell = shellServices();
    shell.facebookIsLoggedIn = [] { return FacebookManager::getInstance()->isLoggedIn(); };
    shell.facebookAccessToken = [] { return FacebookManager::getInstance()->GetAccessToken(); };
    shell.facebookLogin = [](std::function<void(bool)> done) {
        FacebookManager::getInstance()->Login(std::move(done));
    };
    shell.facebookPicture = [](const std::string& userId, bool fetch) {
        return FacebookManager::getInstance()->GetUserProfilePicture(userId, fetch);
    };
    shell.showFriends = [](engine::Node* node) {
        if (auto view = FriendsView::create(FriendsView::StatisticsTab)) {
            view->show(node, FriendsView::NoAction);
        }
    };
    shell.showFacebookPopup = [](engine::Node* node) {
        if (auto popup = FacebookAddFriendsPopup::create(MCONSTANTS_TEXT_RATEME)) {
            popup->show(node);
        }
    };

    // The stand-in's users are the server's, so that a second game on this machine is another of
    // them and an invited friend joins when that game logs in as him.
    if (options.host) {
        auto directory =
            std::make_shared<desktop::ServerSocialDirectory>(backendUrl, options.host->dataDirectory());
        if (directory->load()) {
            options.host->setSocialDirectory(std::move(directory));
        } else {
            engine::logInfo("The server lists no social users; the built-in ones stand in");
        }
    }
}

} // namespace app
