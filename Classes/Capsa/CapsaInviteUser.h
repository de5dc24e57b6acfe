#pragma once
// One cell of the invite list: the user's picture, name and level badge over a button that invites
// him once per drawing. The cell lives apart from its nodes, which exist only while it is shown.

#include "Classes/Capsa/CapsaInviteListener.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/engine/Picture.h"

#include <string>

class CapsaInviteUser : public engine::Object {
public:
    static constexpr char GuestName[] = "guest";
    static constexpr float NameDrop = 49;
    static constexpr float LevelOffset = 55;

    static engine::Ref<CapsaInviteUser> create(const std::string& name, int32_t level, bool isFriend);
    bool init(const std::string& name, int32_t level, bool isFriend);

    void addToParent(engine::Node* parent, engine::Vec2 position, CapsaInviteListener* listener);
    void setListener(CapsaInviteListener* listener) { m_listener = listener; }
    void removeFromParent();
    void onClickItem(engine::Button* sender);

    // The whole online name; social-network names may be longer than a fixed buffer would hold.
    const std::string& name() const { return m_name; }
    int32_t level() const { return m_level; }
    bool isFriend() const { return m_isFriend; }
    engine::Button* button() const { return m_button.get(); }
    engine::Label* nameLabel() const { return m_nameLabel.get(); }

private:
    std::string m_name;
    int32_t m_level = 1;
    bool m_isFriend = true;
    // The grid owns the nodes. A list taken away by any path frees them with it, and the cell, which
    // the manager keeps for the whole program, must then find them gone rather than touch them.
    engine::WeakRef<engine::Picture> m_userImage;
    engine::WeakRef<engine::Picture> m_levelBack;
    engine::WeakRef<engine::Picture> m_nameBack;
    engine::WeakRef<engine::Label> m_levelLabel;
    engine::WeakRef<engine::Label> m_nameLabel;
    engine::WeakRef<engine::Button> m_button;
    CapsaInviteListener* m_listener = nullptr;
};
