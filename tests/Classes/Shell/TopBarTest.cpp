// The header bar's social button: the player's photo takes the place of the social button when
// its download is announced, also after a social connect made while the bar is on screen.

#include "Classes/Shell/TopBar.h"
#include "Classes/Shell/CoinsPanel.h"
#include "Classes/Shell/Popup.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include "platform/engine/EventCenter.h"
#include "platform/engine/Stage.h"

#include <fmt/format.h>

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
            // The map is read at the time of the call, so a test can add a picture after the bar
            // exists and then announce it.
            const auto found = onDisk.find(userId);
            return found == onDisk.end() ? std::string() : found->second;
        };
        scene = engine::Scene::create();
        run(scene);
    }

    // The returned pointer is not owning: the scene keeps the bar alive once the local reference
    // is gone.
    TopBar* addBar(std::function<void()> back = {}) {
        engine::Ref<TopBar> bar = TopBar::create(std::move(back));
        scene->addChild(bar);
        return bar.get();
    }

    // Plays the end of a download. The event carries only the user id, so onDisk must be filled
    // first for the bar to find the path.
    static void announce(const std::string& userId) {
        engine::EventCenter::shared().dispatch(kPictureEvent, std::string(userId));
    }

    // The right edge of the left button and the left edge of the coin balance, in the bar.
    static std::pair<float, float> gap(TopBar* bar) {
        engine::Button* left = bar->getBackButton();
        engine::Node* background = left->getParent();
        CoinsPanel* coins = nullptr;
        // The coin balance has no accessor used here, so it is found by type among the siblings of
        // the left button, and the first match is kept.
        for (const auto& child : background->getChildren()) {
            coins = coins ? coins : dynamic_cast<CoinsPanel*>(child.get());
        }
        // The two edges are computed differently: the coin panel's position is taken as its
        // centre, the button's as its left edge. A change of either anchor would make this result
        // wrong.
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
    // Bruno's id leads to a real picture, so a bar that ignored whose download was announced would
    // show it and fail here.
    onDisk["bruno"] = "photos/ada.png";
    announce("bruno");
    EXPECT_EQ(button->getNormalFile(), kSocialButton);

    onDisk["ada"] = "photos/ada.png";
    announce("ada");
    EXPECT_EQ(button->getNormalFile(), "photos/ada.png");
    EXPECT_EQ(button->getContentSize(), (engine::Size{TopBar::PhotoSize, TopBar::PhotoSize}));
    // The photo may differ in size from the button it replaces, so it must still end before the
    // coin balance begins.
    const auto [buttonRight, coinsLeft] = gap(bar);
    EXPECT_LE(buttonRight, coinsLeft);
}

// Here the id is known before the bar is built but no file is there yet. The button shows no
// picture and already has the photo's size, so nothing in the header shifts when the download
// arrives.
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

// The photo is both on disk and announced, so only the back action can be what keeps it away. The
// press then shows that the button still runs that action.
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

// A dialog as wide as the account dialog, with its close button over the top-right corner.
class CornerDialog : public Popup {
public:
    static engine::Ref<CornerDialog> create() { return make<CornerDialog>(); }
    bool init() override {
        if (!Popup::init()) {
            return false;
        }
        engine::Ref<engine::Picture> background = setBackground("ui/Test/dialog.png");
        const engine::Size size = getContentSize();
        // The centre lies 10 units inside the corner. With a 70-unit picture, 35 on either side of
        // its centre, the button sticks out 25 units past the dialog's top and right edges.
        close = addButton(background.get(), "ui/MainMenu/close_button.png", "close", {0.5f, 0.5f},
                          {size.width - 10, size.height - 10})
                    .get();
        return true;
    }
    // The dialog is attached first, since the button has a place on the screen to compare with the
    // header only once it is in the tree. The bar must be in the scene before this call.
    void showOn(engine::Node* parent) {
        attachCentred(parent, 10);
        keepClearOfHeader(close);
    }
    // Not owning; the dialog's tree holds the button.
    engine::Button* close = nullptr;

protected:
    void ProcessButtonAction(engine::Button*) override {}
};

// Converts two opposite corners, so the scale of the node and its parents counts in the size. The
// box is right only for nodes that are not rotated.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Vec2 low = node->convertToWorldSpace({0, 0});
    const engine::Vec2 high =
        node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
    return {low, engine::Size{high.x - low.x, high.y - low.y}};
}

// Runs the same dialog in three window shapes. It must shrink where its close button would meet
// the settings button, and keep its full scale where there is room.
TEST_F(TopBarTest, CornerCloseButtonKeepsClearOfTheSettingsButton) {
    picture("ui/MainMenu/settings.png", 76, 76);
    picture("ui/MainMenu/close_button.png", 70, 70);
    picture("ui/Test/dialog.png", 973, 607);
    struct Case {
        int32_t width, height;
        bool shrinks;
    };
    // Only the window narrower than the design brings the two buttons together.
    for (const Case& c : {Case{1366, 768, false}, Case{1024, 768, true}, Case{2340, 1080, false}}) {
        SCOPED_TRACE(fmt::format("{}x{}", c.width, c.height));
        // The frame size is set before the scene, bar and dialog are made, so that they are laid
        // out for this window.
        engine::Stage::shared().setFrameSize(c.width, c.height);
        scene = engine::Scene::create();
        run(scene);
        TopBar* bar = addBar();
        const engine::Size win = engine::Stage::shared().getWinSize();
        bar->setPosition(win.width / 2, win.height);
        engine::Ref<CornerDialog> dialog = CornerDialog::create();
        dialog->showOn(scene.get());
        const engine::Rect close = worldBox(dialog->close);
        const engine::Rect gear = worldBox(bar->getSettingsButton());
        EXPECT_FALSE(close.intersects(gear));
        // Checked in both directions: a dialog that shrank in every window would also avoid the
        // overlap, but would fail in the two wide ones.
        EXPECT_EQ(dialog->getScale() < 1.0f, c.shrinks);
        // The dialog stays whole on the screen.
        EXPECT_LE(close.maxX(), engine::Stage::shared().getVisibleOrigin().x +
                                    engine::Stage::shared().getVisibleSize().width);
    }
}

} // namespace
} // namespace shelltest
