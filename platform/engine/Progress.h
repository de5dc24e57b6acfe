#pragma once
// Reveals 0 to 100 % of a picture: rightwards, upwards, or radially from twelve o'clock either
// way. It has the picture's size, clamps the percentage and draws nothing at 0.

#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"

namespace engine {

enum class ProgressKind { Rightwards, Upwards, RadialClockwise, RadialAnticlockwise };

class Progress : public Node {
public:
    static Ref<Progress> create(const std::string& picturePath, ProgressKind kind = ProgressKind::Rightwards);
    std::string className() const override { return "Progress"; }

    void setPercentage(float percent);
    float getPercentage() const { return percent_; }
    void setKind(ProgressKind kind);
    ProgressKind getKind() const { return kind_; }
    bool setPicture(const std::string& path);
    const std::string& getPicturePath() const { return path_; }

    void draw(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state) override;
    void describe(NodeInfo& info) const override;

    Progress() = default;

protected:
    bool init() override;

private:
    Ref<Texture> texture_;
    std::string path_;
    ProgressKind kind_ = ProgressKind::Rightwards;
    float percent_ = 0;
};

} // namespace engine
