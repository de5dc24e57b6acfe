/*
 * Keeps callbacks by id and adds up their answers on request.
 */
#include "platform/engine/InFlight.h"

#include <map>
#include <mutex>

namespace engine {
namespace {
std::mutex countersMutex;
std::map<size_t, std::function<size_t()>> counters;
size_t nextId = 1;
} // namespace

size_t addInFlightCounter(std::function<size_t()> counter) {
    std::lock_guard lock(countersMutex);
    counters.emplace(nextId, std::move(counter));
    // Ids count up from 1 and are not used again after a removal.
    return nextId++;
}

void removeInFlightCounter(size_t id) {
    std::lock_guard lock(countersMutex);
    counters.erase(id);
}

size_t requestsInFlight() {
    // Held while the counters run, so a counter must not add or remove counters.
    std::lock_guard lock(countersMutex);
    size_t total = 0;
    for (const auto& [id, counter] : counters) {
        total += counter();
    }
    return total;
}

} // namespace engine
