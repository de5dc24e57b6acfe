/*
 * Puts up the congratulations view for a result and takes the player back to the main menu once it
 * is answered. The answer runs settle, then a credit or a plain save, then returnToMainMenu, which
 * changes the scene at once or polls until the round is over.
 */
#include "Classes/Tournaments/TournamentResults.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/MainMenuScene.h"
#include "Classes/Tournaments/TournamentCongratsView.h"
#include "Classes/Tournaments/TournamentMode.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Stage.h"

#include <algorithm>
#include <limits>

using namespace engine;

namespace {
constexpr float kRoundPollSeconds = 0.25f;
constexpr char kRoundPollKey[] = "tournament_leave_after_round";

bool onMainMenu() {
    return dynamic_cast<MainMenuScene*>(BaseScene::findBaseScene()) != nullptr;
}
} // namespace

void returnToMainMenu() {
    // Dropping the key first means that a repeated call, from the poll itself or from elsewhere,
    // leaves at most one poll running.
    Scheduler::shared().unschedule(kRoundPollKey);
    if (onMainMenu()) {
        return;
    }
    if (!TournamentMode::isRoundRunning()) {
        Stage::shared().replaceScene(LoadingSplash::createScene(LoadingSplash::MainMenu, ""));
        return;
    }
    Scheduler::shared().schedule(
        [](float) {
            if (!TournamentMode::isRoundRunning()) {
                returnToMainMenu();
            }
        },
        kRoundPollSeconds, kRoundPollKey);
}

void presentTournamentResult(const PlayfabHelper::TournamentResult& result,
                             PlayfabHelper::SettleResult settle) {
    Scene* scene = Stage::shared().getRunningScene();
    if (!scene) {
        return;
    }
    // Caps the unsigned prize at the largest signed value before the cast, since a bigger one
    // would turn negative.
    const auto prize =
        static_cast<int64_t>(std::min<uint64_t>(result.prize, std::numeric_limits<int64_t>::max()));
    Ref<TournamentCongratsView> view = TournamentCongratsView::create(
        result.place, result.prize, result.title, [settle, prize](bool claimed) {
            // The joined mark goes and the prize comes in one save, so the prize is paid once.
            if (settle()) {
                if (claimed) {
                    BaseScene::creditPlayer(prize, 0);
                } else {
                    PlayerProfile::getInstance()->Save(true);
                }
            }
            returnToMainMenu();
        });
    if (view) {
        view->show(scene);
    }
}
