#include "Classes/Roulette/Rules/RouletteBall.h"
#include "Classes/Roulette/Rules/RouletteConfig.h"
#include "hostbridge/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

constexpr float frame = 1.0f / 60.0f;
constexpr int pockets = RouletteConfig::pocketCount;
// Chi-square with 36 degrees of freedom exceeds this with probability 0.001.
constexpr double chiSquareLimit = 67.985;
// Frames between settlement and the next spin: the table slides back after 2 s.
constexpr int framesBetweenSpins = 150;

// Runs the ball until it lies in a pocket; returns the frames it took.
int runToPocket(RouletteBall& wheel, float dt = frame) {
    for (int frames = 1; frames < 100000; ++frames) {
        if (wheel.step(dt).pocketed) {
            return frames;
        }
    }
    ADD_FAILURE() << "the ball never came to rest";
    return -1;
}

double chiSquare(const std::array<int, pockets>& counts, int total) {
    const double expected = static_cast<double>(total) / pockets;
    double sum = 0;
    for (int count : counts) {
        sum += (count - expected) * (count - expected) / expected;
    }
    return sum;
}

class RouletteBallTest : public testing::Test {
protected:
    void SetUp() override {
        casino::setRandomSource([this] { return static_cast<uint32_t>(engine_()); });
    }
    void TearDown() override {
        casino::setRandomSource({});
        casino::clearQueuedDraws();
    }
    std::mt19937 engine_{37};
};

TEST_F(RouletteBallTest, FirstSpinsOfFreshWheelsHitEveryNumberAlike) {
    constexpr int spins = pockets * 1000;
    std::array<int, pockets> counts{};
    for (int i = 0; i < spins; ++i) {
        RouletteBall wheel = RouletteBall::freshWheel();
        wheel.launch();
        runToPocket(wheel);
        ASSERT_EQ(wheel.winNumber(), RouletteConfig::SectorNumbers[wheel.winSector() % pockets]);
        ++counts[wheel.winNumber()];
    }
    const double chi = chiSquare(counts, spins);
    std::printf("first spins of fresh wheels: chi-square %.1f over 37 numbers\n", chi);
    EXPECT_LT(chi, chiSquareLimit);
}

// Quick spins start while the last wheel still turns; later ones once it has slowed down.
TEST_F(RouletteBallTest, SpinAfterSpinOnOneWheelHitsEveryNumberAlike) {
    constexpr int spins = pockets * 1000;
    for (int gap : {0, framesBetweenSpins}) {
        std::array<int, pockets> counts{};
        RouletteBall wheel = RouletteBall::freshWheel();
        for (int i = 0; i < spins; ++i) {
            wheel.launch();
            runToPocket(wheel);
            ++counts[wheel.winNumber()];
            for (int f = 0; f < gap; ++f) {
                wheel.step(frame);
            }
            ASSERT_LT(std::fabs(wheel.wheelRotation()), 360.0f);
        }
        const double chi = chiSquare(counts, spins);
        std::printf("consecutive spins %d frames apart: chi-square %.1f over 37 numbers\n", gap, chi);
        EXPECT_LT(chi, chiSquareLimit) << gap << " frames apart";
    }
}

// Without a random start every first spin begins from the same place, and its 10,000 launch speeds
// cannot spread evenly over the pockets: some straight bet returns more than the stake.
TEST_F(RouletteBallTest, AWheelAlwaysStartingStraightFavoursSomeNumbers) {
    std::array<int, pockets> counts{};
    for (uint32_t wheelDraw = 0; wheelDraw < RouletteBall::speedSteps; ++wheelDraw) {
        for (uint32_t ballDraw = 0; ballDraw < RouletteBall::speedSteps; ++ballDraw) {
            RouletteBall wheel;
            wheel.launch(wheelDraw, ballDraw);
            runToPocket(wheel);
            ++counts[wheel.winNumber()];
        }
    }
    const int most = *std::max_element(counts.begin(), counts.end());
    const double bestReturn = 36.0 * most / (RouletteBall::speedSteps * RouletteBall::speedSteps);
    std::printf("fixed start: best straight returns %.2f%%\n", bestReturn * 100);
    EXPECT_GT(bestReturn, 1.0);
}

// Whatever the launch speeds, the start rotations spread the first spin's pocket evenly: each pocket
// takes a whole share of the rotation steps.
TEST_F(RouletteBallTest, StartRotationsSpreadEveryLaunchOverAllPockets) {
    constexpr uint32_t perPocket = RouletteBall::startRotationSteps / pockets;
    for (const auto& [wheelDraw, ballDraw] : {std::pair<uint32_t, uint32_t>{0, 0}, {57, 93}}) {
        std::array<int, pockets> counts{};
        for (uint32_t step = 0; step < RouletteBall::startRotationSteps; ++step) {
            casino::queueDraws({step});
            RouletteBall wheel = RouletteBall::freshWheel();
            wheel.launch(wheelDraw, ballDraw);
            runToPocket(wheel);
            ++counts[wheel.winNumber()];
        }
        for (int number = 0; number < pockets; ++number) {
            EXPECT_NEAR(counts[number], perPocket, 2) << "number " << number << " launch " << wheelDraw;
        }
    }
}

TEST_F(RouletteBallTest, TheBallRidesInThePocketAnnounced) {
    RouletteBall wheel(123.4f);
    wheel.launch(99, 99);
    EXPECT_FLOAT_EQ(wheel.wheelSpeed(), 0.797f);
    EXPECT_FLOAT_EQ(wheel.ballSpeed(), 1.495f);
    RouletteBall replay = wheel;
    const int frames = runToPocket(wheel);
    EXPECT_EQ(runToPocket(replay), frames) << "the same inputs give the same spin";
    EXPECT_EQ(replay.winSector(), wheel.winSector());
    EXPECT_FLOAT_EQ(wheel.ballDistance(), RouletteBall::ballEndDistance);
    // However long the wheel turns on, the ball is drawn on its pocket's place on the wheel.
    const float pocketAngle = static_cast<float>(wheel.winSector()) * 360.0f / pockets;
    for (int f = 0; f < 400; ++f) {
        float onWheel = std::fmod(wheel.ballDrawAngle() - wheel.wheelRotation(), 360.0f);
        onWheel += onWheel < -0.01f ? 360.0f : 0.0f;
        ASSERT_NEAR(std::fmod(onWheel, 360.0f), std::fmod(pocketAngle, 360.0f), 0.01f) << "frame " << f;
        wheel.step(frame);
    }
    const auto top = RouletteBall::ballPosition(0, 230);
    EXPECT_FLOAT_EQ(top[0], 0);
    EXPECT_FLOAT_EQ(top[1], 230);
    const auto right = RouletteBall::ballPosition(90, 135);
    EXPECT_FLOAT_EQ(right[0], 135);
    EXPECT_NEAR(right[1], 0, 1e-4);
}

TEST_F(RouletteBallTest, LongFramesAndTheDeflector) {
    // One very long frame clamps the ball to the pocket ring and settles it in that same frame.
    RouletteBall wheel(0);
    wheel.launch(0, 0);
    EXPECT_TRUE(wheel.step(3.0f).pocketed);
    EXPECT_TRUE(wheel.ballInPocket());
    EXPECT_GE(wheel.winSector(), 0);
    EXPECT_LE(wheel.winSector(), pockets);

    // The deflector bounces a ball at most once per spin.
    int bounced = 0;
    for (uint32_t draw = 0; draw < RouletteBall::speedSteps; ++draw) {
        RouletteBall ball(static_cast<float>(draw) * 3.6f);
        ball.launch(draw, 99 - draw);
        int bounces = 0;
        while (!ball.ballInPocket()) {
            bounces += ball.step(frame).deflected ? 1 : 0;
        }
        ASSERT_LE(bounces, 1);
        bounced += bounces;
    }
    EXPECT_GT(bounced, 0);
}

TEST_F(RouletteBallTest, TheStepSwitchesOffWhenWheelAndBallHaveStopped) {
    RouletteBall wheel(0);
    EXPECT_FALSE(wheel.running());
    wheel.launch(0, 0);
    runToPocket(wheel);
    // The ball came to rest while still fast, so the step keeps carrying it on the wheel.
    for (int f = 0; f < 600; ++f) {
        wheel.step(frame);
    }
    EXPECT_EQ(wheel.running(), wheel.ballSpeed() > 0);
    EXPECT_LE(wheel.wheelSpeed(), 0);
}

} // namespace
