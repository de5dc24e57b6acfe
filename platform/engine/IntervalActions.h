#pragma once
// Actions that change a node over a duration: move, scale, rotate, skew, fade, fill, wait and
// frame animation.

#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"

#include <vector>

namespace engine {

class Texture;

class MoveTo : public FiniteAction {
public:
    static Ref<MoveTo> create(float duration, Vec2 to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo(float duration, Vec2 to)
        : FiniteAction(duration)
        , to_(to) {}

private:
    Vec2 from_, to_;
};

class MoveBy : public FiniteAction {
public:
    static Ref<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy(float duration, Vec2 delta)
        : FiniteAction(duration)
        , delta_(delta) {}

private:
    Vec2 from_, delta_;
};

class ScaleTo : public FiniteAction {
public:
    static Ref<ScaleTo> create(float duration, float scale);
    static Ref<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo(float duration, float x, float y)
        : FiniteAction(duration)
        , toX_(x)
        , toY_(y) {}

private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Turns by an angle in clockwise degrees; 720 is two whole turns.
class RotateBy : public FiniteAction {
public:
    static Ref<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy(float duration, float degrees)
        : FiniteAction(duration)
        , by_(degrees) {}

private:
    float from_ = 0, by_;
};

class SkewTo : public FiniteAction {
public:
    static Ref<SkewTo> create(float duration, float skewX, float skewY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    SkewTo(float duration, float x, float y)
        : FiniteAction(duration)
        , toX_(x)
        , toY_(y) {}

private:
    float fromX_ = 0, fromY_ = 0, toX_, toY_;
};

// Fades from the opacity the node has when the action starts.
class FadeTo : public FiniteAction {
public:
    static Ref<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo(float duration, uint8_t opacity)
        : FiniteAction(duration)
        , to_(opacity) {}

private:
    float from_ = 255;
    uint8_t to_;
};

class FadeIn : public FadeTo {
public:
    static Ref<FadeIn> create(float duration);
    explicit FadeIn(float duration)
        : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static Ref<FadeOut> create(float duration);
    explicit FadeOut(float duration)
        : FadeTo(duration, 0) {}
};

// Fills a Progress node to a percentage, from the percentage it has when the action starts.
class ProgressTo : public FiniteAction {
public:
    static Ref<ProgressTo> create(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo(float duration, float percent)
        : FiniteAction(duration)
        , to_(percent) {}

private:
    float from_ = 0, to_;
};

class DelayTime : public FiniteAction {
public:
    static Ref<DelayTime> create(float duration);
    void update(float) override {}
    explicit DelayTime(float duration)
        : FiniteAction(duration) {}
};

// The frames of a picture animation, each shown for the same time.
class Animation : public Object {
public:
    static Ref<Animation> create(std::vector<Ref<Texture>> frames, float delayPerFrame);
    const std::vector<Ref<Texture>>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }
    float duration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    std::vector<Ref<Texture>> frames_;
    float delay_ = 0;
};

// Plays an animation's frames on a Picture.
class Animate : public FiniteAction {
public:
    static Ref<Animate> create(const Ref<Animation>& animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    explicit Animate(const Ref<Animation>& animation);

private:
    Ref<Animation> animation_;
    int32_t shown_ = -1;
};

} // namespace engine
