// Settlement of the roulette table: the payout of every stack covering the number, the win marker,
// the history column, the per-city figures with their return rate, and the result and rate popups.

#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Roulette/RouletteGameScene.h"
#include "Classes/Roulette/Rules/RouletteSettlement.h"
#include "Classes/Roulette/Rules/RouletteStats.h"
#include "Classes/Shell/AudioManager.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchListener.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
// Positions are shares of the popup's size. Names start at 0.15 of the width and values end at
// 0.85, which leaves equal margins on both sides.
constexpr float NameX = 0.15f;
constexpr float ValueX = 0.85f;
constexpr float ButtonY = 0.15f;
// Heights count from the bottom edge, so the first and largest share is the top row.
constexpr float ResultRows[] = {0.8f, 0.6f, 0.4f};
constexpr float TitleY = 0.85f;
constexpr float FirstRateRow = 0.7f;
constexpr float RateRowStep = 0.1f;
constexpr float CaptionHeightShare = 0.6f;
constexpr Color4B ZeroColour{40, 200, 60, 255};
constexpr Color4B RedColour{230, 40, 40, 255};
constexpr Color4B BlackColour{255, 255, 255, 255};

// The anchor decides which part of the text sits at x: 0 makes it start there, 1 makes it end
// there and 0.5 centres it.
Ref<Label> rowLabel(Picture* popup, const std::string& text, float size, float x, float y, float anchorX) {
    Ref<Label> label = Label::createWithTTF(text, RouletteGameScene::Font, size);
    label->setAnchorPoint({anchorX, 0.5f});
    const Size box = popup->getContentSize();
    label->setPosition(box.width * x, box.height * y);
    popup->addChild(label);
    return label;
}
} // namespace

// The order matters. The game count and the stake are recorded before the settlement, so that the
// return rate worked out there includes this round. The bets are cleared after it, because the
// payout and the result popup still need them.
void RouletteGameScene::onSpinEnded() {
    AudioManager::getInstance()->StopSoundEffect(rollingSoundId);
    rollingSoundId = -1;
    PlayerProfile& profile = *PlayerProfile::getInstance();
    profile.setUIntValue(RouletteStats::gamesKey(chapter),
                         profile.getUIntValue(RouletteStats::gamesKey(chapter), 0) + 1);
    profile.setLongValue(RouletteStats::betsKey(chapter),
                         profile.getLongValue(RouletteStats::betsKey(chapter), 0) + totalBet);
    logGame("Win sector is: {}", winSector);
    winNumber = RouletteSettlement::winNumberForSector(winSector);
    logGame("Win number is: {}", winNumber);
    CheckWinConditions();
    clearBets();
    enableInput(true);
    moveTableToBet();
    // Saved last, so that the file holds the settled round; true also offers the profile to the
    // cloud when a sync is set.
    profile.Save(true);
}

// Reduces each stack to its total value per spot, lets RouletteSettlement work out the payout for
// winNumber, and then updates the marker, the history, the figures and the popup from that one
// amount. It needs winNumber to be set and the stacks to be still on the table.
void RouletteGameScene::CheckWinConditions() {
    RouletteSettlement::Bets stakes;
    for (const auto& [spot, stack] : bets) {
        stakes[spot] = stack->getTotalValue();
    }
    // The table never takes more than a payout that fits 32 bits; see RouletteSettlement::maxTotalBet.
    const auto payout = static_cast<int32_t>(RouletteSettlement::payout(stakes, winNumber));

    const RouletteConfig::BetTableInfo straight = RouletteConfig::getNumberInfo(winNumber);
    // An empty rectangle means there is no spot to point at; the marker then stays as it was.
    if (straight.rect != RouletteConfig::Rect{}) {
        const auto centre = RouletteConfig::spotCentre(straight, betTableSprite->getContentSize().height);
        winMarker->setPosition(centre[0], centre[1]);
        winMarker->setVisible(true);
    }
    history.add(winNumber);
    rebuildHistory();

    if (payout > 0) {
        logGame("User won: ${}", payout);
        PlayerProfile& profile = *PlayerProfile::getInstance();
        // Written before UpdateRate(), which reads this total back from the profile.
        profile.setLongValue(RouletteStats::wonKey(chapter),
                             profile.getLongValue(RouletteStats::wonKey(chapter), 0) + payout);
        creditWithLevelUp(payout, static_cast<uint32_t>(PlayerProfile::getExperienceForCoins(payout)));
        UpdateRate();
    }
    lastWin = payout;
    setWinAmountLabel(payout, 0);
    // The statistics take an unsigned amount, so the check also keeps a negative value from
    // turning into a huge one.
    if (lastWin > 0) {
        PlayerProfile::getInstance()->statsAddWinAmount(GAME_ROULETTE, static_cast<uint32_t>(lastWin));
    }
    showResults(winNumber, totalBet, payout);
}

// Counts the label up to the target by calling itself again after each delay. Progress is the
// share already shown and grows by the same number of seconds as the delay, so the count lasts
// about one second: for a target of 1,000, progress 0.25 shows $250.
void RouletteGameScene::setWinAmountLabel(int32_t target, float progress) {
    // The last step may overshoot: progress 1.02 would give 1,020 for a target of 1,000, and the
    // minimum holds it at 1,000.
    int32_t shown = std::min(static_cast<int32_t>(std::trunc(progress * static_cast<float>(target))), target);
    // Small amounts appear at once, without counting.
    if (target < CountAtOnceBelow) {
        shown = target;
    }
    winLabel->setString(fmt::format("${}", shown));
    // Ends a count still waiting from an earlier call, which would otherwise go on writing its own
    // amounts over this one.
    winLabel->stopAllActions();
    if (shown != target) {
        winLabel->runAction(
            Sequence::create({DelayTime::create(CountStepSeconds), CallFunc::create([this, target, progress] {
                                  setWinAmountLabel(target, progress + CountStepSeconds);
                              })}));
    }
}

// Builds a centred popup that starts invisible and fades in, after a delay if one is given. It has
// no parent yet: the caller fills it and adds it to the scene.
Ref<Picture> RouletteGameScene::makePopup(float delay) {
    Ref<Picture> popup = Picture::create(ResultPopupPicture);
    popup->setOpacity(0);
    // Lets the labels and buttons added later fade together with the popup.
    popup->setCascadeOpacityEnabled(true);
    const Size win = Stage::shared().getWinSize();
    popup->setPosition(win.width / 2, win.height / 2);
    if (delay > 0) {
        popup->runAction(Sequence::create({DelayTime::create(delay), FadeIn::create(PopupFadeSeconds)}));
    } else {
        popup->runAction(FadeIn::create(PopupFadeSeconds));
    }
    // From now on, the wait before the popup shows included, nothing under it takes a touch.
    Ref<TouchListener> modal = TouchListener::create();
    modal->setSwallowTouches(true);
    // Claiming the touch is what allows the listener to swallow it.
    modal->onBegan = [](const Touch&) { return true; };
    popup->addTouchListener(modal);
    return popup;
}

// The position is in the popup's own coordinates. Presses go to onButtonPressed() with the button
// itself as the sender.
Ref<Button> RouletteGameScene::addPopupButton(Picture* popup, const std::string& picture,
                                              const std::string& name, Vec2 at) {
    Ref<Button> button = Button::create(picture);
    button->setPressedActionEnabled(false);
    button->setName(name);
    button->setCascadeOpacityEnabled(true);
    button->setPosition(at);
    button->addTouchEventListener(
        [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
    popup->addChild(button);
    return button;
}

void RouletteGameScene::closePopup(Button* button) {
    // Disabled at once, so that a second press during the fade does not start the closing again.
    button->setEnabled(false);
    // The button's parent is its popup: holding the popup from the button would keep both alive.
    if (auto* popup = dynamic_cast<Picture*>(button->getParent())) {
        // The popup leaves its parent only when the fade is over; removing it earlier would cut
        // the fade short.
        popup->runAction(Sequence::create({FadeOut::create(PopupFadeSeconds), RemoveSelf::create()}));
    }
}

// Names, values and ResultRows are matched by index, so a new row needs an entry in all three and
// a higher loop limit. The stake is passed in because the popup appears while the table is already
// being cleared.
void RouletteGameScene::showResults(int32_t number, int32_t stake, int32_t payout) {
    Ref<Picture> popup = makePopup(ResultDelaySeconds);
    const Size size = popup->getContentSize();
    const char* names[] = {"Spin Value:", "Bets:", "Payout:"};
    const int32_t values[] = {number, stake, payout};
    for (size_t row = 0; row < 3; ++row) {
        rowLabel(popup.get(), names[row], TextSize, NameX, ResultRows[row], 0);
        rowLabel(popup.get(), fmt::format("{}", values[row]), TextSize, ValueX, ResultRows[row], 1);
    }
    Ref<Button> close = addPopupButton(popup.get(), ResultCloseButtonPicture, "CloseResults",
                                       {size.width / 2, size.height * ButtonY});
    Ref<Label> caption = Label::createWithTTF("Close", Font, TextSize);
    caption->setPosition(close->getContentSize().width / 2,
                         close->getContentSize().height * CaptionHeightShare);
    close->addChild(caption);
    addChild(popup, PopupZ);
    logGame("RouletteGameScene --> round is finished!");
    advancePopupCounter();
}

// Builds the column anew from the history, from the top down.
void RouletteGameScene::rebuildHistory() {
    historyColumn->removeAllChildren();
    const Size column = historyColumn->getContentSize();
    float y = 0;
    for (const HistoryItem& item : history.items()) {
        Ref<Label> label = Label::createWithTTF(fmt::format("{}", item.number), Font, HistoryTextSize);
        const float height = label->getContentSize().height;
        // Stops at the first number that would not fit whole: in a column 100 high with labels of
        // 30, three take 90 and a fourth would need 120.
        if (column.height < y + height) {
            break;
        }
        // The label gets the column's full width, otherwise the alignment below would have no room
        // to show: red stands left, zero in the centre and black right.
        label->setDimensions(column.width, height);
        switch (item.color) {
        case RouletteConfig::Green:
            label->setTextColor(ZeroColour);
            label->setAlignment(TextAlign::Center);
            break;
        case RouletteConfig::Red:
            label->setTextColor(RedColour);
            label->setAlignment(TextAlign::Left);
            break;
        case RouletteConfig::Black:
            label->setTextColor(BlackColour);
            label->setAlignment(TextAlign::Right);
            break;
        }
        // Anchored at its top left corner, so y is the distance already used from the top.
        label->setAnchorPoint({0, 1});
        label->setPosition(0, column.height - y);
        historyColumn->addChild(label);
        y += height;
    }
}

void RouletteGameScene::UpdateRate() {
    const PlayerProfile& profile = *PlayerProfile::getInstance();
    // The stake total falls back to 1, not 0, so that the rate is not worked out against zero when
    // nothing is recorded.
    const int64_t rate = RouletteStats::returnRate(profile.getLongValue(RouletteStats::wonKey(chapter), 0),
                                                   profile.getLongValue(RouletteStats::betsKey(chapter), 1));
    rateLabel->setString(fmt::format("{}%", rate));
}

void RouletteGameScene::showRates() {
    const PlayerProfile& profile = *PlayerProfile::getInstance();
    const int64_t won = profile.getLongValue(RouletteStats::wonKey(chapter), 0);
    const int64_t rate =
        RouletteStats::returnRate(won, profile.getLongValue(RouletteStats::betsKey(chapter), 1));
    const uint32_t games = profile.getUIntValue(RouletteStats::gamesKey(chapter), 0);
    // Read again with 0 as the default, so that a city without bets shows $0 and not the 1 used
    // for the rate.
    const int64_t staked = profile.getLongValue(RouletteStats::betsKey(chapter), 0);

    Ref<Picture> popup = makePopup(0);
    const Size size = popup->getContentSize();
    rowLabel(popup.get(), "Rate of Return", TextSize, 0.5f, TitleY, 0.5f);
    const std::string rows[][2] = {{"Games Played:", fmt::format("{}", games)},
                                   {"Amount Won:", fmt::format("${}", won)},
                                   {"Amount Bet:", fmt::format("${}", staked)},
                                   {"Amount Return Rate:", fmt::format("{}%", rate)}};
    for (size_t i = 0; i < 4; ++i) {
        // The four rows stand at 0.7, 0.6, 0.5 and 0.4 of the height.
        const float y = FirstRateRow - RateRowStep * static_cast<float>(i);
        rowLabel(popup.get(), rows[i][0], RowTextSize, NameX, y, 0);
        rowLabel(popup.get(), rows[i][1], RowTextSize, ValueX, y, 1);
    }
    // A picture is created just to measure the button, since the positions are needed before the
    // real buttons exist.
    const float closeWidth = Picture::create("ui/Roulette/close_button.png")->getContentSize().width;
    // Three equal gaps, left, middle and right: a popup 400 wide with buttons of 80 has gaps of
    // 80, which puts the centres at 120 and 280. The reset button is placed by the close button's
    // width too.
    const float margin = (size.width - 2 * closeWidth) / 3;
    addPopupButton(popup.get(), "ui/Roulette/close_button.png", "CloseRates",
                   {margin + closeWidth / 2, size.height * ButtonY});
    addPopupButton(popup.get(), "ui/Roulette/reset_button.png", "ResetRates",
                   {size.width - margin - closeWidth / 2, size.height * ButtonY});
    addChild(popup, PopupZ);
}
