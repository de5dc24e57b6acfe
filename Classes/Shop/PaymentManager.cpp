#include "Classes/Shop/PaymentManager.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shop/StoreCatalogue.h"
#include "hostbridge/HostClasses.h"
#include "platform/engine/Host.h"
#include "platform/engine/Log.h"

#include <array>

namespace {

PaymentManager::PurchaseCallback purchaseCallback;

void jniBuyProduct(const std::string& productId) {
    std::array<engine::HostValue, 1> args{productId};
    engine::callStatic(hostbridge::kAndroidManagerClass, "buyProduct", "(Ljava/lang/String;)V", args);
}

struct Subscription {
    const std::string* productId;
    int32_t days;
    bool vvip;
};

// What a product delivers; nothing for an id outside the catalogue. Ids compare as exact text.
void deliver(const std::string& productId, int64_t& coins, int32_t& gems) {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    if (productId == IAP_PIGGY_BANK_ID) {
        // The whole bank, however full: it may hold more than a signed 32-bit amount.
        coins = int64_t{profile.breakPiggyBank()};
        return;
    }
    const std::array<Subscription, 6> subscriptions{{{&IAP_VIP1_ID, 3, false},
                                                     {&IAP_VIP2_ID, 7, false},
                                                     {&IAP_VIP3_ID, 14, false},
                                                     {&IAP_VVIP1_ID, 3, true},
                                                     {&IAP_VVIP2_ID, 7, true},
                                                     {&IAP_VVIP3_ID, 14, true}}};
    for (const Subscription& subscription : subscriptions) {
        if (productId == *subscription.productId) {
            // Saves by itself.
            profile.activateVipSubscription(subscription.days, subscription.vvip);
            return;
        }
    }
    for (const StorePack& pack : coinPacks) {
        if (productId == pack.productId) {
            coins = pack.delivered();
            return;
        }
    }
    for (const StorePack& pack : gemPacks) {
        if (productId == pack.productId) {
            gems = pack.delivered();
            return;
        }
    }
}

// A product that would deliver nothing is not sold: an empty piggy bank is paid for and credits
// nothing.
bool sellable(const std::string& productId) {
    if (productId == IAP_PIGGY_BANK_ID &&
        PlayerProfile::getInstance()->getUIntValue("PIGGY_BANK_COINS", 0) == 0) {
        engine::logGame("The piggy bank is empty: no purchase starts");
        return false;
    }
    return true;
}

} // namespace

PaymentManager* PaymentManager::shared() {
    static PaymentManager instance;
    return &instance;
}

void PaymentManager::buyFeature(const std::string& productId) {
    engine::logGame("buyFeature!");
    if (sellable(productId)) {
        jniBuyProduct(productId);
    }
}

void PaymentManager::buyFeatureCallback(const std::string& productId, PurchaseCallback callback) {
    if (!sellable(productId)) {
        return;
    }
    purchaseCallback = std::move(callback);
    jniBuyProduct(productId);
}

void PaymentManager::resetPurchaseCallback() {
    purchaseCallback = nullptr;
}

void PaymentManager::onComplete(const std::string& productId) {
    engine::logGame("onComplete prodID={}", productId);
    int64_t coins = 0;
    int32_t gems = 0;
    deliver(productId, coins, gems);
    if (coins != 0 || gems != 0) {
        // Through the running economy scene, or straight to the profile when none runs: a broken
        // piggy bank or a pack bought during a scene change is paid all the same, once.
        BaseScene::creditPlayer(coins, gems);
    }
    if (purchaseCallback) {
        // A copy: the callback may replace or empty the stored one.
        PurchaseCallback callback = purchaseCallback;
        callback(0, productId);
    }
}

void PaymentManager::onCancel() {
    engine::logGame("Payment Failed");
}
