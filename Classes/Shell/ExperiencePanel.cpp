/*
 * Shows the player's level as a number, as a ribbon text and as a filling badge. init builds the
 * parts as children of the badge, keeps plain pointers to the three that change, and starts a
 * repeating timer. Each tick calls refresh, which copies the level and progress from the profile
 * into those parts, so other code need not notify the panel of a change.
 */
#include "Classes/Shell/ExperiencePanel.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/BalancePanel.h"
#include "platform/engine/Picture.h"

#include <fmt/format.h>

using namespace engine;

namespace {
constexpr Color4B kOutline{58, 97, 55, 255};
constexpr float kLevelSize = 49;
constexpr float kRibbonTextSize = 18;
} // namespace

Ref<ExperiencePanel> ExperiencePanel::create() {
    return make<ExperiencePanel>();
}

bool ExperiencePanel::init() {
    if (!Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    Ref<Picture> badge = Picture::create("ui/MainMenu/level_badge.png");
    badge->setAnchorPoint({0, 0});
    badge->setCascadeOpacityEnabled(true);
    addChild(badge);
    const Size size = badge->getContentSize();

    Ref<Label> level = Label::createWithTTF("0", "fonts/Berlin.ttf", kLevelSize);
    level->enableOutline(kOutline, 3);
    level->setPosition(size.width / 2, size.height * 0.6f);
    badge->addChild(level, 3);
    // The badge owns the label through the node tree, so this pointer is good only while the label
    // stays in it.
    level_ = level.get();

    // Revealed upwards from its bottom edge as the level fills.
    Ref<Progress> fill = Progress::create("ui/MainMenu/level_badge_fill.png", ProgressKind::Upwards);
    fill->setPosition(size.width / 2 + 1, size.height / 2);
    fill->setPercentage(0);
    badge->addChild(fill, 0);
    fill_ = fill.get();

    // Over the fill and under the number.
    Ref<Picture> ribbon = Picture::create("ui/MainMenu/level_badge_ribbon.png");
    ribbon->setPosition(size.width / 2, size.height * 0.25f);
    badge->addChild(ribbon, 2);
    const Size ribbonSize = ribbon->getContentSize();
    Ref<Label> ribbonText = Label::createWithTTF("LEVEL 1", "fonts/Berlin.ttf", kRibbonTextSize);
    ribbonText->enableOutline(kOutline, 2);
    ribbonText->setPosition(ribbonSize.width / 2, ribbonSize.height * 0.63f);
    ribbon->addChild(ribbonText);
    ribbon_ = ribbonText.get();

    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    // Must come after the labels and the fill exist, since refresh uses all three. It replaces the
    // placeholder texts at once instead of at the first tick.
    refresh(0);
    // The same key as the coin panel's: timer keys belong to their node.
    schedule([this](float elapsed) { refresh(elapsed); }, kPanelRefreshSeconds, "COINS_TIMER");
    return true;
}

void ExperiencePanel::refresh(float) {
    const PlayerProfile& profile = *PlayerProfile::getInstance();
    const uint32_t level = profile.getLevel();
    level_->setString(fmt::format("{}", level));
    ribbon_->setString(fmt::format("LEVEL {}", level));
    // The profile gives a share and the bar takes a percentage: 0.35 becomes 35.
    fill_->setPercentage(100 * profile.getLevelProgress());
}
