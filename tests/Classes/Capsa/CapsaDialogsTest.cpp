/*
 * Drives the game's dialogs, its city choice, the lobby's room sprite and the connection check
 * through taps, injected touches and direct calls, then reads the result from the widgets or from
 * GameHandler. GameHandler is one shared session: it carries rule points, city, player name and
 * ping times between the code under test and the checks, so SetUp puts the points and the city
 * back first. Time moves only when a test steps frames or changes the host's clock, which is why
 * fades and delays are followed by explicit steps.
 */
#include "Classes/Capsa/CapsaConnectionCheck.h"
#include "Classes/Capsa/CapsaInviteAcceptLayer.h"
#include "Classes/Capsa/CapsaRuleLayer.h"
#include "Classes/Capsa/CapsaThemeScene.h"
#include "Classes/Capsa/CapsaTutorialScene.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/RoomSprite.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "Classes/Shell/LoadingSplash.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Stage.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include <vector>

namespace shelltest {
namespace {

using engine::Ref;

class CapsaDialogsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The session outlives a single test, so values confirmed or chosen by an earlier one
        // would otherwise show up in the next.
        GameHandler::getInstance()->m_rulePoints = CapsaDefaultRulePoints;
        GameHandler::getInstance()->setSelectedCityIndex(0);
        picture("ui/Capsa/rules/capsa_rule_scrollboard.png", 800, 460);
        picture("ui/Capsa/rules/capsa_rule_slidebar.png", 250, 19);
        picture("ui/Capsa/rules/capsa_rule_slideball.png", 30, 30);
        picture("ui/Capsa/rules/capsa_rule_btn_confirm.png", 200, 60);
        picture("ui/Friends/message_popup.png", 900, 560);
        picture("ui/Friends/poker_lady.png", 300, 600);
        picture("ui/MainMenu/close_button.png", 60, 60);
        picture("ui/Capsa/tuto/capsa_tuto_next.png", 60, 60);
        picture("ui/Capsa/tuto/capsa_tuto_back.png", 60, 60);
        picture("ui/Capsa/invited_bg.png", 600, 400);
        picture("ui/Capsa/invite_accept.png", 160, 60);
        picture("ui/Capsa/invite_reject.png", 160, 60);
        picture("ui/Capsa/close_button.png", 50, 50);
        picture("ui/MainMenu/alert_box2.png", 600, 360);
        run(engine::Scene::create());
    }

    // Rule values as the dialog shows them.
    static std::vector<std::string> shown(const CapsaRuleLayer& dialog) {
        std::vector<std::string> values;
        for (size_t item = 0; item < CapsaRuleItemNames.size(); ++item) {
            values.push_back(dialog.shownValue(item));
        }
        return values;
    }
    // The caller keeps a reference, so the dialog can still be questioned after it has taken
    // itself off the scene.
    Ref<CapsaRuleLayer> openRules() {
        Ref<CapsaRuleLayer> dialog = CapsaRuleLayer::create();
        dialog->show(running());
        step();
        return dialog;
    }
};

TEST_F(CapsaDialogsTest, RuleSliderRoundsHalvesUpAndKeepsPerCardItemsAboveZero) {
    struct Case {
        size_t item;
        int32_t percent;
        int32_t shown;
    };
    // The value is the percentage of the item's maximum, rounded. With a maximum of 20, 37% is 7.4
    // and gives 7, while 38% is 7.6 and gives 8; with 4, 62% is 2.48 and gives 2, while 63% is
    // 2.52 and gives 3. A per-card item that would come to 0 is lifted to 1, as the 0% row of
    // RULE_ONE_TO_SIX_LEFT shows.
    const Case cases[] = {{RULE_STRAIGHT_FLUSH_LEFT, 37, 7}, {RULE_STRAIGHT_FLUSH_LEFT, 38, 8},
                          {RULE_STRAIGHT_FLUSH_LEFT, 0, 0},  {RULE_BIG_TWO_LEFT, 0, 0},
                          {RULE_ONE_TO_SIX_LEFT, 0, 1},      {RULE_ONE_TO_SIX_LEFT, 100, 1},
                          {RULE_THIRTEEN_LEFT, 9, 1},        {RULE_THIRTEEN_LEFT, 10, 1},
                          {RULE_TWELVE_LEFT, 50, 2},         {RULE_TWELVE_LEFT, 62, 2},
                          {RULE_TWELVE_LEFT, 63, 3},         {RULE_FOUR_OF_A_KIND_LEFT, 100, 15}};
    for (const Case& c : cases) {
        EXPECT_EQ(CapsaRuleLayer::pointForPercent(c.item, c.percent), c.shown)
            << CapsaRuleItemNames[c.item] << " at " << c.percent << "%";
    }
}

TEST_F(CapsaDialogsTest, EveryStoredRuleValueIsShownAgain) {
    Ref<CapsaRuleLayer> dialog = openRules();
    EXPECT_EQ(shown(*dialog), (std::vector<std::string>{"20", "15", "10", "1", "2", "3", "4", "5"}));
    // Each default is also its item's maximum, so every slider opens at 100.
    for (size_t item = 0; item < CapsaRuleItemNames.size(); ++item) {
        EXPECT_EQ(dialog->sliderOf(item)->getPercent(), 100);
    }
    // Whole percents cannot express every value exactly, so rounding has to bring each one back.
    // With a maximum of 15, the value 1 is 6.67%; both 6% (0.9) and 7% (1.05) round to 1 again.
    for (size_t item = 0; item < CapsaRuleItemNames.size(); ++item) {
        for (int32_t value = CapsaRuleLayer::getMinPoint(item); value <= CapsaRuleLayer::getMaxPoint(item);
             ++value) {
            GameHandler::getInstance()->m_rulePoints[item] = value;
            EXPECT_EQ(CapsaRuleLayer::create()->shownValue(item), std::to_string(value))
                << CapsaRuleItemNames[item];
        }
        // The default goes back before the next item, so only one item at a time differs from the
        // defaults.
        GameHandler::getInstance()->m_rulePoints[item] = CapsaDefaultRulePoints[item];
    }
}

TEST_F(CapsaDialogsTest, ConfirmStoresTheShownValuesAndBackStoresNothing) {
    Ref<CapsaRuleLayer> dialog = openRules();
    // The bar's place on the screen is read once and used for three touches, so the dialog gets
    // time to come to rest first.
    stepSeconds(2);
    // The first slider is dragged to its left end by a real touch; the others are set from code.
    engine::Slider* first = dialog->sliderOf(0);
    const engine::Rect bar = first->getWorldBoundingBox();
    engine::Stage::shared().injectTouch(engine::TouchPhase::Began, {bar.midX(), bar.midY()});
    // The finger goes 20 units past the bar's left end; the value has to stop at 0 instead of
    // turning negative.
    engine::Stage::shared().injectTouch(engine::TouchPhase::Moved, {bar.minX() - 20, bar.midY()});
    engine::Stage::shared().injectTouch(engine::TouchPhase::Ended, {bar.minX() - 20, bar.midY()});
    EXPECT_EQ(dialog->shownValue(0), "0");
    for (size_t item = 1; item < CapsaRuleItemNames.size(); ++item) {
        dialog->sliderOf(item)->setPercent(0);
        // A percent set from code is reported to the dialog by hand, whereas the touch on the
        // first slider reached it without this call.
        dialog->onSliderEvent(dialog->sliderOf(item));
    }

    // Back leaves the session as it was, and the dialog goes after its fade.
    dialog->onBack();
    stepSeconds(0.3F);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(GameHandler::getInstance()->m_rulePoints, CapsaDefaultRulePoints);

    dialog = openRules();
    for (size_t item = 0; item < CapsaRuleItemNames.size(); ++item) {
        dialog->sliderOf(item)->setPercent(0);
        dialog->onSliderEvent(dialog->sliderOf(item));
    }
    ASSERT_TRUE(tap("rule_confirm"));
    // The first three items may fall to 0; the five per-card items stop at 1 even with their
    // sliders at 0.
    EXPECT_EQ(GameHandler::getInstance()->m_rulePoints, (CapsaRulePoints{0, 0, 0, 1, 1, 1, 1, 1}));
    stepSeconds(0.3F);
    EXPECT_EQ(dialog->getParent(), nullptr);

    // A per-card value of 0 in the session comes back as 1 once confirmed.
    GameHandler::getInstance()->m_rulePoints[RULE_TWELVE_LEFT] = 0;
    dialog = openRules();
    dialog->onClickConfirm();
    EXPECT_EQ(GameHandler::getInstance()->m_rulePoints[RULE_TWELVE_LEFT], 1);
}

TEST_F(CapsaDialogsTest, RuleDialogTakesEveryTouchOverWhatLiesBeneath) {
    int32_t beneath = 0;
    Ref<engine::Button> under = engine::Button::create("ui/Capsa/rules/capsa_rule_btn_confirm.png");
    under->setName("under");
    under->setPosition(100, 100);
    under->addClickEventListener([&beneath](engine::Button*) { ++beneath; });
    running()->addChild(under);
    ASSERT_TRUE(tap("under"));
    EXPECT_EQ(beneath, 1);
    Ref<CapsaRuleLayer> dialog = openRules();
    // The tap goes to a point, not to a named widget, so whatever lies on top receives it. The
    // earlier tap proved that the button reacts, so a count still at 1 means the dialog kept this
    // one.
    engine::tapAt({100, 100});
    EXPECT_EQ(beneath, 1);
}

TEST_F(CapsaDialogsTest, TutorialPagesLightTheirChapterAndHideTheEndArrows) {
    for (int32_t page = 1; page <= CapsaTutorialScene::PageCount; ++page) {
        picture(CapsaTutorialScene::pagePicture(page), 850, 480);
    }
    Ref<CapsaTutorialScene> tutorial = CapsaTutorialScene::create();
    tutorial->show(running());
    stepSeconds(1);
    EXPECT_EQ(tutorial->pageIndex(), 1);
    EXPECT_FALSE(tutorial->backItem()->isVisible());
    EXPECT_TRUE(tutorial->nextItem()->isVisible());
    // The second chapter begins at page 9 and the third at page 11. A chapter's light stays on in
    // later chapters, so from page 11 both are lit.
    for (int32_t page = 2; page <= CapsaTutorialScene::PageCount; ++page) {
        ASSERT_TRUE(tap("tuto_next")) << page;
        EXPECT_EQ(tutorial->pageIndex(), page);
        ASSERT_NE(tutorial->page()->getTexture(), nullptr);
        EXPECT_EQ(tutorial->page()->getTexture()->path(), CapsaTutorialScene::pagePicture(page));
        EXPECT_EQ(tutorial->isStepLit(2), page >= 9) << page;
        EXPECT_EQ(tutorial->isStepLit(3), page >= 11) << page;
        EXPECT_TRUE(tutorial->backItem()->isVisible());
    }
    EXPECT_FALSE(tutorial->nextItem()->isVisible());
    // The arrow is hidden on the last page and cannot be tapped, so the handler is called directly
    // to show that the page number does not run past 15.
    tutorial->onClickRight();
    EXPECT_EQ(tutorial->pageIndex(), 15);
    // Seven taps lead from page 15 to page 8, back across both chapter starts, so each light must
    // go out again.
    for (int32_t page = 14; page >= 8; --page) {
        ASSERT_TRUE(tap("tuto_back"));
    }
    EXPECT_EQ(tutorial->pageIndex(), 8);
    EXPECT_FALSE(tutorial->isStepLit(2));
    EXPECT_FALSE(tutorial->isStepLit(3));
}

TEST_F(CapsaDialogsTest, TutorialRevealsEveryPageFromAnEmptyBand) {
    Ref<CapsaTutorialScene> tutorial = CapsaTutorialScene::create();
    EXPECT_EQ(tutorial->revealHeight(), 0);
    tutorial->show(running());
    // Ten frames open 30 units of the page, far less than its full height, so the band is caught
    // halfway.
    step(10);
    EXPECT_EQ(tutorial->revealHeight(), 30);
    // The band hangs from the popup's top edge.
    EXPECT_EQ(tutorial->pageClip()->getPositionY(), 560 - 30);
    EXPECT_EQ(tutorial->pageClip()->getContentSize().height, 30);
    stepSeconds(5);
    // The growth ends at 560, the height given to the popup picture in SetUp.
    EXPECT_EQ(tutorial->revealHeight(), 560);
    tutorial->onClickRight();
    EXPECT_EQ(tutorial->revealHeight(), 0);
    step(2);
    // Turning back while the new page has hardly begun to open must also start from an empty band,
    // not carry on from the height reached.
    tutorial->onClickLeft();
    EXPECT_EQ(tutorial->revealHeight(), 0);
}

TEST_F(CapsaDialogsTest, TutorialCloseRunsOnceAndRemovesTheTutorial) {
    Ref<CapsaTutorialScene> tutorial = CapsaTutorialScene::create();
    tutorial->show(running());
    stepSeconds(1);
    ASSERT_TRUE(tap("close"));
    auto* close = dynamic_cast<engine::Button*>(engine::findVisibleWidget("close"));
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->isEnabled());
    // The disabled button is still visible and tap still returns true, so that result only says
    // the widget was found, not that a click ran.
    EXPECT_TRUE(tap("close"));
    step();
    // One frame after the tap the tutorial is still attached; removal comes with a delay, which
    // the half second below covers.
    EXPECT_NE(tutorial->getParent(), nullptr);
    stepSeconds(0.5F);
    EXPECT_EQ(tutorial->getParent(), nullptr);
}

TEST_F(CapsaDialogsTest, InviteAcceptDialogRunsOnlyTheActionsItIsGiven) {
    Ref<CapsaInviteAcceptLayer> dialog = CapsaInviteAcceptLayer::create();
    running()->addChild(dialog);
    // With no callbacks set, both buttons must be harmless to tap and leave the dialog open.
    ASSERT_TRUE(tap("invite_accept"));
    ASSERT_TRUE(tap("invite_reject"));
    EXPECT_NE(dialog->getParent(), nullptr);

    std::vector<std::string> answers;
    dialog->setCallback([&answers](engine::Button*) { answers.push_back("accept"); },
                        [&answers](engine::Button*) { answers.push_back("reject"); });
    ASSERT_TRUE(tap("invite_accept"));
    ASSERT_TRUE(tap("invite_reject"));
    EXPECT_EQ(answers, (std::vector<std::string>{"accept", "reject"}));
    // Answering does not close the dialog either; a caller that wants it gone has to remove it in
    // its callback. Only the close button takes it away by itself.
    EXPECT_NE(dialog->getParent(), nullptr);

    // The close button is centred on the dialog's top-right corner.
    auto* close = engine::findVisibleWidget("invite_close");
    ASSERT_NE(close, nullptr);
    const engine::Rect box = close->getWorldBoundingBox();
    // The 600 by 400 background is centred on a 1366 by 768 screen, so its corner lies at 683 +
    // 300 = 983 and 384 + 200 = 584.
    EXPECT_FLOAT_EQ(box.midX(), 1366 / 2.0F + 300);
    EXPECT_FLOAT_EQ(box.midY(), 768 / 2.0F + 200);
    ASSERT_TRUE(tap("invite_close"));
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(CapsaDialogsTest, CityChoiceBecomesTheSessionCityAndOpensTheLobby) {
    for (int32_t city = 1; city <= 8; ++city) {
        picture("ui/Cities/city" + std::to_string(city) + "/button.png", 120, 300);
    }
    std::string opened;
    shellServices().sceneBuilders[LoadingSplash::CapsaLobby] = [&opened](const std::string& city) {
        opened = city;
        return engine::Scene::create();
    };
    // At level 10 the tap on city5 is refused and the one on city3 accepted.
    profile().setLevel(10);
    run(CapsaThemeScene::createScene());
    ASSERT_TRUE(tap("city5"));
    // The wait gives a wrongly started change of scene time to reach the builder before the check.
    stepSeconds(1);
    EXPECT_EQ(opened, "");
    EXPECT_EQ(GameHandler::getInstance()->getSelectedCityIndex(), 0);
    ASSERT_TRUE(tap("city3"));
    // The index counts from 0, so city3 is stored as 2, and it is set at the tap, before the lobby
    // opens.
    EXPECT_EQ(GameHandler::getInstance()->getSelectedCityIndex(), 2);
    stepSeconds(1);
    EXPECT_EQ(opened, "city3");
}

TEST_F(CapsaDialogsTest, RoomSpriteShowsStoredSeatsSizeAndWhetherItCanBeJoined) {
    picture("ui/Capsa/capsalobby_circle.png", 400, 400);
    picture("ui/Capsa/capsalobby_play.png", 120, 60);
    picture(CapsaPlayerNode::SeatPicture, 80, 80);
    for (const char* size : {"2", "3", "4"}) {
        picture(std::string("ui/Capsa/") + size + ".png", 30, 30);
    }
    Ref<RoomSprite> sprite = RoomSprite::create();
    ASSERT_TRUE(sprite);
    CapsaRoom& room = sprite->room();
    room.maxplayers = 3;
    // The first array holds who sits there now, the second who holds the seat; a seat is drawn
    // from the second, as the departed player below shows.
    room.players[0] = room.players_stored[0] = "QW5u";
    sprite->updateRoom();
    EXPECT_TRUE(sprite->getPlayerNode(0)->isVisible());
    EXPECT_FALSE(sprite->getPlayerNode(1)->isVisible() || sprite->getPlayerNode(2)->isVisible() ||
                 sprite->getPlayerNode(3)->isVisible());
    ASSERT_NE(sprite->playerCountPicture(), nullptr);
    EXPECT_EQ(sprite->playerCountPicture()->getTexture()->path(), "ui/Capsa/3.png");
    EXPECT_TRUE(sprite->getPlayButton()->isEnabled());

    // A player who left keeps a seat; a second redraw leaves one count picture on the button.
    room.players_stored[1] = "Qm9i";
    room.players[2] = room.players_stored[2] = "Q2Fy";
    sprite->updateRoom();
    sprite->updateRoom();
    EXPECT_TRUE(sprite->getPlayerNode(1)->isVisible());
    EXPECT_EQ(sprite->getPlayerNode(1)->getPlayerName(), "Qm9i");
    EXPECT_EQ(sprite->getPlayButton()->getChildren().size(), 1U);

    // All three seats are now taken, so a stranger finds the button disabled, while a player who
    // already belongs to the room can still get back in.
    room.players[1] = room.players_stored[1] = "RGFu";
    GameHandler::getInstance()->setPlayerName("RXZl");
    sprite->updateRoom();
    EXPECT_FALSE(sprite->getPlayButton()->isEnabled());
    GameHandler::getInstance()->setPlayerName("Q2Fy");
    sprite->updateRoom();
    EXPECT_TRUE(sprite->getPlayButton()->isEnabled());

    // Seat 3 stands inside the table, below its centre; seat 1 on the top rim.
    EXPECT_FLOAT_EQ(sprite->getPlayerNode(1)->getPositionY(), 400);
    // The table picture is 400 high: 400 is its top edge and 160 lies 40 below its centre at 200.
    EXPECT_FLOAT_EQ(sprite->getPlayerNode(3)->getPositionY(), 160);

    room.maxplayers = 5;
    sprite->updateRoom();
    // No picture exists for five players, so the earlier one must go rather than leave a wrong
    // count on the button.
    EXPECT_EQ(sprite->playerCountPicture(), nullptr);
    EXPECT_TRUE(sprite->getPlayButton()->getChildren().empty());
}

// The lobby and the table share this check: only a ping still unanswered when the next goes out, or
// an answer three seconds late, shows the alert; a timely answer hides it and an older one is ignored.
TEST_F(CapsaDialogsTest, ConnectionCheckAlertsOnAMissingOrLateEchoOnly) {
    const std::string name = "YW5u";
    GameHandler::getInstance()->setPlayerName(name);
    CapsaConnectionCheck check(*running());
    const auto alertShown = [this] {
        step(40); // a hidden alert fades out first
        return running()->getChildByName("network_error") != nullptr;
    };
    // The tick callback is empty: the test sends each ping itself, to decide which second it
    // carries.
    check.start("ping", 3, [](float) {});
    check.sendPing();
    // The ping's text is made from the name and the second it was sent, so the second is kept to
    // build the matching echo.
    const int32_t first = host->now;
    host->now += 2;
    check.handleEcho(capsa::pingText(name, first));
    EXPECT_FALSE(alertShown());
    EXPECT_EQ(GameHandler::getInstance()->getPingGetTime(), host->now);

    check.sendPing();
    const int32_t second = host->now;
    check.handleEcho(capsa::pingText(name, first));
    // The time stored for the first echo has been cleared by now, and the old echo must not fill
    // it again.
    EXPECT_EQ(GameHandler::getInstance()->getPingGetTime(), 0)
        << "the echo of an older ping counts for nothing";
    host->now += 3;
    // The alert for a missing answer is raised by sending the next ping, not by the clock moving
    // on.
    check.sendPing();
    EXPECT_TRUE(alertShown()) << "the ping sent at " << second << " went unanswered";

    const int32_t third = host->now;
    host->now += 1;
    check.handleEcho(capsa::pingText(name, third));
    EXPECT_FALSE(alertShown());

    check.sendPing();
    host->now += 3;
    // The echo names the latest ping, so it is accepted as its answer, but three seconds already
    // count as late; the first echo, after two, was in time.
    check.handleEcho(capsa::pingText(name, host->now - 3));
    EXPECT_TRUE(alertShown()) << "an answer three seconds late";
    check.stop("ping");
}

} // namespace
} // namespace shelltest
