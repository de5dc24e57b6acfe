#pragma once
// The native side of the host's ShareManager class: it hands a link or a picture to the host's
// share dialog and keeps the caller's completion of a link share until the host reports the
// completed share. The host reports only completed shares.

#include "platform/engine/OffscreenTarget.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>

class ShareManager {
public:
    static constexpr char PhotoFile[] = ".photo.png";

    static ShareManager* getInstance();

    // Replaces a completion still pending; it is dropped when the host has no share dialog.
    void shareURLFacebook(const std::string& address, std::function<void(bool)> completion,
                          const std::string& text);
    // Runs the pending completion with true; false when none was pending.
    bool completePendingShare();
    bool hasPendingShare() const { return static_cast<bool>(pendingShareCompletion); }

    void sharePhotoFacebook(const engine::Ref<engine::OffscreenTarget>& picture, const std::string& text);
    // Draws the running scene into a new picture and keeps it until released or replaced.
    engine::Ref<engine::OffscreenTarget> takeScreenshot();
    engine::OffscreenTarget* getScreenshot() const { return screenshot.get(); }
    void releaseRetainScreenshot();

    // The path the shared picture is written to.
    static std::string photoPath();

private:
    engine::Ref<engine::OffscreenTarget> screenshot;
    bool screenshotRetained = false;
    std::function<void(bool)> pendingShareCompletion;
};
