#include "Classes/Shop/StoreAnswers.h"

#include "Classes/Profile/GameConstants.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shop/AdmobChartboost.h"
#include "Classes/Shop/PaymentManager.h"
#include "Classes/Shop/ShopServices.h"
#include "hostbridge/AppManager.h"
#include "hostbridge/HostAnswers.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// The host's decimal text as the standard conversion reads it: leading blanks and a sign, up to
// the first other character; no digits give 0. A number beyond 32 bits stops at the nearest end
// of the range instead of wrapping round to the other sign.
int32_t decimal(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int32_t>(std::clamp<long long>(value, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
}

void onShareReported() {
    engine::logGame("share reward: {}", SHARE_FACEBOOK_REWARD_COIN);
    const auto& pending = shopServices().completePendingShare;
    if (pending && pending()) {
        // The share's own completion has paid it.
        return;
    }
    BaseScene::creditPlayer(SHARE_FACEBOOK_REWARD_COIN, 0);
}

} // namespace

void installStoreAnswers() {
    AppManager::shared()->setVideoRewardHandler(&AdmobChartboost::payFinishedVideo);
    hostbridge::editAnswerHandlers([](hostbridge::AnswerHandlers& handlers) {
        handlers.purchaseComplete = [](std::string productId) {
            engine::logGame("jni call onComplete: {}", productId);
            PaymentManager::shared()->onComplete(productId);
        };
        handlers.purchaseCancel = [] {
            engine::logInfo("jni call onCancel");
            PaymentManager::shared()->onCancel();
        };
        handlers.videoReward = [](std::string amount) {
            AppManager::shared()->giveVideoReward(decimal(amount));
        };
        handlers.activityVideoReward = [](std::string amount) {
            engine::logInfo("pebblepip video reward");
            engine::logInfo("pebblepip video reward value: {}", decimal(amount));
        };
        handlers.shareFbReward = onShareReported;
    });
}
