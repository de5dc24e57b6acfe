/*
 * Opens the invite popup over an empty scene and checks how a list of encoded names becomes cells
 * in a scrolling grid, and what a tap on a cell passes on. CapsaInviteList owns the panels and the
 * grid, while the cells are held by CapsaInviteUserManager, a single shared object, so the tests
 * read positions and names there and count nodes in the grid. Both sides must be emptied together
 * when the list changes or closes.
 */
#include "Classes/Capsa/CapsaInviteList.h"
#include "Classes/Capsa/CapsaInviteUserManager.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "platform/engine/Label.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace shelltest {
namespace {

using engine::Ref;

// Records the invitations that cells ask for.
struct RecordingListener : CapsaInviteListener {
    void inviteUser(const std::string& name) override { invited.push_back(name); }
    std::vector<std::string> invited;
};

class CapsaInviteListTest : public ShellTest {
protected:
    // The lobby panel gives a grid 720 wide and 170 high, lower than two rows of cells.
    static constexpr int32_t PanelWidth = 760;
    static constexpr int32_t PanelHeight = 300;

    void SetUp() override {
        ShellTest::SetUp();
        picture("ui/Capsa/invite/capsa_invite_pop_bk.png", 900, 560);
        picture("ui/Capsa/invite/capsa_invite_pop_title.png", 300, 60);
        picture("ui/Capsa/invite/capsa_mask_lobby.png", PanelWidth, PanelHeight);
        picture("ui/Capsa/invite/capsa_mask_friends.png", PanelWidth, PanelHeight);
        picture("ui/Capsa/invite/capsa_invite_tab.png", 200, 50);
        picture("ui/Capsa/invite/capsa_invite_pop_btn_close.png", 50, 50);
        picture("ui/Capsa/invite/capsa_invite_pop_user_img.png", 100, 100);
        picture("ui/Capsa/invite/capsa_invite_pop_user_img_disable.png", 100, 100);
        picture("ui/Capsa/invite/capsa_invite_pop_user_name.png", 150, 30);
        picture("ui/Capsa/invite/capsa_invite_pop_user_lvl_lab.png", 50, 24);
        run(engine::Scene::create());
        // The invitation reads its stake from the session's room, so a room left by another test
        // must not remain.
        GameHandler::getInstance()->currentRoom() = CapsaRoom{};
    }
    void TearDown() override {
        // The shared manager would carry its cells into the next test, so it is emptied before the
        // base class takes down its own set-up.
        CapsaInviteUserManager::shard()->resetInviteUsers();
        ShellTest::TearDown();
    }

    Ref<CapsaInviteList> open(const std::vector<std::string>& names) {
        Ref<CapsaInviteList> list = CapsaInviteList::create();
        list->setUserArray(names);
        list->setRoomInfo("room-7");
        list->show(running());
        step();
        return list;
    }
    // A cell has no node of its own: its six nodes lie directly in the grid, so the count is six
    // times the number of cells.
    static size_t gridNodes(const CapsaInviteList& list) {
        return list.grid()->getContent()->getChildren().size();
    }
};

TEST_F(CapsaInviteListTest, FiveUsersFillOneRowAndStartTheNext) {
    Ref<CapsaInviteList> list = open({"QQ==", "Qg==", "Qw==", "RA==", "RQ=="});
    EXPECT_EQ(list->getParent(), running());
    EXPECT_EQ(list->getLocalZOrder(), CapsaInviteList::PopupZ);
    // Two rows need 240, more than the 170 the view shows, so the inner height follows the rows
    // and the grid scrolls.
    EXPECT_FLOAT_EQ(list->innerHeight(), 240);
    EXPECT_FLOAT_EQ(list->grid()->getInnerContainerSize().height, 240);

    CapsaInviteUserManager* users = CapsaInviteUserManager::shard();
    ASSERT_EQ(users->getLobbyUsers(), 5);
    EXPECT_EQ(users->getFriendUsers(), 0);
    const engine::Vec2 first = users->getUserAt(0)->button()->getPosition();
    const engine::Vec2 fourth = users->getUserAt(3)->button()->getPosition();
    const engine::Vec2 fifth = users->getUserAt(4)->button()->getPosition();
    // Columns are 170 apart, which puts the four at 105, 275, 445 and 615. Heights count from the
    // bottom, so the first row stands at 190 and the second at 60.
    EXPECT_FLOAT_EQ(first.x, 105);
    EXPECT_FLOAT_EQ(first.y, 240 - 50);
    EXPECT_FLOAT_EQ(fourth.x, 105 + 3 * 170);
    EXPECT_FLOAT_EQ(fourth.y, first.y);
    EXPECT_FLOAT_EQ(fifth.x, 105);
    EXPECT_FLOAT_EQ(fifth.y, first.y - 130);
    // Indexes just past either end give null instead of a cell.
    EXPECT_EQ(users->getUserAt(5), nullptr);
    EXPECT_EQ(users->getUserAt(-1), nullptr);
    // Six nodes a cell, the decoded name on it and its place in the list on its badge.
    EXPECT_EQ(gridNodes(*list), 5U * 6U);
    EXPECT_EQ(users->getUserAt(2)->nameLabel()->getString(), "C");
    EXPECT_EQ(users->getUserAt(2)->level(), 2);
}

TEST_F(CapsaInviteListTest, NoUsersLeaveTheGridAtTheViewsHeight) {
    Ref<CapsaInviteList> list = open({});
    EXPECT_EQ(gridNodes(*list), 0U);
    EXPECT_FLOAT_EQ(list->innerHeight(), list->grid()->getContentSize().height);
    // With no rows the inner height falls back to the view's own, here 300 - 130 = 170.
    EXPECT_FLOAT_EQ(list->grid()->getContentSize().height, PanelHeight - 130);
}

TEST_F(CapsaInviteListTest, ASecondListReplacesEveryNodeOfTheFirst) {
    Ref<CapsaInviteList> list = open({"QQ==", "Qg==", "Qw=="});
    list->setUserArray({"RA=="});
    // The list is already on the screen, so the new array is drawn at once; cells left from the
    // first would make this 24.
    EXPECT_EQ(gridNodes(*list), 6U);
    EXPECT_EQ(CapsaInviteUserManager::shard()->getLobbyUsers(), 1);
    // Closing empties the grid and the holder of the cells.
    ASSERT_TRUE(tap("invite_close"));
    // The list is still referenced here, so its emptied grid can be counted after it has left the
    // scene.
    EXPECT_EQ(list->getParent(), nullptr);
    EXPECT_EQ(gridNodes(*list), 0U);
    EXPECT_EQ(CapsaInviteUserManager::shard()->getUserAt(0), nullptr);
}

TEST_F(CapsaInviteListTest, ACellInvitesItsWholeNameOnceAndShowsOnlyTheSocialName) {
    const std::string online = capsa::onlineUserName("Ann" + std::string(capsa::FacebookSeparator) + "1234");
    Ref<CapsaInviteUser> cell = CapsaInviteUser::create(online, 3, false);
    RecordingListener listener;
    Ref<engine::Node> parent = engine::Node::create();
    running()->addChild(parent);
    cell->addToParent(parent.get(), {200, 200}, &listener);
    step();
    EXPECT_EQ(cell->nameLabel()->getString(), "Ann");
    ASSERT_TRUE(tap("invite_user"));
    // The listener gets the full encoded name, since the label's shortened "Ann" would not
    // identify the user.
    EXPECT_THAT(listener.invited, testing::ElementsAre(online));
    EXPECT_FALSE(cell->button()->isEnabled());
    // The result is ignored on purpose: what matters is that the disabled button adds no second
    // entry.
    tap("invite_user");
    EXPECT_EQ(listener.invited.size(), 1U);

    cell->removeFromParent();
    EXPECT_TRUE(parent->getChildren().empty());
    // Removing the cell also clears its pointer to the button, so nothing can reach a node that
    // has gone.
    EXPECT_EQ(cell->button(), nullptr);
    EXPECT_EQ(CapsaInviteUser::create("", 0, false)->name(), "guest");
}

TEST_F(CapsaInviteListTest, TheInvitationCarriesTheStakeAtTheMomentOfTheTap) {
    Ref<CapsaInviteList> list = open({"QQ=="});
    CapsaRoom& room = GameHandler::getInstance()->currentRoom();
    room.deposite = 10000;
    room.betusingcoins = false;
    // The text is built on each call from the room as it is then. The list was opened before
    // either stake was set, and with coins off the 10000 is sent as 0.
    EXPECT_EQ(list->invitationMessage(), "#@inv@#room-7#@deposite@#0");
    room.betusingcoins = true;
    room.deposite = 2500;
    EXPECT_EQ(list->invitationMessage(), "#@inv@#room-7#@deposite@#2500");
}

TEST_F(CapsaInviteListTest, TheFriendsTabBringsItsPanelForwardAndKeepsTheLobbyCells) {
    Ref<CapsaInviteList> list = open({"QQ==", "Qg=="});
    EXPECT_GT(list->lobbyMask()->getLocalZOrder(), list->friendsMask()->getLocalZOrder());
    ASSERT_TRUE(tap("invite_tab_friends"));
    EXPECT_GT(list->friendsMask()->getLocalZOrder(), list->lobbyMask()->getLocalZOrder());
    // Switching tabs only changes which panel is in front; both lobby cells keep their nodes, 2
    // times 6.
    EXPECT_EQ(gridNodes(*list), 12U);
    ASSERT_TRUE(tap("invite_tab_lobby"));
    EXPECT_GT(list->lobbyMask()->getLocalZOrder(), list->friendsMask()->getLocalZOrder());
}

} // namespace
} // namespace shelltest
