// The social folder's part of start-up: the host's social answers (the share report is the
// shop's) and the shell's social hooks and screens.

#include "Classes/App/AppWiring.h"

#include "Classes/Profile/GameConstants.h"
#include "Classes/Shell/ShellServices.h"
#include "Classes/Social/FacebookAddFriendsPopup.h"
#include "Classes/Social/FacebookManager.h"
#include "Classes/Social/FriendsView.h"

namespace app {

void wireSocial() {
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
}

} // namespace app
