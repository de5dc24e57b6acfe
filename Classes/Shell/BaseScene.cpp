#include "Classes/Shell/BaseScene.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/CongratulationsView.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextureCache.h"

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

void BaseScene::updatePlayfab(float) {
    if (auto& pump = shellServices().updateCloudSave) {
        pump();
    }
}

void BaseScene::increasePlayerValues(int64_t coins, int32_t gems, uint32_t experience, bool) {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    applyCoins(profile, coins);
    applyGems(profile, gems);
    profile.addExperience(static_cast<int32_t>(experience));
    profile.Save(true);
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
    profile.Save(true);
}
