/*
 * Sends taps, drags and single touch phases into the stage and compares the logged order of events
 * with the order expected. Touches go from the topmost node down: a listener's onBegan claims or
 * declines the touch, and one that claims and swallows keeps it from whatever lies below. Buttons
 * report began, moved, ended or cancelled, and a click after ended. The helpers build widgets and
 * listeners that write to a log owned by the test, so the log has to outlive them.
 */
#include "tests/platform/engine/EngineFixture.h"

#include "platform/engine/Button.h"
#include "platform/engine/Clip.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextField.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

using TouchTest = EngineTest;

// An invisible hit area of the given box, logging its events.
Ref<Button> area(const std::string& name, Rect box, std::vector<std::string>& log) {
    Ref<Button> button = Button::create();
    button->setName(name);
    // With the anchor at the lower left corner, the position is the corner of the box and not its
    // middle.
    button->setAnchorPoint({0, 0});
    button->setPosition(box.origin);
    button->setContentSize(box.size);
    // The log is captured by reference and the name by copy, since the caller's string may be a
    // temporary.
    button->addTouchEventListener([&log, name](Button*, ButtonEvent event) {
        // Indexed by the enum's value, so the order here must follow ButtonEvent's.
        static const char* const kinds[] = {"began", "moved", "ended", "cancelled"};
        log.push_back(name + " " + kinds[static_cast<int>(event)]);
    });
    button->addClickEventListener([&log, name](Button*) { log.push_back(name + " click"); });
    return button;
}

// `claims` is what onBegan returns, and so decides whether the listener hears the end of the
// touch; `swallows` matters only once it has claimed.
Ref<TouchListener> listener(const std::string& name, bool claims, bool swallows,
                            std::vector<std::string>& log) {
    Ref<TouchListener> l = TouchListener::create();
    l->setSwallowTouches(swallows);
    l->onBegan = [&log, name, claims](const Touch&) {
        log.push_back(name + " began");
        return claims;
    };
    l->onEnded = [&log, name](const Touch&) { log.push_back(name + " ended"); };
    return l;
}

// Injects one phase alone, for tests that change something between the press and the release.
void touch(TouchPhase phase, float x, float y) {
    Stage::shared().injectTouch(phase, {x, y});
}

TEST_F(TouchTest, APopupsButtonsPrecedeItsCatchAllListener) {
    std::vector<std::string> log;
    scene->addChild(area("under", {0, 0, 1366, 768}, log));
    Ref<Node> popup = Node::create();
    popup->addTouchListener(listener("catch-all", true, true, log));
    popup->addChild(area("ok", {600, 300, 100, 50}, log));
    scene->addChild(popup, 10);

    // Inside "ok", which spans 600 to 700 by 300 to 350. As a child it is asked before its
    // parent's listener, and it keeps the touch, so the catch-all logs nothing.
    tapAt({650, 320});
    EXPECT_EQ(log, (std::vector<std::string>{"ok began", "ok ended", "ok click"}));
    log.clear();
    tapAt({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"catch-all began", "catch-all ended"}))
        << "the swallowing listener keeps the button under the popup out";
}

TEST_F(TouchTest, DecliningPassesOnAndClaimingWithoutSwallowingShares) {
    std::vector<std::string> log;
    Ref<Node> low = Node::create(), mid = Node::create(), high = Node::create();
    low->addTouchListener(listener("low", true, true, log));
    mid->addTouchListener(listener("mid", true, false, log));
    high->addTouchListener(listener("high", false, true, log));
    scene->addChild(low);
    scene->addChild(mid);
    // All three have the same z-order, so the one added last is on top and is asked first.
    scene->addChild(high);
    tapAt({1, 1});
    // "high" is set to swallow but declines, so the touch goes on and it hears no end. "mid"
    // claims without swallowing, so "low" gets the touch as well.
    EXPECT_EQ(log,
              (std::vector<std::string>{"high began", "mid began", "low began", "mid ended", "low ended"}));
}

TEST_F(TouchTest, TheClaimantKeepsTheTouchWhenHiddenOrDisabled) {
    std::vector<std::string> log;
    Ref<Button> button = area("b", {0, 0, 100, 100}, log);
    scene->addChild(button);
    Ref<Node> owner = Node::create();
    // It does not swallow, so the button below it claims the same touch and both can be followed
    // to the end.
    owner->addTouchListener(listener("listener", true, false, log));
    scene->addChild(owner);
    touch(TouchPhase::Began, 50, 50);
    owner->setVisible(false);
    button->setVisible(false);
    button->setEnabled(false);
    touch(TouchPhase::Ended, 50, 50);
    // A hidden button is no longer under the finger: it ends cancelled, without a click.
    EXPECT_EQ(log, (std::vector<std::string>{"listener began", "b began", "listener ended", "b cancelled"}));
}

TEST_F(TouchTest, ReleasedOutsideIsCancelledAndHoldingRaisesNothing) {
    std::vector<std::string> log;
    scene->addChild(area("b", {0, 0, 100, 100}, log));
    touch(TouchPhase::Began, 50, 50);
    // Two seconds of holding: no long press or repeat is logged.
    step(120);
    EXPECT_EQ(log, (std::vector<std::string>{"b began"}));
    // The button goes on hearing a touch it has claimed when the finger is outside its box; only
    // the release there decides on cancelled instead of ended and click.
    touch(TouchPhase::Moved, 300, 300);
    touch(TouchPhase::Ended, 300, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"b began", "b moved", "b cancelled"}));
}

TEST_F(TouchTest, HitTestsNeedEveryClipAndVisibleAncestorsButNotOpacityOrPlainBounds) {
    std::vector<std::string> log;
    Ref<Clip> clip = Clip::create({100, 100});
    clip->setPosition(100, 100);
    scene->addChild(clip);
    Ref<Node> plain = Node::create(); // size 0: its bounds do not matter
    clip->addChild(plain);
    Ref<Button> button = area("b", {50, 50, 100, 100}, log); // half outside the clip
    // Full transparency does not stop hits, which is what makes invisible hit areas possible.
    button->setOpacity(0);
    plain->addChild(button);

    struct Case {
        Vec2 point;
        bool hit;
    };
    // The clip covers 100 to 200 and the button 150 to 250 on both axes. 175 lies in both, 225
    // only in the button and 140 only in the clip.
    for (Case c : {Case{{175, 175}, true}, Case{{225, 225}, false}, Case{{140, 140}, false}}) {
        log.clear();
        tapAt(c.point);
        EXPECT_EQ(!log.empty(), c.hit) << c.point.x << "," << c.point.y;
    }
    plain->setVisible(false);
    log.clear();
    tapAt({175, 175});
    EXPECT_TRUE(log.empty()) << "a hidden ancestor hides the widget";

    // Clips follow their ancestors, even scaled unequally, and circles are round.
    plain->setVisible(true);
    clip->setShape(ClipShape::Circle);
    // The clip now spans 100 to 300 by 100 to 200, an ellipse centred on (200, 150) with half-axes
    // 100 and 50. For (290, 160) the sum is 0.81 + 0.04, inside; for (290, 195) it is 0.81 + 0.81,
    // outside. The button, now 200 to 400 by 150 to 250, holds both points, so only the clip tells
    // them apart.
    clip->setScale(2, 1);
    log.clear();
    tapAt({100 + 200 - 10, 160}); // inside the ellipse's right end
    EXPECT_FALSE(log.empty());
    log.clear();
    tapAt({100 + 200 - 10, 195}); // inside the box, outside the ellipse
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, ADisabledButtonNeitherReactsNorSwallows) {
    std::vector<std::string> log;
    Ref<ScrollView> view = ScrollView::create({300, 300});
    view->setInnerContainerSize({300, 900});
    scene->addChild(view);
    // As large as the whole content, so the drag below cannot miss it.
    Ref<Button> locked = area("locked", {0, 0, 300, 900}, log);
    locked->setEnabled(false);
    view->addChild(locked);
    float before = view->getInnerContainerPosition().y;
    dragBetween({150, 150}, {150, 250});
    EXPECT_TRUE(log.empty());
    EXPECT_GT(view->getInnerContainerPosition().y, before) << "the drag on the locked city still scrolls";
}

TEST_F(TouchTest, AScrollViewTakesOverADragBegunOnANestedButton) {
    std::vector<std::string> log;
    Ref<ScrollView> view = ScrollView::create({300, 300});
    view->setInnerContainerSize({300, 900});
    scene->addChild(view);
    Ref<Node> row = Node::create();
    view->addChild(row);
    row->addChild(area("city", {0, 600, 300, 100}, log));
    // The position is that of the content's lower edge: 300 - 900 = -600 shows the top and 0 the
    // bottom. The button at 600 in the content thus appears at 0 to 100 on the screen.
    EXPECT_EQ(view->getInnerContainerPosition().y, -600) << "content starts at the top";

    tapAt({150, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"city began", "city ended", "city click"}));
    log.clear();
    dragBetween({150, 50}, {150, 150});
    EXPECT_EQ(log.front(), "city began");
    EXPECT_EQ(log.back(), "city cancelled");
    // The first TakeoverDistance of the drag decides who owns the touch and does not scroll, so
    // 100 upwards moves the content by about 100 less that distance.
    EXPECT_NEAR(view->getInnerContainerPosition().y, -600 + 100 - ScrollView::TakeoverDistance, 25);

    // A slider keeps its drag.
    Ref<Slider> slider = Slider::create("", "", "");
    slider->setContentSize({300, 20});
    slider->setAnchorPoint({0, 0});
    slider->setPosition(0, 850);
    view->addChild(slider);
    // The drag above left the view scrolled. Back at -600, the slider at 850 lies at 250 on the
    // screen, under the press at (10, 260).
    view->scrollToTop(0);
    float top = view->getInnerContainerPosition().y;
    int reports = 0;
    slider->addPercentListener([&reports](Slider*, int32_t) { ++reports; });
    dragBetween({10, 260}, {150, 200});
    // The finger ends at 150 of the slider's 300, hence 50.
    EXPECT_EQ(slider->getPercent(), 50);
    // More than one report means that the value follows the finger and is not sent only on
    // release.
    EXPECT_GT(reports, 1);
    EXPECT_EQ(view->getInnerContainerPosition().y, top);
    const int reported = reports;
    slider->setPercent(10);
    EXPECT_EQ(reports, reported) << "setting from code raises nothing";
    EXPECT_EQ(slider->getPercent(), 10);
}

TEST_F(TouchTest, RemovalInsideHandlersIsRoutine) {
    std::vector<std::string> log;
    {
        // The action row removes itself in its own handler.
        Ref<Button> row = area("row", {0, 0, 100, 100}, log);
        row->addClickEventListener([&log](Button* self) {
            // The scene held the last reference of the test's own, so the rest of the handler uses
            // the captured log and leaves `self` alone.
            self->removeFromParent();
            log.push_back("removed");
        });
        scene->addChild(row);
    }
    tapAt({50, 50});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(log.back(), "removed");

    // A listener that removes itself, and one whose node goes, inside their own callbacks.
    Ref<Node> holder = Node::create();
    scene->addChild(holder);
    Ref<TouchListener> once = TouchListener::create();
    TouchListener* raw = once.get();
    int began = 0;
    // Raw pointers again: a listener holding a Ref to itself in its own callback would not be
    // freed.
    once->onBegan = [&began, holder = holder.get(), raw](const Touch&) {
        ++began;
        holder->removeTouchListener(raw);
        return true;
    };
    holder->addTouchListener(once);
    // Leaves the node as the listener's owner, so that removing it inside onBegan drops that
    // reference while the callback is running.
    once = nullptr;
    Ref<Node> leaver = Node::create();
    scene->addChild(leaver, -1);
    Ref<TouchListener> leaving = TouchListener::create();
    leaving->onBegan = [](const Touch&) { return true; };
    leaving->onEnded = [raw = leaver.get()](const Touch&) { raw->removeFromParent(); };
    leaver->addTouchListener(leaving);
    leaving = nullptr;
    leaver = nullptr;
    tapAt({1, 1});
    // The second tap must not reach the removed listener, so `began` stays at 1. By then the
    // leaver is gone too, and the holder is the one child left.
    tapAt({1, 1});
    EXPECT_EQ(began, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(TouchTest, ListenersHearTouchesOnlyInTheRunningSceneAndHiddenNodesToo) {
    std::vector<std::string> log;
    Ref<Node> hidden = Node::create();
    hidden->setVisible(false);
    hidden->addTouchListener(listener("hidden", true, false, log));
    scene->addChild(hidden);
    Ref<Node> outside = Node::create();
    outside->addTouchListener(listener("outside", true, false, log));
    // The node outside is still alive here, so its silence comes from not being in the scene.
    tapAt({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"hidden began", "hidden ended"}));
}

TEST_F(TouchTest, RemovingANodesListenersSparesItsChildrens) {
    std::vector<std::string> log;
    Ref<Node> parent = Node::create();
    parent->addTouchListener(listener("parent", true, false, log));
    Ref<Node> child = Node::create();
    child->addTouchListener(listener("child", true, false, log));
    parent->addChild(child);
    scene->addChild(parent);
    parent->removeTouchListeners();
    tapAt({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"child began", "child ended"}));
}

TEST_F(TouchTest, ATextFieldTakesFocusOnATapAndEdits) {
    Ref<TextField> field = TextField::create("Name", "", 24, {200, 40});
    field->setAnchorPoint({0, 0});
    field->setMaxLength(5);
    scene->addChild(field);
    std::vector<std::string> events;
    field->addBeganListener([&](TextField*) { events.push_back("began"); });
    field->addChangedListener([&](TextField* f) { events.push_back(f->getString()); });
    field->addReturnListener([&](TextField*) { events.push_back("return"); });
    // Text typed while no field has the focus is not taken, and the caller is told so.
    EXPECT_FALSE(typeText("x"));
    tapAt({10, 10});
    ASSERT_TRUE(field->isFocused());
    // The accented letter is two bytes but one character, so "h\xC3\xA9llo" fills the limit of
    // five and "!" is dropped. The backspace then removes the "o" and the newline raises return.
    // The run of text before the backspace gives a single change event.
    EXPECT_TRUE(typeText("h\xC3\xA9llo!\b\n"));
    EXPECT_EQ(events, (std::vector<std::string>{"began", "h\xC3\xA9llo", "h\xC3\xA9ll", "return"}))
        << "five characters at most, counted in UTF-8 characters";
    field->setCursorPosition(0);
    // Goes in at the cursor, before the "h", and brings the four characters back to the limit of
    // five.
    field->insertText("X");
    EXPECT_EQ(field->getString(), "Xh\xC3\xA9ll");
    field->setPasswordEnabled(true);
    EXPECT_EQ(field->getString(), "Xh\xC3\xA9ll") << "the real text stays readable";
    tapAt({900, 600});
    EXPECT_FALSE(field->isFocused()) << "a tap elsewhere takes the focus away";
}

} // namespace
} // namespace engine::testing
