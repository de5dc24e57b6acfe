#include "platform/jni/AppLifecycle.h"

#include <mutex>
#include <utility>

namespace jni {
namespace {

// Function-local, so that a static initialiser elsewhere in the library may register safely.
std::mutex& tableMutex() {
    static std::mutex mutex;
    return mutex;
}

AppLifecycle& table() {
    static AppLifecycle lifecycle;
    return lifecycle;
}

} // namespace

void setAppLifecycle(AppLifecycle lifecycle) {
    std::lock_guard lock(tableMutex());
    table() = std::move(lifecycle);
}

AppLifecycle appLifecycle() {
    std::lock_guard lock(tableMutex());
    return table();
}

} // namespace jni
