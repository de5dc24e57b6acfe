#pragma once
// Store purchases: starts them through the host and credits each one the host reports complete.
// One process-wide purchase callback hears of every completion; the screen that set it empties it
// when it goes, so that a late completion is still credited but reaches no dead screen.

#include <cstdint>
#include <functional>
#include <string>

class PaymentManager {
public:
    using PurchaseCallback = std::function<void(int32_t result, const std::string& productId)>;

    static PaymentManager* shared();

    void buyFeature(const std::string& productId);
    void buyFeatureCallback(const std::string& productId, PurchaseCallback callback);
    void resetPurchaseCallback();

    // The host's reports.
    void onComplete(const std::string& productId);
    void onCancel();

    // The store keeps no purchase records of its own: every product is consumable.
    bool isFeaturePurchased(const std::string&) const { return false; }
    bool isSubscriptionActive(const std::string&) const { return false; }
    bool canConsumeProduct(const std::string&, int32_t) const { return false; }
    bool consumeProduct(const std::string&, int32_t) { return false; }
    bool removeAllKeychainData() { return false; }

private:
    PaymentManager() = default;
};
