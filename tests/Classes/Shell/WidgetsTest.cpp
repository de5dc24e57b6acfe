/*
 * Drives the shell's small widgets in a running scene, with taps, drags and frame steps in place
 * of a player. Pictures of chosen sizes are written first, since the expected positions follow
 * from those sizes. Moves and fades need game time, so a test steps the frames before it reads
 * their result. Most checks look at state the widget exposes, such as its knob, and at counters
 * raised by its callbacks.
 */
#include "Classes/Shell/ActivityView.h"
#include "Classes/Shell/DropdownList.h"
#include "Classes/Shell/MessageItem.h"
#include "Classes/Shell/MessageView.h"
#include "Classes/Shell/ProcessLayer.h"
#include "Classes/Shell/ScrollBar.h"
#include "Classes/Shell/SwitchControl.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include "platform/engine/Inspector.h"
#include "platform/engine/Stage.h"

namespace shelltest {
namespace {

// The scene is running before a test body starts, so a widget added to it can be reached by taps
// at once.
class WidgetsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        scene = engine::Scene::create();
        run(scene);
    }
    engine::Ref<engine::Scene> scene;
};

TEST_F(WidgetsTest, SwitchFlipsOnEveryTapAndReportsItsName) {
    picture("switch_back.png", 100, 40);
    picture("switch_knob.png", 40, 40);
    std::vector<std::pair<bool, std::string>> calls;
    auto toggle = SwitchControl::create(
        "switch_back.png", "switch_knob.png",
        [&](bool on, const std::string& name) { calls.emplace_back(on, name); }, "music");
    EXPECT_TRUE(toggle->getState());
    // The knob stays inside the 100-wide back: its centre is half its width, 20, from the right
    // end when on, so 80, and 20 from the left end when off.
    EXPECT_FLOAT_EQ(toggle->knob()->getPositionX(), 80);
    // The second argument turns the report off, so setting the state from code does not call back.
    toggle->setState(false, false);
    EXPECT_FLOAT_EQ(toggle->knob()->getPositionX(), 20);
    EXPECT_TRUE(calls.empty());

    // Off the tree, a tap is not claimed.
    engine::tapAt({683, 384});
    EXPECT_TRUE(calls.empty());
    toggle->setPosition(683, 384);
    scene->addChild(toggle);
    engine::tapAt({683, 384});
    engine::tapAt({683, 384});
    // The switch was off, so the first tap reports on and the second off. The tap made before it
    // joined the scene left no trace.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::make_pair(true, std::string("music")));
    EXPECT_FALSE(calls[1].first);
}

// In a scrolling list, a drag begun on a switch scrolls the list and leaves the switch as it was,
// and a switch scrolled out of the list's window takes no tap.
TEST_F(WidgetsTest, SwitchInAListYieldsDragsAndIsOutOfReachOutsideTheWindow) {
    picture("switch_back.png", 100, 40);
    picture("switch_knob.png", 40, 40);
    int32_t flips = 0;
    auto view = engine::ScrollView::create({300, 200});
    view->setAnchorPoint({0, 0});
    view->setPosition(500, 300);
    // The content is 400 high in a window of 200, so its position runs from -200, showing the top,
    // to 0, showing the bottom.
    view->setInnerContainerSize({300, 400});
    scene->addChild(view);
    auto toggle = SwitchControl::create(
        "switch_back.png", "switch_knob.png", [&](bool, const std::string&) { ++flips; }, "sounds");
    // At the bottom of the content: with the list at its top, it lies below the window.
    toggle->setPosition(150, 20);
    view->addChild(toggle);
    // The switch's centre now lies at 300 - 200 + 20 = 120, under the window's lower edge at 300.
    view->setInnerContainerPosition({0, -200});
    step();
    const auto hidden = toggle->getWorldBoundingBox();
    // Makes sure the tap really falls outside the window; otherwise the next check would prove
    // nothing.
    ASSERT_LT(hidden.midY(), 300);
    engine::tapAt({hidden.midX(), hidden.midY()});
    EXPECT_EQ(flips, 0);

    view->setInnerContainerPosition({0, 0});
    step();
    const auto shown = toggle->getWorldBoundingBox();
    EXPECT_EQ(engine::findVisibleWidget("sounds"), toggle.get());
    // The drag starts on the switch and moves down by 100, which pulls the content down toward its
    // top.
    engine::dragBetween({shown.midX(), shown.midY()}, {shown.midX(), shown.midY() - 100}, 6);
    EXPECT_EQ(flips, 0);
    EXPECT_TRUE(toggle->getState());
    EXPECT_LT(view->getInnerContainerPosition().y, -50);
    // Brings the switch back under the point measured before the drag, so the same spot now serves
    // for a plain tap.
    view->setInnerContainerPosition({0, 0});
    step();
    engine::tapAt({shown.midX(), shown.midY()});
    EXPECT_EQ(flips, 1);
    EXPECT_FALSE(toggle->getState());
}

// The knob goes from 200 at the top of the content to 40 at the bottom, in proportion: halfway, at
// -100, it stands at 40 + 160 / 2 = 120. A frame step comes before each reading, as the bar
// follows the view over frames.
TEST_F(WidgetsTest, ScrollIndicatorFollowsTheContent) {
    picture("area.png", 10, 30);
    picture("knob.png", 10, 40);
    auto view = engine::ScrollView::create({300, 200});
    view->setInnerContainerSize({300, 400});
    scene->addChild(view);
    auto bar = ScrollBar::create(view.get(), "area.png", "knob.png");
    scene->addChild(bar);
    step();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FLOAT_EQ(bar->knob()->getPositionY(), 200);
    view->setInnerContainerPosition({0, -100});
    step();
    EXPECT_FLOAT_EQ(bar->knob()->getPositionY(), 120);
    view->setInnerContainerPosition({0, 0});
    step();
    EXPECT_FLOAT_EQ(bar->knob()->getPositionY(), 40);
    // An overflow of a single unit is not worth a bar, so it hides although the content is
    // slightly higher than the window.
    view->setInnerContainerSize({300, 201});
    step();
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(WidgetsTest, DropdownListsItemsTopDownAndIgnoresCallsWhileMoving) {
    picture("head.png", 200, 50);
    picture("list.png", 200, 300);
    auto list = DropdownList::create("head.png", "list.png", "head.png");
    scene->addChild(list);
    // Without a label made by setLabel, setting its text does nothing and creates none.
    list->setLabelText("ignored");
    EXPECT_EQ(list->caption(), nullptr);
    for (int32_t i = 0; i < 3; ++i) {
        auto item = engine::Node::create();
        item->setContentSize({100, 50});
        list->addItemToList(item);
    }
    // Held by reference, so the rows added further down appear here too.
    const auto& items = list->itemList()->getContent()->getChildren();
    ASSERT_EQ(items.size(), 3u);
    // Rows of 55 from the top of the list, which is never shorter than its view (250).
    EXPECT_FLOAT_EQ(items[0]->getPositionY(), 222.5f);
    // Three rows need only 165, so the content stays at 250 and the first row's centre is 250 -
    // 27.5 = 222.5, each next one 55 lower.
    EXPECT_FLOAT_EQ(items[1]->getPositionY(), 167.5f);
    EXPECT_FLOAT_EQ(items[2]->getPositionY(), 112.5f);
    for (int32_t i = 0; i < 3; ++i) {
        auto item = engine::Node::create();
        item->setContentSize({100, 50});
        list->addItemToList(item);
    }
    // Six rows need 6 x 55 = 330, more than the view, so the content grows and the earlier rows
    // move up to stay at the top.
    EXPECT_FLOAT_EQ(list->itemList()->getInnerContainerSize().height, 330);
    EXPECT_FLOAT_EQ(items[0]->getPositionY(), 302.5f);
    EXPECT_FLOAT_EQ(items[5]->getPositionY(), 27.5f);

    list->setLabel("Stake", "fonts/prize.fnt", 20);
    // Closing a closed list changes nothing; it does not start a move.
    list->close();
    EXPECT_EQ(list->getState(), DropdownList::Closed);
    list->expand();
    EXPECT_EQ(list->getState(), DropdownList::Moving);
    // A toggle during the move is dropped, not queued: the list still ends up open.
    list->toggle();
    EXPECT_EQ(list->getState(), DropdownList::Moving);
    stepSeconds(0.35f);
    EXPECT_EQ(list->getState(), DropdownList::Open);
    list->toggle();
    stepSeconds(0.35f);
    EXPECT_EQ(list->getState(), DropdownList::Closed);
}

TEST_F(WidgetsTest, OpeningANewsRowMarksItReadOnce) {
    picture("ui/Friends/message_close.png", 100, 100);
    picture("ui/Friends/message_open.png", 100, 100);
    picture("ui/Friends/message_popup.png", 680, 500);
    picture("ui/MainMenu/close_button.png", 70, 70);
    const NewsItem item{0, false, "n-1", "Weekend bonus", "Double coins", "The team"};
    auto row = MessageItem::create(item);
    scene->addChild(row);
    EXPECT_FALSE(row->isRead());
    press(row.get());
    EXPECT_TRUE(row->isRead());
    EXPECT_EQ(row->envelope()->getPath(), "ui/Friends/message_open.png");
    EXPECT_TRUE(profile().getMessageRead("n-1"));
    // A second row made from the same item starts as read, because the read mark is kept in the
    // profile under the message's id.
    EXPECT_NE(MessageItem::create(item)->isRead(), false);

    // A weak reference, so that the test itself does not keep the view alive and spoil the last
    // check.
    engine::WeakRef<MessageView> view;
    for (const auto& child : scene->getChildren()) {
        if (auto* found = dynamic_cast<MessageView*>(child.get())) {
            view = found;
        }
    }
    ASSERT_TRUE(view.alive());
    // Gives the opened view time to settle before its close button is pressed; the later wait lets
    // it close and leave the scene.
    stepSeconds(0.8f);
    press(dynamic_cast<engine::Button*>(engine::findVisibleWidget("close")));
    stepSeconds(0.4f);
    // Removed from the scene, nobody holds it any more.
    EXPECT_FALSE(view.alive());
}

TEST_F(WidgetsTest, BusyOverlaysSwallowTouchesOnlyWhileThere) {
    picture("tap.png", 200, 100);
    int32_t taps = 0;
    auto target = engine::Button::create("tap.png");
    target->setPosition(683, 384);
    target->addClickEventListener([&](engine::Button*) { ++taps; });
    scene->addChild(target);

    auto busy = ActivityView::create();
    busy->show(target.get());
    engine::tapAt({683, 384});
    busy->hide();
    // Hiding takes time: five frames, about 0.08 s, after hide the overlay still swallows the tap.
    // Only after a further 0.3 s does the button get one.
    step(5);
    engine::tapAt({683, 384});
    EXPECT_EQ(taps, 0);
    stepSeconds(0.3f);
    engine::tapAt({683, 384});
    EXPECT_EQ(taps, 1);

    auto wait = ProcessLayer::create();
    wait->setTitle("Connecting");
    wait->setTitle("Joining room");
    EXPECT_EQ(wait->title()->getString(), "Joining room");
    // The high order puts the layer above the button, so it gets the touch first.
    scene->addChild(wait, 1000);
    engine::tapAt({683, 384});
    EXPECT_EQ(taps, 1);
    // Unlike hide above, removal works at once, with no frame step before the next tap.
    wait->removeFromParent();
    engine::tapAt({683, 384});
    EXPECT_EQ(taps, 2);
}

} // namespace
} // namespace shelltest
