#pragma once
// The lobby of the online game: it registers the player's online name with the user service,
// connects to the room service, lists the open rooms in a sideways row, creates and joins rooms
// and answers invitations. Set-up and connection are in CapsaLobbyScene.cpp, the room list,
// creating, joining and invitations in CapsaLobbySceneRooms.cpp.

#include "Classes/Capsa/CapsaConnectionCheck.h"
#include "Classes/Capsa/CapsaCreateRoomLayer.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/RoomSprite.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/MessageAlert.h"
#include "platform/cloud/UsersClient.h"
#include "platform/engine/Scene.h"
#include "realtime/Listeners.h"

#include <string>
#include <vector>

class CapsaLobbyScene : public BaseScene,
                        public Realtime::ConnectionRequestListener,
                        public Realtime::RoomRequestListener,
                        public Realtime::NotificationListener,
                        public Realtime::ZoneRequestListener,
                        public Realtime::LobbyRequestListener,
                        public Realtime::ChatRequestListener {
public:
    enum InviteState : int32_t {
        InvitePending = 0,
        InviteAccepted = 1,
        InviteRejected = 2,
        InviteJoining = 3
    };
    static constexpr float RoomListSeconds = 3.0F;
    static constexpr float RetrySeconds = 3.0F;
    static constexpr size_t MaxRooms = 10;
    static constexpr uint32_t PrivateRoomGems = 5;
    static constexpr int32_t PrivateRoomSeconds = 3600;

    // The keys and the account password of the build; the start-up sets them.
    static void setOnlineServices(GameHandler::OnlineServices services, std::string accountPassword);
    // The one password of every player's account.
    static const std::string& accountPassword();
    // A registration the player service refused: its message is the title of the message box and
    // its details, with the Base64 name written plainly, the box's text.
    static void showRefusal(engine::Node* on, int32_t z, const std::string& message,
                            const std::string& details);
    // The city theme a caller may give the lobby; the lobby shows no theme of its own.
    static void setTheme(const std::string& theme) { m_theme = theme; }

    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<CapsaLobbyScene> create();
    std::string className() const override { return "CapsaLobbyScene"; }

    void setupUI();
    void checkHelpShowing();
    void showTutorial();
    void setupRealtime();
    void registerPlayer();
    // Registers that online name with the user service; the answer goes to onRegisteredPlayer.
    void registerAs(const std::string& name);
    void registerByCount();
    void onGetUsers(const cloud::UsersResponse& response);
    void onRegisteredPlayer(const cloud::UsersResponse& response);
    void connectedToRealtime();
    void connectAs(const std::string& name);
    // Connects again after a pause, showing "Connecting Server..." while the attempt runs.
    void retryConnection();
    void scheduleRecover();
    void unscheduleRecover();
    void showNetworkError();
    // Hides the progress overlay; for a timer that gives up waiting.
    void callbackNetworkError(float elapsed);
    void hideNetworkError();
    void onBack();
    void uninstallRealtime();
    void onEnter() override;
    void onExit() override;

    // Room list.
    void checkLocalTimer();
    void stopLocalTimer();
    void onLocalTimer(float elapsed);
    void addRoomSprite(const Realtime::liveroom_struct& live);
    RoomSprite* getRoomSpriteByRoomID(const std::string& roomId, int32_t* index = nullptr) const;
    void removeRoomSprite(size_t index);
    void adjustRoomSpritePosition();
    void adjustRoomSpriteScale();
    void adjustRoomViewPosition();
    void requestUserProfile(const std::string& onlineName);

    // Creating and joining.
    void onWantToCreateRoom();
    void onCreateRoom();
    void onRoomRule();
    void onRoomHelp();
    void onWantToPlay(engine::Button* button);
    void joinRoom(const std::string& roomId, const CapsaRoom::PropertyMap& properties);
    void goGameSceneWithRoomID(const std::string& roomId);

    // Invitations and the ping echo. An answer goes to the inviter of its own alert, whatever came after.
    void acceptInvitation(const std::string& inviter, const std::string& roomId);
    void rejectInvitation(const std::string& inviter);
    void echoCheck(const std::string& message);

    void onConnectDone(int result, int reason) override;
    void onDisconnectDone(int result) override;
    void onGetAllRoomsDone(Realtime::liveresult_struct rooms) override;
    void onGetLiveRoomInfoDone(Realtime::liveroom_struct room) override;
    void onCreateRoomDone(Realtime::room_struct room) override;
    void onJoinRoomDone(Realtime::room_struct room) override;
    void onJoinLobbyDone(Realtime::lobby_struct lobby) override;
    void onLeaveLobbyDone(Realtime::lobby_struct lobby) override;
    void onRoomCreated(Realtime::room_struct room) override;
    void onRoomDestroyed(Realtime::room_struct room) override;
    void onUserLeftRoom(Realtime::room_struct room, std::string user) override;
    void onUserJoinedRoom(Realtime::room_struct, std::string) override {}
    void onUserChangeRoomProperty(Realtime::room_struct room, std::string sender,
                                  Realtime::PropertyMap properties, Realtime::PropertyMap locked) override;
    void onPrivateChatReceived(std::string sender, std::string message) override;
    void onChatReceived(Realtime::chat_struct chat) override;
    void onSendPrivateChatDone(int result) override;
    void onSendChatDone(int) override {}
    void onGetLiveUserInfoDone(Realtime::liveuser_struct user) override;

    size_t roomCount() const { return m_roomSprites.size(); }
    CapsaLobbyScene() = default;
    ~CapsaLobbyScene() override;

protected:
    bool init() override;

private:
    void alert(const std::string& text);
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    float roomStep() const;

    static inline std::string m_theme;
    std::string m_registerName;
    engine::Node* m_roomView = nullptr;
    std::vector<RoomSprite*> m_roomSprites;
    engine::Button* m_createButton = nullptr;
    float m_roomListWidth = 0;
    CapsaCreateRoomLayer* m_createRoomLayer = nullptr;
    bool m_goingToTable = false;
    std::string m_inviteRoomID;
    std::string m_inviterName;
    InviteState m_inviteState = InvitePending;
    std::string m_joinRoomID;
    CapsaConnectionCheck m_connectionCheck{*this};
    // Gems paid for a private room, given back when the service refuses it.
    uint32_t m_gemsAwaitingRoom = 0;
};
