#pragma once
// The online Big Two table: two to four players of one realtime room, thirteen cards each, played
// in turns. Everything the table shows is read from the session's room record, and every change it
// makes is written there and sent to the room, so the scene keeps no second copy of the game.
//
// The class is large, so its operations live in files by concern: layout and life cycle here and in
// CapsaGameScene.cpp, turns in CapsaGameSceneTurns.cpp, cards in CapsaGameSceneCards.cpp, the end
// of a game in CapsaGameSceneResult.cpp, presence in CapsaGameScenePresence.cpp, chat in
// CapsaGameSceneChat.cpp and the connection and private rooms in CapsaGameSceneConnection.cpp.

#include "Classes/Capsa/CapsaConnectionCheck.h"
#include "Classes/Capsa/CapsaEmoticonPanel.h"
#include "Classes/Capsa/CapsaPlayerNode.h"
#include "Classes/Capsa/CardSprite.h"
#include "Classes/Capsa/Rules/Big2PokerModel.h"
#include "Classes/Capsa/Rules/CapsaScore.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/MessageAlert.h"
#include "Classes/Shell/TopBar.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "realtime/Listeners.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class CapsaInviteList;

enum RoomState : int32_t {
    ROOM_STATE_WAITING = 0,
    ROOM_STATE_START_REQUESTED = 1,
    ROOM_STATE_COUNTDOWN = 2,
    ROOM_STATE_DEALT = 3,
    ROOM_STATE_STARTING = 4,
    ROOM_STATE_PLAYING = 5,
};

using SeatPoints = std::array<engine::Vec2, 4>;
// Copies a seat table and orders it for the player count: the opponent of two sits at the top,
// the two opponents of three left and right.
void adjustVectorPosByPlayerCount(uint32_t playerCount, const SeatPoints& source, SeatPoints& target);

class CapsaGameScene : public BaseScene,
                       public Realtime::ConnectionRequestListener,
                       public Realtime::RoomRequestListener,
                       public Realtime::NotificationListener,
                       public Realtime::ZoneRequestListener,
                       public Realtime::TurnBasedRoomRequestListener,
                       public Realtime::ChatRequestListener,
                       public Realtime::LobbyRequestListener {
public:
    using CardList = std::vector<engine::Ref<CardSprite>>;
    static constexpr float PingSeconds = 3.0F;
    static constexpr float PrivateClockSeconds = 1.0F;
    static constexpr int32_t CountdownSeconds = 10;
    static constexpr uint32_t GemsForMoreTime = 3;
    static constexpr int32_t MoreTimeSeconds = 3600;

    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<CapsaGameScene> create();
    std::string className() const override { return "CapsaGameScene"; }
    ~CapsaGameScene() override;

    // Structure, layout and life cycle.
    void setupUI();
    void resetGame();
    void initPlayerIndex() { m_playerIndex = -1; }
    void updatePlayerIndex();
    void deliverSpotForPlayer(const std::string& name);
    void updatePlayerSpots();
    void updatePlayers();
    void updatePlayerInfo(const Realtime::liveuser_struct& user);
    void removePlayerCards(size_t seat);
    void removeInvitePage() { m_inviteList.reset(); }
    // Closes an open invite list the way its own close button does, cells and all.
    void closeInviteList();
    void onEnter() override;
    void onExit() override;
    void setupTouch(bool enable);
    bool onTouchBegan(const engine::Touch& touch);
    void onClock();
    void callTimeUp();
    // The screen position of a room seat: the local player at 0, the bottom.
    uint32_t screenPosition(size_t seat) const;

    // Turns.
    void dealCards();
    // Sends the whole record; the gems it carries (bought time) are kept or given back by the
    // answer to this very send.
    void sendUpdatedRoom(uint32_t gems = 0);
    std::string getFirstPlayer() const;
    void callStartTimer();
    void callStartGame();
    void startGame();
    std::string getNextTurn() const;
    void setPlayerTurn(size_t seat);
    void setPlayerTurnByNextTurn(const std::string& name);
    void updateTurn();
    void disablePlayPermission();
    void onGo();
    void onPass();
    // Sends the local player's play or pass, kept until the service accepts it.
    void sendOwnMove(const std::string& data);

    // Cards.
    void updateCards();
    void updateCard(size_t seat);
    void updateThrownCard(size_t seat);
    static float getCardAngle(uint32_t playerCount, uint32_t position);
    static engine::Vec2 getCardPos(engine::Vec2 base, uint32_t playerCount, uint32_t position, float offset,
                                   float step);
    static void sortCardArray(CardList& cards);
    void removePlayerThrownCards(const std::string& name, int32_t seat);
    // Takes every play off this table, or else asks the others to by a room chat that no table
    // acts on. The table itself never calls it.
    void clearThrownCards(bool here);
    void showPlayerPassed(const std::string& name);
    void selectCardByTouchPos(engine::Vec2 location);
    void onReselect();
    void onRank();
    void onHint() {}
    void updateAvailableCardPairs();
    void onSelectCardPair(engine::Button* button);
    void showButtonPanel(bool show);
    void updateButtonPanel();

    // End of a game.
    void calcResultScore();
    void showResultDialog();
    void hideResultDialog();
    void backupPlayerNames();

    // Presence.
    void setupRealtime();
    void uninstallRealtime();
    void updateGameRoom();
    void requestRoomInfo();
    bool hasFreeSeat() const;
    void onKickOutPlayer(engine::Button* sender);
    void kickOutRoom();
    void onInvitePlayer();
    void leaveRoom();
    void goBackLobby();
    void onBackButtonPressed();

    // Chat.
    void onBtnEmoji(engine::Button* sender);
    void onWantToSendMoji(const std::string& path);
    void sendChat(const std::string& text);

    // Connection and private rooms.
    void onLocalTimer(float elapsed);
    void checkLocalTimer();
    void stopLocalTimer();
    void showNetworkError();
    // Hides the progress overlay; for a timer that gives up waiting.
    void callbackNetworkError(float elapsed);
    void hideNetworkError();
    void scheduleRecover();
    void recover(float elapsed);
    void unscheduleRecover();
    void checkPrivateTimer();
    void onPrivateTimer(float elapsed);
    void stopPrivateTimer();
    // The waiting text of a private room that waits for its players.
    void checkPrivateWaitingLabel();
    // What a private room not starting yet shows: to the master the start button once the room is
    // full, to every other player the text that he waits for the master.
    void showPrivateWaitingText();
    void onPrivateStartClock();
    bool isExpiredPrivateRoom();
    void buyTimeWithDiamond_Yes();
    void buyTimeWithDiamond_No() {}
    void handlePingEcho(const std::string& message);

    // Listener operations.
    void onLeaveRoomDone(Realtime::room_struct room) override;
    void onConnectDone(int result, int reason) override;
    void onDisconnectDone(int result) override;
    void onChatReceived(Realtime::chat_struct chat) override;
    void onUserPaused(std::string, std::string, bool) override {}
    void onUserResumed(std::string, std::string, bool) override {}
    void onGetLiveRoomInfoDone(Realtime::liveroom_struct room) override;
    void onUpdatePropertyDone(Realtime::liveroom_struct room) override;
    void onUserChangeRoomProperty(Realtime::room_struct room, std::string sender,
                                  Realtime::PropertyMap properties, Realtime::PropertyMap locked) override;
    void onUserJoinedRoom(Realtime::room_struct room, std::string user) override;
    void onUserLeftRoom(Realtime::room_struct room, std::string user) override;
    void onUserLeftLobby(Realtime::lobby_struct lobby, std::string user) override;
    void onUserJoinedLobby(Realtime::lobby_struct lobby, std::string user) override;
    void onGameStarted(std::string sender, std::string roomId, std::string nextTurn) override;
    void onGameStopped(std::string sender, std::string roomId) override;
    void onStartGameDone(int result) override;
    void onMoveCompleted(Realtime::move_struct move) override;
    void onStopGameDone(int) override {}
    void onSendMoveDone(int result) override;
    void onGetMoveHistoryDone(int result, std::vector<Realtime::move_struct> moves) override;
    void onSetNextTurnDone(int) override {}
    void onGetLiveUserInfoDone(Realtime::liveuser_struct user) override;
    void onDeleteRoomDone(Realtime::room_struct room) override;
    void onGetLiveLobbyInfoDone(Realtime::livelobby_struct lobby) override;
    void onPrivateChatReceived(std::string sender, std::string message) override;
    void onSendPrivateChatDone(int result) override;

    // Read by the tests and the driver.
    int32_t playerIndex() const { return m_playerIndex; }
    bool hasPlayPermission() const { return m_playPermission; }
    const capsa::SeatScores& bonusScores() const { return m_bonusScores; }
    const CardList& playerCards(size_t seat) const { return m_playerCards.at(seat); }
    const CardList& thrownCards(size_t seat) const { return m_thrownCards.at(seat); }
    CapsaPlayerNode* playerNode(size_t seat) const { return m_playerNodes.at(seat); }
    engine::Node* resultDialog() const { return m_resultDialog; }
    bool isLeaveAfterGame() const { return m_leaveAfterGame; }
    bool isTablet() const { return m_isTablet; }
    engine::Button* goButton() const { return m_goButton; }
    engine::Button* passButton() const { return m_passButton; }
    int32_t currentTurn() const { return m_currentTurn; }
    size_t recordSendsInFlight() const { return m_recordSends.size(); }

    CapsaGameScene() = default;

protected:
    bool init() override;

private:
    engine::Ref<engine::Button> makeButton(const std::string& picture, const std::string& name,
                                           std::function<void()> action);
    void closeEmoticonPanel();
    void payBomb(size_t bomber, int32_t points);
    void bookBomb(size_t seat, const Big2PokerModel& play);
    engine::Vec2 tablePoint(const SeatPoints& phone, const SeatPoints& tablet, size_t seat) const;
    // A point given as shares of the part of the table the screen shows.
    static engine::Vec2 viewPoint(float xShare, float yShare);
    engine::Vec2 handBaseLine() const;
    void removeOverlays();
    void alert(const std::string& text);
    void askMoreTime(bool fromTimeUp);

    TopBar* m_topBar = nullptr;
    engine::Picture* m_background = nullptr;
    engine::Node* m_cardLayer = nullptr;
    std::array<CardList, 4> m_playerCards;
    std::array<CardList, 4> m_thrownCards;
    capsa::SeatScores m_bonusScores{};
    int32_t m_straightFlushWeight = -1;
    int32_t m_straightFlushSuit = -1;
    int32_t m_fourOfAKindWeight = -1;
    int32_t m_bombSeat = -1;
    // The list removes itself when it closes; the table only looks at it while it lives.
    engine::WeakRef<CapsaInviteList> m_inviteList;
    engine::Node* m_buttonPanel = nullptr;
    engine::Button* m_passButton = nullptr;
    engine::Button* m_goButton = nullptr;
    engine::Button* m_rankButton = nullptr;
    engine::Button* m_reselectButton = nullptr;
    engine::Button* m_hintButton = nullptr;
    engine::Button* m_privateClockButton = nullptr;
    engine::Label* m_privateTimeLabel = nullptr;
    engine::Label* m_waitingLabel = nullptr;
    engine::Button* m_startButton = nullptr;
    bool m_playPermission = false;
    int32_t m_playerIndex = -1;
    // Whether the local player has held a seat at this table, so that losing it means leaving.
    bool m_everSeated = false;
    // The local play or pass sent and not yet accepted, and whether the service refused it.
    std::string m_ownMove;
    bool m_ownMoveRefused = false;
    std::array<CapsaPlayerNode*, 4> m_playerNodes{};
    std::array<engine::Button*, 4> m_inviteButtons{};
    std::array<engine::Label*, 4> m_cardCountLabels{};
    bool m_leaveAfterGame = false;
    engine::Node* m_resultDialog = nullptr;
    engine::Node* m_timeUpLayer = nullptr;
    bool m_needUpdatePlayers = false;
    std::array<std::vector<CardList>, CardPairCount> m_cardPairs;
    engine::Node* m_cardPairLayer = nullptr;
    std::array<size_t, CardPairCount> m_cardPairIndex{};
    int32_t m_currentTurn = 0;
    bool m_isTablet = false;
    std::array<std::string, 4> m_backupPlayerNames;
    std::string m_kickPlayerName;
    CapsaEmoticonPanel* m_emoticonPanel = nullptr;
    engine::Button* m_chatButton = nullptr;
    engine::Button* m_emojiButton = nullptr;
    CapsaConnectionCheck m_connectionCheck{*this};
    // Each seat's play as last booked for bombs, so that redrawing the same play books nothing.
    std::array<std::vector<int32_t>, 4> m_bookedPlays;
    // The record sends in flight, oldest first, each with the gems taken for the time it carries.
    // The service answers a client's requests in order, so an answer belongs to the oldest send.
    std::deque<uint32_t> m_recordSends;
    // Gives back the gems of every send whose answer a lost connection will never bring.
    void refundSendsInFlight();
};
