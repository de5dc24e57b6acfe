/*
 * Builds and plays a self-ending celebration overlay. init creates the parts in their small or
 * transparent start state and collects the decorations in order; show plays the sound, centres the
 * overlay on a node and calls animate. The last decoration's action calls hide, which shrinks the
 * parts, runs the continuation and removes the overlay. The static helpers name the pictures, the
 * sound and the level-up text, and read the same tables as the overlay itself.
 */
#include "Classes/Shell/CongratulationsView.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/ShellServices.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"

#include <array>
#include <fmt/format.h>

using namespace engine;

namespace {
// One row per CongratulationType, indexed by its value, so the rows must stay in the enum's order.
// The word completes the path of the character picture, the other string that of the sound.
struct Kind {
    const char* word;
    const char* sound;
};
constexpr std::array<Kind, 3> kKinds{{{"bigwin", "BigWin"}, {"bonus", "Bonus"}, {"levelup", "LevelUp"}}};

// Offsets from the centre of the light; their order is also the order in which the decorations
// appear.
constexpr std::array<Vec2, 6> kStarOffsets{
    {{-431, 47}, {392, -45}, {-388, -45}, {436, 47}, {-348, 111}, {350, 111}}};
constexpr std::array<Vec2, 4> kCoinOffsets{{{285, -60}, {-319, 0}, {263, 90}, {358, 58}}};
// Paired by index with kCoinOffsets, so the two arrays must keep the same length.
constexpr std::array<const char*, 4> kCoinPictures{{"effects/bonus_coins2.png", "effects/bonus_coins2.png",
                                                    "effects/bonus_coins1.png", "effects/bonus_coins0.png"}};
constexpr Color4B kTipColour{245, 212, 90, 255};
constexpr Vec2 kShadow{2, -2};
constexpr float kFirstDecoration = 0.5f;
constexpr float kDecorationStep = 0.2f;
constexpr float kLevelHold = 2.0f;
} // namespace

Ref<CongratulationsView> CongratulationsView::create(CongratulationType type, std::function<void()> done) {
    return make<CongratulationsView>(type, std::move(done));
}

std::string CongratulationsView::tipForLevelUp(uint32_t level) {
    // Widened first so that the product is computed in 64 bits: level 5 with a bonus of 1000 gives
    // "Got 5000 Coins".
    const int64_t coins = static_cast<int64_t>(level) * PlayerProfile::getInstance()->getLevelUpBonus();
    std::string tip = fmt::format("Got {} Coins", coins);
    const auto& unlocked = shellServices().themeUnlockedOnLevel;
    // If the service is unset or returns an empty name, the tip ends after the coins.
    if (const std::string theme = unlocked ? unlocked(level) : std::string(); !theme.empty()) {
        tip += ", Unlocked " + theme;
    }
    return tip;
}

std::vector<std::string> CongratulationsView::pictures(CongratulationType type) {
    const Kind& kind = kKinds[static_cast<size_t>(type)];
    std::vector<std::string> paths{"effects/bigwin_light.png",
                                   fmt::format("effects/{}_character.png", kind.word)};
    if (type == LevelUp) {
        paths.emplace_back("effects/levelup_arrow.png");
    } else if (type == BigWin) {
        for (size_t i = 0; i < 3; ++i) {
            paths.push_back(fmt::format("effects/bigwin_star{}.png", i));
        }
    } else {
        // The first two coin pictures are the same file, so the first entry is skipped and each
        // path is listed once.
        paths.insert(paths.end(), kCoinPictures.begin() + 1, kCoinPictures.end());
    }
    return paths;
}

std::string CongratulationsView::sound(CongratulationType type) {
    return std::string("music/SlotsSound/") + kKinds[static_cast<size_t>(type)].sound;
}

bool CongratulationsView::init() {
    if (!Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    const Kind& kind = kKinds[static_cast<size_t>(type_)];
    Ref<Picture> light = Picture::create("effects/bigwin_light.png");
    const Size size = light->getContentSize();
    const Vec2 centre{size.width / 2, size.height / 2};
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    light->setPosition(centre);
    light->setScale(StartScale);
    addChild(light, 0);
    light_ = light.get();

    if (type_ == LevelUp) {
        Ref<Picture> arrow = Picture::create("effects/levelup_arrow.png");
        // Starts below the light and fully transparent; animate raises it to the light's centre.
        arrow->setPosition(size.width / 2, -arrow->getContentSize().height / 2);
        arrow->setOpacity(0);
        addChild(arrow, 1);
        arrow_ = arrow.get();
    }

    Ref<Picture> character = Picture::create(fmt::format("effects/{}_character.png", kind.word));
    character->setPosition(centre);
    character->setScale(StartScale);
    addChild(character, 2);
    character_ = character.get();

    // These parts stay invisible at the start scale until animate shows and grows them. The order
    // of the calls fixes the order of appearance.
    auto addHidden = [&](const char* picture, Vec2 offset) {
        Ref<Picture> decoration = Picture::create(picture);
        decoration->setPosition(centre + offset);
        decoration->setScale(StartScale);
        decoration->setVisible(false);
        addChild(decoration, 3);
        decorations_.push_back(decoration.get());
    };
    if (type_ == BigWin) {
        for (size_t i = 0; i < kStarOffsets.size(); ++i) {
            addHidden(fmt::format("effects/bigwin_star{}.png", i % 3).c_str(), kStarOffsets[i]);
        }
    } else if (type_ == Bonus) {
        for (size_t i = 0; i < kCoinOffsets.size(); ++i) {
            addHidden(kCoinPictures[i], kCoinOffsets[i]);
        }
    } else {
        // The level and the tip are read once, here, so later changes in the profile do not alter
        // an overlay already built.
        const uint32_t level = PlayerProfile::getInstance()->getLevel();
        const Size characterSize = character->getContentSize();
        Ref<Label> number = Label::createWithTTF(fmt::format("{}", level), "fonts/Berlin.ttf", 100);
        number->enableShadow({0, 0, 0, 255}, kShadow);
        number->setAnchorPoint({0.5f, 1});
        // The top of the number lies 20 units above the bottom edge of the full-size character,
        // and the tip hangs 10 units below the number.
        number->setPosition(centre.x, centre.y - characterSize.height / 2 + 20);
        number->setOpacity(0);
        addChild(number, 2);
        decorations_.push_back(number.get());
        Ref<Label> tip = Label::createWithTTF(tipForLevelUp(level), "fonts/Berlin.ttf", 36);
        tip->setTextColor(kTipColour);
        tip->enableShadow({0, 0, 0, 255}, kShadow);
        tip->setAnchorPoint({0.5f, 1});
        tip->setPosition(centre.x, number->getPositionY() - number->getContentSize().height - 10);
        tip->setOpacity(0);
        addChild(tip, 2);
        decorations_.push_back(tip.get());
    }
    return true;
}

void CongratulationsView::show(Node* node) {
    AudioManager::getInstance()->PlaySoundEffect(sound(type_), false);
    const Size size = node->getContentSize();
    setPosition(size.width / 2, size.height / 2);
    node->addChild(Ref<Node>(this), OverlayZ);
    animate();
}

void CongratulationsView::animate() {
    light_->runAction(ScaleTo::create(GrowSeconds, 1.0f));
    character_->runAction(Sequence::create({DelayTime::create(0.25f), ScaleTo::create(GrowSeconds, 1.0f)}));
    if (arrow_) {
        arrow_->runAction(Sequence::create(
            {DelayTime::create(0.25f),
             Spawn::create({FadeIn::create(0.25f), MoveTo::create(GrowSeconds, light_->getPosition())})}));
    }
    // Decoration i starts after 0.5 + 0.2 * i seconds. In a big win the sixth star starts at 1.5,
    // is full size at 2.0 and then triggers hide. In a level-up the tip starts at 0.7, has faded
    // in by 1.2 and holds until 3.2.
    for (size_t i = 0; i < decorations_.size(); ++i) {
        const float delay = kFirstDecoration + kDecorationStep * static_cast<float>(i);
        std::vector<Ref<FiniteAction>> steps{DelayTime::create(delay), Show::create()};
        if (type_ == LevelUp) {
            steps.push_back(FadeIn::create(GrowSeconds));
            steps.push_back(DelayTime::create(kLevelHold));
        } else {
            steps.push_back(ScaleTo::create(GrowSeconds, 1.0f));
        }
        // Only the last decoration ends the show, so with an empty list the overlay would not
        // leave by itself.
        if (i + 1 == decorations_.size()) {
            steps.push_back(CallFunc::create([this] { hide(); }));
        }
        decorations_[i]->runAction(Sequence::create(std::move(steps)));
    }
}

void CongratulationsView::hide() {
    std::vector<Node*> parts{light_, character_};
    if (arrow_) {
        parts.push_back(arrow_);
    }
    parts.insert(parts.end(), decorations_.begin(), decorations_.end());
    for (Node* part : parts) {
        part->runAction(ScaleTo::create(GrowSeconds, StartScale));
    }
    // The delay equals the shrink time, so the parts are small before the overlay goes. The
    // continuation runs ahead of the removal step.
    runAction(Sequence::create({DelayTime::create(GrowSeconds), CallFunc::create([this] {
                                    // Moved to a local so that the callable stays alive while it
                                    // runs, even if it tears down this overlay. An empty one is
                                    // skipped.
                                    if (auto done = std::move(done_)) {
                                        done();
                                    }
                                }),
                                RemoveSelf::create()}));
}
