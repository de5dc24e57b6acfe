/*
 * Keeps the invite cells in one program-wide list and places one tab's cells in the grid. A refill
 * is resetInviteUsers followed by generateInviteUsers; after that the counts give the grid's
 * height and addToParent draws into it from the top down.
 */
#include "Classes/Capsa/CapsaInviteUserManager.h"

#include <algorithm>

using namespace engine;

CapsaInviteUserManager* CapsaInviteUserManager::shard() {
    // Lives as long as the program: the grid's buttons call back into the cells.
    static auto* manager = new CapsaInviteUserManager();
    return manager;
}

CapsaInviteUserManager::~CapsaInviteUserManager() {
    resetInviteUsers();
}

void CapsaInviteUserManager::resetInviteUsers() {
    // The nodes belong to the grid, and their buttons hold a plain pointer to the cell, so they
    // must go before clear drops the cells.
    for (auto cell = m_users.rbegin(); cell != m_users.rend(); ++cell) {
        (*cell)->removeFromParent();
    }
    m_users.clear();
}

void CapsaInviteUserManager::generateInviteUsers(const std::vector<std::string>& names) {
    // The lobby's list carries names only, so each cell's badge shows its place in the list.
    for (size_t index = 0; index < names.size(); ++index) {
        m_users.push_back(CapsaInviteUser::create(names[index], static_cast<int32_t>(index), false));
    }
}

int32_t CapsaInviteUserManager::getLobbyUsers() const {
    return static_cast<int32_t>(
        std::count_if(m_users.begin(), m_users.end(), [](const auto& cell) { return !cell->isFriend(); }));
}

int32_t CapsaInviteUserManager::getFriendUsers() const {
    return static_cast<int32_t>(m_users.size()) - getLobbyUsers();
}

void CapsaInviteUserManager::addToParent(Node* parent, bool friendsTab, float innerHeight,
                                         CapsaInviteListener* listener) {
    size_t taken = 0;
    for (const Ref<CapsaInviteUser>& cell : m_users) {
        if (cell->isFriend() != friendsTab) {
            continue;
        }
        // taken counts only the cells of this tab, so skipped ones leave no gap. The sixth, with
        // taken at 5, gets x = 1 * 170 + 105 = 275 and y = innerHeight - (1 * 130 + 130) + 80,
        // which is innerHeight - 180.
        const float x = static_cast<float>(taken % Columns) * ColumnStep + FirstColumnX;
        const float y = innerHeight - (static_cast<float>(taken / Columns) * RowStep + RowTop) + CellLift;
        cell->addToParent(parent, {x, y}, listener);
        ++taken;
    }
}

CapsaInviteUser* CapsaInviteUserManager::getUserAt(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_users.size()) {
        return nullptr;
    }
    return m_users[static_cast<size_t>(index)].get();
}
