// The header bar's social button: the player's photo takes the place of the social button when
// its download is announced, also after a social connect made while the bar is on screen.

#include "Classes/Shell/TopBar.h"
#include "Classes/Shell/CoinsPanel.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include "platform/engine/EventCenter.h"

#include <map>

namespace shelltest {
namespace {

constexpr char kPictureEvent[] = "FB_USER_PICTURE_DOWNLOADED";
constexpr char kSocialButton[] = "ui/MainMenu/fb_button.png";

class TopBarTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        picture(kSocialButton, 76, 76);
        picture("ui/MainMenu/backbutton.png", 76, 76);
        picture("photos/ada.png", 64, 64);
        picture("ui/MainMenu/coinbalance.png", 200, 60);
        // The social bridge's answer: the path of a picture already downloaded, else nothing.
        shellServices().facebookPicture = [this](const std::string& userId, bool) {
            const auto found = onDisk.find(userId);
            return found == onDisk.end() ? std::string() : found->second;
        };
        scene = engine::Scene::create();
        run(scene);
    }

    TopBar* addBar(std::function<void()> back = {}) {
        engine::Ref<TopBar> bar = TopBar::create(std::move(back));
        scene->addChild(bar);
        return bar.get();
    }

    static void announce(const std::string& userId) {
        engine::EventCenter::shared().dispatch(kPictureEvent, std::string(userId));
    }

    // The right edge of the left button and the left edge of the coin balance, in the bar.
    static std::pair<float, float> gap(TopBar* bar) {
        engine::Button* left = bar->getBackButton();
        engine::Node* background = left->getParent();
        CoinsPanel* coins = nullptr;
        for (const auto& child : background->getChildren()) {
            coins = coins ? coins : dynamic_cast<CoinsPanel*>(child.get());
        }
        const float coinsLeft = coins->getPositionX() - coins->getContentSize().width / 2;
        return {left->getPositionX() + left->getContentSize().width, coinsLeft};
    }

    std::map<std::string, std::string> onDisk;
    engine::Ref<engine::Scene> scene;
};

TEST_F(TopBarTest, SocialConnectReplacesTheSocialButtonByThePhoto) {
    TopBar* bar = addBar();
    engine::Button* button = bar->getBackButton();
    ASSERT_EQ(button->getName(), "facebook");
    EXPECT_EQ(button->getNormalFile(), kSocialButton);

    // The connect stores the id; the download of another player's picture changes nothing.
    profile().setFBUserID("ada");
    onDisk["bruno"] = "photos/ada.png";
    announce("bruno");
    EXPECT_EQ(button->getNormalFile(), kSocialButton);

    onDisk["ada"] = "photos/ada.png";
    announce("ada");
    EXPECT_EQ(button->getNormalFile(), "photos/ada.png");
    EXPECT_EQ(button->getContentSize(), (engine::Size{TopBar::PhotoSize, TopBar::PhotoSize}));
    const auto [buttonRight, coinsLeft] = gap(bar);
    EXPECT_LE(buttonRight, coinsLeft);
}

TEST_F(TopBarTest, PhotoNotYetDownloadedKeepsItsPlace) {
    profile().setFBUserID("ada");
    TopBar* bar = addBar();
    engine::Button* button = bar->getBackButton();
    EXPECT_EQ(button->getNormalFile(), "");
    EXPECT_EQ(button->getContentSize(), (engine::Size{TopBar::PhotoSize, TopBar::PhotoSize}));
    const auto before = gap(bar);
    EXPECT_LE(before.first, before.second);

    onDisk["ada"] = "photos/ada.png";
    announce("ada");
    EXPECT_EQ(button->getNormalFile(), "photos/ada.png");
    EXPECT_EQ(gap(bar), before);
}

TEST_F(TopBarTest, BarWithBackActionIgnoresThePhoto) {
    profile().setFBUserID("ada");
    onDisk["ada"] = "photos/ada.png";
    int backs = 0;
    TopBar* bar = addBar([&backs] { ++backs; });
    announce("ada");
    engine::Button* button = bar->getBackButton();
    EXPECT_EQ(button->getName(), "back");
    EXPECT_EQ(button->getNormalFile(), "ui/MainMenu/backbutton.png");
    press(button);
    EXPECT_EQ(backs, 1);
}

} // namespace
} // namespace shelltest
