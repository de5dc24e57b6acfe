#pragma once
// A round player picture in a frame, kept per user in the user service's file store under the
// name "avatar" and cached in the writable folder once downloaded.

#include "platform/cloud/UsersClient.h"
#include "platform/engine/Clip.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/Picture.h"

#include <string>

class AvatarSprite : public engine::Picture {
public:
    static constexpr char FileName[] = "avatar";
    static constexpr char FileType[] = "IMAGE";
    // A player picture is small; anything larger is refused rather than decoded.
    static constexpr size_t MaxPictureBytes = 2 * 1024 * 1024;

    static engine::Ref<AvatarSprite> create(const std::string& name, bool rival, bool large);
    std::string className() const override { return "AvatarSprite"; }
    ~AvatarSprite() override = default;

    bool initWithAvatarName(const std::string& name, bool rival, bool large);
    void setRival(bool rival) { m_isRival = rival; }
    bool isRival() const { return m_isRival; }

    void refresh();
    void requestAvatar();
    void loadFromURL(const std::string& url);
    void updateAvatar(const std::string& filePath);
    void deleteAvatar();
    void adjustChildSprite(engine::Picture* sprite);

    void onRequestAvatar(const cloud::UsersResponse& response);
    void onDeleteAvatar(const cloud::UsersResponse& response);
    void onDeleteAvatarForUpload(const cloud::UsersResponse& response);
    void onUpdateAvatar(const cloud::UsersResponse& response);
    void onLoadedFromURL(const engine::HttpResponse& response);

    const std::string& avatarName() const { return m_avatarName; }
    const std::string& localPath() const { return m_localPath; }
    bool isRequesting() const { return m_isRequesting; }
    engine::Clip* clipNode() const { return m_clipNode; }
    // The cache file of a user's picture; the name is escaped so that it stays inside the folder.
    static std::string cachePathFor(const std::string& name);

    AvatarSprite() = default;

private:
    void setUser(const std::string& name);
    bool showFile(const std::string& path);
    void removeShown();
    void forgetTexture();

    std::string m_avatarName;
    std::string m_localPath;
    std::string m_pendingUploadPath;
    engine::Clip* m_clipNode = nullptr;
    engine::Ref<engine::Texture> m_texture;
    bool m_isRequesting = false;
    bool m_isRival = false;
    bool m_isLarge = false;
};
