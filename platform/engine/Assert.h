#pragma once
// An assertion that reports and carries on: a broken expectation is logged with its place and
// the game goes on, as a player would rather have it.

#include <string_view>

namespace engine {

// Logs the failure; returns the condition so that callers may bail out.
bool check(bool condition, std::string_view what, std::string_view file, int line);
// How many checks have failed since start (tests read it).
unsigned failedChecks();

} // namespace engine

#define ENGINE_CHECK(condition, message)                                                                     \
    ::engine::check(static_cast<bool>(condition), message, __FILE__, __LINE__)
