/*
 * Lets the scene tests work the slot machine as a player would: open it, press buttons by name,
 * run frames until something happens, and read the symbols from the pictures on screen. A test
 * calls open first, because the other fixture helpers act on the scene it stores. The waiting
 * helpers give up after a fixed number of frames and return false, so a stuck round fails a test
 * instead of hanging it.
 */
#include "tests/Classes/Slots/SlotsTestSupport.h"

#include "Classes/Shell/ChestsView.h"

#include <algorithm>
#include <vector>

namespace slotstest {

// Searches depth first, starting with the node itself, so among equal names the first in child
// order wins. Returns null when none matches.
engine::Node* findNamed(engine::Node* node, const std::string& name) {
    if (node->getName() == name) {
        return node;
    }
    for (const auto& child : node->getChildren()) {
        if (engine::Node* found = findNamed(child.get(), name)) {
            return found;
        }
    }
    return nullptr;
}

SlotsScreen visibleScreen(const SlotsGameScene& scene) {
    SlotsScreen::Grid grid{};
    for (int32_t reel = 0; reel < SlotsConfig::reels; ++reel) {
        engine::Clip* window = scene.reelWindow(reel);
        const engine::Rect box = window->getWorldBoundingBox();
        std::vector<std::pair<float, int>> shown;
        for (const auto& column : window->getChildren()) {
            for (const auto& child : column->getChildren()) {
                auto* item = dynamic_cast<engine::Picture*>(child.get());
                if (!item || item->getName() != "item") {
                    continue;
                }
                // Item positions are relative to their moving column, while the window box is in
                // world coordinates, so the centre is converted before the test.
                const engine::Vec2 centre = column->convertToWorldSpace(item->getPosition());
                if (box.contains(centre)) {
                    const std::string& path = item->getPath();
                    // Cuts the folder and a four-character extension: in "dir/abc.png" from is 4
                    // and the length is 11 - 4 - 4 = 3, giving "abc".
                    const size_t from = path.rfind('/') + 1;
                    const std::string name = path.substr(from, path.size() - from - 4);
                    shown.emplace_back(centre.y, SlotsConfig::itemNameToID(name));
                }
            }
        }
        EXPECT_EQ(shown.size(), 3u) << "reel " << reel;
        // World y grows upwards, so descending order puts the top row first.
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // EXPECT_EQ does not stop the function, so the bound of 3 keeps surplus pictures out of
        // the grid.
        for (size_t row = 0; row < shown.size() && row < 3; ++row) {
            grid[static_cast<size_t>(reel)][row] = shown[row].second;
        }
    }
    return SlotsScreen::fromGrid(grid);
}

void SlotsTest::SetUp() {
    ShellTest::SetUp();
    profile().setCoins(50'000'000);
}

SlotsGameScene* SlotsTest::open(const std::string& theme, const std::string& tournamentId) {
    engine::Ref<engine::Scene> built = SlotsGameScene::createScene(theme, SlotsConfig::lines, tournamentId);
    // A refused scene, such as one for an unknown tournament, leaves the stored scene as it was.
    if (!built) {
        return nullptr;
    }
    run(built);
    scene = sceneChild<SlotsGameScene>();
    return scene;
}

void SlotsTest::pressButton(const std::string& name) {
    auto* button = dynamic_cast<engine::Button*>(findNamed(scene, name));
    ASSERT_NE(button, nullptr) << name;
    // No frame passes between the two events, so this counts as a tap and not as the hold that
    // opens the auto-spin options.
    scene->onButtonPressed(button, engine::ButtonEvent::Began);
    scene->onButtonPressed(button, engine::ButtonEvent::Ended);
}

bool SlotsTest::untilEvaluated() {
    // A losing spin may start the next one in the frame it is evaluated, so count evaluations.
    const int32_t before = scene->spinsEvaluated();
    for (int32_t frame = 0; frame < 3600; ++frame) {
        step();
        if (scene->spinsEvaluated() > before) {
            return true;
        }
    }
    return false;
}

bool SlotsTest::untilIdle(bool orNextSpin) {
    for (int32_t frame = 0; frame < 7200; ++frame) {
        // Tested before any step, so a machine already idle returns at once. An open chest view
        // counts as busy.
        if (!scene->isRoundRunning() && !findClass<ChestsView>(running())) {
            return true;
        }
        if (orNextSpin && scene->isSpinning()) {
            return true;
        }
        // Chests wait for a pick, so the first one is opened as soon as it is enabled; otherwise
        // the round would never end.
        if (auto* chests = findClass<ChestsView>(running())) {
            if (auto* chest = dynamic_cast<engine::Button*>(findNamed(chests, "chest0"));
                chest && chest->isEnabled()) {
                chests->onChestOpen(chest);
            }
        }
        step();
    }
    return false;
}

} // namespace slotstest
