/*
 * Turns raw 32-bit values into even draws below a bound, taking queued values first and the
 * replaceable raw source after them.
 */
#include "hostbridge/Random.h"

#include <deque>
#include <stdlib.h>

namespace casino {
namespace {
std::function<uint32_t()> rawSource;
std::deque<uint32_t> queued;
} // namespace

uint32_t arc4random() {
    if (rawSource) {
        return rawSource();
    }
    return ::arc4random();
}

void setRandomSource(std::function<uint32_t()> source) {
    rawSource = std::move(source);
}

void queueDraws(std::vector<uint32_t> draws) {
    queued.insert(queued.end(), draws.begin(), draws.end());
}

void clearQueuedDraws() {
    queued.clear();
}

uint32_t arc4random_uniform(uint32_t upperBound) {
    if (upperBound < 2) {
        // Returns before the queue is looked at, so a bound of 0 or 1 uses up no queued value.
        return 0;
    }
    if (!queued.empty()) {
        uint32_t value = queued.front();
        queued.pop_front();
        return value % upperBound;
    }
    // Values below 2^32 mod bound would make the low residues likelier: draw again.
    const uint32_t threshold = static_cast<uint32_t>((uint64_t{1} << 32) % upperBound);
    uint32_t value;
    // For a bound of 6 the threshold is 4: raw values 0 to 3 are drawn again, and 10 gives 4.
    do {
        value = arc4random();
    } while (value < threshold);
    return value % upperBound;
}

} // namespace casino
