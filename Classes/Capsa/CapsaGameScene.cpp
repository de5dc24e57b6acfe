/*
 * Builds the Big Two table and carries it from creation to exit: layout, seats, touches and the
 * question about more time. init makes the widgets first, because the reset that follows empties
 * layers among them, and only then sets up realtime and starts the room exchange. Seats are drawn
 * from the session's room record, where players_stored holds who has claimed a seat and players
 * who is there now. Room seats are turned into screen places relative to m_playerIndex, so
 * placement is only right once that index is known. Widgets belong to the node tree, and the
 * members are plain pointers into it.
 */
#include "Classes/Capsa/CapsaGameScene.h"

#include "Classes/Capsa/CapsaTimerCounter.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchListener.h"
#include "realtime/Client.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// Seat tables as fractions of the window, by screen position for four players.
const SeatPoints gPlayerAnchorPoint{Vec2{0.5F, 0.1F}, Vec2{0.125F, 0.6F}, Vec2{0.5F, 0.75F},
                                    Vec2{0.875F, 0.6F}};
// Same order as the phone table; only the two side seats are drawn in towards the middle.
const SeatPoints gPlayerAnchorPointForIPad{Vec2{0.5F, 0.1F}, Vec2{0.2F, 0.6F}, Vec2{0.5F, 0.75F},
                                           Vec2{0.77F, 0.6F}};

constexpr float TabletRatio = 4.0F / 3.0F;
constexpr float PhoneRatio = 16.0F / 9.0F;
constexpr int32_t TopBarZ = 500;
constexpr float CountLabelSize = 50;
constexpr float SmallTextSize = 30;
constexpr float ClockScale = 0.5F;
constexpr float ClockGap = 15;
constexpr float StartGap = 10;
constexpr float EdgeGap = 8;
constexpr Color4B YellowText{255, 221, 0, 255};

// One horizontal share for each of the two layouts; setupUI picks between them by m_isTablet.
struct PanelLayout {
    float tablet;
    float phone;
};
constexpr PanelLayout ReselectX{0.2F, 0.1F};
constexpr PanelLayout RankX{0.7319F, 0.85F};
constexpr PanelLayout GoX{0.775F, 0.9F};
constexpr float HandButtonsY = 0.1F;
constexpr float RankY = 0.4F;
constexpr float GoY = 0.25F;
constexpr PanelLayout ChatX{0.31F, 0.65F};
constexpr float EmojiGapShare = 0.8F;

} // namespace

// The result is indexed by screen position, not by room seat. For two players the swap puts the
// top point {0.5, 0.75} at index 1; for three, index 1 stays left and index 2 becomes right.
// Entries past the player count are still filled but not reached, because screenPosition stays
// below the count. Every other count keeps the source order.
void adjustVectorPosByPlayerCount(uint32_t playerCount, const SeatPoints& source, SeatPoints& target) {
    target = source;
    if (playerCount == 2) {
        std::swap(target[1], target[2]);
    } else if (playerCount == 3) {
        std::swap(target[2], target[3]);
    }
}

// If the table cannot be made, the scene still comes back, without a child, so a caller cannot
// tell failure from the return value.
Ref<Scene> CapsaGameScene::createScene() {
    Ref<Scene> scene = Scene::create();
    if (Ref<CapsaGameScene> table = create()) {
        scene->addChild(table);
    }
    return scene;
}

Ref<CapsaGameScene> CapsaGameScene::create() {
    return make<CapsaGameScene>();
}

CapsaGameScene::~CapsaGameScene() {
    // The listeners must never outlive the table, whatever way it went.
    if (auto* client = Realtime::Client::getInstance()) {
        client->setConnectionRequestListener(nullptr);
        client->setNotificationListener(nullptr);
        client->setRoomRequestListener(nullptr);
        client->setZoneRequestListener(nullptr);
        client->setTurnBasedRoomRequestListener(nullptr);
        client->setLobbyRequestListener(nullptr);
        client->setChatRequestListener(nullptr);
    }
}

bool CapsaGameScene::init() {
    // A plain layer: the cloud-save pump of the scene base does not run at the table.
    if (!Node::init()) {
        return false;
    }
    setContentSize(Stage::shared().getWinSize());
    m_kickPlayerName = "Player";
    // The deck is made with the table, not in the frame that deals it.
    GameHandler::getInstance()->prepareCards();
    // The order matters: resetGame empties the card layers that setupUI creates, and it would meet
    // null pointers if it ran first.
    setupUI();
    resetGame();
    setupRealtime();
    initPlayerIndex();
    auto* handler = GameHandler::getInstance();
    // Only a joining player asks the service for the live room here, by the id in the session's
    // record; the master goes through updateGameRoom instead.
    if (handler->isMaster()) {
        updateGameRoom();
    } else {
        logInfo("*** init join user = {}", capsa::displayUserName(handler->getPlayerName()));
        if (auto* client = Realtime::Client::getInstance()) {
            client->getLiveRoomInfo(handler->currentRoom().m_roomID);
        }
    }
    checkPrivateTimer();
    checkLocalTimer();
    return true;
}

// For buttons whose action does not need to know which button was pressed: the listener drops that
// argument. Chat, emoji and the seat buttons pass the pressed button on, so they add their own
// listeners. The caller must add the returned button to a parent, or it goes with the last Ref.
Ref<Button> CapsaGameScene::makeButton(const std::string& picture, const std::string& name,
                                       std::function<void()> action) {
    Ref<Button> button = Button::create(picture);
    button->setName(name);
    button->addClickEventListener([action = std::move(action)](Button*) { action(); });
    return button;
}

// Many positions are measured from a widget placed just before: Pass and Hint from Play, the clock
// from Hint, its time from the clock, Start from the waiting text, emoji from chat. Moving one of
// these blocks means keeping that order.
void CapsaGameScene::setupUI() {
    const Size frame = Stage::shared().getFrameSize();
    const float ratio = frame.width / frame.height;
    // The nearer reference ratio wins. A 3:2 frame is 1.5, which is 0.167 from 4:3 and 0.278 from
    // 16:9, so it counts as a tablet; 2:1 counts as a phone, and so does an exact tie.
    m_isTablet = std::fabs(ratio - TabletRatio) < std::fabs(ratio - PhoneRatio);
    const Size win = Stage::shared().getWinSize();
    const auto pick = [this](PanelLayout layout) { return m_isTablet ? layout.tablet : layout.phone; };

    Ref<Picture> background = Picture::create("ui/Capsa/capsalobby_bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    // The local Ref ends with this function; from then on the parent keeps the node alive. The
    // same holds for each pointer stored below, so a member must be cleared when its node is
    // removed.
    m_background = background.get();

    // resetGame removes all children of this layer and of the pair layer, so nothing that should
    // outlast a game belongs in either.
    Ref<Node> cardLayer = Node::create();
    addChild(cardLayer);
    m_cardLayer = cardLayer.get();
    Ref<Node> pairLayer = Node::create();
    addChild(pairLayer);
    m_cardPairLayer = pairLayer.get();

    Ref<TopBar> bar = TopBar::create([this] { onBackButtonPressed(); });
    bar->setPosition(win.width / 2, win.height);
    addChild(bar, TopBarZ);
    m_topBar = bar.get();

    // Every seat gets its player node, invite button and card count up front, all hidden;
    // updatePlayers later decides which to show. The index is the room seat, not the place on
    // screen.
    for (size_t seat = 0; seat < m_playerNodes.size(); ++seat) {
        Ref<CapsaPlayerNode> node = CapsaPlayerNode::create();
        node->setVisible(false);
        node->setName("seat" + std::to_string(seat));
        node->getButton()->addClickEventListener([this](Button* pressed) { onKickOutPlayer(pressed); });
        addChild(node);
        m_playerNodes[seat] = node.get();

        Ref<Button> invite =
            makeButton("ui/Capsa/invite.png", "invite" + std::to_string(seat), [this] { onInvitePlayer(); });
        invite->setTag(static_cast<int32_t>(seat));
        invite->setVisible(false);
        addChild(invite);
        m_inviteButtons[seat] = invite.get();

        Ref<Label> count = Label::createWithTTF("11", "fonts/Berlin.ttf", CountLabelSize);
        count->setAnchorPoint({0.5F, 0.5F});
        count->setOverflow(Overflow::Shrink);
        count->setWrapEnabled(false);
        count->setAlignment(TextAlign::Center, VerticalAlign::Center);
        count->enableOutline({0, 0, 0, 255}, 2);
        count->setVisible(false);
        addChild(count);
        m_cardCountLabels[seat] = count.get();
    }
    updatePlayerSpots();

    Ref<Button> reselect = makeButton("ui/Capsa/btnClear.png", "reselect", [this] { onReselect(); });
    reselect->setPosition(viewPoint(pick(ReselectX), HandButtonsY));
    reselect->setEnabled(false);
    reselect->setVisible(false);
    addChild(reselect);
    m_reselectButton = reselect.get();

    // The panel is not moved here, so the boxes of its buttons can be used directly to place the
    // clock, which is a child of the table itself.
    Ref<Node> panel = Node::create();
    addChild(panel);
    m_buttonPanel = panel.get();
    Ref<Button> rank = makeButton("ui/Capsa/btnRank.png", "rank", [this] { onRank(); });
    rank->setPosition(viewPoint(pick(RankX), RankY));
    panel->addChild(rank);
    m_rankButton = rank.get();
    Ref<Button> go = makeButton("ui/Capsa/btnPlay.png", "play", [this] { onGo(); });
    Ref<Button> pass = makeButton("ui/Capsa/btnPass.png", "pass", [this] { onPass(); });
    // Pass stands to the right of Play's centre; on a narrow screen the pair moves right up to the
    // edge, clear of the hand it would otherwise cover.
    const float viewRight = viewPoint(1, 0).x - EdgeGap;
    // With a visible width of 1000 starting at 0 and a Pass button 200 wide, the tablet share
    // gives 775 and the edge gives 1000 - 8 - 200 = 792, so Play goes to 792.
    go->setPosition(std::max(viewPoint(pick(GoX), GoY).x, viewRight - pass->getContentSize().width),
                    viewPoint(0, GoY).y);
    go->setEnabled(false);
    panel->addChild(go);
    m_goButton = go.get();
    // Taken after Play has its final position; Pass rests on the top of this box and Hint hangs
    // from its bottom.
    const Rect goBox = go->getBoundingBox();
    pass->setAnchorPoint({0, 0});
    pass->setPosition(go->getPositionX(), goBox.maxY());
    pass->setEnabled(false);
    panel->addChild(pass);
    m_passButton = pass.get();
    Ref<Button> hint = makeButton("ui/Capsa/btnHint.png", "hint", [this] { onHint(); });
    hint->setAnchorPoint({0.5F, 1});
    hint->setPosition(goBox.midX(), goBox.minY());
    hint->setEnabled(false);
    panel->addChild(hint);
    m_hintButton = hint.get();
    panel->setVisible(false);

    const Rect hintBox = hint->getBoundingBox();
    Ref<Button> clock = makeButton("ui/Capsa/private_clock.png", "private_clock", [this] { onClock(); });
    clock->setAnchorPoint({0, 1});
    clock->setPosition(hintBox.maxX() + ClockGap, hintBox.maxY());
    clock->setScale(ClockScale);
    clock->setVisible(false);
    addChild(clock);
    m_privateClockButton = clock.get();
    // The sample text gives the label its width for the room check below.
    Ref<Label> time = Label::createWithTTF("60:00", "fonts/Berlin.ttf", SmallTextSize);
    time->setTextColor(YellowText);
    time->setAnchorPoint({0.5F, 1});
    // With Play at the screen's edge there is no room right of Hint: the clock goes under it,
    // where neither the hand nor the chat buttons reach.
    const float clockWidth = std::max(clock->getBoundingBox().size.width, time->getContentSize().width);
    if (hintBox.maxX() + ClockGap + clockWidth > viewRight) {
        clock->setAnchorPoint({0.5F, 1});
        clock->setPosition(hintBox.midX(), hintBox.minY());
    }
    // Measured again because the clock may just have moved under Hint.
    const Rect clockBox = clock->getBoundingBox();
    time->setPosition(clockBox.midX(), clockBox.minY());
    time->setVisible(false);
    addChild(time);
    m_privateTimeLabel = time.get();

    Ref<Label> waiting = Label::createWithTTF("Please wait Master Room to start the game...",
                                              "fonts/Berlin.ttf", SmallTextSize);
    waiting->setAnchorPoint({0.5F, 1});
    waiting->setPosition(win.width / 2, win.height / 2);
    waiting->enableOutline({0, 0, 0, 255}, 2);
    waiting->setVisible(false);
    addChild(waiting);
    m_waitingLabel = waiting.get();
    Ref<Button> start = makeButton("ui/Capsa/icon_start.png", "start", [this] { onPrivateStartClock(); });
    start->setAnchorPoint({0.5F, 1});
    const Rect waitingBox = waiting->getBoundingBox();
    start->setPosition(waitingBox.midX(), waitingBox.minY() - StartGap);
    start->setScale(ClockScale);
    start->setVisible(false);
    addChild(start);
    m_startButton = start.get();

    Ref<Button> chat = Button::create("ui/Capsa/chatemoji/chat_chat_icon.png");
    chat->setName("chat");
    chat->addClickEventListener([this](Button* pressed) { onBtnEmoji(pressed); });
    chat->setPosition(viewPoint(pick(ChatX), HandButtonsY));
    chat->setVisible(false);
    addChild(chat);
    m_chatButton = chat.get();
    Ref<Button> emoji = Button::create("ui/Capsa/chatemoji/chat_emoji_icon.png");
    emoji->setName("emoji");
    emoji->addClickEventListener([this](Button* pressed) { onBtnEmoji(pressed); });
    const Rect chatBox = chat->getBoundingBox();
    // A chat box from 260 to 360 is 100 wide, so the emoji button is placed at 360 + 0.8 * 100 =
    // 440.
    emoji->setPosition(chatBox.maxX() + EmojiGapShare * chatBox.size.width, chat->getPositionY());
    emoji->setVisible(false);
    addChild(emoji);
    m_emojiButton = emoji.get();

    GameHandler::getInstance()->resetCards();
}

// Clears both the table and the game part of the local room record, and sends nothing itself. The
// names in players and players_stored are left alone, so everybody keeps his seat for the next
// game.
void CapsaGameScene::resetGame() {
    m_cardLayer->removeAllChildren(true);
    m_cardPairLayer->removeAllChildren(true);
    for (size_t seat = 0; seat < m_playerCards.size(); ++seat) {
        // The lists hold their own Refs, so taking the sprites off the layer would not free them
        // without this.
        m_playerCards[seat].clear();
        m_thrownCards[seat].clear();
        // Left in place, an old entry could match a play of the next game, which would then not be
        // booked.
        m_bookedPlays[seat].clear();
    }
    m_bonusScores = {};
    m_straightFlushWeight = -1;
    m_straightFlushSuit = -1;
    m_fourOfAKindWeight = -1;
    m_bombSeat = -1;
    showButtonPanel(false);
    m_playPermission = false;
    m_ownMove.clear();
    m_ownMoveRefused = false;
    // Makes the next updatePlayers redraw the seats instead of returning at once.
    m_needUpdatePlayers = true;
    GameHandler::getInstance()->resetCards();
    m_leaveAfterGame = false;
    // The not-enough-coins flag stays: the lobby must still see it when this client leaves.
    CapsaRoom& room = GameHandler::getInstance()->currentRoom();
    room.kickout = {};
    room.firstturn.clear();
    for (size_t seat = 0; seat < CapsaRoom::SeatCount; ++seat) {
        room.cards[seat].clear();
        room.throwncards[seat].clear();
    }
    room.state = ROOM_STATE_WAITING;
}

// The seat is looked up only while the index is negative and is then kept, until initPlayerIndex
// puts it back to -1. A lookup that yields a negative number is tried again on the next call.
void CapsaGameScene::updatePlayerIndex() {
    if (m_playerIndex < 0) {
        m_playerIndex = GameHandler::getInstance()->currentRoom().getPlayerIndex(
            GameHandler::getInstance()->getPlayerName());
    }
}

// Takes the first seat that is unclaimed or already stored under this name; seats claimed by
// others are passed over even while those players are away. With A and B stored and B away, B gets
// seat 1 back, and a new C gets seat 2. If no seat fits, the record stays unchanged. The change is
// local until the record is sent.
void CapsaGameScene::deliverSpotForPlayer(const std::string& name) {
    CapsaRoom& room = GameHandler::getInstance()->currentRoom();
    // Only the seats in play are given, whatever a damaged record holds beyond them.
    for (size_t seat = 0; seat < room.seatsInPlay(); ++seat) {
        if (!room.players_stored[seat].empty()) {
            if (room.players_stored[seat] == name) {
                room.players[seat] = name;
                return;
            }
            continue;
        }
        room.players_stored[seat] = name;
        room.players[seat] = name;
        return;
    }
}

uint32_t CapsaGameScene::screenPosition(size_t seat) const {
    const uint32_t count = std::max<uint32_t>(1, GameHandler::getInstance()->currentRoom().maxplayers);
    // The count is added before subtracting because the numbers are unsigned: with three players
    // and local seat 2, seat 0 gives (0 + 3 - 2) % 3 = 1, left of the player. An index still at -1
    // gives valid but shifted places. The lower bound of 1 on the count avoids a division by zero
    // when the record has no player limit yet.
    return (static_cast<uint32_t>(seat) + count - static_cast<uint32_t>(m_playerIndex)) % count;
}

// Picks the seat table for the device, orders it for the player count and looks up the seat's
// screen position. On a phone with two players and local seat 1, seat 0 is at position 1, the top
// point {0.5, 0.75}.
Vec2 CapsaGameScene::tablePoint(const SeatPoints& phone, const SeatPoints& tablet, size_t seat) const {
    SeatPoints points;
    adjustVectorPosByPlayerCount(GameHandler::getInstance()->currentRoom().maxplayers,
                                 m_isTablet ? tablet : phone, points);
    const Vec2 share = points[screenPosition(seat) % points.size()];
    // The remainder keeps the index inside the four points even if the record names a larger
    // player limit.
    return viewPoint(share.x, share.y);
}

Vec2 CapsaGameScene::viewPoint(float xShare, float yShare) {
    // On a screen narrower than the table the sides are cut off: the layout follows what shows.
    const Stage& stage = Stage::shared();
    const Vec2 origin = stage.getVisibleOrigin();
    const Size view = stage.getVisibleSize();
    return {origin.x + view.width * xShare, origin.y + view.height * yShare};
}

// Must run again whenever the local seat or the player limit changes, since both decide the
// places. Seats not in play keep their old position.
void CapsaGameScene::updatePlayerSpots() {
    const CapsaRoom& room = GameHandler::getInstance()->currentRoom();
    for (size_t seat = 0; seat < room.seatsInPlay(); ++seat) {
        const Vec2 point = tablePoint(gPlayerAnchorPoint, gPlayerAnchorPointForIPad, seat);
        m_playerNodes[seat]->setPosition(point);
        m_inviteButtons[seat]->setPosition(point);
        const Size size = m_playerNodes[seat]->getContentSize();
        // Up and to the left of the node's position: for a node of 150 by 180 the label is shifted
        // by -50 and 60.
        m_cardCountLabels[seat]->setPosition(point + Vec2{-size.width / 3, size.height / 3});
    }
}

// Redraws each seat from the record, but only when m_needUpdatePlayers asks for it. Code that
// changes who sits where has to set that flag first, or the table keeps showing the old seats.
void CapsaGameScene::updatePlayers() {
    if (!m_needUpdatePlayers) {
        return;
    }
    auto* handler = GameHandler::getInstance();
    const CapsaRoom& room = handler->currentRoom();
    const bool master = handler->isMaster();
    for (size_t seat = 0; seat < CapsaRoom::SeatCount; ++seat) {
        CapsaPlayerNode* node = m_playerNodes[seat];
        if (!room.players_stored[seat].empty()) {
            m_inviteButtons[seat]->setVisible(false);
            m_cardCountLabels[seat]->setVisible(true);
            node->setVisible(true);
            node->setPlayerName(room.players[seat]);
            node->setMaxTime(room.maxtime);
            node->setPlayerNameColor(true);
            // The seat is claimed but its player is away: the stored name is shown in the other
            // name colour, without cards or a card count.
            if (room.players[seat].empty()) {
                m_cardCountLabels[seat]->setVisible(false);
                removePlayerCards(seat);
                node->setPlayerName(room.players_stored[seat]);
                node->setPlayerNameColor(false);
            }
            // Only players who are present are asked about; updatePlayerInfo puts such user data
            // on the seat.
            if (auto* client = Realtime::Client::getInstance(); client && !room.players[seat].empty()) {
                client->getLiveUserInfo(room.players[seat]);
            }
            // Cleared only when a claimed seat was found, so with an empty record the next call
            // draws again.
            m_needUpdatePlayers = false;
            continue;
        }
        node->setVisible(false);
        m_cardCountLabels[seat]->setVisible(false);
        removePlayerCards(seat);
        // Seats beyond the room's limit get no invite button, and neither does any seat once the
        // room is full. Players other than the master see the button dimmed and cannot press it.
        const bool invitable = seat < room.seatsInPlay() && !room.isFull();
        m_inviteButtons[seat]->setVisible(invitable);
        m_inviteButtons[seat]->setOpacity(master ? 255 : 100);
        m_inviteButtons[seat]->setEnabled(master);
    }
    updatePlayerSpots();
}

void CapsaGameScene::updatePlayerInfo(const Realtime::liveuser_struct& user) {
    CapsaRoom& room = GameHandler::getInstance()->currentRoom();
    for (size_t seat = 0; seat < CapsaRoom::SeatCount; ++seat) {
        // Matching against present players drops an answer for someone who has left in the
        // meantime; the check for an empty name keeps a nameless answer from landing on a free
        // seat.
        if (!room.players[seat].empty() && room.players[seat] == user.name) {
            room.m_seatPlayers[seat].m_name = user.name;
            room.m_seatPlayers[seat].fromJSONString(user.customData);
            m_playerNodes[seat]->updatePlayer(room.m_seatPlayers[seat], false);
            return;
        }
    }
}

// Takes the seat's hand off the table only; the cards in the room record stay.
void CapsaGameScene::removePlayerCards(size_t seat) {
    for (const auto& card : m_playerCards[seat]) {
        card->removeFromParent(true);
    }
    m_playerCards[seat].clear();
}

void CapsaGameScene::onEnter() {
    Node::onEnter();
    prepareLevelUp();
    setupTouch(true);
    auto* handler = GameHandler::getInstance();
    handler->setRunningScene(GameHandler::CapsaTable);
    // The others settle with the card this player sits down with: it shows his coins as they are.
    handler->sendPlayerProfile();
}

void CapsaGameScene::onExit() {
    // The list's cells outlive every table: they must not keep drawing into this one.
    closeInviteList();
    // Timers, realtime and touches all call back into this table, so they are stopped before the
    // base class finishes the exit.
    stopPrivateTimer();
    stopLocalTimer();
    uninstallRealtime();
    setupTouch(false);
    Node::onExit();
}

// Each call with true adds another listener, so a call with false has to come in between;
// otherwise one touch would be handled twice.
void CapsaGameScene::setupTouch(bool enable) {
    if (!enable) {
        removeTouchListeners();
        return;
    }
    Ref<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](const Touch& touch) { return onTouchBegan(touch); };
    addTouchListener(listener);
}

bool CapsaGameScene::onTouchBegan(const Touch& touch) {
    // A touch outside the open panel closes it and is not used up by that: while the player may
    // play, the same touch also goes on to select a card.
    if (m_emoticonPanel != nullptr && !m_emoticonPanel->getWorldBoundingBox().contains(touch.location)) {
        closeEmoticonPanel();
    }
    if (m_playPermission) {
        selectCardByTouchPos(touch.location);
        return true;
    }
    return false;
}

void CapsaGameScene::alert(const std::string& text) {
    if (Ref<MessageAlert> box = MessageAlert::create(text, true, "", {}, "", {}, false, 0)) {
        box->show(this, 100);
    }
}

void CapsaGameScene::askMoreTime(bool fromTimeUp) {
    MessageAlert::Action no;
    // Only the question asked after time has run out gives No an action; from the clock button it
    // stays empty.
    if (fromTimeUp) {
        no = [this] { buyTimeWithDiamond_No(); };
    }
    Ref<MessageAlert> box = MessageAlert::create(
        "Chip in 3 diamonds to add 60 minutes to play!", false, "Yes", [this] { buyTimeWithDiamond_Yes(); },
        "No", no, false, 0);
    if (box) {
        box->show(this, 100);
    }
}

void CapsaGameScene::onClock() {
    askMoreTime(false);
}

// Does nothing without a time-up layer, and clears the pointer before asking, so a repeated call
// does not open the question twice for the same layer.
void CapsaGameScene::callTimeUp() {
    if (m_timeUpLayer == nullptr) {
        return;
    }
    m_timeUpLayer->removeAllChildren(true);
    m_timeUpLayer->removeFromParent(true);
    m_timeUpLayer = nullptr;
    askMoreTime(true);
}

// Both pointers are cleared with their nodes, since removal may destroy them; this also makes a
// second call harmless.
void CapsaGameScene::removeOverlays() {
    if (m_resultDialog != nullptr) {
        m_resultDialog->removeFromParent(true);
        m_resultDialog = nullptr;
    }
    if (m_timeUpLayer != nullptr) {
        m_timeUpLayer->removeFromParent(true);
        m_timeUpLayer = nullptr;
    }
}
