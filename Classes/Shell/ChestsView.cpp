/*
 * Offers three chests, lets one be opened and pays out what it holds. A tap goes to onChestOpen,
 * which locks the chests, stores the time, draws the prize and plays the opening frames;
 * showResult then credits the coins and shows the amount, and hide closes the popup by itself.
 * These steps are chained by actions, so the drawn prize and the chest index travel along in the
 * callbacks.
 */
#include "Classes/Shell/ChestsView.h"

#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/BaseScene.h"
#include "hostbridge/Platform.h"
#include "hostbridge/Random.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextureCache.h"

#include <fmt/format.h>

using namespace engine;

namespace {
constexpr float kCharacterBelowTop = 20;
constexpr float kChestY = 0.51f;
// The three chest centres come out at 0.272, 0.511 and 0.750 of the background's width.
constexpr float kFirstChestX = 0.272f;
constexpr float kChestStep = 0.239f;
constexpr Vec2 kResultOffset{0, 50};
constexpr Vec2 kPrizeOffset{0, 5};
constexpr float kPrizeSize = 86;
constexpr float kPrizeWidthShare = 0.8f;

Ref<Animation> chestFrames(const char* pattern, int32_t count) {
    std::vector<Ref<Texture>> frames;
    // The picture files are numbered from 1. One that yields no texture is skipped, which shortens
    // the animation instead of breaking it.
    for (int32_t i = 1; i <= count; ++i) {
        if (Ref<Texture> frame = TextureCache::shared().get(fmt::format(fmt::runtime(pattern), i))) {
            frames.push_back(frame);
        }
    }
    return Animation::create(std::move(frames), ChestsView::FrameSeconds);
}
} // namespace

Ref<ChestsView> ChestsView::create(BonusType type, std::function<void()> closed) {
    return make<ChestsView>(type, std::move(closed));
}

// Picks a number of units from a table by r and scales it by the level; the multiplier counts for
// the hourly bonus only. With r = 4, level 3 and multiplier 2 the hourly prize is 4 * 2 * 3 = 24
// times BONUS_LEVEL_UP, while the other type gives 2 * 3 = 6 times.
int32_t ChestsView::prizeFor(BonusType type, uint32_t r, int32_t level, int32_t multiplier) {
    // Units of the level-up bonus for r = 0 to 4: the hourly bonus is never empty.
    static constexpr std::array<int32_t, 5> kHourly{1, 2, 2, 2, 4};
    static constexpr std::array<int32_t, 5> kSlots{0, 1, 1, 1, 2};
    // Keeps the index inside the five entries for any r; the caller already draws from 0 to 4.
    const size_t index = r % 5;
    if (type == HourlyBonus) {
        return kHourly[index] * BONUS_LEVEL_UP * multiplier * level;
    }
    return kSlots[index] * BONUS_LEVEL_UP * level;
}

bool ChestsView::init() {
    if (!Node::init()) {
        return false;
    }
    Ref<Picture> background = setBackground("ui/Chests/bonus_chests_back.png");
    const Size size = getContentSize();
    const Size win = Stage::shared().getWinSize();

    // Catches every touch around the chests; the popup has no close button.
    Ref<Button> blocker = Button::create();
    blocker->setContentSize(win);
    blocker->setPosition(size.width / 2, size.height / 2);
    // At -1 it lies beneath the chest buttons, which therefore still get their taps.
    addChild(blocker, -1);

    Ref<Picture> character = Picture::create(type_ == HourlyBonus ? "ui/Chests/character_dailybonus.png"
                                                                  : "ui/Chests/character_bonus.png");
    character->setAnchorPoint({0.5f, 1});
    character->setPosition(size.width / 2, size.height - kCharacterBelowTop);
    background->addChild(character);

    Ref<Label> text = Label::createWithTTF("Click to Unlock the Treasure Chest!", "fonts/arial.ttf", 30);
    text->setPosition(size.width / 2, 0.8f * size.height);
    background->addChild(text);

    for (int32_t i = 0; i < 3; ++i) {
        const Vec2 at{(kFirstChestX + kChestStep * static_cast<float>(i)) * size.width,
                      kChestY * size.height};
        Ref<Picture> chest = Picture::create("ui/Chests/bonus_chests_in_1.png");
        chest->setPosition(at);
        background->addChild(chest);
        chests_[static_cast<size_t>(i)] = chest.get();
        // Only the middle half of a chest picture takes the tap.
        Ref<Button> button = Button::create();
        button->setContentSize({chest->getContentSize().width / 2, chest->getContentSize().height});
        button->setPosition(at);
        // The tag carries the chest's index, which onChestOpen reads back to find the picture to
        // animate.
        button->setTag(i);
        button->setName(fmt::format("chest{}", i));
        button->addClickEventListener([this](Button* tapped) { onChestOpen(tapped); });
        background->addChild(button);
        chestButtons_[static_cast<size_t>(i)] = button.get();
    }
    return true;
}

void ChestsView::show(Node* node) {
    Scene* scene = findScene(node);
    // Without a scene nothing is shown, and the closed callback is not called from here.
    if (!scene) {
        return;
    }
    attachCentred(scene, PopupZ);
}

void ChestsView::onChestOpen(Button* button) {
    // All three go off first: only one chest is ever opened.
    if (!chestButtons_[0]->isEnabled()) {
        return;
    }
    for (Button* chestButton : chestButtons_) {
        chestButton->setEnabled(false);
    }
    PlayerProfile& profile = *PlayerProfile::getInstance();
    // Stored before the prize is drawn, so once this save succeeds, leaving during the animation
    // does not make the hourly coin ready again. The coins themselves are credited later, in
    // showResult.
    profile.setUIntValue("DAILY_BONUS_TIME", static_cast<uint32_t>(Platform::unixTime()));
    profile.Save(true);
    AudioManager::getInstance()->PlaySoundEffect("music/SlotsSound/ChestOpen", false);

    // Gives 0 to 4 with equal odds, so an hourly chest holds 2.2 units on average and the other
    // type 1, with one chest in five empty.
    const uint32_t r = casino::arc4random_uniform(5);
    const int32_t prize =
        prizeFor(type_, r, static_cast<int32_t>(profile.getLevel()), profile.getDailyBonusMultiplier());
    const int32_t chest = button->getTag();
    // The prize is already known here, so the frames can show a full or an empty chest. Each count
    // must match the number of pictures in its series.
    Ref<Animation> opening = prize >= 1 ? chestFrames("ui/Chests/bonus_chests_in_{}.png", 8)
                                        : chestFrames("ui/Chests/bonus_chests_empty_{}.png", 4);
    chests_[static_cast<size_t>(chest)]->runAction(
        Sequence::create({Animate::create(opening), DelayTime::create(PauseBeforeResult),
                          CallFunc::create([this, prize, chest] { showResult(prize, chest); })}));
}

void ChestsView::showResult(int32_t prize, int32_t chest) {
    if (prize < 1) {
        AudioManager::getInstance()->PlaySoundEffect("music/SlotsSound/EmptyBox", false);
    } else {
        AudioManager::getInstance()->PlaySoundEffect("music/SlotsSound/CoinDrop", false);
        // Credited before the amount is shown, so the payout does not depend on the rest of the
        // animation. creditPlayer also saves the profile.
        BaseScene::creditPlayer(prize, 0);
    }
    Picture* opened = chests_[static_cast<size_t>(chest)];
    Ref<Picture> result = Picture::create("ui/Chests/getcoins.png");
    const Size chestSize = opened->getContentSize();
    // The result becomes a child of the opened chest, so its position is measured from the chest's
    // corner and not from the popup's.
    result->setPosition(Vec2{chestSize.width / 2, chestSize.height / 2} + kResultOffset);
    result->setScale(0.1f);
    opened->addChild(result);
    const Size resultSize = result->getContentSize();
    // An empty chest gets the same picture, with the amount 0.
    Ref<Label> amount = Label::createWithTTF(fmt::format("{}", prize), "fonts/Berlin.ttf", kPrizeSize,
                                             {resultSize.width * kPrizeWidthShare, 0}, TextAlign::Center,
                                             VerticalAlign::Center);
    amount->enableShadow({0, 0, 0, 192}, {4, -4});
    amount->setOverflow(Overflow::Shrink);
    // Replaces the open height of 0 with 86 * 1.3 = 111.8, giving Shrink a box to fit into, so
    // that a long number gets smaller instead of running off the picture.
    amount->setDimensions(resultSize.width * kPrizeWidthShare, kPrizeSize * 1.3f);
    amount->setPosition(Vec2{resultSize.width / 2, resultSize.height / 2} + kPrizeOffset);
    result->addChild(amount);
    result->runAction(Sequence::create({ScaleTo::create(0.5f, 1.0f), CallFunc::create([this] { hide(); })}));
}

void ChestsView::hide() {
    // A second call would queue another closing sequence and could call closed_ twice.
    if (closing_) {
        return;
    }
    closing_ = true;
    // The callback runs before RemoveSelf, while the popup is still attached. It may be empty, as
    // it is when BottomBar opens the chests.
    runAction(Sequence::create({DelayTime::create(PauseBeforeClose), CallFunc::create([this] {
                                    if (closed_) {
                                        closed_();
                                    }
                                }),
                                RemoveSelf::create()}));
}
