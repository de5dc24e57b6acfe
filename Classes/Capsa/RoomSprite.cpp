/*
 * Builds the picture of one lobby room and refreshes it from the room record it owns. init lays
 * out the parts that stay, placing them by fractions of the table picture's size, and keeps plain
 * pointers to those that change later. The caller fills the record through room() and then calls
 * updateRoom, which redraws seats, seat count, button state and stake. updateRoom uses the button,
 * label and seat nodes without checks, so it may run only after init has succeeded.
 */
#include "Classes/Capsa/RoomSprite.h"

#include "Classes/Capsa/GameHandler.h"
#include "Classes/Cards/Rules/CasinowarConfig.h"

#include <cmath>
#include <numbers>

using namespace engine;

namespace {
constexpr float PlayY = 0.65F;
constexpr float LogoY = 0.35F;
// The bottom seat stands inside the table, above its lower rim.
constexpr float BottomSeatRise = 0.4F;
constexpr Vec2 CoinAt{0.3F, 0.21F};
constexpr Vec2 StakeAt{0.4F, 0.21F};
constexpr Vec2 CountAt{0.5F, 0.75F};
constexpr float StakeSize = 50;
constexpr Color4B StakeColour{255, 255, 0, 255};
// Seat directions from the table's centre: upper left, top, upper right, bottom.
constexpr std::array<double, 4> RoomSeatAngles{0.9 * std::numbers::pi, 0.5 * std::numbers::pi,
                                               0.1 * std::numbers::pi, -0.5 * std::numbers::pi};
} // namespace

Ref<RoomSprite> RoomSprite::create() {
    return make<RoomSprite>();
}

bool RoomSprite::init() {
    if (!Picture::init() || !setTexture("ui/Capsa/capsalobby_circle.png")) {
        return false;
    }
    const Size size = getContentSize();
    Ref<Button> play = Button::create("ui/Capsa/capsalobby_play.png");
    play->setName("room_play");
    play->setPosition(size.width / 2, PlayY * size.height);
    addChild(play);
    // The plain pointer stays good because the button is now a child of this sprite, which
    // outlives the local Ref.
    m_playButton = play.get();
    const float radius = size.width / 2;
    for (size_t seat = 0; seat < m_seats.size(); ++seat) {
        Ref<CapsaPlayerNode> node = CapsaPlayerNode::create();
        if (!node) {
            return false;
        }
        // Seats lie on a circle of half the table's width. The top seat, at 0.5 pi, has cosine 0
        // and sine 1, so it stands at the middle of the width and one radius above the centre.
        Vec2 at{size.width / 2 + radius * static_cast<float>(std::cos(RoomSeatAngles[seat])),
                size.height / 2 + radius * static_cast<float>(std::sin(RoomSeatAngles[seat]))};
        if (seat == 3) {
            at.y += BottomSeatRise * size.height;
        }
        node->setPosition(at);
        // Seats stay hidden until updateRoom finds a stored name for them.
        node->setVisible(false);
        addChild(node);
        m_seats[seat] = node.get();
    }
    // The record carries no city: every room shows the city chosen last in this session.
    const int32_t city = std::clamp(GameHandler::getInstance()->getSelectedCityIndex(), 0,
                                    static_cast<int32_t>(CasinowarConfig::CityCount) - 1);
    // The clamp keeps the index inside the list of cities, so -1 would show the logo of city 0.
    Ref<Picture> logo =
        Picture::create("ui/Cities/" + CasinowarConfig::Themes[static_cast<size_t>(city)] + "/logo.png");
    logo->setPosition(size.width / 2, LogoY * size.height);
    addChild(logo);
    Ref<Picture> coin = Picture::create("ui/Capsa/coin.png");
    coin->setPosition(CoinAt.x * size.width, CoinAt.y * size.height);
    addChild(coin);
    Ref<Label> stake = Label::createWithTTF("", "fonts/Berlin.ttf", StakeSize);
    // Anchored at its left edge, the number grows to the right and never runs back over the coin.
    stake->setAnchorPoint({0, 0.5F});
    stake->setTextColor(StakeColour);
    stake->setPosition(StakeAt.x * size.width, StakeAt.y * size.height);
    addChild(stake);
    m_stakeLabel = stake.get();
    return true;
}

void RoomSprite::updateRoom() {
    for (size_t seat = 0; seat < m_seats.size(); ++seat) {
        CapsaPlayerNode* node = m_seats[seat];
        const std::string& stored = m_room.players_stored[seat];
        node->setVisible(!stored.empty());
        if (!stored.empty()) {
            // A player who sat here and left keeps his seat, named in red.
            node->setPlayerNameColor(!m_room.players[seat].empty());
            node->setPlayerName(stored);
        }
    }
    // The old picture goes first, and the pointer is cleared because the new size may have no
    // picture to replace it.
    if (m_playerCountSprite != nullptr) {
        m_playerCountSprite->removeFromParent(true);
        m_playerCountSprite = nullptr;
    }
    // Records come from other clients: a size without a picture shows none.
    if (m_room.maxplayers >= CapsaRoom::MinPlayers && m_room.maxplayers <= CapsaRoom::MaxPlayers) {
        Ref<Picture> count = Picture::create("ui/Capsa/" + std::to_string(m_room.maxplayers) + ".png");
        const Size button = m_playButton->getContentSize();
        count->setPosition(CountAt.x * button.width, CountAt.y * button.height);
        m_playButton->addChild(count);
        m_playerCountSprite = count.get();
    }
    // isFull counts stored names, so a seat whose player left is still taken. The second test lets
    // a player who already holds a seat return to a full room.
    m_playButton->setEnabled(!m_room.isFull() ||
                             m_room.isContainPlayer(GameHandler::getInstance()->getPlayerName()));
    m_stakeLabel->setString(std::to_string(m_room.deposite));
}
