/*
 * Keeps one mutex-guarded list of missing paths, which any thread may add to, read or clear.
 */
#include "platform/engine/Assets.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <mutex>

namespace engine {
namespace {
std::mutex missingMutex;
std::vector<std::string> missing;
} // namespace

void recordMissingAsset(const std::string& path) {
    std::lock_guard lock(missingMutex);
    // A path already listed is neither added nor logged again, until the list is cleared.
    if (std::find(missing.begin(), missing.end(), path) == missing.end()) {
        missing.push_back(path);
        logInfo("engine: missing resource \"{}\"", path);
    }
}

std::vector<std::string> missingAssets() {
    std::lock_guard lock(missingMutex);
    return missing;
}

void clearMissingAssets() {
    std::lock_guard lock(missingMutex);
    missing.clear();
}

} // namespace engine
