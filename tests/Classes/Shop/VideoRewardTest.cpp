// What a watched rewarded video pays, by the offer that asked for it, from the host's answer to
// the balance: the host's text is read as a number, and no text can take coins away.

#include "Classes/Profile/GameConstants.h"
#include "Classes/Shop/StoreAnswers.h"
#include "hostbridge/HostAnswers.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include <string>
#include <vector>

namespace {

using shelltest::ShellTest;

class VideoRewardTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Answers run at once on the test's thread.
        hostbridge::setAnswerPoster({});
        installStoreAnswers();
    }
};

TEST_F(VideoRewardTest, EachOfferPaysItsOwnAmountOnceAndNoTextTakesCoins) {
    struct Case {
        int32_t offer;
        std::string amount;
        int64_t paid;
        uint32_t offerAfter;
    };
    const std::vector<Case> cases{
        {0, "250", 250, 0},
        {0, "  +250 coins", 250, 0},
        {0, "coins", 0, 0},
        {0, "-500", 0, 0},
        {0, "99999999999", INT32_MAX, 0},
        {1, "250", REWARDED_POPUP_SCREEN_COIN, 1},
        {2, "250", 0, 3},
        {3, "250", 0, 3},
        {-1, "250", 0, static_cast<uint32_t>(-1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offer) + " '" + c.amount + "'");
        profile().setCoins(1'000);
        profile().setRewardedPopupScreen(c.offer);
        hostbridge::onVideoReward(c.amount);
        EXPECT_EQ(static_cast<int64_t>(profile().getCoins()), 1'000 + c.paid);
        EXPECT_EQ(profile().typeRewardedPopupScreen(), c.offerAfter);
        // The offer stays, so a second video of the coin offer pays the same again.
        if (c.offer == 1) {
            hostbridge::onVideoReward(c.amount);
            EXPECT_EQ(static_cast<int64_t>(profile().getCoins()), 1'000 + 2 * c.paid);
        }
    }
}

} // namespace
