// The spin of the roulette table: the checks and the stake, the slide to the wheel, the launch and
// the per-frame motion of wheel and ball. The ball is drawn exactly where the motion has it, so it
// lies in the pocket that settlement announces.

#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Roulette/RouletteGameScene.h"
#include "Classes/Roulette/Rules/RouletteSettlement.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/CongratulationsView.h"
#include "Classes/Shell/RatemeAlert.h"
#include "Classes/Shell/RewardsAlert.h"
#include "Classes/Shell/ShellServices.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextureCache.h"

using namespace engine;

namespace {
constexpr char RollingSound[] = "music/Sounds/ball_rolling";
constexpr char StoppedSound[] = "music/Sounds/ball_stopped";
constexpr char PlaceBetText[] = "Please make a bet!";
constexpr float BubbleTextWidthShare = 0.8f;
// Added to the scene's own order so that the shop opens in front of it.
constexpr int32_t ShopAboveScene = 100;
} // namespace

// Both refusals return before anything is locked or charged. Once accepted, the stake is taken at
// once, and the ball is launched later, when the slide to the wheel has finished.
void RouletteGameScene::beforeSpin() {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    switch (RouletteSettlement::checkSpin(totalBet, profile.getCoins())) {
    case RouletteSettlement::Refusal::NoBet:
        showPlaceBet();
        return;
    case RouletteSettlement::Refusal::NotEnoughCoins:
        showNotEnoughView();
        return;
    case RouletteSettlement::Refusal::None:
        break;
    }
    // Locks the table before the charge, so that the bets settled later are the ones paid for
    // here.
    enableInput(false);
    profile.statsAddBetAmount(GAME_ROULETTE, static_cast<uint32_t>(totalBet));
    // The cast drops the fraction: a share of 12.9 coins adds 12.
    profile.addPiggyBankCoins(static_cast<uint32_t>(PIGGY_BANK_PROCENT * static_cast<float>(totalBet)));
    // The stake is booked as a negative credit: a bet of 500 changes the balance by -500.
    const int32_t stake = -totalBet;
    creditWithLevelUp(stake, static_cast<uint32_t>(PlayerProfile::getExperienceForCoins(stake)));
    moveTableToSpin();
}

// Serves charges as well as credits, since coins may be negative. At level 4 with a bonus of 1000,
// a level-up adds 5 * 1000, so a stake of 500 ends as +4500. The level is read before the new
// experience is booked, which is why 1 is added.
void RouletteGameScene::creditWithLevelUp(int64_t coins, uint32_t experience) {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    const bool levelUp = profile.isExperienceEnoughForLevelUp(static_cast<int32_t>(experience));
    if (levelUp) {
        // Summed wide: a payout near the 32-bit limit plus the bonus is paid whole.
        coins += static_cast<int64_t>(profile.getLevel() + 1) * profile.getLevelUpBonus();
    }
    increasePlayerValues(coins, 0, experience, levelUp);
    // The celebration reads the level and the bonus, so it comes after they are credited.
    if (levelUp) {
        if (Ref<CongratulationsView> view = CongratulationsView::create(CongratulationsView::LevelUp, {})) {
            view->show(this);
        }
    }
}

// The bubble starts transparent and passes its opacity on to the text, so both fade together. It
// removes itself after 0.2 + 1.3 + 0.2 = 1.7 seconds, and input stays enabled meanwhile.
void RouletteGameScene::showPlaceBet() {
    Ref<Picture> bubble = Picture::create(ResultPopupPicture);
    bubble->setOpacity(0);
    bubble->setCascadeOpacityEnabled(true);
    const Size win = Stage::shared().getWinSize();
    bubble->setPosition(win.width / 2, win.height / 2);
    const Size size = bubble->getContentSize();
    Ref<Label> text =
        Label::createWithTTF(PlaceBetText, Font, TextSize, {size.width * BubbleTextWidthShare, 0},
                             TextAlign::Center, VerticalAlign::Center);
    text->setPosition(size.width / 2, size.height / 2);
    bubble->addChild(text);
    addChild(bubble, PopupZ);
    bubble->runAction(
        Sequence::create({FadeIn::create(PopupFadeSeconds), DelayTime::create(BubbleStaySeconds),
                          FadeOut::create(PopupFadeSeconds), RemoveSelf::create()}));
}

void RouletteGameScene::showNotEnoughView() {
    callService(shellServices().showShop, "The shop", this, getLocalZOrder() + ShopAboveScene);
    if (Ref<RewardsAlert> offer = RewardsAlert::create(MCONSTANTS_TEXT_RATEME)) {
        offer->show(this);
    }
}

void RouletteGameScene::moveTableToSpin() {
    // Cancels a return to the betting position that may still be waiting from the last spin; left
    // running, it would pull the wheel out of view during this one.
    tableNode->stopAllActions();
    tableNode->runAction(Sequence::create(
        {Ease::create(Easing::SineInOut,
                      MoveTo::create(SlideSeconds, {spinPositionX, tableNode->getPositionY()})),
         CallFunc::create([this] { startSpin(); })}));
}

// Waits two seconds before sliding, so the ball can be seen in its pocket. The wait is part of the
// action, so a new spin can cancel it.
void RouletteGameScene::moveTableToBet() {
    tableNode->stopAllActions();
    tableNode->runAction(Sequence::create(
        {DelayTime::create(BackAfterSeconds),
         Ease::create(Easing::SineInOut,
                      MoveTo::create(SlideSeconds, {betPositionX, tableNode->getPositionY()}))}));
}

void RouletteGameScene::advancePopupCounter() {
    // Counts 0 to 7 and wraps. Starting from 0, the fifth spin reaches the rating prompt and the
    // eighth returns to 0 and brings the offer.
    spinningCount = (spinningCount + 1) % PopupCycle;
    PlayerProfile& profile = *PlayerProfile::getInstance();
    if (spinningCount == VideoOfferAt) {
        if (Ref<RewardsAlert> offer = RewardsAlert::create(MCONSTANTS_TEXT_RATEME)) {
            offer->show(this);
        }
    } else if (spinningCount == RatePromptAt && profile.getShowRateWhenSpinning(RouletteGameIndex) == 0) {
        // Stored before the alert is created, so later cycles do not ask again while the flag
        // stays set.
        profile.setShowRateWhenSpinning(RouletteGameIndex, 1);
        if (Ref<RatemeAlert> alert = RatemeAlert::create(MCONSTANTS_TEXT_RATEME)) {
            alert->show(this);
        }
    }
}

void RouletteGameScene::preloadSpinSounds() {
    for (const char* sound : {RollingSound, StoppedSound}) {
        AudioManager::getInstance()->PreloadSoundEffect(sound);
    }
}

void RouletteGameScene::startSpin() {
    advancePopupCounter();
    // The launch must come first, as the speeds, angle and distance read below belong to the new
    // run.
    ball.launch();
    logGame("Speed: {:f}", ball.wheelSpeed());
    logGame("Ball Speed: {:f}", ball.ballSpeed());
    const auto at = RouletteBall::ballPosition(ball.ballDrawAngle(), ball.ballDistance());
    ballSprite->setPosition(at[0], at[1]);
    // Shown only after it has been positioned; otherwise it would flash where the last spin left
    // it.
    ballSprite->setVisible(true);
    // Plays as a loop, so the id is kept for whoever has to stop it.
    rollingSoundId = AudioManager::getInstance()->PlaySoundEffect(RollingSound, true);
    // The result's pictures are decoded while the ball runs, so that the frame it lands in
    // decodes nothing.
    TextureCache::shared().preloadInBackground({ResultPopupPicture, ResultCloseButtonPicture});
    scheduleUpdate();
}

// Advances the motion once per frame, then draws wheel and ball from the new state. Drawing
// precedes the pocket test, so the ball is already in its final place when onSpinEnded() runs.
void RouletteGameScene::update(float dt) {
    const RouletteBall::Step step = ball.step(dt);
    wheelSprite->setRotation(ball.wheelRotation());
    const auto at = RouletteBall::ballPosition(ball.ballDrawAngle(), ball.ballDistance());
    ballSprite->setPosition(at[0], at[1]);
    if (step.pocketed) {
        // Has to be set before onSpinEnded(), which starts the settlement.
        winSector = ball.winSector();
        AudioManager::getInstance()->PlaySoundEffect(StoppedSound, false);
        onSpinEnded();
    }
    // Tested apart from the pocket event, so the updates end when the motion itself reports that
    // it has stopped.
    if (!ball.running()) {
        unscheduleUpdate();
    }
}
