#pragma once
// Requests that are on their way: the HTTP clients register how many each has sent and not yet
// answered, so that a test driver that moves game time by hand can wait for their answers.

#include <cstddef>
#include <functional>

namespace engine {

// Registers a counter; it is asked from the main thread. Returns an id for removal.
size_t addInFlightCounter(std::function<size_t()> counter);
void removeInFlightCounter(size_t id);
// The sum of all counters.
size_t requestsInFlight();

} // namespace engine
