#include "Classes/Capsa/CapsaInviteList.h"

#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "platform/engine/ColourLayer.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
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
constexpr float RowGap = 20;
constexpr float FirstRowDrop = 50;
constexpr float NameDrop = 49;
constexpr float LevelOffset = 55;
constexpr float ScrollSeconds = 2.0F;
} // namespace

Ref<CapsaInviteList> CapsaInviteList::create() {
    return make<CapsaInviteList>();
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
                                  std::function<void()> action) {
        Ref<Button> button = Button::create(picture, picture);
        button->setName(name);
        button->setPosition(at);
        button->addClickEventListener([action = std::move(action)](Button*) { action(); });
        addChild(button, 20);
    };
    addButton("ui/Capsa/invite/capsa_invite_tab.png", "invite_tab_lobby",
              {win.width / 2 - TabOffset, TabY * win.height}, [this] { onClickLobby(); });
    addButton("ui/Capsa/invite/capsa_invite_tab.png", "invite_tab_friends",
              {win.width / 2 + TabOffset, TabY * win.height}, [this] { onClickFriends(); });
    addButton("ui/Capsa/invite/capsa_invite_pop_btn_close.png", "invite_close",
              {CloseX * win.width, CloseY * win.height}, [this] { onClickClose(); });

    const Size panel = lobbyMask->getContentSize();
    const Size view{panel.width - ViewInsetX, panel.height - ViewInsetY};
    Ref<ScrollView> scroll = ScrollView::create(view);
    scroll->setPosition(win.width / 2 - view.width / 2, MaskY * win.height - view.height / 2 - ViewDrop);
    addChild(scroll, 20);
    m_scrollView = scroll.get();

    Ref<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [](const Touch&) { return true; };
    addTouchListener(listener);
    updateMask();
    return true;
}

void CapsaInviteList::show(Node* parent) {
    if (parent == nullptr) {
        return;
    }
    setPosition(0, 0);
    parent->addChild(Ref<Node>(this), PopupZ);
}

void CapsaInviteList::updateMask() {
    m_friendsMask->setLocalZOrder(m_isFriendsTab ? 11 : 10);
    m_lobbyMask->setLocalZOrder(m_isFriendsTab ? 10 : 11);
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
    m_names = names;
    redrawUsers();
}

void CapsaInviteList::redrawUsers() {
    Node* content = m_scrollView->getContent();
    for (Node* cell : m_cells) {
        cell->removeFromParent(true);
    }
    m_cells.clear();
    // The lobby's list carries names only; friends have no source of their own.
    const size_t shown = m_isFriendsTab ? 0 : m_names.size();
    const float viewHeight = m_scrollView->getContentSize().height;
    m_innerHeight = static_cast<float>((shown / Columns + 1) * static_cast<size_t>(RowStep)) - RowGap;
    m_innerHeight = std::max(m_innerHeight, viewHeight);
    m_scrollView->setInnerContainerSize({m_scrollView->getContentSize().width, m_innerHeight});
    m_scrollView->scrollToTop(ScrollSeconds);
    for (size_t k = 0; k < shown; ++k) {
        const std::string name = m_names[k].empty() ? "guest" : m_names[k];
        const float x = static_cast<float>(k % Columns) * ColumnStep + FirstColumnX;
        const float y = m_innerHeight - static_cast<float>(k / Columns) * RowStep - FirstRowDrop;
        Ref<Node> cell = Node::create();
        Ref<Button> button = Button::create("ui/Capsa/invite/capsa_invite_pop_user_img.png",
                                            "ui/Capsa/invite/capsa_invite_pop_user_img.png",
                                            "ui/Capsa/invite/capsa_invite_pop_user_img_disable.png");
        button->setName("invite_user");
        button->setPosition(x, y);
        button->addClickEventListener([this, name](Button* pressed) {
            inviteUser(name);
            pressed->setEnabled(false);
        });
        cell->addChild(button);
        Ref<Picture> nameBack = Picture::create("ui/Capsa/invite/capsa_invite_pop_user_name.png");
        nameBack->setPosition(x, y - NameDrop);
        cell->addChild(nameBack);
        Ref<Picture> levelBack = Picture::create("ui/Capsa/invite/capsa_invite_pop_user_lvl_lab.png");
        levelBack->setPosition(x + LevelOffset, y);
        cell->addChild(levelBack);
        Ref<Label> level = Label::createWithTTF("Lv." + std::to_string(k), "fonts/arial.ttf", 14);
        level->setAnchorPoint({0.5F, 0.5F});
        level->setTextColor({0, 0, 0, 255});
        level->setPosition(x + LevelOffset, y);
        cell->addChild(level);
        Ref<Label> label = Label::createWithTTF(capsa::displayUserName(name), "fonts/arial.ttf", 20);
        label->setAnchorPoint({0.5F, 0.5F});
        label->setPosition(x, y - NameDrop);
        cell->addChild(label);
        content->addChild(cell);
        m_cells.push_back(cell.get());
    }
}

void CapsaInviteList::inviteUser(const std::string& name) {
    const CapsaRoom& room = GameHandler::getInstance()->currentRoom();
    const uint32_t stake = room.betusingcoins ? room.deposite : 0;
    if (auto* client = Realtime::Client::getInstance()) {
        client->sendPrivateChat(name, capsa::invitationText(m_roomID, stake));
    }
}

void CapsaInviteList::onClickClose() {
    Ref<CapsaInviteList> keep(this);
    if (m_onClose) {
        m_onClose();
    }
    removeFromParent(true);
}
