#pragma once
// A picture (PNG or JPEG) on screen: mirrored, blended additively or stretched in nine slices.
// Anchored at its centre. A missing picture leaves an empty node of size 0 and is recorded.

#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"

namespace engine {

class Picture : public Node {
public:
    static Ref<Picture> create();
    // Always a picture: an empty one when the file is missing.
    static Ref<Picture> create(const std::string& path);
    static Ref<Picture> create(const Ref<Texture>& texture);
    // Null when the picture cannot be loaded; nothing is recorded (probes).
    static Ref<Picture> tryCreate(const std::string& path);
    std::string className() const override { return "Picture"; }

    // Swapping the picture takes its size, unless nine slices stretch it.
    bool setTexture(const std::string& path);
    void setTexture(const Ref<Texture>& texture);
    Texture* getTexture() const { return texture_.get(); }
    // The path as given when the picture was set.
    const std::string& getPath() const { return path_; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setAdditiveBlending(bool additive);
    bool isAdditiveBlending() const { return additive_; }

    // Nine slices: the corners keep their size, the edges and the middle stretch to the node's
    // size. The default insets are a third of the picture on each side.
    void setNineSlice(bool on);
    bool isNineSlice() const { return nineSlice_; }
    // Left, right, bottom and top widths in picture pixels.
    void setInsets(float left, float right, float bottom, float top);

    void draw(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state) override;
    void describe(NodeInfo& info) const override;

    Picture() = default;

protected:
    bool init() override;

private:
    Ref<Texture> texture_;
    std::string path_;
    bool flipX_ = false;
    bool flipY_ = false;
    bool additive_ = false;
    bool nineSlice_ = false;
    bool customInsets_ = false;
    float insetLeft_ = 0, insetRight_ = 0, insetBottom_ = 0, insetTop_ = 0;
};

} // namespace engine
