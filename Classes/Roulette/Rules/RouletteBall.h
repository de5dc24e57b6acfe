#pragma once
// The wheel and the ball of one roulette table, stepped frame by frame. The pocket is decided only
// here, by the motion itself: the scene draws the wheel at `wheelRotation` and the ball at
// `ballPosition`, so the ball lies where the result is announced. Given the same start, draws and frame
// times, the same pocket comes out.
//
// Angles are in degrees, clockwise from straight up; the wheel's rotation is positive clockwise and
// the wheel turns counter-clockwise. Pocket k of RouletteConfig::SectorNumbers lies at k * 360 / 37
// on the wheel.

#include <array>
#include <cstdint>

class RouletteBall {
public:
    static constexpr float ballStartDistance = 230;
    static constexpr float ballDeflectorDistance = 217;
    static constexpr float ballEndDistance = 135;
    // Each launch speed is drawn from this many steps.
    static constexpr uint32_t speedSteps = 100;
    // A fresh wheel's rotation is drawn from this many equal steps, a whole number per pocket, so that
    // every pocket is equally likely to lie under the resting ball of the first spin.
    static constexpr uint32_t startRotationSteps = 37 * 1000;

    struct Step {
        bool deflected = false; // the one deflector bounce happened in this frame
        bool pocketed = false;  // the ball came to rest in this frame: settle now
    };

    // A wheel at this rotation with the ball at the top; the scene starts with `freshWheel`.
    explicit RouletteBall(float wheelRotation = 0)
        : wheelRotation_(wheelRotation) {}
    // A wheel at a randomly drawn rotation.
    static RouletteBall freshWheel();

    // Launches wheel and ball with the two speed draws (0 to 99 each), or draws them.
    void launch(uint32_t wheelDraw, uint32_t ballDraw);
    void launch();

    // One frame of `dt` seconds. Does nothing once both wheel and ball have stopped.
    Step step(float dt);

    // Whether the per-frame step still has work to do.
    bool running() const { return running_; }
    bool ballInPocket() const { return ballInPocket_; }
    bool deflected() const { return deflected_; }
    float wheelRotation() const { return wheelRotation_; }
    float wheelSpeed() const { return wheelSpeed_; }
    float ballSpeed() const { return ballSpeed_; }
    float ballDistance() const { return ballDistance_; }
    // Where the ball is drawn: its own angle while it rolls, the pocket's place on the turning wheel once
    // it lies in one.
    float ballDrawAngle() const;
    // The pocket index found, 0 to 37 (37 is pocket 0 again).
    int winSector() const { return winSector_; }
    // The number of that pocket.
    int winNumber() const;

    // The ball's place in the wheel node for an angle and a distance from the centre.
    static std::array<float, 2> ballPosition(float angle, float distance);

private:
    float wheelRotation_ = 0;
    float wheelSpeed_ = 0;
    float ballSpeed_ = 0;
    float ballAngle_ = 0;
    float ballDistance_ = ballStartDistance;
    bool deflected_ = false;
    bool ballInPocket_ = false;
    bool running_ = false;
    int winSector_ = 0;
};
