/*
 * Drives page views and scroll views with swipes, calls and counted frames, then checks where the
 * content comes to rest and which events were raised. A scroll view's position runs from the
 * view's height less the content's, at the top, up to 0 at the bottom. Motion is carried by a
 * per-frame update that is dropped once the widget is still, so the tests step far enough for it
 * to settle before they check.
 */
#include "tests/platform/engine/EngineFixture.h"

#include "platform/engine/Button.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/PageView.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Stage.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

using WidgetsTest = EngineTest;

TEST_F(WidgetsTest, PagesSnapBySwipeOrByCallAndIgnoreABadIndex) {
    Ref<PageView> pages = PageView::create({400, 300});
    scene->addChild(pages);
    for (int i = 0; i < 3; ++i) {
        pages->addPage();
    }
    std::vector<int32_t> turns;
    pages->addPageTurnListener([&turns](PageView*, int32_t page) { turns.push_back(page); });

    // 150 of a 400 wide page, past the quarter at 100; the 40 of the next drag is short of it.
    dragBetween({300, 150}, {150, 150}); // more than a quarter page to the left
    step(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(pages->getPage(1)->convertToWorldSpace({0, 0}), Vec2(0, 0)) << "snapped into place";

    dragBetween({300, 150}, {260, 150}); // too short: it springs back
    step(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);

    // With three pages, 7 and -1 are out of range; they are ignored and not clamped, or the page
    // would become 2 or 0.
    pages->setCurrentPageIndex(7);
    pages->scrollToPage(-1);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    pages->setCurrentPageIndex(2);
    EXPECT_EQ(pages->getPage(2)->convertToWorldSpace({0, 0}), Vec2(0, 0)) << "at once";
    pages->scrollToPage(0);
    // Two frames are too few for the animation to finish, which tells scrollToPage from the
    // immediate setCurrentPageIndex.
    step(2);
    EXPECT_NE(pages->getPage(0)->convertToWorldSpace({0, 0}).x, 0) << "animated";
    step(30);
    EXPECT_EQ(pages->getPage(0)->convertToWorldSpace({0, 0}), Vec2(0, 0));
    // One report for each real change of page: the swipe that sprang back and the two bad indices
    // added none.
    EXPECT_EQ(turns, (std::vector<int32_t>{1, 2, 0}));
    EXPECT_FALSE(pages->isUpdateScheduled()) << "a still page view costs no frames";
}

TEST_F(WidgetsTest, APageViewTakesOverASwipeBegunOnAButton) {
    Ref<PageView> pages = PageView::create({400, 300});
    scene->addChild(pages);
    Node* first = pages->addPage();
    pages->addPage();
    Ref<Button> city = Button::create();
    city->setContentSize({400, 300});
    city->setAnchorPoint({0, 0});
    int clicks = 0;
    city->addClickEventListener([&clicks](Button*) { ++clicks; });
    first->addChild(city);
    // The press lands on the button that fills the page, and 250 is well past a quarter, so the
    // view turns the page and the button gets no click.
    dragBetween({350, 150}, {100, 150});
    step(30);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
}

TEST_F(WidgetsTest, AScrollViewScrollsToTheTopInTimeAndReportsTheBottom) {
    Ref<ScrollView> view = ScrollView::create({300, 200});
    view->setInnerContainerSize({300, 1000});
    scene->addChild(view);
    std::vector<ScrollEvent> events;
    view->addEventListener([&events](ScrollView*, ScrollEvent e) {
        // Scrolling events are left out, as their number depends on the frames taken.
        if (e != ScrollEvent::Scrolling) {
            events.push_back(e);
        }
    });
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -800)) << "starts at the top";

    view->scrollToBottom(0.5f);
    // 15 frames are half of the 0.5 s, so the content is on its way; 20 more make 0.583 s, past
    // the end.
    step(15);
    EXPECT_GT(view->getInnerContainerPosition().y, -800);
    EXPECT_LT(view->getInnerContainerPosition().y, 0);
    step(20);
    EXPECT_EQ(view->getInnerContainerPosition().y, 0);
    EXPECT_EQ(events, (std::vector<ScrollEvent>{ScrollEvent::ReachedBottom, ScrollEvent::AutoScrollEnded}));

    view->scrollToTop(1.0f);
    step(10);
    view->stopAutoScroll();
    float stopped = view->getInnerContainerPosition().y;
    step(60);
    EXPECT_EQ(view->getInnerContainerPosition().y, stopped) << "its motion can be stopped";

    // Resizing the content puts it back at the top; it is never smaller than the view.
    view->setInnerContainerSize({300, 50});
    // A height of 50 is raised to the view's 200, which leaves no range to scroll, so the top is
    // at 0.
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 200));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(WidgetsTest, AFlungScrollViewCoastsAndBouncesBackInsideItsRange) {
    Ref<ScrollView> view = ScrollView::create({300, 200});
    view->setInnerContainerSize({300, 600});
    scene->addChild(view);
    Stage& stage = Stage::shared();
    stage.injectTouch(TouchPhase::Began, {150, 50});
    for (int i = 1; i <= 5; ++i) {
        // Five moves raise the finger by 150 in all. From -400 that leaves the content short of 0
        // at release, with room to coast.
        stage.injectTouch(TouchPhase::Moved, {150, 50.0f + static_cast<float>(i) * 30});
    }
    stage.injectTouch(TouchPhase::Ended, {150, 200});
    float released = view->getInnerContainerPosition().y;
    step(5);
    EXPECT_GT(view->getInnerContainerPosition().y, released) << "inertia carries it on";
    // Five seconds, enough for the coasting and the bounce to end.
    step(300);
    EXPECT_LE(view->getInnerContainerPosition().y, 0) << "bounced back from past the bottom";
    EXPECT_GE(view->getInnerContainerPosition().y, -400);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_FALSE(view->isUpdateScheduled());
}

} // namespace
} // namespace engine::testing
