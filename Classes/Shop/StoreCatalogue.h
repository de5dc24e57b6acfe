#pragma once
// What the store sells: the product ids, their price labels and what each pack delivers. Every id
// is the application id, a point and a suffix; the texts are built before the first frame, from
// the settings' product prefix.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

struct StorePack {
    std::string productId;
    // Coins or gems delivered.
    int32_t amount = 0;
    // Extra percentage on top of the amount.
    int32_t bonusPercent = 0;
    std::string price;
    // 0 none, 1 best value, 2 most popular.
    int32_t badge = 0;

    // What the pack delivers, as the shop shows it.
    int32_t delivered() const { return amount + amount / 100 * bonusPercent; }
};

inline constexpr char kDefaultProductPrefix[] = "com.wrenhaze.games.brassmarigol.emberhall";

extern std::string IAP1_STRING_ID, IAP2_STRING_ID, IAP3_STRING_ID, IAP4_STRING_ID, IAP5_STRING_ID,
    IAP6_STRING_ID;
extern std::string IAP1_GEMS_ID, IAP2_GEMS_ID, IAP3_GEMS_ID, IAP4_GEMS_ID, IAP5_GEMS_ID, IAP6_GEMS_ID;
extern std::string IAP_PIGGY_BANK_ID;
extern std::string IAP_VIP1_ID, IAP_VIP2_ID, IAP_VIP3_ID, IAP_VVIP1_ID, IAP_VVIP2_ID, IAP_VVIP3_ID;

inline const std::string IAP1_PRICE = "$19.99", IAP2_PRICE = "$9.99", IAP3_PRICE = "$4.99",
                         IAP4_PRICE = "$2.99", IAP5_PRICE = "$1.99", IAP6_PRICE = "$0.99";
inline const std::string IAP1_GEMS_PRICE = IAP1_PRICE, IAP2_GEMS_PRICE = IAP2_PRICE,
                         IAP3_GEMS_PRICE = IAP3_PRICE, IAP4_GEMS_PRICE = IAP4_PRICE,
                         IAP5_GEMS_PRICE = IAP5_PRICE, IAP6_GEMS_PRICE = IAP6_PRICE;
inline const std::string IAP_PIGGY_BANK_PRICE = "$2.99";

// Largest first, the order of the shop's lists.
extern std::array<StorePack, 6> coinPacks;
extern std::array<StorePack, 6> gemPacks;

// (days, price label); row i belongs to IAP_VIP1_ID + i, or IAP_VVIP1_ID + i.
inline const std::array<std::pair<int32_t, std::string>, 3> vipPrices{
    {{3, "$0.99"}, {7, "$1.99"}, {14, "$2.99"}}};
inline const std::array<std::pair<int32_t, std::string>, 3> vvipPrices{
    {{3, "$1.99"}, {7, "$2.99"}, {14, "$3.99"}}};

// Rebuilds every id from the prefix; called once at start-up, before the first frame.
void buildStoreCatalogue(const std::string& prefix);

// The subscription ids in the order of vipPrices, or vvipPrices.
std::array<const std::string*, 3> subscriptionIds(bool vvip);

// What a product is, in the player's words ("400,000 coins for $4.99"); empty for an unknown id.
std::string describeProduct(const std::string& productId);
