/*
 * Counts and logs failed checks and hands the condition back; the counter is atomic, so checks may
 * fail on several threads at once.
 */
#include "platform/engine/Assert.h"

#include "platform/engine/Log.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<unsigned> failures{0};
}

bool check(bool condition, std::string_view what, std::string_view file, int line) {
    if (!condition) {
        ++failures;
        logLine(LogLevel::Error, "check", fmt::format("{} ({}:{})", what, file, line));
    }
    return condition;
}

unsigned failedChecks() {
    return failures.load();
}

} // namespace engine
