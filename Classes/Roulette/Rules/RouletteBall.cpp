#include "Classes/Roulette/Rules/RouletteBall.h"

#include "Classes/Roulette/Rules/RouletteConfig.h"
#include "hostbridge/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float fullCircle = 360;
// Speeds are in turns per quarter second: a speed of 1 is four turns a second.
constexpr float turnsPerSpeed = 4;
constexpr float wheelDeceleration = 0.05f;
constexpr float ballDeceleration = 0.2f;
// Above this speed the ball holds the rim; below it it falls inwards ever faster.
constexpr float rimSpeed = 0.75f;
constexpr float fallRate = 200;
constexpr float deflectorSpacing = 90;
constexpr float deflectorAngle = 45;
constexpr float deflectorReach = 2;
constexpr float deflectorDamping = 0.5f;
constexpr float pocketTolerance = 5;
constexpr int pockets = RouletteConfig::pocketCount;
} // namespace

RouletteBall RouletteBall::freshWheel() {
    const uint32_t step = casino::arc4random_uniform(startRotationSteps);
    return RouletteBall(static_cast<float>(step) * fullCircle / static_cast<float>(startRotationSteps));
}

void RouletteBall::launch(uint32_t wheelDraw, uint32_t ballDraw) {
    wheelSpeed_ = static_cast<float>(wheelDraw % speedSteps * 0.01 * 0.3 + 0.5);
    ballSpeed_ = static_cast<float>(ballDraw % speedSteps * 0.01 * 0.5 + 1.0);
    // The ball sets off from where the last one rested, read as an angle of the table.
    ballDistance_ = ballStartDistance;
    deflected_ = false;
    ballInPocket_ = false;
    running_ = true;
}

void RouletteBall::launch() {
    const uint32_t wheelDraw = casino::arc4random_uniform(speedSteps);
    const uint32_t ballDraw = casino::arc4random_uniform(speedSteps);
    launch(wheelDraw, ballDraw);
}

RouletteBall::Step RouletteBall::step(float dt) {
    Step result;
    if (!running_) {
        return result;
    }
    const float q = turnsPerSpeed * dt;
    if (wheelSpeed_ <= 0 && ballSpeed_ <= 0) {
        wheelRotation_ = std::fmod(wheelRotation_, fullCircle);
        running_ = false;
        return result;
    }
    if (wheelSpeed_ > 0) {
        const float old = wheelSpeed_;
        wheelSpeed_ -= wheelDeceleration * q;
        wheelRotation_ -= fullCircle * ((old + wheelSpeed_) / 2) * q;
        // Kept within one turn: spin after spin the angle would otherwise grow until a float can no
        // longer tell the pockets apart, and quick spins would favour some numbers.
        wheelRotation_ = std::fmod(wheelRotation_, fullCircle);
    }
    if (ballInPocket_) {
        return result;
    }
    const float old = ballSpeed_;
    ballSpeed_ -= ballDeceleration * q;
    ballAngle_ += fullCircle * ((old + ballSpeed_) / 2) * q;

    ballDistance_ += (ballSpeed_ / rimSpeed - 0.5f) * fallRate * q;
    ballDistance_ = std::clamp(ballDistance_, ballEndDistance, ballStartDistance);

    if (!deflected_ && ballDistance_ <= ballDeflectorDistance) {
        const float e = std::fmod(ballAngle_, deflectorSpacing);
        if (e > deflectorAngle - deflectorReach && e < deflectorAngle + deflectorReach) {
            ballAngle_ += deflectorAngle - e;
            deflected_ = true;
            ballSpeed_ *= deflectorDamping;
            result.deflected = true;
        }
    }

    if (std::fabs(ballDistance_ - ballEndDistance) < pocketTolerance) {
        ballInPocket_ = true;
        float rel = std::fmod(ballAngle_ - wheelRotation_, fullCircle);
        if (rel < 0) {
            rel += fullCircle;
        }
        winSector_ = static_cast<int>(rel / fullCircle * pockets + 0.5f);
        // From now on the angle is the pocket's place on the wheel.
        ballAngle_ = static_cast<float>(winSector_) * fullCircle / pockets;
        ballDistance_ = ballEndDistance;
        result.pocketed = true;
    }
    return result;
}

float RouletteBall::ballDrawAngle() const {
    if (ballInPocket_) {
        return std::fmod(ballAngle_ + wheelRotation_, fullCircle);
    }
    return ballAngle_;
}

int RouletteBall::winNumber() const {
    return RouletteConfig::SectorNumbers[winSector_ % pockets];
}

std::array<float, 2> RouletteBall::ballPosition(float angle, float distance) {
    const float a = angle * std::numbers::pi_v<float> / 180;
    return {std::sin(a) * distance, std::cos(a) * distance};
}
