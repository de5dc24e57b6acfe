/*
 * Lists the shipped picture sets and matches one to the frame width.
 */
#include "Classes/App/GFXSet.h"

std::vector<GFXSet> shippedResourceSets() {
    return {GFXSet("Normal", "HD", {1366, 768})};
}

const GFXSet& chooseResourceSet(const std::vector<GFXSet>& sets, float frameWidth) {
    for (const auto& set : sets) {
        if (set.size.width >= frameWidth) {
            return set;
        }
    }
    // A frame wider than every set, say 1920 against 1366, gets the first. `sets` must not be
    // empty and must outlive the returned reference.
    return sets.front();
}
