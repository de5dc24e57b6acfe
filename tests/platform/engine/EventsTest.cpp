/*
 * Checks what a dispatch reaches when listeners are added, removed or freed around it or in the
 * middle of it. Handlers record their calls in locals captured by reference, and each test
 * compares that record after dispatching. Listeners bound to a node are also checked against the
 * node's place in the scene and its lifetime.
 */
#include "tests/platform/engine/EngineFixture.h"

#include "platform/engine/EventCenter.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

using EventsTest = EngineTest;

TEST_F(EventsTest, ListenersComeAndGoDuringDispatch) {
    EventCenter& events = EventCenter::shared();
    std::vector<std::string> heard;
    // Captured by reference below, since the first handler is registered before the second
    // listener has an id.
    EventCenter::ListenerId second = 0;
    events.addListener("spin", [&](const CustomEvent& e) {
        heard.push_back("first " + *e.get<std::string>());
        events.removeListener(second); // a later one, before it is reached
        // Each run adds one more listener, which is not called in the dispatch that added it.
        events.addListener("spin", [&](const CustomEvent&) { heard.push_back("added"); });
    });
    second = events.addListener("spin", [&](const CustomEvent&) { heard.push_back("second"); });
    events.dispatch("spin", std::string("now"));
    EXPECT_EQ(heard, (std::vector<std::string>{"first now"}));
    heard.clear();
    events.removeListener(second); // twice: harmless
    events.dispatch("spin", std::string("again"));
    // Only the listener added in the first round answers here; the one added in this round would
    // wait for a third.
    EXPECT_EQ(heard, (std::vector<std::string>{"first again", "added"}));
}

TEST_F(EventsTest, AListenerRemovesItselfAndNamesAreRemovedWhole) {
    EventCenter& events = EventCenter::shared();
    int calls = 0;
    EventCenter::ListenerId self = 0;
    // The handler reads the id when it runs, by which time the assignment has stored it.
    self = events.addListener("once", [&](const CustomEvent&) {
        ++calls;
        events.removeListener(self);
    });
    events.dispatch("once");
    events.dispatch("once");
    EXPECT_EQ(calls, 1);
    events.addListener("many", [&](const CustomEvent&) { ++calls; });
    events.addListener("many", [&](const CustomEvent&) { ++calls; });
    events.removeListeners("many");
    events.removeListeners("nobody");
    events.dispatch("many");
    // Still 1 from the "once" listener, so neither "many" handler ran.
    EXPECT_EQ(calls, 1);
}

TEST_F(EventsTest, NodeBoundListenersHearOnlyInTheSceneAndDieWithTheNode) {
    EventCenter& events = EventCenter::shared();
    int calls = 0;
    {
        Ref<Node> node = Node::create();
        events.addListener(
            "coins", [&](const CustomEvent&) { ++calls; }, node.get());
        events.dispatch("coins");
        EXPECT_EQ(calls, 0) << "not in the running scene";
        scene->addChild(node);
        events.dispatch("coins");
        EXPECT_EQ(calls, 1);
        node->removeFromParent();
    }
    // The count shows that the listener itself is gone, not merely silent because its node left
    // the scene.
    EXPECT_EQ(events.listenerCount("coins"), 0u);
    events.dispatch("coins");
    EXPECT_EQ(calls, 1);
}

TEST_F(EventsTest, ANodeRemovedInItsOwnListener) {
    EventCenter& events = EventCenter::shared();
    bool heard = false;
    {
        Ref<Node> node = Node::create();
        scene->addChild(node);
        // The handler holds a raw pointer, as a Ref would keep the node alive. Once this block
        // ends, the test holds no reference either, so removal from the parent inside the handler
        // can free the node.
        events.addListener(
            "leave",
            [&heard, raw = node.get()](const CustomEvent&) {
                raw->removeFromParent(); // frees the node; the handler runs on
                heard = true;
            },
            node.get());
    }
    events.dispatch("leave");
    EXPECT_TRUE(heard);
    EXPECT_EQ(events.listenerCount("leave"), 0u);
}

} // namespace
} // namespace engine::testing
