#pragma once
// What the slot machine's tests share: the machine scene running in the shell's test stage, with a
// rich player, and ways to find its widgets and read the symbols on screen.

#include "Classes/Slots/SlotsGameScene.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include <array>
#include <string>

namespace slotstest {

// The first node of that name below the node, depth first.
engine::Node* findNamed(engine::Node* node, const std::string& name);
template <typename T> T* findClass(engine::Node* node) {
    if (auto* found = dynamic_cast<T*>(node)) {
        return found;
    }
    for (const auto& child : node->getChildren()) {
        if (T* found = findClass<T>(child.get())) {
            return found;
        }
    }
    return nullptr;
}

// The symbol ids whose pictures lie inside each reel's window, top row first.
SlotsScreen visibleScreen(const SlotsGameScene& scene);

class SlotsTest : public shelltest::ShellTest {
protected:
    void SetUp() override;
    SlotsGameScene* open(const std::string& theme = "theme1", const std::string& tournamentId = "");
    // Presses and releases the named button of the machine through its touch handler.
    void pressButton(const std::string& name);
    // Steps until the reels have stopped and the spin is evaluated; false after a minute.
    bool untilEvaluated();
    // Steps until no round runs (or, when asked, until the next spin turns), opening chests when
    // they are offered; false after two minutes.
    bool untilIdle(bool orNextSpin = false);

    SlotsGameScene* scene = nullptr;
};

} // namespace slotstest
