// Baccarat's rebet: the stakes of the last deal come back as new stacks that fly in from below the
// table to their areas, rather than standing there at once.

#include "Classes/Cards/BaccaratGameScene.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include <vector>

namespace shelltest {
namespace {

// Opens the baccarat table with its own small set of pictures, a level and 20000 coins, and gives
// the test ways to reach buttons and stacks inside the scene tree.
class BaccaratRebetTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        picture("ui/Baccarat/background.png", 1366, 768);
        for (int32_t skin = 0; skin < 4; ++skin) {
            picture("ui/Roulette/coin_blank" + std::to_string(skin) + ".png", 96, 96);
        }
        for (const char* name : {"clear", "deal", "rebet"}) {
            picture(std::string("ui/Baccarat/") + name + "_button.png", 170, 76);
        }
        profile().setLevel(5);
        profile().setCoins(20000);
        run(BaccaratGameScene::createScene("city1"));
    }

    BaccaratGameScene* table() { return sceneChild<BaccaratGameScene>(); }
    engine::Button* button(const char* name) { return find(table(), name); }
    // Searches depth first, the node itself before its children, and returns null when no button
    // has that name.
    static engine::Button* find(engine::Node* node, const std::string& name) {
        if (auto* found = dynamic_cast<engine::Button*>(node); found && found->getName() == name) {
            return found;
        }
        for (const auto& child : node->getChildren()) {
            if (engine::Button* found = find(child.get(), name)) {
                return found;
            }
        }
        return nullptr;
    }
    // The stacks lying on the areas (the chip column's chips are buttons of their own role).
    static void stacks(engine::Node* node, std::vector<CoinToken*>& out) {
        if (auto* token = dynamic_cast<CoinToken*>(node); token && token->getType() == CoinToken::BetToken) {
            out.push_back(token);
        }
        for (const auto& child : node->getChildren()) {
            stacks(child.get(), out);
        }
    }
};

TEST_F(BaccaratRebetTest, TheLastStakesFlyInFromBelowTheTable) {
    // The Ref keeps the chip alive on its own, so it can be taken off the table after the drop and
    // still be valid until the test ends.
    engine::Ref<CoinToken> copy =
        CoinToken::create(100, CoinToken::StaticToken, 0, table()->chips().front().get());
    const engine::Rect area = BaccaratGameScene::areaRect(BaccaratRules::Player);
    copy->setPosition(area.midX(), area.midY());
    table()->addChild(copy);
    ASSERT_TRUE(table()->onTokenAction(CoinToken::TokenDropped, copy.get()));
    copy->removeFromParent();
    // Cards go to player and banker in turn: the player holds 5 + 2 = 7 and the banker 9 + 0 = 9.
    // That natural ends the coup without third cards, and the 100 on Player is lost.
    table()->stackCards({*CardObject::fromCode("5H"), *CardObject::fromCode("9C"),
                         *CardObject::fromCode("2D"), *CardObject::fromCode("KS")});
    table()->ProcessButtonAction(button("deal"));
    stepSeconds(12);
    ASSERT_TRUE(button("rebet")->isEnabled()) << "the round is over";

    table()->ProcessButtonAction(button("rebet"));
    std::vector<CoinToken*> placed;
    // Collected before any time passes, so the stack is still at the start of its flight.
    stacks(table(), placed);
    ASSERT_EQ(placed.size(), 1u);
    const engine::Rect start = placed.front()->getWorldBoundingBox();
    EXPECT_LT(start.midY(), 0) << "from below the table";
    stepSeconds(1.5f);
    // The same token is measured again, which shows that the stack that flew in is the one left on
    // the area, with a tolerance of one unit for the position.
    const engine::Rect landed = placed.front()->getWorldBoundingBox();
    EXPECT_NEAR(landed.midX(), area.midX(), 1);
    EXPECT_NEAR(landed.midY(), area.midY(), 1);
    EXPECT_EQ(placed.front()->getTotalValue(), 100);
}

} // namespace
} // namespace shelltest
