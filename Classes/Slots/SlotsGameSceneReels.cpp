// The reels: the stake, the draw, the travel and the stop, and the end of a round that chains free
// spins and auto spins.

#include "Classes/Slots/SlotsGameScene.h"

#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/CoinsRainView.h"
#include "Classes/Shell/CongratulationsView.h"
#include "Classes/Slots/FreeSpinView.h"
#include "Classes/Slots/Rules/SlotsBonus.h"
#include "Classes/Slots/Rules/SlotsPayout.h"
#include "Classes/Slots/Rules/SlotsSpin.h"
#include "Classes/Slots/SlotsServices.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextureCache.h"

#include <fmt/format.h>

using namespace engine;

namespace {
constexpr float kBounceSeconds = 0.3f;
constexpr int32_t kRewardedVideoGranted = 3;
// How far a run must be from over to earn an offer when it ends.
constexpr int32_t kRunLongEnoughForOffer = 1;

std::string plural(int32_t count) {
    return count == 1 ? "" : "s";
}

// Each symbol id is used directly as an index into payouts_items, so it must be a valid one.
std::string joined(const SlotsSpin::PerReel& symbols) {
    auto name = [&symbols](size_t reel) {
        return SlotsConfig::payouts_items[static_cast<size_t>(symbols[reel])];
    };
    return fmt::format("{}, {}, {}, {}, {}", name(0), name(1), name(2), name(3), name(4));
}
} // namespace

// Builds a reel as one tall node, so that a spin moves the column and not the single symbols. The
// starting position comes from the reel's counter, which must therefore be set before this runs.
// The layout keeps the node alive; columns_ holds a plain pointer through which updateWheels and
// stopReel move it.
void SlotsGameScene::createWheel(int32_t reel, Clip* layout) {
    const float cell = SlotsConfig::wheel_items_height;
    const float width = SlotsConfig::wheel_items_width;
    const float height = static_cast<float>(SlotsReel::columnCells) * cell;
    Ref<Node> column = Node::create();
    column->setContentSize({width, height});
    column->setAnchorPoint({0, 0});
    column->setPosition(0, SlotsReel::columnPositionForCounter(reels_[static_cast<size_t>(reel)].counter()));

    // The backdrop, tiled from the top down until the column is covered.
    const std::string backdrop = "ui/Slots/" + themeName_ + "/column.png";
    for (float top = height; top > 0;) {
        Ref<Picture> tile = Picture::create(backdrop);
        tile->setAnchorPoint({0, 1});
        tile->setPosition(0, top);
        // The last tile may hang below the column's lower edge; layer -1 keeps the tiles behind
        // the symbols.
        column->addChild(tile, -1);
        const float tileHeight = tile->getContentSize().height;
        // A picture without height would leave top unchanged and the loop would not end.
        if (tileHeight <= 0) {
            break;
        }
        top -= tileHeight;
    }
    const SlotsConfig::StripSet& strips = SlotsConfig::stripSet(stripSet_);
    for (int32_t i = 0; i < SlotsReel::columnCells; ++i) {
        const std::string_view symbol =
            strips[static_cast<size_t>(reel)][static_cast<size_t>(SlotsReel::cellStripPosition(i))];
        Ref<Picture> item = Picture::create(fmt::format("ui/Slots/{}/items/{}.png", themeName_, symbol));
        item->setName("item");
        // Cell 0 is the topmost: its centre lies half a cell below the column's upper edge, that
        // of cell 1 one and a half cells below.
        item->setPosition(width / 2, height - (static_cast<float>(i) + 0.5f) * cell);
        column->addChild(item);
    }
    layout->addChild(column);
    columns_[static_cast<size_t>(reel)] = column.get();
}

std::array<int32_t, SlotsConfig::reels> SlotsGameScene::reelCounters() const {
    std::array<int32_t, SlotsConfig::reels> counters{};
    for (size_t r = 0; r < counters.size(); ++r) {
        counters[r] = reels_[r].counter();
    }
    return counters;
}

// Free spins take precedence: when they interrupt an auto run, the auto counter is hidden while
// autoSpinsLeft_ keeps its value.
void SlotsGameScene::showSpinsCounters() {
    freeSpinCounter_->setVisible(isFreeSpin_);
    autoSpinCounter_->setVisible(!isFreeSpin_ && isAutoSpin_);
    if (isFreeSpin_) {
        freeSpinCounterLabel_->setString(
            fmt::format("{} Free Spin{}", freeSpinsLeft_, plural(freeSpinsLeft_)));
    } else if (isAutoSpin_) {
        autoSpinCounterLabel_->setString(fmt::format("{} Spin{}", autoSpinsLeft_, plural(autoSpinsLeft_)));
    }
}

void SlotsGameScene::startSpin() {
    // One round at a time: a spin asked for while one runs (a repeated tap, a late continuation)
    // is not started.
    if (round_ != Round::Idle) {
        return;
    }
    hideWinBoxes();
    lineShow_->stopAllActions();
    isShowingWinLines_ = false;
    unschedule(RoundTimerKey);
    if (!isAutoSpin_) {
        showOffersBetweenSpins();
    }
    // A free spin takes no stake and so adds nothing to the bet statistics or the piggy bank.
    if (!isFreeSpin_) {
        PlayerProfile& profile = *PlayerProfile::getInstance();
        if (!SlotsPayout::canSpin(profile.getCoins(), totalBet_, false)) {
            showNotEnoughView();
            // The round is still Idle here, so a later spin can start. Clearing the flag also
            // matters to onSpinEnded, which carries on after its own call to startSpin and reads
            // the flag to decide on the video offer and on input.
            isAutoSpin_ = false;
            autoSpinCounter_->setVisible(false);
            enableInput(true);
            return;
        }
        const auto stake = static_cast<uint32_t>(totalBet_);
        profile.statsAddBetAmount(GAME_SLOTS, stake);
        profile.addPiggyBankCoins(static_cast<uint32_t>(PIGGY_BANK_PROCENT * static_cast<float>(stake)));
        // The stake is made signed before it is negated; negating the unsigned value would wrap to
        // a huge positive amount.
        increasePlayerValues(-static_cast<int32_t>(stake), 0, 0, false);
    }
    setRound(Round::Spinning);
    enableInput(false);
    hideWinLines();
    showSpinsCounters();
    preloadWinPictures();
    SpinTo({"random", "random", "random", "random", "random"});
}

void SlotsGameScene::preloadWinPictures() {
    // Decoded while the reels turn, so that the frame a win shows in decodes nothing; a
    // celebration's pictures leave the cache when it closes, and so come back for the next spin.
    std::vector<std::string> paths = CoinsRainView::pictures();
    for (auto type :
         {CongratulationsView::BigWin, CongratulationsView::Bonus, CongratulationsView::LevelUp}) {
        const auto more = CongratulationsView::pictures(type);
        paths.insert(paths.end(), more.begin(), more.end());
    }
    paths.emplace_back(JackpotBannerPicture);
    paths.emplace_back(WinLinePicture);
    TextureCache::shared().preloadInBackground(paths);
}

// The count includes the spin started here: with 10, the first round shows "10 Spins" and nine
// more follow. The check comes before the assignments, so that a request during a round cannot
// overwrite the count of a run in progress.
void SlotsGameScene::autoSpin(int32_t count) {
    if (round_ != Round::Idle) {
        return;
    }
    isAutoSpin_ = true;
    autoSpinsLeft_ = count;
    startSpin();
}

// The outcome is settled before anything moves: spinTo works from the requested symbols and the
// counters the reels now rest on, and its steps tell each reel how far to travel.
void SlotsGameScene::SpinTo(const std::array<std::string, SlotsConfig::reels>& symbols) {
    SlotsSpin::PerReel requested{};
    for (size_t r = 0; r < requested.size(); ++r) {
        requested[r] = SlotsConfig::itemNameToID(symbols[r]);
    }
    const SlotsSpin spin = SlotsSpin::spinTo(requested, reelCounters(), stripSet_);
    logGame("BEFORE - Current pattern: {}", joined(spin.firstDraw));
    logGame("AFTER  - Current pattern: {}", joined(spin.symbols));
    for (size_t r = 0; r < reels_.size(); ++r) {
        logGame("Value in: {}", spin.targets[r]);
        reels_[r].start(spin.steps[r]);
    }
    AudioManager::getInstance()->PlayBackgroundMusic("music/SlotsSound/Spining");
    // From now on updateWheels advances the reels, until the last reel's bounce in stopReel clears
    // the flag.
    isSpinning_ = true;
}

void SlotsGameScene::updateWheels(float dt) {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    // A rewarded video's free spins wait for the end of the round under way.
    if (profile.typeRewardedPopupScreen() == kRewardedVideoGranted && round_ == Round::Idle &&
        !isBonusViewOpen_) {
        logGame("Reward Video = Free Spin in SlotsGameScene");
        // Reset before the spins are granted, so that the next update does not grant them again.
        profile.setRewardedPopupScreen(-1);
        showRewardedVideoFreeSpin();
    }
    if (!isSpinning_) {
        return;
    }
    for (int32_t r = 0; r < SlotsConfig::reels; ++r) {
        SlotsReel& reel = reels_[static_cast<size_t>(r)];
        // A reel that has stopped is left alone: setting its position here would fight the bounce
        // that stopReel has started, and stopReel must run once per stop.
        if (!reel.spinning()) {
            continue;
        }
        const bool stopped = reel.advance(dt);
        columns_[static_cast<size_t>(r)]->setPositionY(reel.columnPosition());
        if (stopped) {
            stopReel(r);
        }
    }
}

void SlotsGameScene::stopReel(int32_t reel) {
    Node* column = columns_[static_cast<size_t>(reel)];
    const Vec2 rest{0, SlotsReel::columnPositionForCounter(reels_[static_cast<size_t>(reel)].counter())};
    column->setPosition(rest);
    column->stopAllActions();
    std::vector<Ref<FiniteAction>> bounce{
        Ease::create(Easing::SineOut,
                     MoveTo::create(kBounceSeconds, {rest.x, rest.y - SlotsReel::cellHeight / 2})),
        CallFunc::create([] { AudioManager::getInstance()->PlaySoundEffect(ReelStopSound, false); }),
        Ease::create(Easing::SineIn, MoveTo::create(kBounceSeconds, rest)),
    };
    // The reel with the highest index ends the spin for all of them, so the others must have
    // stopped by the time its bounce is over. The round has to leave Spinning before the wins are
    // checked, because that check can reach onSpinEnded at once, which refuses to end a spinning
    // round.
    if (reel == SlotsConfig::reels - 1) {
        bounce.push_back(CallFunc::create([this] {
            isSpinning_ = false;
            setRound(Round::Settling);
            CheckWinConditions();
        }));
    }
    column->runAction(Sequence::create(std::move(bounce)));
}

SlotsGameScene::~SlotsGameScene() {
    // A scene destroyed in mid-round still reports the end of the round, so a listener is not left
    // waiting for it.
    setRound(Round::Idle);
}

// Reports only the change between idle and running, so Spinning to Settling passes unreported. In
// a chain of spins the listener hears false and then true between two rounds.
void SlotsGameScene::setRound(Round next) {
    const bool wasRunning = round_ != Round::Idle;
    round_ = next;
    if (wasRunning != (next != Round::Idle)) {
        if (const auto& report = slotsServices().roundRunning) {
            report(next != Round::Idle);
        }
    }
}

// Called whenever one of the holds on a round is released: an emptied celebration queue, the win
// line timer or a closed bonus view. Calls that come while another hold remains return without
// effect, and the last release gets through.
void SlotsGameScene::onSpinEnded() {
    // Nothing ends while the reels turn; the holds of the round come first.
    if (round_ == Round::Spinning || isBonusViewOpen_ || isShowingWinLines_ || !pendingCalls_.empty()) {
        return;
    }
    // The bonus is played while the round still counts as running; onBonusViewEnded then calls
    // this method again to finish it.
    if (isBonusPending_) {
        showBonusGame();
        return;
    }
    setRound(Round::Idle);
    if (isFreeSpin_) {
        --freeSpinsLeft_;
        isFreeSpin_ = freeSpinsLeft_ > 0;
        freeSpinCounter_->setVisible(isFreeSpin_);
        autoSpinCounter_->setVisible(false);
    }
    // Takes up free spins won in the round just ended, or granted by a video, when no free series
    // was running.
    if (freeSpinsLeft_ > 0) {
        isFreeSpin_ = true;
        freeSpinCounter_->setVisible(true);
        autoSpinCounter_->setVisible(false);
    }
    // An auto spin that wins free spins is counted off only when the last of them ends. If the
    // first of 10 auto spins wins two, the count stays at 10 through both and then drops to 9.
    if (isAutoSpin_ && !isFreeSpin_) {
        --autoSpinsLeft_;
        // A run of three leaves 2 after its first spin and earns the offer; a run of two leaves 1
        // and does not.
        if (autoSpinsLeft_ > kRunLongEnoughForOffer) {
            rewardAfterAutoRun_ = true;
        }
        isAutoSpin_ = autoSpinsLeft_ > 0;
        autoSpinCounter_->setVisible(isAutoSpin_);
    }
    if (isAutoSpin_ || isFreeSpin_) {
        // This starts the next round before the rest of the method runs, so the lines below see
        // the flags as startSpin left them.
        startSpin();
    }
    if (rewardAfterAutoRun_ && !isAutoSpin_) {
        rewardAfterAutoRun_ = false;
        showVideoOffer();
    }
    PlayerProfile::getInstance()->Save(true);
    enableInput(!isAutoSpin_ && !isFreeSpin_);
    if (rewardAfterStop_) {
        rewardAfterStop_ = false;
        showVideoOffer();
    }
}

// Starts no spin itself: closing the view leads through onBonusViewEnded to onSpinEnded, which
// finds the added spins and begins the free series.
void SlotsGameScene::showRewardedVideoFreeSpin() {
    logGame("Show rewarded video spin");
    freeSpinsLeft_ += SlotsBonus::rewardedFreeSpins;
    logGame("current free spin: {}", freeSpinsLeft_);
    isBonusViewOpen_ = true;
    WeakRef<SlotsGameScene> self(this);
    if (Ref<FreeSpinView> view = FreeSpinView::create(SlotsBonus::rewardedFreeSpins, [self] {
            if (SlotsGameScene* scene = self.get()) {
                scene->onBonusViewEnded(0);
            }
        })) {
        view->show(this);
    } else {
        // Without a view the spins stay in freeSpinsLeft_ and are taken up when the next round
        // ends.
        isBonusViewOpen_ = false;
    }
}
