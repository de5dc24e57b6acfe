#pragma once
// The short celebration of a big win, a bonus or a level-up: a light and a character grow from the
// middle, the decorations pop one after another, and the overlay shrinks away by itself and runs
// the caller's continuation. It takes no touches. Create a level-up after its bonus is credited,
// so that it shows the level reached and the coins paid.

#include "platform/engine/Node.h"
#include "platform/engine/Picture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CongratulationsView : public engine::Node {
public:
    enum CongratulationType : int32_t { BigWin = 0, Bonus = 1, LevelUp = 2 };

    static constexpr int32_t OverlayZ = 100;
    static constexpr float GrowSeconds = 0.5f;
    static constexpr float StartScale = 0.1f;

    static engine::Ref<CongratulationsView> create(CongratulationType type, std::function<void()> done);
    std::string className() const override { return "CongratulationsView"; }

    // Plays the sound, adds the overlay to the node at its centre and starts the animation.
    void show(engine::Node* node);
    // "Got %d Coins", with the theme the level unlocks when there is one.
    static std::string tipForLevelUp(uint32_t level);
    // The pictures a celebration of this kind shows, to be decoded ahead of it.
    static std::vector<std::string> pictures(CongratulationType type);
    // The sound it plays as it shows.
    static std::string sound(CongratulationType type);
    void animate();
    void hide();

    const std::vector<engine::Node*>& decorations() const { return decorations_; }

    CongratulationsView(CongratulationType type, std::function<void()> done)
        : type_(type)
        , done_(std::move(done)) {}

protected:
    bool init() override;

private:
    CongratulationType type_;
    engine::Picture* light_ = nullptr;
    engine::Picture* character_ = nullptr;
    engine::Picture* arrow_ = nullptr;
    std::vector<engine::Node*> decorations_;
    std::function<void()> done_;
};
