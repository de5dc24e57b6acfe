#pragma once
// Announces free spins: the number over a 96-frame animation, then the continuation. It cannot be
// dismissed, and it swallows every touch while it is shown. Only two frame pictures are held at a
// time: the one on screen and the next, loaded ahead.

#include "platform/engine/Node.h"
#include "platform/engine/Picture.h"

#include <cstdint>
#include <functional>

class FreeSpinView : public engine::Node {
public:
    static constexpr int32_t PopupZ = 100;
    static constexpr int32_t Frames = 96;
    static constexpr float FirstFrameSeconds = 2.0f;
    static constexpr float FrameSeconds = 0.1f;
    static constexpr float CloseSeconds = 0.5f;

    static engine::Ref<FreeSpinView> create(int32_t freeSpins, std::function<void()> done);
    std::string className() const override { return "FreeSpinView"; }

    void show(engine::Node* node);
    void hide();
    void update(float dt) override;

    int32_t currentFrame() const { return frame_; }

    FreeSpinView(std::function<void()> done)
        : done_(std::move(done)) {}

protected:
    bool init() override;

private:
    bool build(int32_t freeSpins);
    static std::string framePath(int32_t frame);

    std::function<void()> done_;
    engine::Picture* sprite_ = nullptr;
    int32_t frame_ = 1;
    float elapsed_ = 0;
    bool loadedAhead_ = false;
    bool closing_ = false;
};
