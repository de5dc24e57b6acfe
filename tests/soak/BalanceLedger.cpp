#include "tests/soak/BalanceLedger.h"

#include <fmt/format.h>

#include <cstdlib>
#include <set>

namespace soak {
namespace {

// The operations behind which a stake, a win or a reward stands.
const std::set<std::string> kCausedOperations{"addCoins", "deductCoins", "addGems", "deductGems"};

// Both balances read as the profile reads them: an absent or empty text is 0, and a gem balance
// is the 32 bits of its signed text.
int64_t amountOf(const std::string& currency, const std::string& text) {
    if (currency == "gems") {
        return static_cast<int64_t>(static_cast<uint32_t>(std::strtol(text.c_str(), nullptr, 10)));
    }
    return static_cast<int64_t>(std::strtoull(text.c_str(), nullptr, 10));
}

std::vector<std::string> splitOn(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at - from));
        if (at == std::string::npos) {
            return parts;
        }
        from = at + separator.size();
    }
}

} // namespace

void BalanceLedger::start(const std::string& coins, const std::string& gems) {
    balance["coins"] = coins;
    balance["gems"] = gems;
}

std::vector<std::string> BalanceLedger::take(const std::string& changes, bool ownWrite) {
    std::vector<std::string> faults;
    if (changes.empty()) {
        return faults;
    }
    for (const auto& entry : splitOn(changes, "; ")) {
        // currency, operation, before, after; an absent balance is an empty text.
        const auto fields = splitOn(entry, " ");
        if (fields.size() != 4 || !balance.contains(fields[0])) {
            faults.push_back("unreadable ledger entry \"" + entry + "\"");
            continue;
        }
        const std::string& currency = fields[0];
        const std::string& operation = fields[1];
        if (amountOf(currency, fields[2]) != amountOf(currency, balance[currency])) {
            faults.push_back(fmt::format("{} changed unseen from {} to {} before {}", currency,
                                         balance[currency], fields[2], operation));
        }
        // A text that changes and reads as the same amount (an absent balance written as 0) moves
        // nothing.
        const bool moved = amountOf(currency, fields[3]) != amountOf(currency, fields[2]);
        if (moved && !kCausedOperations.contains(operation) && !(ownWrite && operation == "value")) {
            faults.push_back(fmt::format("{} changed from {} to {} by {}, without a stake, win or reward",
                                         currency, fields[2], fields[3], operation));
        }
        const int64_t delta = amountOf(currency, fields[3]) - amountOf(currency, fields[2]);
        auto& totals = byOperation[currency + " " + operation];
        (delta >= 0 ? totals.credited : totals.debited) += delta >= 0 ? delta : -delta;
        ++totals.changes;
        balance[currency] = fields[3];
    }
    return faults;
}

std::string BalanceLedger::amount(const std::string& currency) const {
    return std::to_string(amountOf(currency, balance.at(currency)));
}

bool BalanceLedger::agrees(const std::string& coins, const std::string& gems, std::string& difference) const {
    const int64_t expectedCoins = amountOf("coins", balance.at("coins"));
    const int64_t expectedGems = amountOf("gems", balance.at("gems"));
    if (amountOf("coins", coins) == expectedCoins && amountOf("gems", gems) == expectedGems) {
        return true;
    }
    difference = fmt::format("the profile holds {} coins and {} gems, the ledger {} and {}", coins, gems,
                             expectedCoins, expectedGems);
    return false;
}

} // namespace soak
