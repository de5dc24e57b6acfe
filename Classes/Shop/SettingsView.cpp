/*
 * Builds the scrolling settings popup and carries out what its switches and buttons ask for. A
 * control's name ties the parts together: it is set on the button or switch when the rows are
 * built, compared when a press or a change comes in, and used as the profile key of a switch. The
 * social connect runs through static steps (login, store the identity, ask for the link, pay the
 * reward) that carry a weak reference, so the chain finishes with or without the popup. Hiding
 * fades the popup, then runs the close callback, then removes it.
 */
#include "Classes/Shop/SettingsView.h"

#include "Classes/Backend/PlayfabHelper.h"
#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/MessageAlert.h"
#include "Classes/Shell/ScrollBar.h"
#include "Classes/Shell/ShellServices.h"
#include "Classes/Shell/SwitchControl.h"
#include "Classes/Shell/TextHelpers.h"
#include "hostbridge/AppManager.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchListener.h"

#include <fmt/format.h>

#include <array>

using namespace engine;

namespace {

constexpr char kFont[] = "fonts/Berlin.ttf";
constexpr float kCloseInset = 10;
constexpr Vec2 kListAt{49, 40};
// As wide as the list, so it moves vertically only; 880 against a visible 462 leaves 418 to
// scroll. The y values of the rows, the controls and the divider are all measured inside this
// area.
constexpr Size kListSize{850, 462};
constexpr Size kInnerSize{850, 880};
constexpr float kScrollBarGap = 5;
constexpr float kRowTextX = 5;
constexpr float kDividerY = 440;
// The stored form of a switched-on setting, and also the default for a missing value, so a switch
// the player has not touched shows as on.
constexpr uint32_t kOn = 1;
constexpr int kAlreadyLinked = 1011;
// The link could not even be asked for: the social network gave no access token.
constexpr int kNotAsked = -1;

struct RowText {
    std::string text;
    float size;
    float y;
};

// The name is matched literally in ProcessButtonAction and onSwitchStateChanged, and for a switch
// it is the key its value is stored under. Renaming one here means changing it there too, and a
// switch would lose its stored value.
struct Control {
    const char* name;
    // Empty: a switch.
    const char* picture;
    Vec2 at;
};

// The count has to equal the number of entries: a larger one would leave entries with null
// pointers, which buildRows turns into strings. The heights follow the texts in buildRows, so a
// moved row has to be changed in both tables.
constexpr std::array<Control, 11> kControls{{{"PrivacyPolicy", "pp_button", {753, 40}},
                                             {"RemoveInfo", "info_button", {753, 125}},
                                             {"SettingsMusic", "", {753, 210}},
                                             {"SettingsNotification", "", {753, 295}},
                                             {"SettingsSounds", "", {753, 380}},
                                             {"Signup", "fb_register", {694, 730}},
                                             {"FacebookLikePage", "fb_like", {694, 830}},
                                             {"FacebookConnect", "fb_connect", {694, 630}},
                                             {"InviteEMail", "email_button", {753, 500}},
                                             {"InviteSMS", "sms_button", {541, 500}},
                                             {"InviteWhatsapp", "whatsapp_button", {331, 500}}}};

// Shows a message on the popup when it is still up, else on the running scene.
void tell(const WeakRef<SettingsView>& popup, const std::string& text) {
    // The weak reference gives null once the popup is destroyed. A popup that still exists but has
    // no parent is off the screen, so a message hung on it would not be seen.
    Node* on = popup.get();
    if (!on || !on->getParent()) {
        on = Stage::shared().getRunningScene();
    }
    // With neither a popup nor a running scene the message is dropped; callers do their paying and
    // storing separately from it.
    if (!on) {
        return;
    }
    if (Ref<MessageAlert> alert = MessageAlert::create(text, true, "", {}, "", {}, false, 0)) {
        alert->show(on, SettingsView::PopupZ);
    }
}

// Sets all four fields first and saves once, so the identity is written as a whole.
void storeIdentity(const SocialIdentity& identity) {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    profile.setFBUserID(identity.userId);
    profile.setFBUserName(identity.name);
    profile.setFBUserPictureURL(identity.pictureUrl);
    profile.setFBUserEmail(identity.email);
    profile.Save(true);
}

} // namespace

// Construction has two steps, and a failure in either comes back as an empty Ref, so the result is
// to be tested before show is called.
Ref<SettingsView> SettingsView::create(std::function<void()> close) {
    Ref<SettingsView> view = make<SettingsView>();
    return view && view->init(std::move(close)) ? view : Ref<SettingsView>();
}

bool SettingsView::init(std::function<void()> close) {
    onClose = std::move(close);
    Ref<Picture> background = setBackground("ui/MainMenu/setting_back.png");
    const Size size = getContentSize();
    addButton(background.get(), "ui/MainMenu/close_button.png", "close", {0.5f, 0.5f},
              {size.width - kCloseInset, size.height - kCloseInset});

    Ref<ScrollView> list = ScrollView::create(kListSize, ScrollDirection::Vertical);
    list->setAnchorPoint({0, 0});
    list->setPosition(kListAt);
    list->setInnerContainerSize(kInnerSize);
    list->setScrollBarEnabled(false);
    list->setInertiaEnabled(true);
    list->setBounceEnabled(true);
    list->setCascadeOpacityEnabled(true);
    background->addChild(list);
    buildRows(list.get());

    // The bar is built from the finished list and stands just right of it, at x 49 + 850 + 5 =
    // 904. The list still scrolls by touch if no bar could be made.
    Ref<ScrollBar> bar =
        ScrollBar::create(list.get(), "ui/MainMenu/scrollbar_area.png", "ui/MainMenu/scrollbar_knob.png");
    if (bar) {
        bar->setPosition(kListAt.x + kListSize.width + kScrollBarGap, kListAt.y);
        background->addChild(bar);
    }

    // Returning true claims the touch and swallowing stops it there, so the scene behind does not
    // react while the popup is up.
    Ref<TouchListener> swallow = TouchListener::create();
    swallow->setSwallowTouches(true);
    swallow->onBegan = [](const Touch&) { return true; };
    swallow->onEnded = [](const Touch&) {};
    addTouchListener(swallow);
    return true;
}

// Fills the list in two passes, texts and then controls, followed by the divider. The texts are a
// local table because one of them is put together at run time from the reward constant.
void SettingsView::buildRows(Node* inner) {
    const std::array<RowText, 12> rows{
        {{"Privacy policy", 40, 46},
         {"Remove games", 40, 125},
         {"Background music", 40, 210},
         {"Notifications", 40, 295},
         {"Sounds", 40, 380},
         {"Invite friend", 40, 562},
         {"Connect to Facebook & get 100K FREE COINS!", 22, 605},
         {"Login", 40, 662},
         {"Register and keep playing on every device.", 22, 705},
         {"Sign-in/Sign-up", 40, 750},
         {"Like our page and get " + FormatWithCommas(LIKE_FACEBOOK_REWARD_COIN) + " FREE COINS", 22, 805},
         {"Like Facebook Page", 40, 850}}};
    for (const RowText& row : rows) {
        Ref<Label> label = Label::createWithTTF(row.text, kFont, row.size);
        // Anchored at the left edge and half height, so texts of size 40 and 22 start on the same
        // line at the left and sit centred on their y.
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(kRowTextX, row.y);
        inner->addChild(label);
    }

    PlayerProfile& profile = *PlayerProfile::getInstance();
    // An optional hook: it is tested before the call below, and an empty one counts as not logged
    // in.
    const auto& loggedIn = shellServices().facebookIsLoggedIn;
    for (const Control& control : kControls) {
        if (std::string(control.picture).empty()) {
            // The control's name goes into the switch and comes back with the change, which lets
            // one handler serve the three switches.
            Ref<SwitchControl> toggle = SwitchControl::create(
                "ui/MainMenu/switcher_back.png", "ui/MainMenu/switcher_knob.png",
                [this](bool on, const std::string& name) { onSwitchStateChanged(on, name); }, control.name);
            toggle->setAnchorPoint({0.5f, 0.5f});
            toggle->setPosition(control.at);
            // Any stored value other than 1 shows as off.
            toggle->setState(profile.getUIntValue(control.name, kOn) == kOn, false);
            inner->addChild(toggle);
            continue;
        }
        Ref<Button> button = addButton(inner, fmt::format("ui/MainMenu/{}.png", control.picture),
                                       control.name, {0.5f, 0.5f}, control.at);
        // The picture serves the normal state only.
        button->loadTexturePressed("");
        // Copied into a string so that the comparisons below look at the text; comparing the const
        // char pointers would compare addresses.
        const std::string name = control.name;
        if (name == "FacebookConnect") {
            // Kept so that onSocialLogin can disable the button after a login that succeeds while
            // the popup is up.
            facebookConnectButton = button.get();
            button->setEnabled(!(loggedIn && loggedIn()));
        } else if (name == "Signup") {
            button->setEnabled(!profile.isAlreadySignin());
        }
    }
    Ref<Picture> divider = Picture::create("ui/MainMenu/delimiter_line.png");
    // Height 440 falls between the sounds switch at 380 and the invitation buttons at 500.
    divider->setPosition(kListSize.width / 2, kDividerY);
    inner->addChild(divider);
}

void SettingsView::show(Node* node) {
    Scene* scene = findScene(node);
    if (!scene) {
        return;
    }
    attachCentred(scene, PopupZ);
}

void SettingsView::hide() {
    // A repeated call during the fade is ignored, so the close callback runs once.
    if (isHiding()) {
        return;
    }
    Popup::hide();
    // Has to come before runAction, or it would stop the fade that has just been started.
    stopAllActions();
    // The action carries its own copy of the callback and so does not reach back into the popup
    // for it. The callback runs after the fade and before the removal.
    std::function<void()> close = onClose;
    runAction(Sequence::create({FadeOut::create(HideSeconds), CallFunc::create([close] {
                                    if (close) {
                                        close();
                                    }
                                }),
                                RemoveSelf::create()}));
}

// Tells the buttons apart by the names given in kControls, plus "close" from init. A name without
// a branch does nothing.
void SettingsView::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    PlayerProfile& profile = *PlayerProfile::getInstance();
    const ShellServices& shell = shellServices();
    if (name == "close") {
        // Disabled at once, so that it takes no second press during the fade. The switch handler
        // sets values without calling Save itself; this press does it.
        button->setEnabled(false);
        profile.Save(true);
        hide();
    } else if (name == "RemoveInfo") {
        tell(WeakRef<SettingsView>(this), "Sorry, This feature will be available for the next update!");
    } else if (name == "PrivacyPolicy") {
        AppManager::shared()->openUrl(shopServices().privacyPolicyAddress);
    } else if (name == "FacebookLikePage") {
        // The page opens on every press, while the reward below depends on the mark in the
        // profile.
        AppManager::shared()->openUrl(shell.socialPageAddress);
        if (!profile.isFacebookPageLiked()) {
            // Marked before paying, so that the reward is paid once whatever comes next.
            profile.setFacebookPageLiked();
            BaseScene::creditPlayer(LIKE_FACEBOOK_REWARD_COIN, 0);
            tell(WeakRef<SettingsView>(this), "Congratulations, you have earned " +
                                                  FormatWithCommas(LIKE_FACEBOOK_REWARD_COIN) + " Coins");
        }
    } else if (name == "FacebookConnect") {
        const auto& login = shopServices().loginWithIdentity;
        if (!login) {
            engine::logInfo("The social login is not in this build");
            return;
        }
        WeakRef<SettingsView> self(this);
        // The popup may have gone by the answer: the identity is stored and the link asked for
        // all the same.
        login([self](bool ok, const SocialIdentity& identity) { onSocialLogin(self, ok, identity); });
    } else if (name == "Signup") {
        // hide only starts the fade, and the popup is removed at its end, so this is still valid
        // for the call that follows.
        hide();
        callService(shell.showSignup, "The account dialog", this);
    } else if (name == "InviteEMail") {
        AppManager::shared()->shareTheGame(AppManager::ShareEmail);
    } else if (name == "InviteSMS") {
        AppManager::shared()->shareTheGame(AppManager::ShareSms);
    } else if (name == "InviteWhatsapp") {
        AppManager::shared()->shareTheGame(AppManager::ShareWhatsApp);
    }
}

void SettingsView::onSocialLogin(const WeakRef<SettingsView>& popup, bool ok,
                                 const SocialIdentity& identity) {
    // A failed or refused login stores nothing and leaves the connect button as it was, ready for
    // another try.
    if (!ok) {
        return;
    }
    // The e-mail address is the player's own and stays out of the log.
    engine::logInfo("{}, {}", identity.userId, identity.name);
    // Stored before the link is asked for, so the identity is kept whatever the backend answers.
    storeIdentity(identity);
    if (const auto& picture = shellServices().facebookPicture) {
        picture(identity.userId, true);
    }
    if (SettingsView* view = popup.get(); view && view->facebookConnectButton) {
        view->facebookConnectButton->setEnabled(false);
    }
    // A missing hook and an empty answer both end as an empty token and take the same way out
    // below.
    const auto& tokenOf = shellServices().facebookAccessToken;
    const std::string token = tokenOf ? tokenOf() : std::string();
    if (token.empty()) {
        // Without a token the backend is never asked and would never answer.
        onRegistrationCallback(popup, kNotAsked);
        return;
    }
    PlayfabHelper::getInstance()->LinkWithFacebook(
        token, [popup](int code) { onRegistrationCallback(popup, code); });
}

// For callers without a popup: the empty weak reference makes any message go to the running scene.
bool SettingsView::onRegistrationCallback(int code) {
    return onRegistrationCallback(WeakRef<SettingsView>(), code);
}

// Code 0 pays the reward and tells the player, kAlreadyLinked is only logged, and other codes,
// kNotAsked among them, pass silently. The result is true on every path, so it does not say
// whether the link succeeded.
bool SettingsView::onRegistrationCallback(const WeakRef<SettingsView>& popup, int code) {
    if (code == 0) {
        engine::logInfo("*** SERVER API: FB Rewarded Registration!");
        // Paid once, also when the popup closed meanwhile or no economy scene runs.
        BaseScene::creditPlayer(LinkReward, 0);
        // The amount comes from LinkReward, while the text in buildRows spells it out as 100K; a
        // change of the reward needs both.
        tell(popup, fmt::format("Congratulations, You are just received {} coins reward!",
                                FormatWithCommas(LinkReward)));
        return true;
    }
    if (code == kAlreadyLinked) {
        engine::logInfo("*** SERVER API: FB Already Linked!");
    }
    // A link the backend refused leaves the social login as it stands: the identity stays stored.
    return true;
}

// Stores 1 or 0 under the switch's own name, the value buildRows compares with kOn when the popup
// is next built. Notifications are only stored here; music and sounds also take effect at once.
void SettingsView::onSwitchStateChanged(bool on, const std::string& name) {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    AudioManager& audio = *AudioManager::getInstance();
    if (name == "SettingsNotification") {
        profile.setUIntValue(name, on ? 1 : 0);
    } else if (name == "SettingsMusic") {
        if (on) {
            // The two branches mirror each other: the volume is raised before the music resumes,
            // and lowered after it has paused.
            audio.setMusicVolume(1);
            audio.ResumeBackgroundMusic();
        } else {
            audio.PauseBackgroundMusic();
            audio.setMusicVolume(0);
        }
        profile.setUIntValue(name, on ? 1 : 0);
    } else if (name == "SettingsSounds") {
        audio.setSoundsVolume(on ? 1.0f : 0.0f);
        profile.setUIntValue(name, on ? 1 : 0);
    }
}
