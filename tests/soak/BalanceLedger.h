#pragma once
// Checks the coin and gem balances against the changes the game's profile reports (the driver's
// `ledger` answer): every change must start from the balance the last one left, and be made by
// one of the profile's named credit or debit operations. A plain write of the balance is taken
// only when the soak made it itself.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace soak {

class BalanceLedger {
public:
    // The balances as the profile stores them now (texts of `get UserCoins` and `get UserGems`).
    void start(const std::string& coins, const std::string& gems);

    // Takes one `ledger` answer (without "ok "). Returns a description of each change without a
    // cause; `ownWrite` allows plain writes, for the answer after the soak's own `set`.
    std::vector<std::string> take(const std::string& changes, bool ownWrite = false);

    // False with the difference when the profile's balances are not those the ledger arrived at.
    bool agrees(const std::string& coins, const std::string& gems, std::string& difference) const;

    // The balance the ledger has arrived at, as a number's decimal text.
    std::string amount(const std::string& currency) const;
    // Coins and gems moved by each operation, for the report: credits and debits apart.
    struct Totals {
        int64_t credited = 0;
        int64_t debited = 0;
        int64_t changes = 0;
    };
    const std::map<std::string, Totals>& totals() const { return byOperation; }

private:
    std::map<std::string, std::string> balance{{"coins", ""}, {"gems", ""}};
    std::map<std::string, Totals> byOperation;
};

} // namespace soak
