// The shop, the purchases and adverts, the account dialog and the settings.

#include "Classes/App/AppWiring.h"
#include "Classes/Shell/ShellServices.h"
#include "Classes/Shop/AdmobChartboost.h"
#include "Classes/Shop/SettingsView.h"
#include "Classes/Shop/ShopServices.h"
#include "Classes/Shop/ShopView.h"
#include "Classes/Shop/SignupView.h"
#include "Classes/Shop/StoreAnswers.h"
#include "Classes/Shop/StoreCatalogue.h"
#include "hostbridge/AppManager.h"

namespace app {

// Catalogue, addresses and store answers are set up before the shell hooks are filled in, so a
// shop opened through showShop comes after all three.
void wireShop(const hostbridge::Settings& settings) {
    buildStoreCatalogue(settings.productPrefix);
    // The two addresses are matched by position, more games first and the social page second, so
    // their order has to follow the struct's.
    AppManager::shared()->configure({settings.moreGamesAddress, settings.socialPageAddress});
    installStoreAnswers();

    ShopServices& shop = shopServices();
    shop.shareAddress = settings.socialShareAddress;
    shop.privacyPolicyAddress = settings.privacyPolicyAddress;

    ShellServices& shell = shellServices();
    // The caller picks the layer through z. As in the two hooks below, a view that could not be
    // created is skipped without a word to the caller.
    shell.showShop = [](engine::Node* node, int32_t z) {
        if (engine::Ref<ShopView> view = ShopView::create()) {
            view->show(node, z);
        }
    };
    shell.showSettings = [](engine::Node* node) {
        if (engine::Ref<SettingsView> view = SettingsView::create({})) {
            view->show(node);
        }
    };
    shell.showSignup = [](engine::Node* node) {
        if (engine::Ref<SignupView> view = SignupView::create()) {
            view->show(node);
        }
    };
    // These hooks fetch the shared object when they run, so wiring them keeps no pointer to it.
    shell.rateMe = [] { AppManager::shared()->rateMe(); };
    shell.moreGames = [] { AppManager::shared()->moreGames(); };
    shell.openUrl = [](const std::string& address) { AppManager::shared()->openUrl(address); };
    shell.playRewardedVideo = [] { AdmobChartboost::shared()->playRewardedVideo(0); };
}

} // namespace app
