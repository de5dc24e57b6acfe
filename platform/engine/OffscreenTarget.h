#pragma once
// Draws the running scene, or a node, into a texture, which it shows as a picture and can save as
// PNG. Drawing may happen at any time on the main thread, a touch handler included.

#include "platform/engine/Picture.h"

namespace engine {

class OffscreenTarget : public Picture {
public:
    static Ref<OffscreenTarget> create(int32_t width, int32_t height);
    std::string className() const override { return "OffscreenTarget"; }

    // Fills the texture with one colour.
    void clear(Color4B colour);
    // Draws the node as a root: its own position, scale and anchor place it in the texture,
    // whose lower-left corner is the design origin.
    void render(Node& node);
    // Clears to transparent and draws the running scene as the window shows it.
    void renderScene();
    bool saveToFile(const std::string& path) const;
    bool isUsable() const;

    OffscreenTarget(int32_t width, int32_t height)
        : width_(width)
        , height_(height) {}

protected:
    bool init() override;

private:
    int32_t width_;
    int32_t height_;
};

} // namespace engine
