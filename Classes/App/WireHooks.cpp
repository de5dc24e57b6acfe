// The hooks that one folder above the shell leaves for another: the slot machine's tournament
// mode and its advert on the way out, and the shop's share and social login.

#include "Classes/App/AppWiring.h"
#include "Classes/Shop/AdmobChartboost.h"
#include "Classes/Shop/ShopServices.h"
#include "Classes/Slots/SlotsServices.h"
#include "Classes/Social/FacebookManager.h"
#include "Classes/Social/ShareManager.h"
#include "Classes/Tournaments/TournamentMode.h"

#include <algorithm>

namespace app {
namespace {

void wireSlotsTournament() {
    SlotsServices& slots = slotsServices();
    slots.tournamentTheme = [](const std::string& tournamentId) {
        return TournamentMode::themeFor(tournamentId);
    };
    slots.attachTournamentSideBar = [](engine::Node* scene, const std::string& tournamentId) {
        TournamentMode::attachSideBar(scene, tournamentId);
    };
    slots.sendTournamentPoints = [](const std::string& tournamentId, int64_t points) {
        TournamentMode::reportWin(tournamentId, static_cast<uint64_t>(std::max<int64_t>(points, 0)));
    };
    slots.roundRunning = [](bool running) { TournamentMode::setRoundRunning(running); };
    slots.showInterstitial = [] { AdmobChartboost::shared()->showInterstitialAdmob(); };
}

void wireShopSocial() {
    ShopServices& shop = shopServices();
    shop.shareUrl = [](const std::string& address, const std::string& text, std::function<void(bool)> done) {
        ShareManager::getInstance()->shareURLFacebook(address, std::move(done), text);
    };
    // The host's share report has one handler, the shop's: a share that a screen started is paid
    // by that screen's completion, any other by the handler, so that each report is paid once.
    shop.completePendingShare = [] { return ShareManager::getInstance()->completePendingShare(); };
    shop.loginWithIdentity = [](std::function<void(bool ok, const SocialIdentity& identity)> done) {
        FacebookManager::getInstance()->LoginAndGetNameEmailAndPictureURL(
            [done = std::move(done)](bool ok, const std::string& userId, const std::string& name,
                                     const std::string& email, const std::string& pictureUrl) {
                if (done) {
                    done(ok, SocialIdentity{userId, name, email, pictureUrl});
                }
            });
    };
}

} // namespace

void wireHooks() {
    wireSlotsTournament();
    wireShopSocial();
}

} // namespace app
