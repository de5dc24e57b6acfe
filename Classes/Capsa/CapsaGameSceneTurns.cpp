// The table's game flow: the start countdown, the master's deal, the first player, the turns that
// travel between the clients and the room service, playing and passing.

#include "Classes/Capsa/CapsaGameScene.h"
#include "Classes/Capsa/CapsaTimerCounter.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/Rules/CardNumber.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "hostbridge/Random.h"
#include "platform/engine/Log.h"
#include "realtime/Client.h"

#include <algorithm>

using namespace engine;

namespace {

using capsa::client;
using capsa::localName;
using capsa::room;

constexpr const char* MoveFirst = "first";
constexpr const char* MoveThrown = "thrown";
constexpr const char* MovePass = "pass";
constexpr int32_t CountdownZ = 10;

// The seat that holds this name now and still has cards on the table, or -1.
int32_t seatWithCards(const std::string& name, const std::array<CapsaGameScene::CardList, 4>& hands) {
    if (name.empty()) {
        return -1;
    }
    for (size_t seat = 0; seat < CapsaRoom::SeatCount; ++seat) {
        if (room().players[seat] == name && !hands[seat].empty()) {
            return static_cast<int32_t>(seat);
        }
    }
    return -1;
}

} // namespace

void CapsaGameScene::sendUpdatedRoom(uint32_t gems) {
    CapsaRoom::PropertyMap properties;
    room().toMap(properties);
    auto* realtime = client();
    if (realtime == nullptr) {
        // Nothing will answer: the time was not sold.
        if (gems > 0) {
            increasePlayerValues(0, static_cast<int32_t>(gems), 0, false);
        }
        return;
    }
    // Queued first: a client that refuses the send answers inside the call.
    m_recordSends.push_back(gems);
    realtime->updateRoomProperties(room().m_roomID, properties, {});
}

std::string CapsaGameScene::getFirstPlayer() const {
    int32_t lowest = capsa::CardCount;
    size_t holder = 0;
    for (size_t seat = 0; seat < CapsaRoom::SeatCount; ++seat) {
        if (room().players[seat].empty()) {
            continue;
        }
        for (int32_t card : room().cards[seat]) {
            if (card < lowest) {
                lowest = card;
                holder = seat;
            }
        }
    }
    return room().players[holder];
}

void CapsaGameScene::callStartTimer() {
    checkPrivateTimer();
    if (m_timeUpLayer != nullptr) {
        m_timeUpLayer->removeFromParent(true);
        m_timeUpLayer = nullptr;
    }
    if (room().state != ROOM_STATE_WAITING && room().state != ROOM_STATE_START_REQUESTED) {
        return;
    }
    if (isExpiredPrivateRoom()) {
        return;
    }
    room().state = ROOM_STATE_COUNTDOWN;
    CapsaTimerCounter* clock = CapsaTimerCounter::getInstance();
    if (clock->getParent() == nullptr) {
        addChild(Ref<Node>(clock), CountdownZ);
        clock->setMaxTime(CountdownSeconds);
        clock->setCallback([this](CapsaTimerCounter*) { callStartGame(); });
        clock->run();
    }
}

void CapsaGameScene::callStartGame() {
    if (room().isFull()) {
        hideResultDialog();
        if (GameHandler::getInstance()->isMaster()) {
            startGame();
        }
        return;
    }
    room().state = ROOM_STATE_WAITING;
    if (GameHandler::getInstance()->isMaster()) {
        sendUpdatedRoom();
    }
}

void CapsaGameScene::startGame() {
    // The winner of the last game keeps his right to lead only while he still sits at the table.
    const std::string winner = room().winner;
    resetGame();
    dealCards();
    const bool winnerSeated = !winner.empty() && room().isContainPlayer(winner);
    room().firstturn = winnerSeated ? winner : getFirstPlayer();
    sendUpdatedRoom();
}

void CapsaGameScene::dealCards() {
    for (size_t seat = 0; seat < CapsaRoom::SeatCount; ++seat) {
        room().cards[seat].clear();
        room().throwncards[seat].clear();
    }
    std::vector<int32_t> deck(capsa::CardCount);
    for (int32_t card = 0; card < capsa::CardCount; ++card) {
        deck[static_cast<size_t>(card)] = card;
    }
    for (size_t k = 0; k < static_cast<size_t>(capsa::CardCount); ++k) {
        const size_t seat = k % CapsaRoom::SeatCount;
        // The draw is spent for an empty seat too, so that every deal uses the same count of draws.
        const auto r = static_cast<size_t>(casino::arc4random_uniform(static_cast<uint32_t>(deck.size())));
        if (room().players[seat].empty() || seat >= room().seatsInPlay()) {
            continue;
        }
        room().cards[seat].push_back(deck[r]);
        deck.erase(deck.begin() + static_cast<std::ptrdiff_t>(r));
    }
    room().state = ROOM_STATE_DEALT;
    sendUpdatedRoom();
}

std::string CapsaGameScene::getNextTurn() const {
    if (m_playerIndex < 0) {
        return {};
    }
    for (size_t k = 1; k <= CapsaRoom::SeatCount; ++k) {
        const size_t seat = (static_cast<size_t>(m_playerIndex) + k) % CapsaRoom::SeatCount;
        if (!room().players[seat].empty() && !m_playerCards[seat].empty()) {
            logInfo("NEXT TURN IS {}", capsa::displayUserName(room().players[seat]));
            return room().players[seat];
        }
    }
    return {};
}

void CapsaGameScene::setPlayerTurn(size_t seat) {
    m_currentTurn = static_cast<int32_t>(seat);
    const bool mine = static_cast<int32_t>(seat) == m_playerIndex;
    if (mine) {
        removePlayerThrownCards(localName(), -1);
    } else if (m_playPermission) {
        onReselect();
    }
    const bool playing = room().state == ROOM_STATE_PLAYING;
    for (size_t other = 0; other < CapsaRoom::SeatCount; ++other) {
        m_playerNodes[other]->setActiveTurn(playing && other == seat);
    }
    showButtonPanel(playing && mine);
    if (mine) {
        room().throwncards[seat].clear();
        sendUpdatedRoom();
        if (auto* realtime = client()) {
            realtime->setNextTurn(getNextTurn());
        }
    }
}

void CapsaGameScene::setPlayerTurnByNextTurn(const std::string& name) {
    room().nextturn = name;
    const int32_t seat = seatWithCards(name, m_playerCards);
    if (seat >= 0) {
        setPlayerTurn(static_cast<size_t>(seat));
    }
}

void CapsaGameScene::updateTurn() {
    logInfo("*** updateTurn {}=", capsa::displayUserName(room().nextturn));
    const int32_t seat = seatWithCards(room().nextturn, m_playerCards);
    if (seat < 0) {
        return;
    }
    m_playPermission = seat == m_playerIndex;
    showButtonPanel(m_playPermission);
}

void CapsaGameScene::disablePlayPermission() {
    m_reselectButton->setEnabled(false);
    m_goButton->setEnabled(false);
    m_passButton->setEnabled(false);
    m_playPermission = false;
    showButtonPanel(false);
}

void CapsaGameScene::onGo() {
    if (m_playerIndex < 0) {
        return;
    }
    const auto seat = static_cast<size_t>(m_playerIndex);
    disablePlayPermission();
    m_thrownCards[seat].clear();
    CardList kept;
    for (const auto& card : m_playerCards[seat]) {
        (card->isSelected() ? m_thrownCards[seat] : kept).push_back(card);
    }
    m_playerCards[seat] = std::move(kept);
    room().cards[seat] = cardNumbers(m_playerCards[seat]);
    room().throwncards[seat] = cardNumbers(m_thrownCards[seat]);
    room().nextturn.clear();
    sendUpdatedRoom();
    if (!m_playerCards[seat].empty()) {
        sendOwnMove(MoveThrown);
        updateAvailableCardPairs();
        return;
    }
    if (auto* realtime = client()) {
        realtime->stopGame();
    }
}

void CapsaGameScene::onPass() {
    onReselect();
    disablePlayPermission();
    room().nextturn.clear();
    sendUpdatedRoom();
    sendOwnMove(MovePass);
}

void CapsaGameScene::sendOwnMove(const std::string& data) {
    m_ownMove = data;
    m_ownMoveRefused = false;
    if (auto* realtime = client()) {
        realtime->sendMove(data, "");
    }
}

void CapsaGameScene::onUserChangeRoomProperty(Realtime::room_struct changed, std::string sender,
                                              Realtime::PropertyMap properties,
                                              Realtime::PropertyMap /*locked*/) {
    logInfo("**** onUserChangeRoomProperty {}=", capsa::displayUserName(sender));
    if (changed.roomId != room().m_roomID || !room().fromMap(properties, changed.roomId)) {
        return;
    }
    auto* handler = GameHandler::getInstance();
    if (room().expired) {
        handler->saveRoomID("");
        leaveRoom();
        return;
    }
    updatePlayerIndex();
    if (m_playerIndex >= 0 && room().kickout[static_cast<size_t>(m_playerIndex)] == capsa::KickMarker) {
        room().kickout[static_cast<size_t>(m_playerIndex)].clear();
        handler->saveRoomID("");
        sendUpdatedRoom();
        leaveRoom();
        return;
    }
    if (room().state == ROOM_STATE_WAITING || room().state == ROOM_STATE_START_REQUESTED) {
        const bool full = room().isFull();
        const bool master = handler->isMaster();
        if (room().privateRoom) {
            if (full && room().state == ROOM_STATE_START_REQUESTED) {
                m_waitingLabel->setVisible(false);
                m_startButton->setVisible(false);
                callStartTimer();
            } else {
                // Waiting, or a start asked for in a room that is no longer full.
                showPrivateWaitingText();
            }
        } else if (full) {
            m_waitingLabel->setVisible(false);
            m_startButton->setVisible(false);
            callStartTimer();
        }
        if (m_inviteList.alive()) {
            if (full) {
                closeInviteList();
            } else {
                onInvitePlayer();
            }
        }
        (void)master;
    }
    if (handler->isMaster() && room().state == ROOM_STATE_DEALT) {
        if (auto* realtime = client()) {
            realtime->startGame(true, "");
        }
        room().state = ROOM_STATE_STARTING;
    }
    updateGameRoom();
}

void CapsaGameScene::onStartGameDone(int result) {
    // Only the accepted start gave this client the service's turn. The deal asks twice, and a
    // "first" sent on the refusal could reach the service once the turn has come round to the
    // master again, where it would stand for his real move and split the turn from the tables.
    if (result == 0 && room().firstturn != localName()) {
        if (auto* realtime = client()) {
            realtime->sendMove(MoveFirst, "");
        }
    }
}

void CapsaGameScene::onGameStarted(std::string /*sender*/, std::string roomId, std::string /*nextTurn*/) {
    if (roomId != room().m_roomID) {
        return;
    }
    room().state = ROOM_STATE_PLAYING;
    backupPlayerNames();
    setPlayerTurnByNextTurn(room().firstturn);
}

void CapsaGameScene::onMoveCompleted(Realtime::move_struct move) {
    logInfo("*** onMoveCompleted Sender={} -> Receiver={}", capsa::displayUserName(move.sender),
            capsa::displayUserName(move.nextTurn));
    if (!move.roomId.empty() && move.roomId != room().m_roomID) {
        return;
    }
    // The first player may play before the "first" moves have brought him the service's turn;
    // the service refuses that move, and it goes again once the turn is his.
    if (!m_ownMove.empty() && move.sender == localName()) {
        m_ownMove.clear();
    }
    if (m_ownMoveRefused && move.nextTurn == localName()) {
        const std::string again = m_ownMove;
        sendOwnMove(again);
        return;
    }
    if (move.moveData == MoveFirst) {
        // Only the holder of the service's turn passes it on: a "first" sent by anyone else would
        // be refused now, or taken later in place of a real move.
        if (move.nextTurn == localName() && room().firstturn != localName()) {
            if (auto* realtime = client()) {
                realtime->sendMove(MoveFirst, "");
            }
        }
        return;
    }
    if (move.moveData == MovePass) {
        showPlayerPassed(move.sender);
    }
    removePlayerThrownCards(move.nextTurn, -1);
    setPlayerTurnByNextTurn(move.nextTurn);
}

void CapsaGameScene::onSendMoveDone(int result) {
    logInfo("*** onSendMoveDone res={}", result);
    if (m_ownMove.empty()) {
        return;
    }
    if (result == 0) {
        m_ownMove.clear();
    } else {
        m_ownMoveRefused = true;
    }
}

void CapsaGameScene::onGetMoveHistoryDone(int result, std::vector<Realtime::move_struct> moves) {
    // A failed request says nothing about the turn.
    if (result != 0) {
        return;
    }
    if (moves.empty()) {
        setPlayerTurnByNextTurn(room().firstturn);
        return;
    }
    const Realtime::move_struct& last = moves.back();
    const int32_t sender = room().getPlayerIndex(last.sender);
    const int32_t next = room().getPlayerIndex(last.nextTurn);
    if (sender < 0) {
        return;
    }
    for (size_t k = 1; k <= CapsaRoom::SeatCount; ++k) {
        const size_t seat = (static_cast<size_t>(sender) + k) % CapsaRoom::SeatCount;
        if (!room().players[seat].empty() && static_cast<int32_t>(seat) == next) {
            room().nextturn = room().players[seat];
            setPlayerTurn(seat);
            return;
        }
    }
}
