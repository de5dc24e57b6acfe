/*
 * Passes links and pictures to the host's share class through static calls that take two strings.
 * A link share leaves its completion in the single instance, where completePendingShare later
 * takes it out and runs it; a photo share keeps no completion. Screenshots are drawn offscreen at
 * the visible size, and the latest one stays referenced here until it is released or replaced.
 */
#include "Classes/Social/ShareManager.h"

#include "hostbridge/HostClasses.h"
#include "platform/engine/Host.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Storage.h"

#include <array>
#include <cmath>

namespace {
constexpr char kTwoStrings[] = "(Ljava/lang/String;Ljava/lang/String;)V";
}

ShareManager* ShareManager::getInstance() {
    static ShareManager instance;
    return &instance;
}

std::string ShareManager::photoPath() {
    return engine::Storage::writablePath() + PhotoFile;
}

void ShareManager::shareURLFacebook(const std::string& address, std::function<void(bool)> completion,
                                    const std::string& text) {
    const std::array<engine::HostValue, 2> args{address, text};
    if (!engine::callStatic(hostbridge::kShareManagerClass, "shareURLFacebook", kTwoStrings, args)) {
        return;
    }
    // Stored only after the host call has succeeded, so a failed call leaves an earlier pending
    // completion in place.
    pendingShareCompletion = std::move(completion);
}

bool ShareManager::completePendingShare() {
    if (!pendingShareCompletion) {
        return false;
    }
    // Moved out first: the completion may start the next share.
    auto completion = std::move(pendingShareCompletion);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly;
    // otherwise hasPendingShare could still return true.
    pendingShareCompletion = nullptr;
    completion(true);
    return true;
}

void ShareManager::sharePhotoFacebook(const engine::Ref<engine::OffscreenTarget>& picture,
                                      const std::string& text) {
    if (!picture) {
        return;
    }
    const std::string path = photoPath();
    // A picture that cannot be saved is still offered by its path; the host then finds none.
    picture->saveToFile(path);
    const std::array<engine::HostValue, 2> args{path, text};
    engine::callStatic(hostbridge::kShareManagerClass, "sharePhotoFacebook", kTwoStrings, args);
}

engine::Ref<engine::OffscreenTarget> ShareManager::takeScreenshot() {
    const engine::Size visible = engine::Stage::shared().getVisibleSize();
    // Fractions are cut off to whole units: a visible width of 1023.5 gives a target 1023 wide.
    auto target = engine::OffscreenTarget::create(static_cast<int32_t>(std::floor(visible.width)),
                                                  static_cast<int32_t>(std::floor(visible.height)));
    if (target) {
        target->renderScene();
    }
    // The old picture is let go even when the new target could not be created, so no stale
    // screenshot remains.
    releaseRetainScreenshot();
    screenshot = target;
    screenshotRetained = static_cast<bool>(target);
    return target;
}

void ShareManager::releaseRetainScreenshot() {
    if (!screenshotRetained) {
        return;
    }
    screenshot = nullptr;
    screenshotRetained = false;
}
