// The evaluation of a spin, its credit and celebrations, and the bonus round.

#include "Classes/Slots/SlotsGameScene.h"

#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/ChestsView.h"
#include "Classes/Shell/CoinsRainView.h"
#include "Classes/Shell/CongratulationsView.h"
#include "Classes/Slots/FreeSpinView.h"
#include "Classes/Slots/JackpotPanel.h"
#include "Classes/Slots/Rules/SlotsBonus.h"
#include "Classes/Slots/Rules/SlotsPayout.h"
#include "Classes/Slots/SlotsServices.h"
#include "platform/engine/Log.h"

#include <limits>

using namespace engine;

namespace {
// How long lit win lines hold the round open; a celebration that lasts longer holds it further.
constexpr float kRoundEndsAfterSeconds = 1.0f;
constexpr char kMaxWinKey[] = "MaxWin";
// Experience is reckoned from a signed 32-bit amount; the coins themselves are paid whole.
constexpr int64_t kLargestExperienceCoins = std::numeric_limits<int32_t>::max();

} // namespace

void SlotsGameScene::creditWin(int64_t coins, uint32_t experience, bool levelUp) {
    increasePlayerValues(coins, 0, experience, levelUp);
}

void SlotsGameScene::reportTournamentPoints(int64_t points) {
    // An empty id means there is no tournament to report to, and a spin without a win sends
    // nothing.
    if (tournamentId_.empty() || points <= 0) {
        return;
    }
    callService(slotsServices().sendTournamentPoints, "The tournament points", tournamentId_, points);
}

// Settles a spin in a fixed order: evaluate, pay, then celebrate. The coins are credited before
// any celebration opens, so the payment does not depend on a view being closed. Celebrations are
// queued as big win, level-up and bonus, and appear in that order.
void SlotsGameScene::CheckWinConditions() {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    ++spinsEvaluated_;
    spinWin_ = 0;
    winningLines_.clear();
    winningLines_.reserve(10);
    AudioManager::getInstance()->PlayBackgroundMusic("music/BackgroundMusic/" + themeName_);

    // The screen is read from the counters the reels stopped on: exactly what the player sees.
    const SlotsScreen screen = SlotsScreen::fromCounters(reelCounters(), stripSet_);
    const SlotsWinEvaluation evaluation = SlotsWinEvaluation::evaluate(screen, activeLines_);
    const bool bonusWon = evaluation.bonusWon();
    uint32_t jackpot = 0;
    if (evaluation.jackpot) {
        logGame("Win: *** JACKPOT ***");
        jackpot = profile.grabSlotsJackpot();
        // The jackpot starts again from a fresh amount: show it now, not at the next rolling tick.
        if (jackpotPanel_) {
            jackpotPanel_->update();
        }
    }
    winningLines_ = evaluation.winningLines;
    spinWin_ = SlotsPayout::coinsWon(evaluation, jackpot, betPerLine_);
    setWinAmountLabel(spinWin_, 0);

    // The record is compared before any level-up bonus is added, so it holds what the reels alone
    // paid.
    if (profile.getLongValue(kMaxWinKey, 0) < spinWin_) {
        profile.setLongValue(kMaxWinKey, spinWin_);
    }
    if (spinWin_ > 0 && !winningLines_.empty()) {
        logGame("Total Win Amount: {}", spinWin_);
        profile.incrementWonCounter();
        // Only the statistic is capped: a win of 5,000,000,000 is recorded as 4,294,967,295 but
        // credited in full.
        profile.statsAddWinAmount(GAME_SLOTS, static_cast<uint32_t>(std::min<int64_t>(spinWin_, UINT32_MAX)));
        lightUpWinConditions(0);
        if (Ref<CoinsRainView> rain =
                CoinsRainView::create(SlotsPayout::coinRainIntensity(spinWin_, totalBet_))) {
            rain->show(this);
        }
    }
    if (evaluation.jackpot) {
        showJackpotBanner(jackpot);
    }
    if (SlotsPayout::isBigWin(spinWin_, totalBet_) && spinWin_ > 0) {
        pendingCalls_.push_back([this] { handleBigWin(); });
    }

    // The cap comes before the cast, so a win of 3,000,000,000 counts as 2,147,483,647 rather than
    // turning negative.
    const int32_t xp = PlayerProfile::getExperienceForCoins(
        static_cast<int32_t>(std::min<int64_t>(spinWin_, kLargestExperienceCoins)));
    const bool levelUp = profile.isExperienceEnoughForLevelUp(xp);
    if (levelUp) {
        // From here spinWin_ includes the bonus, and so do the credit, the tournament points and
        // the amount that showBonusGame passes to drawAward. Experience was worked out above,
        // without it.
        spinWin_ +=
            SlotsPayout::levelUpBonus(static_cast<int32_t>(profile.getLevel()), profile.getLevelUpBonus());
        pendingCalls_.push_back([this] { handleLevelUp(); });
    }
    // A negative experience value would become a huge one as unsigned, hence the floor at zero.
    creditWin(spinWin_, static_cast<uint32_t>(std::max(xp, 0)), levelUp);
    reportTournamentPoints(spinWin_);
    if (bonusWon) {
        pendingCalls_.push_back([this] { handleBonus(); });
    }

    unschedule(RoundTimerKey);
    // If celebrations are still queued when this fires, onSpinEnded returns and the emptied queue
    // ends the round later. Without lit lines the timer does nothing.
    scheduleOnce(
        [this](float) {
            if (isShowingWinLines_) {
                isShowingWinLines_ = false;
                onSpinEnded();
            }
        },
        kRoundEndsAfterSeconds, RoundTimerKey);
    // This must stay last. With nothing queued and no lines lit it ends the round at once, and in
    // a chain the next startSpin runs inside this call and cancels the timer set above.
    handlePendingCalls();
}

// Runs one celebration at a time; each one's closing callback removes its own entry and calls this
// again, until the empty queue lets the round end.
void SlotsGameScene::handlePendingCalls() {
    if (pendingCalls_.empty()) {
        onSpinEnded();
        return;
    }
    // The front entry stays queued while its celebration is on screen.
    pendingCalls_.front()();
}

namespace {
void celebrate(SlotsGameScene* scene, CongratulationsView::CongratulationType type,
               std::function<void()> closed) {
    if (Ref<CongratulationsView> view = CongratulationsView::create(type, std::move(closed))) {
        view->show(scene);
    } else {
        closed();
    }
}
} // namespace

void SlotsGameScene::handleBigWin() {
    WeakRef<SlotsGameScene> self(this);
    // The view may close after the scene has gone, so the callback holds a weak reference and then
    // does nothing.
    auto next = [self] {
        if (SlotsGameScene* scene = self.get()) {
            scene->pendingCalls_.pop_front();
            scene->handlePendingCalls();
        }
    };
    celebrate(this, CongratulationsView::BigWin, next);
}

void SlotsGameScene::handleLevelUp() {
    WeakRef<SlotsGameScene> self(this);
    celebrate(this, CongratulationsView::LevelUp, [self] {
        if (SlotsGameScene* scene = self.get()) {
            scene->pendingCalls_.pop_front();
            scene->handlePendingCalls();
        }
    });
}

// Only marks the bonus as due while its announcement shows. The game itself opens from
// onSpinEnded, once the queue is empty and the win lines are done.
void SlotsGameScene::handleBonus() {
    isBonusPending_ = true;
    WeakRef<SlotsGameScene> self(this);
    celebrate(this, CongratulationsView::Bonus, [self] {
        if (SlotsGameScene* scene = self.get()) {
            scene->pendingCalls_.pop_front();
            scene->handlePendingCalls();
        }
    });
}

void SlotsGameScene::showBonusGame() {
    // Cleared first, or the onSpinEnded that follows the bonus would open it again; the open-view
    // flag holds the round in the meantime.
    isBonusPending_ = false;
    isBonusViewOpen_ = true;
    WeakRef<SlotsGameScene> self(this);
    auto ended = [self] {
        if (SlotsGameScene* scene = self.get()) {
            scene->onBonusViewEnded(0);
        }
    };
    const SlotsBonusAward award = SlotsBonus::drawAward(spinWin_);
    if (award.kind == SlotsBonusAward::Kind::FreeSpins) {
        // Added to those still left: a bonus of 5 won with 2 on the counter makes 7, and the end
        // of the current free spin brings it to 6.
        freeSpinsLeft_ += award.freeSpins;
        if (Ref<FreeSpinView> view = FreeSpinView::create(award.freeSpins, ended)) {
            view->show(this);
            return;
        }
    } else if (Ref<ChestsView> chests = ChestsView::create(ChestsView::SlotsBonus, ended)) {
        chests->show(this);
        return;
    }
    // Reached when no view could be created: the bonus ends at once, so the round is not held
    // open, and free spins already added remain.
    ended();
}

void SlotsGameScene::onBonusViewEnded(int64_t amount) {
    if (amount >= 1) {
        creditWin(amount, 0, false);
        reportTournamentPoints(amount);
    }
    // Must be cleared before the call below, since onSpinEnded returns while a bonus view is open.
    isBonusViewOpen_ = false;
    onSpinEnded();
}
