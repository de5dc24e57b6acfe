/*
 * Shows a player's picture, cut to a circle inside a frame, and keeps the stored copy in step with
 * it. A cached file is shown at once when there is one; otherwise requestAvatar asks the user
 * service for the file's address, loadFromURL downloads it, and onLoadedFromURL decodes, shows and
 * caches the bytes. Uploading and deleting go through the same service, and their answers come
 * back to the on... methods. The name and the cache path are set together by setUser, and
 * m_texture doubles as the sign that a picture is already in place.
 */
#include "Classes/Capsa/AvatarSprite.h"

#include "Classes/Capsa/CloudAPI.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/Storage.h"
#include "platform/engine/TextureCache.h"

using namespace engine;

namespace {
constexpr char LargeFrame[] = "img_avatar_large.png";
constexpr char SmallFrame[] = "img_avatar_small.png";

void logFailure(const cloud::UsersResponse& response) {
    logGame("error details: {}", response.details);
    logGame("error message: {}", response.message);
}

bool isWebAddress(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}
} // namespace

Ref<AvatarSprite> AvatarSprite::create(const std::string& name, bool rival, bool large) {
    Ref<AvatarSprite> sprite = makeRef<AvatarSprite>();
    if (!sprite->initWithAvatarName(name, rival, large)) {
        return {};
    }
    return sprite;
}

std::string AvatarSprite::cachePathFor(const std::string& name) {
    return Storage::writablePath() + capsa::fileSafeName(name) + ".png";
}

bool AvatarSprite::initWithAvatarName(const std::string& name, bool rival, bool large) {
    m_isLarge = large;
    // The frame is the sprite's own texture. It has to be set before any picture is shown, because
    // adjustChildSprite scales the picture to this sprite's content size.
    if (!Picture::init() || !setTexture(large ? LargeFrame : SmallFrame)) {
        return false;
    }
    m_isRival = rival;
    // Without a name the sprite is a bare frame and still counts as created; refresh may later
    // give it the local player's name.
    if (name.empty() || name == m_avatarName) {
        return true;
    }
    setUser(name);
    if (Storage::exists(m_localPath)) {
        showFile(m_localPath);
    } else {
        requestAvatar();
    }
    return true;
}

// Name and cache path change together, so a downloaded picture is written under the user it was
// requested for.
void AvatarSprite::setUser(const std::string& name) {
    m_avatarName = name;
    m_localPath = cachePathFor(name);
}

// Returns false when the file cannot be read or decoded, and in that case leaves the current
// picture untouched, since adjustChildSprite comes last.
bool AvatarSprite::showFile(const std::string& path) {
    const auto bytes = Storage::read(path);
    if (!bytes) {
        return false;
    }
    Ref<Texture> texture = Texture::fromBytes(*bytes, path);
    if (!texture) {
        return false;
    }
    adjustChildSprite(Picture::create(texture).get());
    return true;
}

void AvatarSprite::removeShown() {
    if (m_clipNode != nullptr) {
        m_clipNode->removeFromParent(true);
        // m_clipNode is a plain pointer, so it is cleared with the removal; a second call then
        // does nothing.
        m_clipNode = nullptr;
    }
}

void AvatarSprite::adjustChildSprite(Picture* sprite) {
    removeShown();
    Ref<Picture> picture(sprite);
    m_texture = Ref<Texture>(picture->getTexture());
    const Size frame = getContentSize();
    const Size own = picture->getContentSize();
    // Each axis is scaled on its own, so a picture that is not square is stretched rather than
    // cropped: in a 100 x 100 frame a 200 x 50 picture gets the scales 0.5 and 2.
    picture->setScaleX(frame.width / own.width);
    picture->setScaleY(frame.height / own.height);
    // The clip is the circle inscribed in the frame; the picture fills it.
    Ref<Clip> clip = Clip::create(frame, ClipShape::Circle);
    clip->setAnchorPoint({0, 0});
    clip->setPosition(0, 0);
    picture->setPosition(frame.width / 2, frame.height / 2);
    clip->addChild(picture);
    addChild(clip);
    m_clipNode = clip.get();
}

void AvatarSprite::requestAvatar() {
    // One lookup at a time: m_isRequesting is raised just before the call and lowered by
    // onRequestAvatar whether it succeeded or not, so a failed lookup can be repeated. It does not
    // cover the download that follows.
    if (m_avatarName.empty() || m_isRequesting) {
        return;
    }
    cloud::UsersClient* files = CloudAPI::BuildUserService();
    if (files == nullptr) {
        return;
    }
    m_isRequesting = true;
    // The callback holds a reference to the sprite, so the answer still finds a live object if the
    // sprite has left the scene meanwhile. The other requests do the same.
    Ref<AvatarSprite> self(this);
    files->getFileByUser(m_avatarName, FileName,
                         [self](const cloud::UsersResponse& response) { self->onRequestAvatar(response); });
}

void AvatarSprite::onRequestAvatar(const cloud::UsersResponse& response) {
    m_isRequesting = false;
    if (!response.success) {
        logFailure(response);
        return;
    }
    // A successful answer may list no files; the sprite then stays as it is.
    if (!response.files.empty()) {
        loadFromURL(response.files.front().url);
    }
}

void AvatarSprite::loadFromURL(const std::string& url) {
    // Pictures come from the web only: a stored address never names a local file.
    if (!isWebAddress(url)) {
        logGame("onHttpRequestCompleted - Error buffer: {}", "not a web address");
        return;
    }
    logGame("onHttpRequestCompleted In the request");
    Ref<AvatarSprite> self(this);
    HttpClient::shared().get(url, FileName,
                             [self](const HttpResponse& response) { self->onLoadedFromURL(response); });
}

void AvatarSprite::onLoadedFromURL(const HttpResponse& response) {
    if (!response.succeeded()) {
        logGame("onHttpRequestCompleted - Error buffer: {}", response.error);
        return;
    }
    // The size is tested before decoding, so an oversized body costs no decoding work. A body of
    // exactly MaxPictureBytes is still accepted.
    if (response.body.size() > MaxPictureBytes) {
        logGame("onHttpRequestCompleted - Error buffer: {}", "picture too large");
        return;
    }
    logGame("onHttpRequestCompleted - Response code: {}", response.status);
    Ref<Texture> texture = Texture::fromBytes(response.body, m_localPath);
    if (!texture) {
        return;
    }
    adjustChildSprite(Picture::create(texture).get());
    // The bytes decoded, so they are kept as they came; the cache reads them back the same way.
    Storage::write(m_localPath, response.body);
}

// Tries the cache first. If the file is missing or does not decode, the picture shown is taken
// down and a new lookup starts. The local player's name is adopted only while no user has been
// set.
void AvatarSprite::refresh() {
    const std::string& own = GameHandler::getInstance()->getPlayerName();
    if (m_localPath.empty() && !own.empty()) {
        setUser(own);
    }
    if (!m_localPath.empty() && Storage::exists(m_localPath) && showFile(m_localPath)) {
        return;
    }
    removeShown();
    requestAvatar();
}

void AvatarSprite::updateAvatar(const std::string& filePath) {
    cloud::UsersClient* files = CloudAPI::BuildUserService();
    if (files == nullptr) {
        return;
    }
    GameHandler::getInstance()->showProgress(true);
    Ref<AvatarSprite> self(this);
    // A picture already in place means that the stored file must be removed before the upload. The
    // path waits in m_pendingUploadPath until onDeleteAvatarForUpload calls this method again.
    if (m_texture) {
        // The old file goes first; the new one follows in the answer.
        m_pendingUploadPath = filePath;
        files->removeFileByUser(m_avatarName, FileName, [self](const cloud::UsersResponse& response) {
            self->onDeleteAvatarForUpload(response);
        });
        return;
    }
    files->uploadFileForUser(
        m_avatarName, FileName, filePath, FileType, FileName,
        [self](const cloud::UsersResponse& response) { self->onUpdateAvatar(response); });
}

void AvatarSprite::onDeleteAvatarForUpload(const cloud::UsersResponse& response) {
    Storage::remove(m_localPath);
    GameHandler::getInstance()->showProgress(false);
    if (!response.success) {
        return;
    }
    // Clearing m_texture is what sends the second updateAvatar call into its upload branch; with
    // it still set, the call would ask for another removal.
    forgetTexture();
    // Copied before the member is cleared, because updateAvatar takes its path by reference.
    const std::string path = m_pendingUploadPath;
    m_pendingUploadPath.clear();
    updateAvatar(path);
}

void AvatarSprite::forgetTexture() {
    // The file behind the picture is gone: the cache must not show it again.
    if (m_texture) {
        TextureCache::shared().drop(m_texture->path());
        m_texture = nullptr;
    }
}

void AvatarSprite::onUpdateAvatar(const cloud::UsersResponse& response) {
    GameHandler::getInstance()->showProgress(false);
    // The answer to an upload is handled like that of a lookup, so the new picture is downloaded
    // from the first file it lists.
    onRequestAvatar(response);
}

void AvatarSprite::deleteAvatar() {
    Storage::remove(m_localPath);
    cloud::UsersClient* files = CloudAPI::BuildUserService();
    if (files == nullptr) {
        return;
    }
    GameHandler::getInstance()->showProgress(true);
    Ref<AvatarSprite> self(this);
    files->removeFileByUser(m_avatarName, FileName,
                            [self](const cloud::UsersResponse& response) { self->onDeleteAvatar(response); });
}

void AvatarSprite::onDeleteAvatar(const cloud::UsersResponse& response) {
    GameHandler::getInstance()->showProgress(false);
    if (!response.success) {
        return;
    }
    forgetTexture();
    removeShown();
}
