#include "Classes/Slots/Rules/SlotsReel.h"
#include "Classes/Slots/Rules/SlotsSpin.h"
#include "hostbridge/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr float frame = 1.0f / 60.0f;
constexpr float cell = SlotsReel::cellHeight;

// Which column cell fills window row `row` (0 top) when the column stands at `position`, found from the
// cell geometry: cell i's centre is (columnCells - i - 0.5) cells above the column's foot.
int cellInWindowRow(float position, int row) {
    const float rowCentre = (SlotsConfig::rows - row - 0.5f) * cell;
    for (int i = 0; i < SlotsReel::columnCells; ++i) {
        const float centre = position + (SlotsReel::columnCells - i - 0.5f) * cell;
        if (std::fabs(centre - rowCentre) < cell / 2) {
            return i;
        }
    }
    return -1;
}

TEST(SlotsReelTest, TheWindowShowsWhatTheEvaluationReads) {
    for (int counter = 1; counter <= 24; ++counter) {
        const float position = SlotsReel::columnPositionForCounter(counter);
        for (int row = 0; row < SlotsConfig::rows; ++row) {
            const int shownCell = cellInWindowRow(position, row);
            EXPECT_EQ(shownCell, counter + row);
            EXPECT_EQ(SlotsReel::cellStripPosition(shownCell), SlotsReel::stripPositionAt(counter, row));
        }
    }
    EXPECT_EQ(SlotsReel::stripPositionAt(24, 0), 21);
    EXPECT_EQ(SlotsReel::stripPositionAt(1, 2), 0);
}

TEST(SlotsReelTest, SlowFramesCountWholeCellsAndStopOnTheCell) {
    SlotsReel reel;
    reel.start(30);
    // 0.06 s at full speed is 480 points: three whole cells and a part.
    EXPECT_FALSE(reel.advance(0.06f));
    EXPECT_EQ(reel.counter(), 21);
    EXPECT_EQ(reel.stepsLeft(), 27);
    // A very long frame ends the travel exactly, with the column on the counter's cell.
    EXPECT_TRUE(reel.advance(10.0f));
    EXPECT_FALSE(reel.spinning());
    EXPECT_EQ(reel.stepsLeft(), 0);
    EXPECT_EQ(reel.counter(), 18);
    EXPECT_EQ(reel.columnPosition(), SlotsReel::columnPositionForCounter(18));
    EXPECT_FALSE(reel.advance(frame));
}

TEST(SlotsReelTest, PassingCounterOneWrapsWithoutAVisibleJump) {
    SlotsReel reel;
    reel.start(23);
    while (!reel.advance(frame)) {
    }
    ASSERT_EQ(reel.counter(), 1);
    reel.start(3);
    const int bottomBefore = cellInWindowRow(reel.columnPosition(), 2);
    EXPECT_FALSE(reel.advance(cell * 1.25f / (SlotsReel::fullSpeed / 2)));
    EXPECT_EQ(reel.counter(), 24);
    // One cell down from counter 1 is counter 24: the same strip positions one strip higher.
    const int bottomAfter = cellInWindowRow(reel.columnPosition(), 2);
    EXPECT_EQ(SlotsReel::cellStripPosition(bottomAfter), SlotsReel::cellStripPosition(bottomBefore - 1));
    while (!reel.advance(frame)) {
    }
    EXPECT_EQ(reel.counter(), 22);
}

// Spins driven frame by frame stop left to right on the drawn symbols.
TEST(SlotsReelTest, FramesBringEveryReelToItsDrawnSymbol) {
    std::mt19937 engine(7);
    casino::setRandomSource([&engine] { return static_cast<uint32_t>(engine()); });
    std::array<SlotsReel, SlotsConfig::reels> reels;
    for (int round = 0; round < 300; ++round) {
        SlotsScreen::Counters counters{};
        for (int r = 0; r < SlotsConfig::reels; ++r) {
            counters[r] = reels[r].counter();
        }
        const int set = round % 3;
        const SlotsSpin spin = SlotsSpin::spinTo({-1, -1, -1, -1, -1}, counters, set);
        for (int r = 0; r < SlotsConfig::reels; ++r) {
            reels[r].start(spin.steps[r]);
        }
        std::array<int, SlotsConfig::reels> stopFrame{};
        // Frames of uneven length, as a busy device delivers them.
        for (int f = 1; reels.back().spinning(); ++f) {
            const float dt = frame * (1 + static_cast<float>(engine() % 4));
            for (int r = 0; r < SlotsConfig::reels; ++r) {
                if (reels[r].advance(dt)) {
                    stopFrame[r] = f;
                }
            }
            ASSERT_LT(f, 10000);
        }
        for (int r = 0; r < SlotsConfig::reels; ++r) {
            counters[r] = reels[r].counter();
            ASSERT_EQ(counters[r], spin.finalCounters[r]);
            ASSERT_EQ(reels[r].columnPosition(), SlotsReel::columnPositionForCounter(counters[r]));
            if (r > 0) {
                ASSERT_GE(stopFrame[r], stopFrame[r - 1]);
            }
        }
        const SlotsScreen screen = SlotsScreen::fromCounters(counters, set);
        for (int r = 0; r < SlotsConfig::reels; ++r) {
            ASSERT_EQ(screen.at(r, 2), spin.symbols[r]);
        }
    }
    casino::setRandomSource({});
}

} // namespace
