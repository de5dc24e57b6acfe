/*
 * Makes one user's cell for the invite grid and handles its tap. create stores the data only;
 * addToParent builds the pictures, labels and button straight into the grid, and the cell keeps
 * weak references to them. A tap goes from the button to onClickItem and on to the listener, while
 * removeFromParent undoes the drawing so that the cell can be drawn again.
 */
#include "Classes/Capsa/CapsaInviteUser.h"

#include "Classes/Capsa/Rules/OnlineNames.h"
#include "platform/engine/Log.h"

using namespace engine;

namespace {
constexpr char UserImage[] = "ui/Capsa/invite/capsa_invite_pop_user_img.png";
constexpr char UserImageDisabled[] = "ui/Capsa/invite/capsa_invite_pop_user_img_disable.png";
constexpr char NameBack[] = "ui/Capsa/invite/capsa_invite_pop_user_name.png";
constexpr char LevelBack[] = "ui/Capsa/invite/capsa_invite_pop_user_lvl_lab.png";
constexpr char Font[] = "fonts/arial.ttf";
constexpr float NameSize = 20;
constexpr float LevelSize = 14;
} // namespace

Ref<CapsaInviteUser> CapsaInviteUser::create(const std::string& name, int32_t level, bool isFriend) {
    Ref<CapsaInviteUser> cell = makeRef<CapsaInviteUser>();
    cell->init(name, level, isFriend);
    return cell;
}

bool CapsaInviteUser::init(const std::string& name, int32_t level, bool isFriend) {
    // An empty name becomes GuestName here, so m_name is never empty after init, and both the
    // label and the invitation use the substitute.
    m_name = name.empty() ? GuestName : name;
    m_level = level;
    m_isFriend = isFriend;
    return true;
}

void CapsaInviteUser::addToParent(Node* parent, Vec2 position, CapsaInviteListener* listener) {
    // A cell drawn before may still have its old nodes in the grid; without this a redraw would
    // leave them there beside the new ones.
    removeFromParent();
    const float x = position.x;
    const float y = position.y;
    Ref<Picture> image = Picture::create(UserImage);
    Ref<Picture> nameBack = Picture::create(NameBack);
    Ref<Picture> levelBack = Picture::create(LevelBack);
    // The label shows the display form, while onClickItem passes on m_name unchanged.
    Ref<Label> nameLabel = Label::createWithTTF(capsa::displayUserName(m_name), Font, NameSize);
    nameLabel->setAnchorPoint({0.5F, 0.5F});
    Ref<Label> levelLabel = Label::createWithTTF("Lv." + std::to_string(m_level), Font, LevelSize);
    levelLabel->setAnchorPoint({0.5F, 0.5F});
    levelLabel->setTextColor({0, 0, 0, 255});
    Ref<Button> button = Button::create(UserImage, UserImage, UserImageDisabled);
    button->setName("invite_user");
    button->setPosition(x, y);
    button->setEnabled(true);
    // The button belongs to the parent; the cell outlives neither the grid nor the manager.
    button->addClickEventListener([this](Button* pressed) { onClickItem(pressed); });

    parent->addChild(button, 0);
    image->setPosition(x, y);
    parent->addChild(image, 0);
    nameBack->setPosition(x, y - NameDrop);
    parent->addChild(nameBack, 0);
    levelBack->setPosition(x + LevelOffset, y);
    parent->addChild(levelBack, 0);
    levelLabel->setPosition(x + LevelOffset, y);
    parent->addChild(levelLabel, 0);
    nameLabel->setPosition(x, y - NameDrop);
    parent->addChild(nameLabel, 0);

    m_button = button;
    m_userImage = image;
    m_nameBack = nameBack;
    m_levelBack = levelBack;
    m_levelLabel = levelLabel;
    m_nameLabel = nameLabel;
    m_listener = listener;
}

void CapsaInviteUser::removeFromParent() {
    const auto drop = [](auto& node) {
        // A null here means that the node has already been freed, so only the reference is left to
        // reset.
        if (auto* shown = node.get()) {
            shown->removeFromParent(true);
        }
        node.reset();
    };
    drop(m_button);
    drop(m_userImage);
    drop(m_nameBack);
    drop(m_levelBack);
    drop(m_levelLabel);
    drop(m_nameLabel);
}

void CapsaInviteUser::onClickItem(Button* /*sender*/) {
    // With no listener the tap is only logged and the button stays enabled.
    if (m_listener != nullptr) {
        m_listener->inviteUser(m_name);
        if (auto* button = m_button.get()) {
            button->setEnabled(false);
        }
    }
    logGame("lvl ====== {}", m_level);
}
