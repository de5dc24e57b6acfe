#include "Classes/Capsa/RoomSprite.h"

#include "Classes/Capsa/GameHandler.h"
#include "Classes/Cards/Rules/CasinowarConfig.h"

#include <cmath>
#include <numbers>

using namespace engine;

namespace {
constexpr float PlayY = 0.65F;
constexpr float LogoY = 0.35F;
constexpr float SeatRadius = 0.5F;
constexpr float SeatScale = 0.6F;
constexpr float StakeY = 0.5F;
constexpr float CountY = 0.18F;
constexpr float StakeSize = 26;
} // namespace

Ref<RoomSprite> RoomSprite::create() {
    return make<RoomSprite>();
}

bool RoomSprite::init() {
    if (!Picture::init() || !setTexture("ui/Capsa/capsalobby_circle.png")) {
        return false;
    }
    const Size size = getContentSize();
    Ref<Picture> logo = Picture::create("ui/Cities/city1/logo.png");
    logo->setPosition(size.width / 2, LogoY * size.height);
    addChild(logo);
    m_logo = logo.get();
    Ref<Button> play = Button::create("ui/Capsa/capsalobby_play.png");
    play->setName("room_play");
    play->setPosition(size.width / 2, PlayY * size.height);
    addChild(play);
    m_playButton = play.get();
    Ref<Label> stake = Label::createWithTTF("", "fonts/Berlin.ttf", StakeSize);
    stake->setAnchorPoint({0.5F, 0.5F});
    stake->setPosition(size.width / 2, StakeY * size.height);
    stake->enableOutline({0, 0, 0, 255}, 2);
    addChild(stake);
    m_stakeLabel = stake.get();
    Ref<Picture> count = Picture::create("ui/Capsa/2.png");
    count->setPosition(size.width / 2, CountY * size.height);
    addChild(count);
    m_countPicture = count.get();
    for (size_t seat = 0; seat < m_playerNodes.size(); ++seat) {
        Ref<CapsaPlayerNode> node = CapsaPlayerNode::create();
        // The seats stand round the table, the first at the bottom, then clockwise.
        const double angle = -std::numbers::pi / 2 - static_cast<double>(seat) * std::numbers::pi / 2;
        node->setPosition(size.width / 2 + SeatRadius * size.width * static_cast<float>(std::cos(angle)),
                          size.height / 2 + SeatRadius * size.width * static_cast<float>(std::sin(angle)));
        node->setScale(SeatScale);
        node->setVisible(false);
        addChild(node);
        m_playerNodes[seat] = node.get();
    }
    return true;
}

void RoomSprite::updateRoom() {
    const int32_t city = std::clamp(GameHandler::getInstance()->getSelectedCityIndex(), 0,
                                    static_cast<int32_t>(CasinowarConfig::CityCount) - 1);
    m_logo->setTexture("ui/Cities/" + CasinowarConfig::Themes[static_cast<size_t>(city)] + "/logo.png");
    m_stakeLabel->setString(std::to_string(m_room.deposite));
    const uint32_t count =
        std::clamp<uint32_t>(m_room.maxplayers, CapsaRoom::MinPlayers, CapsaRoom::MaxPlayers);
    m_countPicture->setTexture("ui/Capsa/" + std::to_string(count) + ".png");
    for (size_t seat = 0; seat < m_playerNodes.size(); ++seat) {
        const bool taken = seat < m_room.seatsInPlay() && !m_room.players[seat].empty();
        m_playerNodes[seat]->setVisible(taken);
        if (taken) {
            m_playerNodes[seat]->setPlayerName(m_room.players[seat]);
        }
    }
}
