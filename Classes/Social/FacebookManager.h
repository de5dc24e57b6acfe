#pragma once
// The native side of the host's FacebookManager class. Requests go to the host with an id; the
// continuation waits in a table under that id until the host answers through the entry points
// of hostbridge/HostAnswers.h, which hand every answer to the main thread. There is no login
// state here: whether the player is logged in is always asked of the host.
//
// The same object fetches profile pictures on demand and keeps them as files of the writable
// directory, one per user id, announced by the event "FB_USER_PICTURE_DOWNLOADED".

#include "platform/engine/HttpClient.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FacebookManager {
public:
    struct FriendDetails {
        std::string name;
        std::string userId;
    };

    // One of the network's game requests, in the order of the host's four arrays.
    struct GameRequestRecord {
        std::string requestKey;
        std::string userId;
        std::string extra;
        std::string matchKey;
    };

    // Taken by AskForFriendsRequest and not passed on; the host gives the values their meaning.
    enum class FriendsFilter { All, AppUsers, NonAppUsers };

    using BooleanCallback = std::function<void(bool)>;
    using StringCallback = std::function<void(const std::string&)>;
    using TwoStringsCallback = std::function<void(const std::string&, const std::string&)>;
    using RecipientsCallback = std::function<void(bool, const std::vector<std::string>&)>;
    using FriendsDetailsCallback = std::function<void(bool, const std::vector<FriendDetails>&)>;
    using PictureCallback = std::function<void(const std::string& userId, const std::string& address)>;

    // One picture-address request: it keeps the user id until the host's answer comes, then
    // hands both on. The request table owns it, so it goes when its answer has been handled.
    class ProfilePictureHelper {
    public:
        ProfilePictureHelper(std::string userId, PictureCallback callback);
        void onResponce(const std::string& address);
        // Sends the request; the helper lives in the table until the answer.
        static void start(std::string userId, PictureCallback callback);

        std::string userId;
        PictureCallback callback;
    };

    static constexpr char PictureEvent[] = "FB_USER_PICTURE_DOWNLOADED";
    // The cached pictures are this big; the login chains ask for the larger one.
    static constexpr int32_t CachedPictureSize = 64;
    static constexpr int32_t LoginPictureSize = 128;
    // The download's tag, and so the file name and the event's data, keep this much of an id.
    static constexpr size_t MaxTagLength = 255;

    static FacebookManager* getInstance();

    // Installs the answer entry points' handlers; the application calls it once at start-up.
    static void installAnswerHandlers();

    // Identity and login.
    void Login(BooleanCallback callback);
    void Logout(BooleanCallback callback);
    bool isLoggedIn();
    std::string GetAccessToken() const;
    std::string GetUserID();
    void GetCurrentUserName(TwoStringsCallback callback);
    void GetProfilePictureURL(const std::string& userId, int32_t size, StringCallback callback);
    void LoginAndGetName(std::function<void(bool, const std::string&, const std::string&)> callback);
    void LoginAndGetNameAndPictureURL(
        std::function<void(bool, const std::string&, const std::string&, const std::string&)> callback);
    void LoginAndGetNameEmailAndPictureURL(std::function<void(bool, const std::string&, const std::string&,
                                                              const std::string&, const std::string&)>
                                               callback);
    void ActivateApp();
    bool hasWritePermission();
    // The host grants no separate write permission: this never answers.
    void RequestWritePermission(BooleanCallback callback);

    // Pictures.
    std::string GetUserProfilePicture(const std::string& userId, bool fetch);
    void GetUserProfilePictureAsync(const std::string& userId, PictureCallback callback);
    void onUserProfileResponce(const std::string& userId, const std::string& address);
    void onFinishedDownloadPicture(const engine::HttpResponse& response);
    // The file a user's picture is kept in; empty for an id that cannot be a file name.
    static std::string picturePath(const std::string& userId);

    // Friends and invitations.
    void GetFriends(BooleanCallback callback);
    void GetFriends(std::function<void(bool, const std::vector<std::string>&)> callback);
    std::vector<std::string> getFriendsIDs() const;
    void SetFriends(std::vector<FriendDetails> list);
    void GetUsersInfo(const std::vector<std::string>& userIds, FriendsDetailsCallback callback);
    void InviteFriends(const std::string& title, const std::string& message, RecipientsCallback callback);
    void AskForFriendsRequest(const std::string& a, const std::string& b, const std::string& c,
                              FriendsFilter filter);

    // Game requests.
    void GetRequests();
    void onGotRequests(std::vector<GameRequestRecord> list);
    void AcceptRequest(const GameRequestRecord& record, const std::string& a, const std::string& b,
                       const std::string& c);
    void DeleteRequest(const GameRequestRecord& record);
    std::vector<GameRequestRecord>& getGameRequests() { return gameRequests; }

    // What a test reads and resets.
    const std::map<std::string, std::string>& picturesRequested() const { return pendingPictures; }
    static void resetForTest();

    // The request tables, one id counter for all.
    static std::map<uint32_t, BooleanCallback> booleanCallbacks;
    static std::map<uint32_t, StringCallback> stringCallbacks;
    static std::map<uint32_t, TwoStringsCallback> twoStringsCallbacks;
    static std::map<uint32_t, RecipientsCallback> recipientsCallbacks;
    static std::map<uint32_t, FriendsDetailsCallback> friendsDetailsCallbacks;
    static uint32_t callbackCounter;

private:
    void removeRequest(const GameRequestRecord& record);

    std::vector<GameRequestRecord> gameRequests;
    std::map<std::string, std::string> pendingPictures;
    std::vector<FriendDetails> friends;
};
