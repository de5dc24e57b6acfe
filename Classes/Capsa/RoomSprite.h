#pragma once
// One room of the lobby's row: the round table with its city logo, four seats, the stake and the
// play button. It owns the record of the room it shows.

#include "Classes/Capsa/CapsaPlayerNode.h"
#include "Classes/Capsa/Rules/CapsaRoom.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/engine/Picture.h"

#include <array>

class RoomSprite : public engine::Picture {
public:
    static engine::Ref<RoomSprite> create();
    std::string className() const override { return "RoomSprite"; }
    void updateRoom();
    CapsaRoom& room() { return m_room; }
    engine::Button* getPlayButton() const { return m_playButton; }
    CapsaPlayerNode* getPlayerNode(size_t seat) const { return m_seats.at(seat); }
    // The picture of the room's size on the play button; null when the size has none.
    engine::Picture* playerCountPicture() const { return m_playerCountSprite; }
    RoomSprite() = default;

protected:
    bool init() override;

private:
    CapsaRoom m_room;
    engine::Button* m_playButton = nullptr;
    engine::Label* m_stakeLabel = nullptr;
    engine::Picture* m_playerCountSprite = nullptr;
    std::array<CapsaPlayerNode*, 4> m_seats{};
};
