#pragma once
// The popup a table opens from the invite button of an empty seat: the users now in the lobby, one
// cell each in a grid of four columns; a tap on a cell invites that user to the table's room.

#include "platform/engine/Button.h"
#include "platform/engine/Picture.h"
#include "platform/engine/ScrollView.h"

#include <functional>
#include <string>
#include <vector>

class CapsaInviteList : public engine::Node {
public:
    static constexpr int32_t PopupZ = 500;
    static constexpr size_t Columns = 4;
    static constexpr float ColumnStep = 170;
    static constexpr float FirstColumnX = 105;
    static constexpr float RowStep = 130;

    static engine::Ref<CapsaInviteList> create();
    std::string className() const override { return "CapsaInviteList"; }

    void setUserArray(const std::vector<std::string>& names);
    void setRoomInfo(const std::string& roomId) { m_roomID = roomId; }
    // Told when the popup closes, so that its owner forgets it.
    void setOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }
    void show(engine::Node* parent);
    void inviteUser(const std::string& name);
    void onClickLobby();
    void onClickFriends();
    void onClickClose();
    void updateMask();
    float innerHeight() const { return m_innerHeight; }
    size_t cellCount() const { return m_cells.size(); }

    CapsaInviteList() = default;

protected:
    bool init() override;

private:
    void redrawUsers();

    engine::ScrollView* m_scrollView = nullptr;
    float m_innerHeight = 0;
    bool m_isFriendsTab = false;
    std::string m_roomID;
    engine::Picture* m_lobbyMask = nullptr;
    engine::Picture* m_friendsMask = nullptr;
    std::vector<std::string> m_names;
    std::vector<engine::Node*> m_cells;
    std::function<void()> m_onClose;
};
