#pragma once
// Holds the cells of the invite list for the whole program and lays out those of one tab in the
// list's grid of four columns.

#include "Classes/Capsa/CapsaInviteUser.h"

#include <string>
#include <vector>

class CapsaInviteUserManager {
public:
    static constexpr size_t Columns = 4;
    static constexpr float ColumnStep = 170;
    static constexpr float FirstColumnX = 105;
    static constexpr float RowStep = 130;
    static constexpr float RowTop = 130;
    static constexpr float CellLift = 80;

    static CapsaInviteUserManager* shard();

    void resetInviteUsers();
    void generateInviteUsers(const std::vector<std::string>& names);
    int32_t getLobbyUsers() const;
    int32_t getFriendUsers() const;
    void addToParent(engine::Node* parent, bool friendsTab, float innerHeight, CapsaInviteListener* listener);
    CapsaInviteUser* getUserAt(int32_t index) const;

private:
    CapsaInviteUserManager() = default;
    ~CapsaInviteUserManager();

    std::vector<engine::Ref<CapsaInviteUser>> m_users;
};
