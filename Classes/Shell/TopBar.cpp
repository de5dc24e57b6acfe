/*
 * Lays out the bar once, in init, and afterwards only reacts to taps and to the picture event.
 * Taps pass from the button listeners through onButtonPressed to ProcessButtonAction, which picks
 * the action by the button's name. The presence of a back action, fixed at construction, decides
 * whether the left button goes back or is the social one, and only the social one listens for the
 * player's photo. Work outside the bar goes through the hooks of shellServices().
 */
#include "Classes/Shell/TopBar.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/ButtonHandling.h"
#include "Classes/Shell/CoinsPanel.h"
#include "Classes/Shell/ExperiencePanel.h"
#include "Classes/Shell/GemsPanel.h"
#include "Classes/Shell/PopupMenu.h"
#include "Classes/Shell/ShellServices.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Stage.h"

using namespace engine;

namespace {
constexpr char kPictureEvent[] = "FB_USER_PICTURE_DOWNLOADED";

std::string storedPicture(const std::string& userId) {
    // Passing false asks only for a picture already stored and starts no download. The hook is
    // tested first because calling an empty std::function is an error; without it the result is
    // empty, just as for a missing picture.
    const auto& picture = shellServices().facebookPicture;
    return picture ? picture(userId, false) : std::string();
}
} // namespace

Ref<TopBar> TopBar::create(std::function<void()> backAction) {
    return make<TopBar>(std::move(backAction));
}

TopBar::~TopBar() {
    // The listener holds a bare pointer to this bar, so it must not outlive it.
    EventCenter::shared().removeListener(pictureListener_);
}

// The order of the steps matters: the settings button, the left button and the experience panel
// are placed first, since the coin and gem panels are positioned from their edges.
bool TopBar::init() {
    if (!Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    const Size visible = Stage::shared().getVisibleSize();
    Ref<Picture> background = Picture::create("ui/MainMenu/topbar_back.png");
    background->setNineSlice(true);
    background->setContentSize({visible.width, Height});
    background->setAnchorPoint({0, 0});
    background->setCascadeOpacityEnabled(true);
    addChild(background);
    const Size size = background->getContentSize();

    auto wire = [this](const Ref<Button>& button) {
        button->addTouchEventListener(
            [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
    };

    Ref<Button> settings = Button::create("ui/MainMenu/settings.png", "ui/MainMenu/settings.png");
    settings->setName("settings");
    // Anchored at its top right corner, so its x is its right edge; the gem panel's place below
    // relies on this.
    settings->setAnchorPoint({1, 1});
    settings->setPosition(size.width - SideMargin, size.height);
    wire(settings);
    background->addChild(settings, 2);
    settingsButton_ = settings.get();

    Ref<Button> left;
    if (backAction_) {
        left = Button::create("ui/MainMenu/backbutton.png", "ui/MainMenu/backbutton.png");
        left->setName("back");
    } else {
        const std::string userId = PlayerProfile::getInstance()->getFBUserID();
        const std::string picture = userId.empty() ? std::string() : storedPicture(userId);
        if (userId.empty()) {
            left = Button::create("ui/MainMenu/fb_button.png", "ui/MainMenu/fb_button.png");
        } else {
            // Until the picture is on disk the button has none, but keeps the photo's place, so
            // that the balance beside it does not move when the photo comes.
            left = Button::create(picture, picture);
            if (picture.empty()) {
                left->setContentSize({PhotoSize, PhotoSize});
            }
        }
        // The download event brings the photo, also after a social connect made while the bar
        // shows the social button.
        pictureListener_ = EventCenter::shared().addListener(
            kPictureEvent, [this](const CustomEvent& event) { onUserPicDownloaded(event); }, this);
        left->setName("facebook");
    }
    left->setAnchorPoint({0, 0.5f});
    left->setPosition(SideMargin, size.height / 2);
    wire(left);
    background->addChild(left);
    leftButton_ = left.get();

    Ref<ExperiencePanel> experience = ExperiencePanel::create();
    experience->setAnchorPoint({0.5f, 1});
    experience->setPosition(size.width / 2, size.height);
    background->addChild(experience);
    const float experienceHalf = experience->getContentSize().width / 2;

    Ref<CoinsPanel> coins = CoinsPanel::create();
    // The left button's anchor is at its left edge, so x plus width is its right edge. With the
    // empty 64-wide photo place that is 15 + 64 = 79; if the experience panel spans 400 to 600,
    // the coins go to (79 + 400) / 2 = 239.5.
    const float leftEdge = left->getPositionX() + left->getContentSize().width;
    coins->setPosition((leftEdge + experience->getPositionX() - experienceHalf) / 2, size.height / 2);
    background->addChild(coins);

    Ref<GemsPanel> gems = GemsPanel::create();
    // The mirror image of the coins: if the experience panel ends at 600 and the settings button
    // begins at 925, the gems go to 762.5.
    const float settingsEdge = settings->getPositionX() - settings->getContentSize().width;
    gems->setPosition((experience->getPositionX() + experienceHalf + settingsEdge) / 2, size.height / 2);
    background->addChild(gems);

    setContentSize(size);
    // Anchored at the middle of the top edge, so the owner positions the bar by that point.
    setAnchorPoint({0.5f, 1});
    return true;
}

void TopBar::setEnabled(bool enabled) {
    // Both pointers stay null until init has created the buttons.
    if (leftButton_) {
        leftButton_->setEnabled(enabled);
    }
    if (settingsButton_) {
        settingsButton_->setEnabled(enabled);
    }
}

void TopBar::onButtonPressed(Button* sender, ButtonEvent event) {
    handleButtonTouch(sender, event, [this](Button* button) { ProcessButtonAction(button); });
}

// The names tested here are the ones init gives the buttons, so a name must change in both places
// or its tap does nothing.
void TopBar::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    if (name == "settings") {
        if (Ref<PopupMenu> menu = PopupMenu::create()) {
            menu->show(button);
        }
    } else if (name == "back") {
        if (backAction_) {
            backAction_();
        }
    } else if (name == "facebook") {
        ShellServices& services = shellServices();
        // The user ID is read at each tap, not remembered from init, so a player who connects
        // while the bar is showing gets the friends screen from the next tap on.
        if (PlayerProfile::getInstance()->getFBUserID().empty()) {
            callService(services.openUrl, "Opening the social page", services.socialPageAddress);
        } else {
            callService(services.showFriends, "The friends screen", this);
        }
    }
}

void TopBar::onUserPicDownloaded(const CustomEvent& event) {
    const std::string* userId = event.get<std::string>();
    // Ignores an event without a string in it and pictures of other users. The ID is compared with
    // the profile's present one, which may have been set after the bar was built.
    if (!userId || *userId != PlayerProfile::getInstance()->getFBUserID() || !leftButton_) {
        return;
    }
    const std::string picture = storedPicture(*userId);
    // When no stored picture is found the button keeps its present look.
    if (!picture.empty()) {
        leftButton_->loadTextureNormal(picture);
        leftButton_->loadTexturePressed(picture);
    }
}
