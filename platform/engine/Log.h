#pragma once
// The engine's log. Lines go to standard error; a test may capture them instead.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

void logLine(LogLevel level, std::string_view tag, std::string_view text);

// Replaces where lines go (empty restores standard error); returns nothing, for tests.
void setLogSink(std::function<void(LogLevel, std::string_view tag, std::string_view text)> sink);

template <typename... Args> void logInfo(fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Info, {}, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void logDebugTag(std::string_view tag, fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Debug, tag, fmt::format(format, std::forward<Args>(args)...));
}

// The game's own lines carry the prefix "pebblepip: ".
template <typename... Args> void logGame(fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Info, {}, "pebblepip: " + fmt::format(format, std::forward<Args>(args)...));
}

} // namespace engine
