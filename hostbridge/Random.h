#pragma once
// Every random draw of the game goes through casino::arc4random_uniform (the C library's
// function of that name cannot be replaced in a test). It takes its 32-bit values from
// the system's random source; a test or the test driver may replace that source, or queue the
// next draws.

#include <cstdint>
#include <functional>
#include <vector>

namespace casino {

// A uniform value in [0, upperBound); 0 when upperBound is below 2, without drawing.
uint32_t arc4random_uniform(uint32_t upperBound);

// The raw 32-bit source (default: the system's cryptographic source).
uint32_t arc4random();

// Replaces the raw source; an empty function restores the system's.
void setRandomSource(std::function<uint32_t()> source);

// The next draws of arc4random_uniform return these values (taken modulo the bound), in order.
void queueDraws(std::vector<uint32_t> draws);
void clearQueuedDraws();

} // namespace casino
