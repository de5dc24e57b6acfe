/*
 * Shows the title and a frame animation over the menu background, then replaces itself with the
 * scene it was asked for. The scene factory builds the splash first and hands it the target
 * afterwards, so init works without knowing where the player goes. The update counts the wait down
 * and then asks for the target scene, which falls back to the main menu when no builder delivers
 * one.
 */
#include "Classes/Shell/LoadingSplash.h"

#include "Classes/Profile/GameConstants.h"
#include "Classes/Shell/MainMenuScene.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextureCache.h"

#include <fmt/format.h>

using namespace engine;

Ref<Scene> LoadingSplash::createScene(TargetSceneType target, const std::string& parameter) {
    Ref<Scene> scene = Scene::create();
    Ref<LoadingSplash> splash = create();
    // Set after create() has returned; buildTarget() reads both once the wait is over.
    splash->target_ = target;
    splash->parameter_ = parameter;
    scene->addChild(splash);
    return scene;
}

Ref<LoadingSplash> LoadingSplash::create() {
    return make<LoadingSplash>();
}

bool LoadingSplash::init() {
    if (!BaseScene::init()) {
        return false;
    }
    const Size win = Stage::shared().getWinSize();
    const Vec2 centre{win.width / 2, win.height / 2};
    Ref<Picture> background = Picture::create("ui/MainMenu/main_background.png");
    background->setPosition(centre);
    addChild(background, 0);

    Ref<Label> title = Label::createWithTTF(GAME_TITLE, "fonts/Berlin.ttf", TitleSize);
    title->setTextColor({255, 255, 255, 255});
    title->setAnchorPoint({0.5f, 1.0f});
    addChild(title, 1);

    // The frames run without gaps from 01; the first missing one ends the set.
    std::vector<Ref<Texture>> frames;
    for (int32_t n = 1; n <= MaxFrames; ++n) {
        // With loading01 to loading08 present and 09 missing, the set has 8 frames: a loop of 0.8
        // s, of which the half-second wait shows about five.
        Ref<Texture> frame = TextureCache::shared().probe(fmt::format("ui/Loading/loading{:02}.png", n));
        if (!frame) {
            break;
        }
        frames.push_back(frame);
    }
    frames_ = frames.size();
    Ref<Picture> sprite = frames.empty() ? Picture::create() : Picture::create(frames.front());
    // The picture is raised by half the title's height and the title hangs from its lower edge, so
    // the two together are centred on the screen.
    sprite->setPosition(centre + Vec2{0, title->getContentSize().height / 2});
    title->setPosition(sprite->getPosition() - Vec2{0, sprite->getContentSize().height / 2});
    addChild(sprite, 0);
    if (!frames.empty()) {
        sprite->runAction(RepeatForever::create(Animate::create(Animation::create(frames, FrameSeconds))));
    }

    timeLeft_ = WaitSeconds;
    increasePlayerValues(0, 0, 0, false);
    scheduleUpdate();
    return true;
}

void LoadingSplash::update(float dt) {
    timeLeft_ -= dt;
    if (timeLeft_ >= 0) {
        return;
    }
    // Stopped before the scene is replaced, so that no later update can build a second target.
    unscheduleUpdate();
    Stage::shared().replaceScene(buildTarget());
}

Ref<Scene> LoadingSplash::buildTarget() const {
    // The range is checked before the index is used. An empty builder slot and a builder that
    // returns no scene both end at the fallback below.
    if (target_ != MainMenu && target_ >= 0 &&
        target_ < static_cast<int32_t>(shellServices().sceneBuilders.size())) {
        // The slots game takes the theme for target 2 and the tournament id for target 3; the
        // builder hands the other one empty.
        if (const auto& builder = shellServices().sceneBuilders[static_cast<size_t>(target_)]) {
            if (Ref<Scene> scene = builder(parameter_)) {
                return scene;
            }
        }
        // A screen that is not in this build leads back to the menu rather than leaving the
        // player on the splash.
        logGame("Scene {} is not available; back to the main menu", static_cast<int32_t>(target_));
    }
    return MainMenuScene::createScene();
}
