/*
 * Shows a popup with a lobby tab, a friends tab and a scrolling grid of users to invite.
 * setUserArray hands the names to the shared CapsaInviteUserManager, which makes the cells;
 * redrawUsers then sizes the scroll area for the chosen tab and has the manager draw its cells
 * into it. A tapped cell comes back through inviteUser, which sends a private chat with the text
 * for m_roomID, so setRoomInfo has to come before the first tap. Closing empties the manager,
 * since the manager outlasts the popup.
 */
#include "Classes/Capsa/CapsaInviteList.h"

#include "Classes/Capsa/CapsaGameScene.h"
#include "Classes/Capsa/CapsaInviteUserManager.h"

#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "platform/engine/ColourLayer.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchListener.h"
#include "realtime/Client.h"

using namespace engine;

namespace {
constexpr uint8_t ShadeAlpha = 100;
constexpr float TitleY = 0.8F;
constexpr float MaskY = 0.45F;
constexpr float TabY = 0.69F;
constexpr float TabOffset = 125;
constexpr float CloseX = 0.8F;
constexpr float CloseY = 0.87F;
constexpr float ViewInsetX = 40;
constexpr float ViewInsetY = 130;
constexpr float ViewDrop = 35;
constexpr int32_t RowGap = 20;
constexpr float ScrollSeconds = 2.0F;
// Both mask orders stay below ControlsZ, so whichever mask is in front, the tabs, the close button
// and the grid are still above it.
constexpr int32_t MaskBehind = 10;
constexpr int32_t MaskInFront = 11;
constexpr int32_t ControlsZ = 20;
} // namespace

Ref<CapsaInviteList> CapsaInviteList::create() {
    return make<CapsaInviteList>();
}

Ref<Scene> CapsaInviteList::createScene() {
    Ref<Scene> scene = Scene::create();
    if (Ref<CapsaInviteList> popup = create()) {
        scene->addChild(popup);
    }
    return scene;
}

bool CapsaInviteList::init() {
    if (!Node::init()) {
        return false;
    }
    const Size win = Stage::shared().getWinSize();
    setContentSize(win);
    addChild(ColourLayer::create({0, 0, 0, ShadeAlpha}, win.width, win.height), -1);
    Ref<Picture> back = Picture::create("ui/Capsa/invite/capsa_invite_pop_bk.png");
    back->setPosition(win.width / 2, win.height / 2);
    addChild(back);
    Ref<Picture> title = Picture::create("ui/Capsa/invite/capsa_invite_pop_title.png");
    title->setPosition(win.width / 2, TitleY * win.height);
    addChild(title);
    Ref<Picture> lobbyMask = Picture::create("ui/Capsa/invite/capsa_mask_lobby.png");
    lobbyMask->setPosition(win.width / 2, MaskY * win.height);
    addChild(lobbyMask, 10);
    m_lobbyMask = lobbyMask.get();
    Ref<Picture> friendsMask = Picture::create("ui/Capsa/invite/capsa_mask_friends.png");
    friendsMask->setPosition(win.width / 2, MaskY * win.height);
    addChild(friendsMask, 10);
    m_friendsMask = friendsMask.get();

    const auto addButton = [this](const std::string& picture, const std::string& name, Vec2 at,
                                  void (CapsaInviteList::*action)()) {
        Ref<Button> button = Button::create(picture, picture);
        button->setName(name);
        button->setPosition(at);
        // The member pointer is bound to this popup by a plain this; the button is the popup's own
        // child.
        button->addClickEventListener([this, action](Button*) { (this->*action)(); });
        addChild(button, ControlsZ);
        return button.get();
    };
    m_lobbyTab = addButton("ui/Capsa/invite/capsa_invite_tab.png", "invite_tab_lobby",
                           {win.width / 2 - TabOffset, TabY * win.height}, &CapsaInviteList::onClickLobby);
    m_friendsTab =
        addButton("ui/Capsa/invite/capsa_invite_tab.png", "invite_tab_friends",
                  {win.width / 2 + TabOffset, TabY * win.height}, &CapsaInviteList::onClickFriends);
    m_closeItem = addButton("ui/Capsa/invite/capsa_invite_pop_btn_close.png", "invite_close",
                            {CloseX * win.width, CloseY * win.height}, &CapsaInviteList::onClickClose);

    const Size panel = lobbyMask->getContentSize();
    // The grid is smaller than the mask it lies on: a panel of 760 by 500 gives a view of 720 by
    // 370. The position below is that of the view's lower left corner, so half the view is taken
    // off the centre.
    const Size view{panel.width - ViewInsetX, panel.height - ViewInsetY};
    Ref<ScrollView> scroll = ScrollView::create(view);
    scroll->setPosition(win.width / 2 - view.width / 2, MaskY * win.height - view.height / 2 - ViewDrop);
    scroll->setScrollBarEnabled(true);
    addChild(scroll, ControlsZ);
    m_scrollView = scroll.get();
    updateMask();
    return true;
}

void CapsaInviteList::onEnter() {
    Node::onEnter();
    setupTouch();
}

void CapsaInviteList::setupTouch() {
    // Whatever reaches the popup stops here, so that the table beneath stays still while it is open.
    Ref<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [](const Touch&) { return true; };
    addTouchListener(listener);
}

void CapsaInviteList::show(Node* parent) {
    if (parent == nullptr) {
        return;
    }
    setPosition(0, 0);
    parent->addChild(Ref<Node>(this), PopupZ);
}

// m_isFriendsTab is the one record of the chosen tab; the masks follow from it, which is why init
// calls this too.
void CapsaInviteList::updateMask() {
    m_friendsMask->setLocalZOrder(m_isFriendsTab ? MaskInFront : MaskBehind);
    m_lobbyMask->setLocalZOrder(m_isFriendsTab ? MaskBehind : MaskInFront);
}

void CapsaInviteList::onClickLobby() {
    m_isFriendsTab = false;
    updateMask();
}

void CapsaInviteList::onClickFriends() {
    m_isFriendsTab = true;
    updateMask();
}

void CapsaInviteList::setUserArray(const std::vector<std::string>& names) {
    CapsaInviteUserManager* users = CapsaInviteUserManager::shard();
    // generateInviteUsers appends, so without the reset the old names would stay in front of the
    // new ones.
    users->resetInviteUsers();
    users->generateInviteUsers(names);
    redrawUsers();
}

void CapsaInviteList::redrawUsers() {
    const CapsaInviteUserManager* users = CapsaInviteUserManager::shard();
    const int32_t shown = m_isFriendsTab ? users->getFriendUsers() : users->getLobbyUsers();
    // Nine users take 9 / 4 + 1 = 3 rows, and 3 * 130 - 20 = 370 of height. The division rounds
    // down, so the added row is the one for the remainder; eight users also get 3, and an empty
    // list gets 1.
    const auto rows = shown / static_cast<int32_t>(CapsaInviteUserManager::Columns) + 1;
    const float viewHeight = m_scrollView->getContentSize().height;
    m_innerHeight = static_cast<float>(rows * static_cast<int32_t>(CapsaInviteUserManager::RowStep) - RowGap);
    // Rows are placed downwards from m_innerHeight, so a short list needs at least the view's
    // height to begin at the top of the view.
    m_innerHeight = std::max(m_innerHeight, viewHeight);
    m_scrollView->setInnerContainerSize({m_scrollView->getContentSize().width, m_innerHeight});
    m_scrollView->scrollToTop(ScrollSeconds);
    drawUsers(m_isFriendsTab);
}

void CapsaInviteList::drawUsers(bool friendsTab) {
    CapsaInviteUserManager::shard()->addToParent(m_scrollView->getContent(), friendsTab, m_innerHeight, this);
}

std::string CapsaInviteList::invitationMessage() const {
    const CapsaRoom& room = GameHandler::getInstance()->currentRoom();
    return capsa::invitationText(m_roomID, room.invitationStake());
}

void CapsaInviteList::inviteUser(const std::string& name) {
    // The table hears how the send went, through its own chat listener.
    if (auto* client = Realtime::Client::getInstance()) {
        client->sendPrivateChat(name, invitationMessage());
    }
}

void CapsaInviteList::onClickClose() {
    // Holds the popup until the method ends: removeInvitePage may let go of it, and
    // removeFromParent below still needs it.
    Ref<CapsaInviteList> keep(this);
    CapsaInviteUserManager::shard()->resetInviteUsers();
    // Another parent, such as the scene from createScene, fails the cast, and the popup just
    // removes itself.
    if (auto* table = dynamic_cast<CapsaGameScene*>(getParent())) {
        table->removeInvitePage();
    }
    removeFromParent(true);
}
