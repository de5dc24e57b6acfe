#pragma once
// What the tests inside the virtual machine share: calls through the installed host and a
// capture of the log.

#include "platform/engine/Host.h"
#include "platform/engine/Log.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace jvmtest {

inline constexpr const char* kEchoClass = "jnitest/Echo";
inline constexpr const char* kAnswersClass = "jnitest/Answers";

inline std::optional<engine::HostValue> call(const char* classPath, const char* method, const char* signature,
                                             std::vector<engine::HostValue> args = {}) {
    return engine::callStatic(classPath, method, signature, args);
}

// The log lines written while it lives, as "tag: text".
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](engine::LogLevel, std::string_view tag, std::string_view text) {
            std::lock_guard lock(mutex);
            lines.push_back(std::string(tag) + ": " + std::string(text));
        });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> taken() {
        std::lock_guard lock(mutex);
        return lines;
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};

} // namespace jvmtest
