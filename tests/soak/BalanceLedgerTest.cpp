#include "tests/soak/BalanceLedger.h"

#include <gtest/gtest.h>

namespace soak {
namespace {

TEST(BalanceLedger, TakesNamedChangesThatFollowOnAnother) {
    BalanceLedger ledger;
    ledger.start("", "");
    // The first launch's starting balances, a stake, a win and a gem spent.
    EXPECT_TRUE(ledger
                    .take("coins addCoins  20000; gems addGems  10; coins deductCoins 20000 19900; "
                          "coins addCoins 19900 20300; gems deductGems 10 7")
                    .empty());
    std::string difference;
    EXPECT_TRUE(ledger.agrees("20300", "7", difference)) << difference;
    EXPECT_FALSE(ledger.agrees("20000", "7", difference));
    EXPECT_EQ(ledger.totals().at("coins addCoins").credited, 20400);
    EXPECT_EQ(ledger.totals().at("coins deductCoins").debited, 100);
}

TEST(BalanceLedger, FindsChangesWithoutACause) {
    struct Case {
        const char* changes;
        bool ownWrite;
        size_t faults;
    } cases[] = {
        {"coins setCoins 500 0", false, 1},         // an adopted or repaired balance
        {"coins reinitWithData 500 400", false, 1}, // a cloud copy taken over the local one
        {"gems value 3 99", false, 1},              // a plain write of the key
        {"gems value 3 99", true, 0},               // the soak's own top-up
        {"coins addCoins 400 900", false, 1},       // starts from a balance the ledger never saw
        {"coins setCoins 400 0", false, 2},         // both at once
        {"coins addCoins 500", false, 1},           // not an entry
        {"gems setGems 3 03", false, 0},            // the same amount, written anew
    };
    for (const auto& c : cases) {
        BalanceLedger ledger;
        ledger.start("500", "3");
        EXPECT_EQ(ledger.take(c.changes, c.ownWrite).size(), c.faults) << c.changes;
    }
}

} // namespace
} // namespace soak
