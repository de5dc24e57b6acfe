/*
 * Sends log lines through one mutex to a replaceable sink, or to standard error when none is set,
 * so lines from several threads do not mix.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex logMutex;
std::function<void(LogLevel, std::string_view, std::string_view)> logSink;
} // namespace

void setLogSink(std::function<void(LogLevel, std::string_view, std::string_view)> sink) {
    std::lock_guard lock(logMutex);
    logSink = std::move(sink);
}

void logLine(LogLevel level, std::string_view tag, std::string_view text) {
    std::lock_guard lock(logMutex);
    // The sink runs with the mutex held, so it must not log or replace the sink itself.
    if (logSink) {
        logSink(level, tag, text);
        return;
    }
    if (tag.empty()) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    } else {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                     static_cast<int>(text.size()), text.data());
    }
}

} // namespace engine
