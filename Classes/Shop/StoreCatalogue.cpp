/*
 * Holds the product ids and the pack tables derived from them, and turns an id back into a text
 * for the player. A build from the default prefix runs during static initialisation; a later call
 * with another prefix overwrites every id and both tables. Lookups compare whole ids, so they
 * match only ids made with the prefix of the latest build.
 */
#include "Classes/Shop/StoreCatalogue.h"

#include "Classes/Shell/TextHelpers.h"

// Defined ahead of builtAtStart: the globals of one file are initialised from top to bottom, and
// that first build assigns to these.
std::string IAP1_STRING_ID, IAP2_STRING_ID, IAP3_STRING_ID, IAP4_STRING_ID, IAP5_STRING_ID, IAP6_STRING_ID;
std::string IAP1_GEMS_ID, IAP2_GEMS_ID, IAP3_GEMS_ID, IAP4_GEMS_ID, IAP5_GEMS_ID, IAP6_GEMS_ID;
std::string IAP_PIGGY_BANK_ID;
std::string IAP_VIP1_ID, IAP_VIP2_ID, IAP_VIP3_ID, IAP_VVIP1_ID, IAP_VVIP2_ID, IAP_VVIP3_ID;

std::array<StorePack, 6> coinPacks;
std::array<StorePack, 6> gemPacks;

namespace {

// Built with the default prefix before main, so that the ids are never empty.
const bool builtAtStart = (buildStoreCatalogue(kDefaultProductPrefix), true);

} // namespace

void buildStoreCatalogue(const std::string& prefix) {
    // The prefix comes without a trailing dot, as each suffix brings its own: "a.b" gives
    // "a.b.iap1".
    const auto id = [&prefix](const char* suffix) { return prefix + suffix; };
    IAP1_STRING_ID = id(".iap1");
    IAP2_STRING_ID = id(".iap2");
    IAP3_STRING_ID = id(".iap3");
    IAP4_STRING_ID = id(".iap4");
    IAP5_STRING_ID = id(".iap5");
    IAP6_STRING_ID = id(".iap6");
    IAP1_GEMS_ID = id(".gems1");
    IAP2_GEMS_ID = id(".gems2");
    IAP3_GEMS_ID = id(".gems3");
    IAP4_GEMS_ID = id(".gems4");
    IAP5_GEMS_ID = id(".gems5");
    IAP6_GEMS_ID = id(".gems6");
    IAP_PIGGY_BANK_ID = id(".piggybank");
    IAP_VIP1_ID = id(".mvip1");
    IAP_VIP2_ID = id(".mvip2");
    IAP_VIP3_ID = id(".mvip3");
    IAP_VVIP1_ID = id(".mvvip1");
    IAP_VVIP2_ID = id(".mvvip2");
    IAP_VVIP3_ID = id(".mvvip3");

    // Filled after the ids because the rows read them. Both tables run from the largest amount
    // down to the smallest.
    coinPacks = {{{IAP1_STRING_ID, 2'500'000, 0, IAP1_PRICE, 1},
                  {IAP2_STRING_ID, 1'000'000, 0, IAP2_PRICE, 0},
                  {IAP3_STRING_ID, 400'000, 0, IAP3_PRICE, 2},
                  {IAP4_STRING_ID, 150'000, 0, IAP4_PRICE, 0},
                  {IAP5_STRING_ID, 60'000, 0, IAP5_PRICE, 0},
                  {IAP6_STRING_ID, 25'000, 0, IAP6_PRICE, 0}}};
    gemPacks = {{{IAP1_GEMS_ID, 2'500, 0, IAP1_GEMS_PRICE, 1},
                 {IAP2_GEMS_ID, 1'000, 0, IAP2_GEMS_PRICE, 0},
                 {IAP3_GEMS_ID, 400, 0, IAP3_GEMS_PRICE, 2},
                 {IAP4_GEMS_ID, 150, 0, IAP4_GEMS_PRICE, 0},
                 {IAP5_GEMS_ID, 60, 0, IAP5_GEMS_PRICE, 0},
                 {IAP6_GEMS_ID, 25, 0, IAP6_GEMS_PRICE, 0}}};
}

// Returns pointers to the globals, not copies, so a later rebuild shows through them.
std::array<const std::string*, 3> subscriptionIds(bool vvip) {
    if (vvip) {
        return {&IAP_VVIP1_ID, &IAP_VVIP2_ID, &IAP_VVIP3_ID};
    }
    return {&IAP_VIP1_ID, &IAP_VIP2_ID, &IAP_VIP3_ID};
}

std::string describeProduct(const std::string& productId) {
    // The cast expects an amount of zero or more; a negative one would turn into a huge number.
    const auto withCommas = [](int32_t n) { return FormatWithCommas(static_cast<uint64_t>(n)); };
    for (const StorePack& pack : coinPacks) {
        if (pack.productId == productId) {
            return withCommas(pack.delivered()) + " coins for " + pack.price;
        }
    }
    for (const StorePack& pack : gemPacks) {
        if (pack.productId == productId) {
            return withCommas(pack.delivered()) + " gems for " + pack.price;
        }
    }
    if (productId == IAP_PIGGY_BANK_ID) {
        return "the piggy bank's coins for " + IAP_PIGGY_BANK_PRICE;
    }
    for (const bool vvip : {false, true}) {
        const auto ids = subscriptionIds(vvip);
        const auto& prices = vvip ? vvipPrices : vipPrices;
        for (size_t i = 0; i < ids.size(); ++i) {
            // Position ties id to price: the second VVIP id matches at i = 1 and takes its days
            // and price from vvipPrices[1].
            if (*ids[i] == productId) {
                return std::to_string(prices[i].first) + " days of " + (vvip ? "VVIP" : "VIP") + " for " +
                       prices[i].second;
            }
        }
    }
    // An id that matches nothing gives an empty text, which callers can test for.
    return {};
}
