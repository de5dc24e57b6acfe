#include "Classes/Shell/BaseScene.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/CongratulationsView.h"
#include "Classes/Shell/MessageAlert.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextureCache.h"

using engine::Ref;
using engine::Stage;

namespace {
// Debits refuse what the balance does not cover. The magnitude of a debit is taken without
// negating, so that the smallest 64-bit value does not overflow.
void applyCoins(PlayerProfile& profile, int64_t change) {
    if (change < 0) {
        profile.deductCoins(0 - static_cast<uint64_t>(change));
    } else {
        profile.addCoins(static_cast<uint64_t>(change));
    }
}

void applyGems(PlayerProfile& profile, int32_t change) {
    if (change < 0) {
        profile.deductGems(static_cast<uint64_t>(-static_cast<int64_t>(change)));
    } else {
        profile.addGems(static_cast<uint64_t>(change));
    }
}
} // namespace

bool BaseScene::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(Stage::shared().getWinSize());
    setPlacedByCorner(true);
    schedule([this](float elapsed) { updatePlayfab(elapsed); }, PumpSeconds, PumpKey);
    return true;
}

void BaseScene::prepareLevelUp() {
    engine::TextureCache::shared().preloadInBackground(
        CongratulationsView::pictures(CongratulationsView::LevelUp));
    AudioManager::getInstance()->PreloadSoundEffect(CongratulationsView::sound(CongratulationsView::LevelUp));
}

void BaseScene::updatePlayfab(float elapsed) {
    if (auto& pump = shellServices().updateCloudSave) {
        pump();
    }
    // A save that failed, from whichever caller, is tried again now and then until the disk takes
    // it; the cloud copy already holds the state.
    PlayerProfile& profile = *PlayerProfile::getInstance();
    if (!profile.hasUnsavedChanges()) {
        saveFailureTold = false;
        sinceSaveRetry = 0;
        return;
    }
    sinceSaveRetry += elapsed;
    if (sinceSaveRetry >= SaveRetrySeconds) {
        sinceSaveRetry = 0;
        profile.Save(false);
    }
    tellSaveFailure();
}

void BaseScene::tellSaveFailure() {
    // Once for each run of failures, on the scene the player sees.
    if (saveFailureTold || !PlayerProfile::getInstance()->hasUnsavedChanges()) {
        return;
    }
    saveFailureTold = true;
    if (Ref<MessageAlert> notice = MessageAlert::create(SaveFailureText, true, "", {}, "", {}, false, 0)) {
        notice->show(this, SaveFailureZ);
    }
}

void BaseScene::increasePlayerValues(int64_t coins, int32_t gems, uint32_t experience, bool) {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    applyCoins(profile, coins);
    applyGems(profile, gems);
    profile.addExperience(static_cast<int32_t>(experience));
    if (!profile.Save(true)) {
        tellSaveFailure();
    }
}

void BaseScene::increaseForeignPlayersValues(const std::vector<ForeignPlayerChange>& changes) {
    callService(shellServices().addCoinsToOtherPlayers, "Settling other players' coins", changes);
}

BaseScene* BaseScene::findBaseScene() {
    engine::Scene* running = Stage::shared().getRunningScene();
    if (!running) {
        return nullptr;
    }
    for (const auto& child : running->getChildren()) {
        if (auto* base = dynamic_cast<BaseScene*>(child.get())) {
            return base;
        }
    }
    return nullptr;
}

void BaseScene::creditPlayer(int64_t coins, int32_t gems) {
    if (BaseScene* base = findBaseScene()) {
        base->increasePlayerValues(coins, gems, 0, false);
        return;
    }
    PlayerProfile& profile = *PlayerProfile::getInstance();
    applyCoins(profile, coins);
    applyGems(profile, gems);
    // Told by the next scene's pump when it failed.
    profile.Save(true);
}
