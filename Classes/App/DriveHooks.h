#pragma once
// What the test driver asks of the game beyond touches: scene changes by target, profile values
// and the next cards off a table's shoe.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

// Replaces the running scene by the loading splash for that target (0 to 13); `className` is the
// class of the scene that then shows. False for a target the game does not have.
bool openTargetScene(int32_t target, const std::string& parameter, std::string& className);

// A profile value as stored (decimal text), empty when absent; setting one saves the profile.
std::string profileValue(const std::string& key);
void setProfileValue(const std::string& key, const std::string& value);

// Tells every later change of the coin or gem balance, one line each: the currency, the profile
// operation that made it, and the stored texts before and after ("coins addCoins 100 150"). An
// empty function stops the telling.
void watchBalances(std::function<void(std::string line)> note);

// Keeps the clock of the game's own services on the game clock, which the host's clock plus that
// offset gives: the backend's time then agrees with the game's after every login.
void followGameClock(int64_t offsetSeconds);

// Fixes the next cards off the running table's shoe ("10H", "AS", ...); false with the reason.
bool stackNextCards(const std::vector<std::string>& codes, std::string& error);

} // namespace app
