/*
 * Draws one player's seat: name plate, level and coins, turn ring, pass mark, chat bubble and a
 * round avatar. The fixed parts are built once during initialisation and kept as plain pointers to
 * children of the node; later calls only change or show them. A turn starts a repeating timer that
 * fills and recolours the ring until time runs out or the turn is switched off. The avatar arrives
 * later over HTTP, so a request number ties each answer to the player seated when it was asked
 * for. The name should therefore be set before the player's card is applied.
 */
#include "Classes/Capsa/CapsaPlayerNode.h"

#include "Classes/Capsa/Rules/OnlineNames.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Texture.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr const char* TimerKey = "capsa_turn_ring";
constexpr const char* BlueRing = "ui/Capsa/blue_ring.png";
constexpr const char* YellowRing = "ui/Capsa/yellow_ring.png";
constexpr const char* RedRing = "ui/Capsa/red_ring.png";
constexpr float YellowFrom = 0.5F;
constexpr float RedAbove = 0.8F;
constexpr float PlateTextShare = 0.8F;
constexpr float PinScale = 0.5F;
constexpr float InfoX = 0.9F;
constexpr float LevelPlateLift = 0.1F;
constexpr float CoinTextAfterIcon = 1.2F;
constexpr float PlateEndInset = 0.35F;
constexpr float PassScale = 0.8F;
constexpr float PassStartScale = 0.1F;
constexpr float PassGrowSeconds = 0.2F;
constexpr float BubbleStartScale = 0.1F;
constexpr float BubbleBigScale = 2.0F;
constexpr float BubbleGrowSeconds = 0.3F;
constexpr float BubbleSettleSeconds = 0.2F;
constexpr int32_t PlainGoldLimit = 1000;
constexpr Color4B Yellow{255, 221, 0, 255};
constexpr Color4B Black{0, 0, 0, 255};
constexpr Color3B Red{255, 64, 64};
} // namespace

Ref<CapsaPlayerNode> CapsaPlayerNode::create() {
    return make<CapsaPlayerNode>();
}

bool CapsaPlayerNode::init() {
    // The seat picture gives the node its size, and everything below is laid out from that size,
    // so nothing can be built without it.
    if (!Picture::init() || !setTexture(SeatPicture)) {
        return false;
    }
    const Size size = getContentSize();
    const Vec2 centre{size.width / 2, size.height / 2};

    Ref<Button> button = Button::create(SeatPicture);
    button->setPosition(centre);
    button->setName("seat");
    addChild(button, -1);
    m_button = button.get();

    Ref<Progress> ring = Progress::create(BlueRing, ProgressKind::RadialClockwise);
    ring->setPosition(centre);
    addChild(ring, -1);
    m_turnRing = ring.get();

    Ref<Picture> active = Picture::create("ui/Capsa/turnactive.png");
    active->setPosition(centre);
    addChild(active);
    m_turnActive = active.get();

    Ref<Picture> pin = Picture::create("ui/Capsa/info_pin.png");
    // Anchored at its bottom centre, the pin stands on the top edge of the seat whatever its
    // scale.
    pin->setAnchorPoint({0.5F, 0});
    pin->setPosition(size.width / 2, size.height);
    pin->setScale(PinScale);
    addChild(pin);
    m_infoPin = pin.get();
    // This can run only here or later, since it touches the active mark, the pin and the ring, all
    // created just above.
    setActiveTurn(false);

    Ref<Picture> namePlate = Picture::create("ui/Capsa/nameholder.png");
    namePlate->setPosition(size.width / 2, 0);
    addChild(namePlate);
    const Size plate = namePlate->getContentSize();
    Ref<Label> name =
        Label::createWithSystemFont("", "arial", PlateTextShare * plate.height,
                                    {PlateTextShare * plate.width, PlateTextShare * plate.height},
                                    TextAlign::Center, VerticalAlign::Center);
    name->setOverflow(Overflow::Shrink);
    name->setAnchorPoint({0.5F, 0.5F});
    name->setPosition(plate.width / 2, plate.height / 2);
    namePlate->addChild(name);
    m_nameLabel = name.get();

    Ref<Node> info = Node::create();
    addChild(info);
    m_infoNode = info.get();

    Ref<Picture> levelPlate = Picture::create("ui/Capsa/level_placeholder.png");
    const Size levelSize = levelPlate->getContentSize();
    levelPlate->setAnchorPoint({0, 0});
    levelPlate->setPosition(0, LevelPlateLift * levelSize.height);
    info->addChild(levelPlate);
    Ref<Label> level = Label::createWithTTF("", "fonts/gadugi.ttf", PlateTextShare * levelSize.height);
    level->setAnchorPoint({0.5F, 0.5F});
    level->setPosition(levelSize.width / 2, levelSize.height / 2);
    level->setTextColor(Black);
    levelPlate->addChild(level);
    m_levelLabel = level.get();

    Ref<Picture> coinPlate = Picture::create("ui/Capsa/coin_placeholder.png");
    const Size coinSize = coinPlate->getContentSize();
    coinPlate->setAnchorPoint({0, 1});
    // The level plate sits above the middle line and the coin plate hangs the same distance below
    // it. With a level plate 40 high, they start at 4 and -4, leaving a gap of 8.
    coinPlate->setPosition(0, -levelPlate->getPositionY());
    info->addChild(coinPlate);
    Ref<Picture> icon = Picture::create("ui/Capsa/gold_icon.png");
    icon->setAnchorPoint({0, 0.5F});
    icon->setPosition(0, coinSize.height / 2);
    coinPlate->addChild(icon);
    Ref<Label> coins = Label::createWithTTF("", "fonts/gadugi.ttf", PlateTextShare * coinSize.height);
    coins->setAnchorPoint({0, 0.5F});
    const float coinsX = CoinTextAfterIcon * icon->getContentSize().width;
    coins->setPosition(coinsX, coinSize.height / 2);
    // A rich player's "1000 K" would run past the plate's rounded end: it shrinks to stay inside.
    coins->setDimensions(coinSize.width - coinsX - PlateEndInset * coinSize.height, coinSize.height);
    coins->setAlignment(TextAlign::Left, VerticalAlign::Center);
    coins->setWrapEnabled(false);
    coins->setOverflow(Overflow::Shrink);
    coins->setTextColor(Yellow);
    coinPlate->addChild(coins);
    m_coinLabel = coins.get();
    info->setAnchorPoint({0, 0.5F});
    info->setPosition(InfoX * size.width, size.height / 2);

    Ref<Picture> pass = Picture::create("ui/Capsa/info_pass.png");
    pass->setPosition(size.width, size.height / 2);
    pass->setScale(PassScale);
    addChild(pass);
    m_passMark = pass.get();

    // A new seat has no player yet, so the pass mark and the level and coins stay hidden.
    // updatePlayer brings the latter up with the first full card.
    showPass(false);
    showPlayerInfo(false);
    return true;
}

void CapsaPlayerNode::setPlayerName(const std::string& name) {
    // Setting the same name again keeps the avatar and any download in progress.
    if (name != m_playerName) {
        // The seat changed hands: the last player's picture must not stay or arrive late.
        ++m_pictureRequest;
        m_pictureLoaded = false;
        m_pictureRequested = false;
        if (m_avatarClip != nullptr) {
            m_avatarClip->removeFromParent(true);
            m_avatarClip = nullptr;
        }
    }
    m_playerName = name;
    m_nameLabel->setString(capsa::displayUserName(name));
}

void CapsaPlayerNode::setPlayerNameColor(bool present) {
    m_nameLabel->setColor(present ? Color3B::White : Red);
}

// The limit itself is still written in full, and above it the remainder is cut off: 1000 gives
// "1000", 1001 and 1999 both give "1 K", and 1000000 gives "1000 K".
std::string CapsaPlayerNode::coinText(int32_t gold) {
    if (gold <= PlainGoldLimit) {
        return std::to_string(gold);
    }
    return std::to_string(gold / PlainGoldLimit) + " K";
}

// With pictureOnly the level and coins are neither changed nor shown, which is how the lobby uses
// its small seats. A card without an address leaves the present avatar alone.
void CapsaPlayerNode::updatePlayer(const CapsaPlayer& player, bool pictureOnly) {
    if (!pictureOnly) {
        m_levelLabel->setString("Lv. " + std::to_string(player.m_level));
        m_coinLabel->setString(coinText(player.m_gold));
        showPlayerInfo(true);
    }
    if (!player.m_url.empty()) {
        loadFromURL(player.m_url);
    }
}

void CapsaPlayerNode::showPlayerInfo(bool show) {
    m_infoNode->setVisible(show);
}

void CapsaPlayerNode::setActiveTurn(bool on) {
    m_turnActive->setVisible(on);
    m_infoPin->setVisible(on);
    updateTurnTimer(on);
}

void CapsaPlayerNode::updateTurnTimer(bool on) {
    if (on) {
        m_elapsedTime = 0;
        schedule([this](float elapsed) { onTimer(elapsed); }, TickSeconds, TimerKey);
        return;
    }
    m_turnRing->setPercentage(0);
    // This ends every scheduled callback of the node, not just the ring's. A further timer added
    // to this node would stop with each turn as well.
    unscheduleAllCallbacks();
}

void CapsaPlayerNode::onTimer(float /*elapsed*/) {
    // Ticks are counted, not measured time, so m_maxTime is a number of ticks.
    m_elapsedTime += 1;
    if (m_elapsedTime > m_maxTime) {
        updateTurnTimer(false);
        return;
    }
    const float share = m_maxTime > 0 ? m_elapsedTime / m_maxTime : 1.0F;
    // With a limit of 30, ticks 1 to 14 are blue, 15 to 24 yellow and 25 to 30 red. Tick 30 fills
    // the ring, and tick 31 empties it and stops the timer.
    const char* ring = share < YellowFrom ? BlueRing : (share <= RedAbove ? YellowRing : RedRing);
    m_turnRing->setPicture(ring);
    m_turnRing->setPercentage(share * 100);
}

void CapsaPlayerNode::showPass(bool on) {
    // A growth still running from an earlier call would go on changing the scale, so it is stopped
    // before the mark is put back to its small start.
    m_passMark->stopAllActions();
    m_passMark->setScale(PassStartScale);
    m_passMark->setVisible(on);
    if (on) {
        m_passMark->runAction(ScaleTo::create(PassGrowSeconds, PassScale));
    }
}

void CapsaPlayerNode::showChatEmoji(const std::string& path) {
    // The previous bubble goes first, because m_emojiBubble can hold only one and the old one
    // would otherwise lose its pointer.
    onAfterShowChatMoji();
    std::string picture = path;
    if (picture.find("emoji_") != std::string::npos) {
        const size_t dot = picture.find(".png");
        if (dot != std::string::npos) {
            // The bubble uses the larger show picture of an emoji: "emoji_3.png" becomes
            // "emoji_3_show.png". Paths without "emoji_" are used as they are.
            picture.replace(dot, 4, "_show.png");
        }
    }
    Ref<Picture> bubble = Picture::tryCreate(picture);
    if (!bubble) {
        return;
    }
    const Size size = getContentSize();
    bubble->setScale(BubbleStartScale);
    bubble->setPosition(size.width, size.height);
    bubble->setName("chat_bubble");
    addChild(bubble, 10);
    m_emojiBubble = bubble.get();
    // The bubble swells from 0.1 to 2, settles at 1, stays for BubbleSeconds and then removes
    // itself.
    bubble->runAction(Sequence::create(
        {ScaleTo::create(BubbleGrowSeconds, BubbleBigScale), ScaleTo::create(BubbleSettleSeconds, 1.0F),
         DelayTime::create(BubbleSeconds), CallFunc::create([this] { onAfterShowChatMoji(); })}));
}

// Runs both at the end of the animation and before a new bubble. The pointer is cleared each time,
// so a call without a bubble does nothing.
void CapsaPlayerNode::onAfterShowChatMoji() {
    if (m_emojiBubble != nullptr) {
        Picture* bubble = m_emojiBubble;
        m_emojiBubble = nullptr;
        bubble->removeFromParent(true);
    }
}

bool CapsaPlayerNode::isFetchableAddress(const std::string& address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

void CapsaPlayerNode::loadFromURL(const std::string& address) {
    // The address comes from another player's card: only web addresses are fetched, once a seat.
    if (m_pictureLoaded || m_pictureRequested || !isFetchableAddress(address)) {
        return;
    }
    m_pictureRequested = true;
    // The callback holds this reference, so the node stays alive until the answer comes, even if
    // the seat has left the screen by then.
    Ref<CapsaPlayerNode> self(this);
    const uint32_t request = m_pictureRequest;
    HttpClient::shared().get(address, "capsa_avatar", [self, request](const HttpResponse& response) {
        self->onLoadedFromURL(response, request);
    });
}

void CapsaPlayerNode::onLoadedFromURL(const HttpResponse& response, uint32_t request) {
    // This test must come before the flags are touched. After a change of player they belong to
    // the new player's request, and a late answer would reset them.
    if (request != m_pictureRequest) {
        return;
    }
    m_pictureRequested = false;
    // After a failed download both flags are down, so the next card with an address tries again.
    if (!response.succeeded()) {
        return;
    }
    // Set before the body is examined, so an empty, oversized or undecodable picture isn't fetched
    // again while the same player sits here.
    m_pictureLoaded = true;
    if (response.body.empty() || response.body.size() > MaxAvatarBytes) {
        return;
    }
    Ref<Texture> texture = Texture::fromBytes(response.body, "capsa_avatar");
    if (texture) {
        adjustChildSprite(Picture::create(texture));
    }
}

void CapsaPlayerNode::adjustChildSprite(const Ref<Picture>& sprite) {
    if (m_avatarClip != nullptr) {
        m_avatarClip->removeFromParent(true);
        m_avatarClip = nullptr;
    }
    const Size size = getContentSize();
    const Size picture = sprite->getContentSize();
    // A picture without a size would cause a division by zero below. The old avatar is already
    // gone by then, so the seat stays without one.
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    const float diameter = AvatarShare * size.width;
    // Width and height are scaled separately, so a picture that isn't square is stretched to the
    // seat's proportions instead of leaving part of the circle empty. A picture 200 wide for a
    // diameter of 90 gets 0.45 across.
    sprite->setScale(diameter / picture.width, AvatarShare * size.height / picture.height);
    Ref<Clip> clip = Clip::createCircle(diameter / 2);
    clip->setAnchorPoint({0.5F, 0.5F});
    clip->setPosition(size.width / 2, size.height / 2);
    // The picture is a child of the clip, so its centre is given in the clip's own coordinates,
    // not the seat's.
    sprite->setPosition(clip->getContentSize().width / 2, clip->getContentSize().height / 2);
    clip->addChild(sprite);
    addChild(clip);
    m_avatarClip = clip.get();
}
