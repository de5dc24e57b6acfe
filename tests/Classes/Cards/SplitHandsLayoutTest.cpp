/*
 * Splits a pair at a blackjack seat and measures where the two hands and the second stake end up
 * on the scene. The fixture deals the pair and lays a stake of 100, then steps the engine's time
 * so that the movements finish before anything is measured. Two tests compare the hands' positions
 * and the gap between them, first with short hands and then with long ones. The last one stops
 * time at the start of the chip's flight to see where it sets out.
 */
#include "Classes/Cards/BJPlayer.h"
#include "Classes/Cards/CoinToken.h"
#include "platform/engine/Stage.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include <cmath>
#include <vector>

namespace shelltest {
namespace {

constexpr int32_t kCardWidth = 110;
constexpr int32_t kCardHeight = 154;

// A seat holding a split pair of eights on an empty scene, with cards of the table's size.
class SplitHandsLayoutTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        picture("ui/Cards/card.png", kCardWidth, kCardHeight);
        picture("ui/Cards/card_shadow.png", kCardWidth, kCardHeight);
        picture("ui/BlackJack/points.png", 36, 36);
        picture("ui/BlackJack/bet_field.png", 190, 110);
        // Covers every card the tests below deal; a test using another one should add its code
        // here.
        for (const char* code : {"8H", "8D", "2C", "2D", "2H", "2S", "3C", "3D", "3H", "3S", "AC", "AD"}) {
            picture(std::string("ui/Cards/") + code + ".png", kCardWidth, kCardHeight);
        }
        profile().setCoins(20000);
        run(engine::Scene::create());
        seat = BJPlayer::create("You");
        seat->setPosition(683, 346);
        running()->addChild(seat);
        seat->StartHand();
        hit(0, "8H");
        hit(0, "8D");
        seat->getHands().front()->betStack()->addToken(100, 1, nullptr);
        seat->getHands().front()->betStack()->setVisible(true);
        // Lets the dealing finish, so each test starts from a seat at rest.
        stepSeconds(2);
    }

    void split() {
        ASSERT_NE(seat->SplitHand(0, card("2C"), card("2D")), nullptr);
        stepSeconds(3);
    }

    // The result is dereferenced unchecked, so the code must name a real card.
    static CardObject card(const char* code) { return *CardObject::fromCode(code); }
    void hit(size_t hand, const char* code) {
        HandView* view = seat->getHands().at(hand).get();
        // The callback turns on the points badge, which gap() takes into account. It holds a bare
        // pointer, so the hand must stay alive until the callback has run.
        view->Hit(
            card(code), 0, [view] { view->showPoints(true); }, false);
    }
    float x(size_t hand) const { return seat->getHands().at(hand)->getPosition().x; }
    // The felt left between the first hand's cards and the second hand's badge.
    float gap() const {
        const HandView& left = *seat->getHands()[0];
        const HandView& right = *seat->getHands()[1];
        // Positions are the centres of the cards. With centres at -150 and 150, cards 150 wide and
        // a badge reaching 20, the gap is (150 - 75 - 20) - (-150 + 75) = 130. A negative result
        // would mean an overlap.
        return (x(1) - right.cardsSize().width / 2 - right.badgeReach()) -
               (x(0) + left.cardsSize().width / 2);
    }

    engine::Ref<BJPlayer> seat;
};

TEST_F(SplitHandsLayoutTest, SplitHandsStandOnTheirPlacesWhileTheyFit) {
    split();
    ASSERT_EQ(seat->getHands().size(), 2u);
    EXPECT_FLOAT_EQ(x(0), -150);
    EXPECT_FLOAT_EQ(x(1), 150);
    EXPECT_GE(gap(), BJPlayer::SplitGap);
    EXPECT_GT(seat->getHands()[1]->badgeReach(), 0) << "the badge is shown and counted";
}

TEST_F(SplitHandsLayoutTest, GrowingHandsMoveApartSoThatNothingOverlaps) {
    split();
    // Five and six cards: wider than the places' spacing allows.
    for (const char* code : {"3C", "2H", "AC"}) {
        hit(0, code);
        stepSeconds(1.5f);
    }
    for (const char* code : {"3D", "2S", "AD", "3H"}) {
        hit(1, code);
        stepSeconds(1.5f);
    }
    ASSERT_EQ(seat->getHands()[0]->getCards().size(), 5u);
    ASSERT_EQ(seat->getHands()[1]->getCards().size(), 6u);
    // Half a unit is allowed for rounding in the computed positions.
    EXPECT_GE(gap(), BJPlayer::SplitGap - 0.5f);
    EXPECT_GT(x(1), 150);
    EXPECT_FLOAT_EQ(x(0), -x(1)) << "still about the seat";
}

TEST_F(SplitHandsLayoutTest, TheSecondStakeFliesInFromBelowTheWindow) {
    // Calls SplitHand directly, because split() would step three seconds and the flight would be
    // over.
    HandView* added = seat->SplitHand(0, card("2C"), card("2D"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getBet(), 100) << "the stake is the new hand's at once";
    EXPECT_FALSE(added->betStack()->isVisible()) << "it shows when the chip lands";
    // The first frame of the flight, before the chip has moved.
    engine::Stage::shared().step(0);
    // The references keep the chip alive after it leaves the scene, so its missing parent can be
    // checked at the end.
    std::vector<engine::Ref<CoinToken>> flying;
    for (const auto& child : added->betStack()->getParent()->getChildren()) {
        // The three stacks stay hidden until they hold chips; what shows is in flight.
        if (auto* chip = dynamic_cast<CoinToken*>(child.get()); chip && chip->isVisible()) {
            flying.emplace_back(chip);
        }
    }
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying.front()->getTotalValue(), 100);
    const engine::Rect start = flying.front()->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(start.midY(), 0) << "from just below the window, not from the seat";
    EXPECT_FLOAT_EQ(start.midX(), added->convertToWorldSpace({0, 0}).x);
    stepSeconds(0.3f);
    EXPECT_TRUE(added->betStack()->isVisible());
    EXPECT_EQ(flying.front()->getParent(), nullptr) << "the flying chip is gone on arrival";
}

} // namespace
} // namespace shelltest
