/*
 * Builds the main menu, turns its buttons into scene changes, and decides which popups a visit
 * gets. Each button carries a name from a table, and the touch handler picks the destination by
 * that name. Scene changes go through the loading splash. The popups wait until the entry
 * transition has finished, and their rules are a pure function of the counters and times handed to
 * it. Services of the shell are reached through callService.
 */
#include "Classes/Shell/MainMenuScene.h"

#include "Classes/Shell/MenuFrame.h"

#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/BottomBar.h"
#include "Classes/Shell/ButtonHandling.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/RatemeAlert.h"
#include "Classes/Shell/TopBar.h"
#include "hostbridge/Platform.h"
#include "platform/engine/Picture.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextureCache.h"

#include <array>

using namespace engine;

// Raised in create() and read again in onTransitionFinished(), so the first menu sees 1.
int32_t MainMenuScene::openedTimes = 0;

namespace {
constexpr float kButtonY = 228;

// The name is the key that ProcessButtonAction() compares. A new entry needs a branch there, or
// its button does nothing, and the array's size has to grow with it.
struct GameButton {
    const char* name;
    const char* picture;
};
constexpr std::array<GameButton, 6> kGameButtons{{
    {"capsa", "ui/MainMenu/capsa_icon.png"},
    {"slots", "ui/MainMenu/slots_icon.png"},
    {"roulette", "ui/MainMenu/roulette_icon.png"},
    {"blackjack", "ui/MainMenu/blackjack_icon.png"},
    {"baccarat", "ui/MainMenu/baccarat_icon.png"},
    {"casinowar", "ui/MainMenu/casinowar_icon.png"},
}};

void switchTo(LoadingSplash::TargetSceneType target) {
    Stage::shared().replaceScene(LoadingSplash::createScene(target, ""));
}
} // namespace

// Keeps no state and reads no clock, so the same inputs give the same offers. The four rules are
// independent and several can hold at once: a first visit on launch 2 without an account offers
// both the social popup and the sign-up.
MainMenuScene::Offers MainMenuScene::offersFor(int32_t visit, int64_t launchCount, bool hasAccount,
                                               uint32_t wheelTime, uint32_t now) {
    Offers offers;
    offers.facebook = visit == 1;
    offers.rateMe = visit == 4;
    // True for launches 2, 12, 22 and so on, as long as there is no account.
    offers.signup = (launchCount + 8) % 10 == 0 && !hasAccount;
    // A full day must have passed: with a wheel time of 1000000 the offer starts at 1086401, not
    // at 1086400. A wheel time of 0 counts as long past.
    offers.wheel = static_cast<uint32_t>(wheelTime + WheelSeconds) < now;
    return offers;
}

MainMenuScene::~MainMenuScene() {
    // The menu's pictures are not needed where the player goes next.
    TextureCache::shared().removeUnusedTextures();
}

Ref<Scene> MainMenuScene::createScene() {
    Ref<Scene> scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ref<MainMenuScene> MainMenuScene::create() {
    // Counted before the scene is made, so the number already includes this visit when the offers
    // are worked out.
    ++openedTimes;
    return make<MainMenuScene>();
}

bool MainMenuScene::init() {
    if (!BaseScene::init()) {
        return false;
    }
    // The row belongs to the scene; the pointer is borrowed to fill it.
    ScrollView* row = MenuFrame::build(*this, "ui/MainMenu/casino_logo.png", {});
    float x = MenuFrame::ButtonGap;
    for (const GameButton& game : kGameButtons) {
        Ref<Button> button = Button::create(game.picture, game.picture);
        button->setName(game.name);
        button->setAnchorPoint({0, 0.5f});
        // The anchor is the button's left edge, so x is where the next button begins. With
        // pictures 200 wide the buttons start at 15, 230, 445 and so on, and x ends at 1305, which
        // leaves a gap after the last one too.
        button->setPosition(x, kButtonY);
        button->addTouchEventListener(
            [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
        row->addChild(button);
        x += button->getContentSize().width + MenuFrame::ButtonGap;
    }
    // The row scrolls only when it is wider than the screen.
    row->setInnerContainerSize({std::max(x, Stage::shared().getVisibleSize().width), MenuFrame::RowHeight});
    return true;
}

void MainMenuScene::onEnter() {
    BaseScene::onEnter();
    AudioManager::getInstance()->PlayBackgroundMusic("music/BackgroundMusic/Home");
}

void MainMenuScene::onTransitionFinished() {
    BaseScene::onTransitionFinished();
    PlayerProfile& profile = *PlayerProfile::getInstance();
    // Either an email or a social id counts as an account.
    const bool hasAccount = !profile.getEmail().empty() || !profile.getFBUserID().empty();
    const Offers offers = offersFor(openedTimes, profile.getOpenCountApp(), hasAccount,
                                    profile.getWheelBonusTime(), static_cast<uint32_t>(Platform::unixTime()));
    ShellServices& services = shellServices();
    if (offers.facebook) {
        callService(services.showFacebookPopup, "The social connect popup", this);
    }
    if (offers.rateMe) {
        if (Ref<RatemeAlert> rate = RatemeAlert::create(MCONSTANTS_TEXT_RATEME)) {
            rate->show(this);
        }
    }
    if (offers.signup) {
        callService(services.showSignup, "The sign-up", this);
    }
    if (offers.wheel) {
        callService(services.showDailyWheel, "The daily wheel", this);
    }
    // The first check does not wait for the timer. The argument is ignored, so 0 will do.
    CheckTournamentsResults(0);
    schedule([this](float elapsed) { CheckTournamentsResults(elapsed); }, TournamentCheckSeconds,
             "check_tournaments_end");
}

void MainMenuScene::onButtonPressed(Button* sender, ButtonEvent event) {
    handleButtonTouch(sender, event, [this](Button* button) { ProcessButtonAction(button); });
}

void MainMenuScene::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    if (name == "slots") {
        // Slots asks for a mode first, and a mode other than 0 leaves the player on the menu. The
        // continuation captures nothing, so it does not depend on this scene still being there
        // when the answer comes.
        callService(shellServices().showModeChooser, "The slots mode chooser", this, [](int32_t mode) {
            if (mode == 0) {
                switchTo(LoadingSplash::SlotsThemes);
            }
        });
    } else if (name == "roulette") {
        switchTo(LoadingSplash::RouletteCities);
    } else if (name == "blackjack") {
        switchTo(LoadingSplash::BlackjackCities);
    } else if (name == "baccarat") {
        switchTo(LoadingSplash::BaccaratCities);
    } else if (name == "casinowar") {
        switchTo(LoadingSplash::CasinowarCities);
    } else if (name == "capsa") {
        switchTo(LoadingSplash::CapsaLobby);
    }
}

void MainMenuScene::CheckTournamentsResults(float) {
    // A copy: the backend's answers may change the collection while we walk it.
    const PlayerProfile::Collection entered = PlayerProfile::getInstance()->getCollection("tournaments");
    for (const auto& [id, version] : entered) {
        // An entry with an empty version is passed over; each other one is asked about by its id.
        if (!version.empty()) {
            callService(shellServices().checkTournament, "The tournament check", id);
        }
    }
}
