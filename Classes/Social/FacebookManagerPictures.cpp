// Profile pictures: asked of the host once per user and run, downloaded once, kept as files.

#include "Classes/Social/FacebookManager.h"
#include "Classes/Social/InternetStatus.h"

#include "hostbridge/HostClasses.h"
#include "platform/engine/EventCenter.h"
#include "platform/engine/Host.h"
#include "platform/engine/Log.h"
#include "platform/engine/Storage.h"

#include <array>
#include <memory>

namespace {

// Only such ids become file names, so that no id can reach outside the writable directory or
// name a file of the game's own.
bool isSafeFileName(const std::string& id) {
    if (id.empty()) {
        return false;
    }
    for (char c : id) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::string tagOf(const std::string& userId) {
    return userId.substr(0, FacebookManager::MaxTagLength);
}

} // namespace

FacebookManager::ProfilePictureHelper::ProfilePictureHelper(std::string userId, PictureCallback callback)
    : userId(std::move(userId))
    , callback(std::move(callback)) {}

void FacebookManager::ProfilePictureHelper::onResponce(const std::string& address) {
    if (callback) {
        callback(userId, address);
    }
}

void FacebookManager::ProfilePictureHelper::start(std::string userId, PictureCallback callback) {
    // The stored continuation owns the helper; answering erases it, and the helper with it.
    auto helper = std::make_shared<ProfilePictureHelper>(userId, std::move(callback));
    FacebookManager::getInstance()->GetProfilePictureURL(
        helper->userId, CachedPictureSize,
        [helper](const std::string& address) { helper->onResponce(address); });
}

std::string FacebookManager::picturePath(const std::string& userId) {
    const std::string name = tagOf(userId);
    if (!isSafeFileName(name)) {
        return {};
    }
    return engine::Storage::writablePath() + name + ".jpg";
}

std::string FacebookManager::GetUserProfilePicture(const std::string& userId, bool fetch) {
    const std::string path = picturePath(userId);
    if (path.empty()) {
        return {};
    }
    if (engine::Storage::exists(path)) {
        return path;
    }
    if (fetch) {
        GetUserProfilePictureAsync(userId, [this](const std::string& id, const std::string& address) {
            onUserProfileResponce(id, address);
        });
    }
    return {};
}

void FacebookManager::GetUserProfilePictureAsync(const std::string& userId, PictureCallback callback) {
    if (pendingPictures.contains(userId)) {
        return;
    }
    pendingPictures[userId] = "";
    ProfilePictureHelper::start(userId, std::move(callback));
}

void FacebookManager::onUserProfileResponce(const std::string& userId, const std::string& address) {
    if (address.empty()) {
        return;
    }
    if (auto found = pendingPictures.find(userId); found != pendingPictures.end()) {
        found->second = address;
    }
    if (!InternetStatus::hasInternetConnection()) {
        // Offline: forget the request, so that a later one asks again.
        pendingPictures.erase(userId);
        return;
    }
    engine::HttpClient::shared().get(address, tagOf(userId), [this](const engine::HttpResponse& response) {
        onFinishedDownloadPicture(response);
    });
}

void FacebookManager::onFinishedDownloadPicture(const engine::HttpResponse& response) {
    if (response.status != 200) {
        return;
    }
    const std::string path = picturePath(response.tag);
    if (!path.empty() && !engine::Storage::write(path, response.body)) {
        engine::logGame("Could not store the picture of {}", response.tag);
    }
    // Sent also when the file could not be written: a listener then finds no file.
    engine::EventCenter::shared().dispatch(PictureEvent, response.tag);
}
