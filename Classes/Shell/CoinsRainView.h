#pragma once
// Coins falling in evenly spaced columns after a win, each column at its own random speed; a coin
// that has left the bottom is replaced at the top. After three seconds they fade out and the
// effect removes itself. The intensity (the win over the bet) sets the number of columns.

#include "platform/engine/Node.h"
#include "platform/engine/Picture.h"

#include <cstdint>
#include <string>
#include <vector>

class CoinsRainView : public engine::Node {
public:
    static constexpr int32_t OverlayZ = 102;
    static constexpr float RainSeconds = 3.0f;
    static constexpr float FadeSeconds = 0.3f;

    static engine::Ref<CoinsRainView> create(float intensity);
    std::string className() const override { return "CoinsRainView"; }

    static int32_t columnsFor(float intensity);
    // The coins that fall, to be decoded ahead of the rain.
    static std::vector<std::string> pictures();
    static constexpr char Sound[] = "music/SlotsSound/BigCoins";

    void show(engine::Node* node);
    void hide();
    void animate();
    void update(float dt) override;

    int32_t columnCount() const { return columns_; }
    const std::vector<engine::Picture*>& coins() const { return coins_; }
    const std::vector<float>& speeds() const { return speeds_; }

    explicit CoinsRainView(float intensity)
        : columns_(columnsFor(intensity)) {}

protected:
    bool init() override;

private:
    int32_t columns_;
    float elapsed_ = 0;
    std::vector<engine::Picture*> coins_;
    std::vector<float> speeds_;
};
