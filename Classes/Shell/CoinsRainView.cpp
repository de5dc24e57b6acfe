/*
 * Runs a timed rain of coin pictures, with one falling coin per column. init sizes the per-column
 * arrays and starts the frame updates, and show plays the sound and adds the view to a node. After
 * that update does the work: it ages the effect, refills columns, moves and fades the coins, and
 * finally calls hide.
 */
#include "Classes/Shell/CoinsRainView.h"

#include "Classes/Shell/AudioManager.h"
#include "hostbridge/Random.h"
#include "platform/engine/Stage.h"

#include <cstdlib>
#include <fmt/format.h>

using namespace engine;

std::vector<std::string> CoinsRainView::pictures() {
    return {"effects/drop_coin_1.png", "effects/drop_coin_2.png", "effects/drop_coin_3.png"};
}

Ref<CoinsRainView> CoinsRainView::create(float intensity) {
    return make<CoinsRainView>(intensity);
}

// A bound belongs to the higher step: 0.5 gives 9 columns, 1.0 gives 12 and 2.0 gives 24.
int32_t CoinsRainView::columnsFor(float intensity) {
    if (intensity < 1.0f) {
        return 9;
    }
    return intensity < 2.0f ? 12 : 24;
}

bool CoinsRainView::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(Stage::shared().getVisibleSize());
    setAnchorPoint({0.5f, 0.5f});
    animate();
    scheduleUpdate();
    return true;
}

void CoinsRainView::animate() {
    // A null entry marks a column without a coin, which update fills on its next run. Calling this
    // again finds the sizes already right and changes nothing.
    coins_.resize(static_cast<size_t>(columns_), nullptr);
    speeds_.resize(static_cast<size_t>(columns_), 0);
}

void CoinsRainView::show(Node* node) {
    AudioManager::getInstance()->PlaySoundEffect(Sound, false);
    const Size size = node->getContentSize();
    setPosition(size.width / 2, size.height / 2);
    node->addChild(Ref<Node>(this), OverlayZ);
    animate();
}

void CoinsRainView::hide() {
    unscheduleUpdate();
    removeFromParent(true);
}

void CoinsRainView::update(float dt) {
    elapsed_ += dt;
    if (elapsed_ > RainSeconds + FadeSeconds) {
        // Removal may release the last reference to this view, so nothing after it may touch a
        // member.
        hide();
        return;
    }
    const float fade = elapsed_ <= RainSeconds ? 1.0f : 1.0f - (elapsed_ - RainSeconds) / FadeSeconds;
    // Cut to whole units: a width of 1000 with 12 columns gives 76, so the coins stand at 76, 152
    // and so on up to 912.
    const float spacing = static_cast<float>(
        static_cast<int32_t>(Stage::shared().getVisibleSize().width / static_cast<float>(columns_ + 1)));
    const float top = Stage::shared().getWinSize().height;
    for (size_t i = 0; i < coins_.size(); ++i) {
        Picture*& coin = coins_[i];
        if (!coin || coin->getPositionY() + coin->getContentSize().height / 2 < 0) {
            if (coin) {
                coin->removeFromParent();
            }
            // The picture choice is only a look and comes from the C library's generator.
            Ref<Picture> fresh = Picture::create(pictures()[static_cast<size_t>(std::rand() % 3)]);
            fresh->setPosition(static_cast<float>(i + 1) * spacing, top + fresh->getContentSize().height / 2);
            addChild(fresh);
            coin = fresh.get();
            // k runs from 1 to 6, so the speeds lie between -880 and -2480 units per second.
            const uint32_t k = casino::arc4random_uniform(6) + 1;
            speeds_[i] = static_cast<float>(7 + 4 * static_cast<int32_t>(k)) * -80.0f;
        }
        coin->setPositionY(coin->getPositionY() + speeds_[i] * dt);
        coin->setOpacity(static_cast<uint8_t>(fade * 255));
    }
}
