/*
 * Checks what the slot machine's views put on screen by building them in a test stage and reading
 * the resulting nodes back: positions, visibility, texts and parents. Tests of the machine itself
 * start with open(), which fills the scene member they work on; the others run an empty host
 * scene, create a view directly or run the theme list. Animations are driven with step and
 * stepSeconds, so a text read straight after a call shows the state before they have moved.
 * Profile values are set before the view that reads them is built. Views are held in a Ref, so
 * they can still be asked for their parent after closing.
 */
#include "Classes/Slots/FreeSpinView.h"
#include "Classes/Slots/JackpotPanel.h"
#include "Classes/Slots/PayoutsView.h"
#include "Classes/Slots/SlotsSelectThemeScene.h"
#include "platform/engine/Label.h"
#include "platform/engine/Stage.h"
#include "tests/Classes/Slots/SlotsTestSupport.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace slotstest {
namespace {

// Both ends are in the win-line layer's coordinates, and from is the end at which the drawn piece
// is anchored.
struct Segment {
    engine::Vec2 from, to;
};

// The segments drawn in the win-line layer, read back from their placement: each starts at its
// position and runs its length (the width less the round caps) along its rotation.
std::vector<Segment> segments(const SlotsGameScene& scene) {
    std::vector<Segment> out;
    for (const auto& child : scene.winLineLayer()->getChildren()) {
        const float h = child->getContentSize().height;
        // The picture's height stands for both round caps together: a piece 822 wide and 8 high
        // covers 814, the distance from -444 to 370.
        const float length = child->getContentSize().width - h;
        // Node rotation is in degrees and runs clockwise, while cos and sin want counter-clockwise
        // radians, hence the minus sign and the division by 180/pi.
        const float angle = -child->getRotation() / 57.29578f;
        const engine::Vec2 from = child->getPosition();
        out.push_back({from, {from.x + length * std::cos(angle), from.y + length * std::sin(angle)}});
    }
    return out;
}

// The ends come back through degrees, cos and sin, so they are compared within 0.05 units instead
// of exactly.
void expectSegment(const Segment& segment, engine::Vec2 from, engine::Vec2 to) {
    EXPECT_NEAR(segment.from.x, from.x, 0.05f);
    EXPECT_NEAR(segment.from.y, from.y, 0.05f);
    EXPECT_NEAR(segment.to.x, to.x, 0.05f);
    EXPECT_NEAR(segment.to.y, to.y, 0.05f);
}

class SlotsViewsTest : public SlotsTest {
protected:
    void SetUp() override {
        SlotsTest::SetUp();
        // The line picture gets a known size, 32 by 8, because segments() derives each length from
        // the height of the drawn piece.
        picture("ui/Slots/win_line.png", 32, 8);
    }
};

TEST_F(SlotsViewsTest, WinningLinesAndThePreviewFollowTheirCellsAndButtons) {
    ASSERT_NE(open(), nullptr);
    // segments() reads every child of the layer, so the layer is cleared before each drawing;
    // pieces left from an earlier one would spoil the counts.
    scene->hideWinLines();
    scene->lightUpWinLines(0, {255, 255, 255}, false);
    auto drawn = segments(*scene);
    ASSERT_EQ(drawn.size(), 1u);
    // The five middle cells lie at one height, so a single piece is enough. It ends at 370, half a
    // cell beyond the last reel's centre (296 + 74).
    expectSegment(drawn[0], {-444, 0}, {370, 0});

    scene->hideWinLines();
    scene->lightUpWinLines(0, {255, 255, 255}, true);
    drawn = segments(*scene);
    ASSERT_EQ(drawn.size(), 1u);
    // The preview starts further left, at -3.35 cells (-3.35 * 148 = -495.8), and the whole line
    // moves down to -7.5 instead of staying on the row's centre at 0.
    expectSegment(drawn[0], {-495.8f, -7.5f}, {370, -7.5f});

    // Line 30: bottom, then four times top, its button on the right.
    scene->hideWinLines();
    scene->lightUpWinLines(29, {255, 255, 255}, false);
    drawn = segments(*scene);
    ASSERT_EQ(drawn.size(), 3u);
    // The checks rely on the order of the layer's children: the slanted piece comes first, then
    // the lead-in from the left edge, then the level run to the right.
    expectSegment(drawn[0], {-296, -159}, {-148, 159});
    expectSegment(drawn[1], {-370, -159}, {-296, -159});
    expectSegment(drawn[2], {-148, 159}, {370, 159});

    // Its preview leaves level with its button, where the rising segment crosses that height.
    scene->hideWinLines();
    scene->lightUpWinLines(29, {255, 255, 255}, true);
    drawn = segments(*scene);
    ASSERT_EQ(drawn.size(), 3u);
    const engine::Vec2 button = scene->getLineButtonPosition(29);
    EXPECT_FLOAT_EQ(button.y, 202.5f);
    EXPECT_NEAR(drawn[0].to.y, 202.5f, 0.05f);
    // The level run must begin exactly where the slanted one ends, or a gap would show. With the
    // slope of the plain line, 318 up over 148 across, height 202.5 is reached 361.5 / 318 * 148,
    // about 168, to the right of -296, so a little past the second reel's centre.
    expectSegment(drawn[2], drawn[0].to, {2.85f * 148, 202.5f});
}

TEST_F(SlotsViewsTest, WinningRunLightsOnlyItsBoxes) {
    ASSERT_NE(open(), nullptr);
    scene->lightUpWinBoxes(3, {255, 0, 0}, 3);
    std::vector<engine::Vec2> lit;
    // The boxes share one parent, so finding any one of them leads to the rest; those not lit stay
    // in the tree and are told apart by visibility alone.
    for (const auto& child : findNamed(scene, "win_box")->getParent()->getChildren()) {
        if (child->isVisible()) {
            lit.push_back(child->getPosition());
        }
    }
    // Line 4 runs top, middle, bottom over the first three reels.
    const std::vector<engine::Vec2> expected{{-296, 159}, {-148, 0}, {0, -159}};
    // The comparison includes the order, so the boxes must be children in reel order, left to
    // right. The fourth and fifth reels of the line must stay dark because the run length passed
    // is 3.
    EXPECT_EQ(lit, expected);
}

TEST_F(SlotsViewsTest, WinLabelCountsUpOnlyFromTwenty) {
    ASSERT_NE(open(), nullptr);
    // The win label is recognised by its text "$0", two levels below the spin button's parent. The
    // lambda runs at once, and it has to do so before the first amount is set, since the text no
    // longer matches afterwards.
    auto* label = [this]() -> engine::Label* {
        for (auto* node : {findNamed(scene, "spin")->getParent()}) {
            for (const auto& child : node->getChildren()) {
                for (const auto& inner : child->getChildren()) {
                    if (auto* text = dynamic_cast<engine::Label*>(inner.get());
                        text && text->getString() == "$0") {
                        return text;
                    }
                }
            }
        }
        return nullptr;
    }();
    ASSERT_NE(label, nullptr);
    scene->setWinAmountLabel(19, 0);
    // No step lies between the call and this check: 19 is shown immediately, without counting.
    EXPECT_EQ(label->getString(), "$19");
    scene->setWinAmountLabel(1000, 0);
    // A large amount starts again from zero, not from the 19 shown before. Two steps later it is
    // still on its way, and after 1.1 more seconds it has arrived.
    EXPECT_EQ(label->getString(), "$0");
    step(2);
    EXPECT_NE(label->getString(), "$1000");
    stepSeconds(1.1f);
    EXPECT_EQ(label->getString(), "$1000");
}

TEST_F(SlotsViewsTest, FreeSpinViewSkipsToTheFrameTheTimePointsToAndThenHandsBack) {
    engine::Ref<engine::Scene> host = engine::Scene::create();
    run(host);
    int32_t done = 0;
    engine::Ref<FreeSpinView> view = FreeSpinView::create(6, [&done] { ++done; });
    view->show(host.get());
    stepSeconds(2.2f);
    EXPECT_EQ(view->currentFrame(), 1);
    // A single step of 0.35 seconds takes the view from frame 1 to frame 5. Were the frame
    // advanced once per step, it would only reach 2, and a slow device would stretch the
    // animation.
    step(1, 0.35f);
    EXPECT_EQ(view->currentFrame(), 5);
    stepSeconds(9.4f);
    // So far 2.2 + 0.35 + 9.4 = 11.95 seconds have passed, just short of the end; the next 0.6
    // make 12.55 and must cross it.
    EXPECT_EQ(done, 0);
    stepSeconds(0.6f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(view->getParent(), nullptr);

    // An empty continuation closes the view all the same.
    engine::Ref<FreeSpinView> silent = FreeSpinView::create(3, {});
    silent->show(host.get());
    stepSeconds(12.5f);
    EXPECT_EQ(silent->getParent(), nullptr);
}

TEST_F(SlotsViewsTest, JackpotPanelShowsTheJackpotAndAddsOneEveryTenSeconds) {
    engine::Ref<engine::Scene> host = engine::Scene::create();
    run(host);
    // The jackpot is changed by adding, so the difference to the present value is added to arrive
    // at 9876.
    profile().addSlotsJackpot(9876 - profile().getSlotsJackpot());
    engine::Ref<JackpotPanel> panel = JackpotPanel::create();
    host->addChild(panel);
    EXPECT_EQ(panel->amountLabel()->getString(), "9,876.");
    // Slightly more than ten seconds, so that rounding in the summed steps can't leave the tick
    // just ahead. Both the stored jackpot and the text must have moved by one.
    stepSeconds(10.05f);
    EXPECT_EQ(profile().getSlotsJackpot(), 9877u);
    EXPECT_EQ(panel->amountLabel()->getString(), "9,877.");
}

TEST_F(SlotsViewsTest, PayTableDrawsEveryLineAndClosesOnce) {
    picture("ui/Slots/theme1/items/Wild.png", 148, 159);
    engine::Ref<engine::Scene> host = engine::Scene::create();
    run(host);
    for (int32_t lines : {30, 20}) {
        engine::Ref<PayoutsView> view = PayoutsView::create("theme1", lines);
        ASSERT_EQ(view->pages()->getPageCount(), 3u);
        size_t drawn = 0;
        for (const auto& child : view->pages()->getPage(2)->getChildren()) {
            // Page 2 also holds other children, so only those named "payline" count towards the 30
            // or 20 lines.
            drawn += child->getName() == "payline" ? 1 : 0;
        }
        EXPECT_EQ(drawn, static_cast<size_t>(lines));
    }
    engine::Ref<PayoutsView> view = PayoutsView::create("theme1", 30);
    view->show(host.get());
    // Diamond: rows for 4, 3 and 2 with the jackpot in place of the 5; "A" has no row for 2.
    std::vector<std::string> rows;
    for (const auto& child : view->pages()->getPage(0)->getChildren()) {
        auto* picture = dynamic_cast<engine::Picture*>(child.get());
        if (picture && picture->getPath().ends_with("/A.png")) {
            for (const auto& row : picture->getChildren()) {
                rows.push_back(dynamic_cast<engine::Label*>(row.get())->getString());
            }
        }
    }
    // A symbol's rows are label pairs, run length then payout: 5 pays 100, 4 pays 50 and 3 pays
    // 10. Their order as children is part of the check.
    EXPECT_EQ(rows, (std::vector<std::string>{"5", "100", "4", "50", "3", "10"}));
    // The Wild's rule stands below all of its run rows.
    float lowestRow = 1e9f;
    float ruleTop = -1e9f;
    for (const auto& child : view->pages()->getPage(1)->getChildren()) {
        auto* picture = dynamic_cast<engine::Picture*>(child.get());
        if (picture && picture->getPath().ends_with("/Wild.png")) {
            // With no rows, lowestRow would stay at its huge starting value and the comparison
            // after the loop would hold without measuring anything.
            ASSERT_FALSE(picture->getChildren().empty());
            for (const auto& row : picture->getChildren()) {
                lowestRow = std::min(lowestRow, row->getWorldBoundingBox().minY());
            }
        }
        auto* label = dynamic_cast<engine::Label*>(child.get());
        if (label && label->getString().starts_with("Wild symbols")) {
            ruleTop = label->getWorldBoundingBox().maxY();
        }
    }
    EXPECT_LT(ruleTop, lowestRow);
    auto* close = dynamic_cast<engine::Button*>(findNamed(view.get(), "close"));
    view->onButtonPressed(close, engine::ButtonEvent::Began);
    view->onButtonPressed(close, engine::ButtonEvent::Ended);
    EXPECT_FALSE(close->isEnabled());
    // The handler is called directly, so this second release reaches it although the button is
    // already disabled; the view must still close normally.
    view->onButtonPressed(close, engine::ButtonEvent::Ended);
    stepSeconds(0.4f);
    EXPECT_EQ(view->getParent(), nullptr);
}

// The close button stands over the board's corner; on a 4:3 screen the board shrinks so that the
// button stays whole on screen, and on a wide one it keeps (almost) its own size.
TEST_F(SlotsViewsTest, PayTableKeepsItsCloseButtonOnScreen) {
    picture("ui/Slots/paytable.png", 1000, 730);
    picture("ui/Slots/close_button.png", 64, 64);
    engine::Stage& stage = engine::Stage::shared();
    // The stage is shared by the whole test process, so its frame size is remembered here and put
    // back after the loop.
    const engine::Size wide = stage.getFrameSize();
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1366, 768}}) {
        // The size changes before the scene and the view are made, so that both are laid out for
        // it.
        stage.setFrameSize(width, height);
        engine::Ref<engine::Scene> host = engine::Scene::create();
        run(host);
        engine::Ref<PayoutsView> view = PayoutsView::create("theme1", 30);
        view->show(host.get());
        const engine::Rect box = findNamed(view.get(), "close")->getWorldBoundingBox();
        const engine::Vec2 origin = stage.getVisibleOrigin();
        const engine::Size visible = stage.getVisibleSize();
        EXPECT_GE(box.minX(), origin.x) << width;
        EXPECT_LE(box.maxX(), origin.x + visible.width) << width;
        EXPECT_LE(box.maxY(), origin.y + visible.height) << width;
        EXPECT_GT(view->getScale(), width == 1366 ? 0.95f : 0.9f) << width;
    }
    stage.setFrameSize(static_cast<int32_t>(wide.width), static_cast<int32_t>(wide.height));
}

// Each row gives the level, launch count and flag before the call, then the expected answer, count
// and flag. Prompting sets the count back to 0: level 1 with 3 launches does, level 8 with 3
// doesn't and keeps its 3. The flag is cleared in the rows for levels 3, 6 and 9 even when no
// prompt comes, as in {3, 2, 1}, where the count stays 2.
TEST_F(SlotsViewsTest, ThemeListRatePromptFollowsLevelAndLaunches) {
    struct Case {
        uint32_t level;
        int64_t launches;
        int64_t flag;
        bool prompt;
        int64_t launchesAfter;
        int64_t flagAfter;
    };
    const Case cases[] = {
        {1, 0, 1, false, 0, 1}, {1, 3, 1, true, 0, 1}, {3, 2, 1, false, 2, 0}, {6, 6, 1, true, 0, 0},
        {8, 3, 1, false, 3, 1}, {9, 9, 1, true, 0, 0}, {9, 18, 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        // Both values are set again for each row, because the call under test changes them.
        profile().setOpenCountApp(c.launches);
        profile().setShowRateWhenSpinning(0, c.flag);
        EXPECT_EQ(SlotsSelectThemeScene::takeRatePrompt(c.level), c.prompt) << c.level << " " << c.launches;
        EXPECT_EQ(profile().getOpenCountApp(), c.launchesAfter) << c.level << " " << c.launches;
        EXPECT_EQ(profile().getShowRateWhenSpinning(0), c.flagAfter) << c.level << " " << c.launches;
    }
}

TEST_F(SlotsViewsTest, ThemeListLocksThemesAboveTheLevel) {
    profile().setLevel(4);
    run(SlotsSelectThemeScene::createScene());
    auto* list = sceneChild<SlotsSelectThemeScene>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(dynamic_cast<engine::Button*>(findNamed(list, "theme1"))->isEnabled());
    EXPECT_TRUE(dynamic_cast<engine::Button*>(findNamed(list, "theme2"))->isEnabled());
    auto* third = dynamic_cast<engine::Button*>(findNamed(list, "theme3"));
    EXPECT_FALSE(third->isEnabled());
    // A locked button still carries its line count as the tag.
    EXPECT_EQ(third->getTag(), SlotsConfig::lines);
    auto* text = findClass<engine::Label>(third);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Needs level 7");
}

} // namespace
} // namespace slotstest
