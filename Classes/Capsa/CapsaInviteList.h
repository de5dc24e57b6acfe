#pragma once
// The popup a table opens from the invite button of an empty seat: the users now in the lobby, one
// cell each in a grid of four columns; a tap on a cell invites that user to the table's room.

#include "Classes/Capsa/CapsaInviteListener.h"
#include "platform/engine/Button.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"
#include "realtime/Listeners.h"

#include <string>
#include <vector>

class CapsaInviteList : public engine::Node,
                        public Realtime::ChatRequestListener,
                        public Realtime::NotificationListener,
                        public CapsaInviteListener {
public:
    static constexpr int32_t PopupZ = 500;

    static engine::Ref<CapsaInviteList> create();
    static engine::Ref<engine::Scene> createScene();
    ~CapsaInviteList() override = default;
    std::string className() const override { return "CapsaInviteList"; }

    void setUserArray(const std::vector<std::string>& names);
    void setRoomInfo(const std::string& roomId) { m_roomID = roomId; }
    void show(engine::Node* parent);
    void inviteUser(const std::string& name) override;
    void onClickLobby();
    void onClickFriends();
    void onClickClose();
    void updateMask();
    void redrawUsers();
    void drawUsers(bool friendsTab);
    void onEnter() override;
    float innerHeight() const { return m_innerHeight; }
    engine::ScrollView* grid() const { return m_scrollView; }
    const std::string& roomId() const { return m_roomID; }
    engine::Picture* lobbyMask() const { return m_lobbyMask; }
    engine::Picture* friendsMask() const { return m_friendsMask; }
    // The invitation to this table's room, with the current room's stake as it stands now.
    std::string invitationMessage() const;

    CapsaInviteList() = default;

protected:
    bool init() override;

private:
    void setupTouch();

    engine::ScrollView* m_scrollView = nullptr;
    engine::Button* m_lobbyTab = nullptr;
    engine::Button* m_friendsTab = nullptr;
    engine::Button* m_closeItem = nullptr;
    float m_innerHeight = 0;
    bool m_isFriendsTab = false;
    std::string m_roomID;
    engine::Picture* m_lobbyMask = nullptr;
    engine::Picture* m_friendsMask = nullptr;
};
