#pragma once
// Every coin sum a round keeps (stakes, winnings, what is handed back) is 32-bit signed, as the
// chip stacks are. A chip is refused when the largest return of the stakes it would make could
// not be counted in that width.

#include <cmath>
#include <cstdint>
#include <limits>

using Credit = int32_t;

constexpr bool fitsCredit(int64_t amount) {
    return amount >= 0 && amount <= std::numeric_limits<Credit>::max();
}

// The winnings of a stake at a payout, in single precision truncated toward zero, as every table
// pays. Callers keep stake × payout within the credit (see fitsCredit).
inline Credit winningsAt(Credit stake, float payout) {
    return static_cast<Credit>(static_cast<float>(stake) * payout);
}

// The same winnings for any stake, counted wide, so that a caller can learn whether they fit
// before paying them.
inline int64_t wideWinningsAt(int64_t stake, float payout) {
    return static_cast<int64_t>(std::trunc(static_cast<double>(static_cast<float>(stake) * payout)));
}
