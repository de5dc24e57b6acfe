// The end of a game: every seat's score by the same rules on every client, the local player's coins,
// experience, statistics and piggy bank, the report of the players who left, and the result dialog.

#include "Classes/Capsa/CapsaGameScene.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/Rules/DecimalText.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/CongratulationsView.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"

#include <algorithm>

using namespace engine;

namespace {

using capsa::room;

constexpr int32_t ResultZ = 11;
constexpr float RowShare = 0.9F;
constexpr float TextShare = 0.5F;
constexpr float RowNodeScale = 0.75F;
constexpr float StackScale = 0.8F;
constexpr float CoinScale = 0.9F;
constexpr float GoldLineY = 0.7F;
constexpr float TitleY = 0.72F;
constexpr float OkY = 0.08F;

struct RowColumns {
    float seat = 0.2F;
    float stack = 0.3F;
    float score = 0.5F;
    float coin = 0.7F;
    float coinText = 0.75F;
};
constexpr RowColumns Columns{};

std::string signedText(const std::string& digits, bool positive) {
    return positive ? "+" + digits : digits;
}

} // namespace

void CapsaGameScene::backupPlayerNames() {
    m_backupPlayerNames = room().players;
}

void CapsaGameScene::onGameStopped(std::string sender, std::string roomId) {
    logInfo("**** onGameStopped *** for {}", capsa::displayUserName(sender));
    if (!roomId.empty() && roomId != room().m_roomID) {
        return;
    }
    if (room().getPlayerIndex(sender) < 0) {
        return;
    }
    // A game is settled once. The stop of a game leaves every hand empty until the next deal, so a
    // stop that finds no dealt hand (the same stop told again, after the reset) has nothing to end.
    const auto& hands = room().cards;
    if (std::all_of(hands.begin(), hands.begin() + static_cast<std::ptrdiff_t>(room().seatsInPlay()),
                    [](const auto& hand) { return hand.empty(); })) {
        return;
    }
    for (size_t seat = 0; seat < CapsaRoom::SeatCount; ++seat) {
        for (const auto& card : m_playerCards[seat]) {
            card->show(true);
        }
        m_playerNodes[seat]->setActiveTurn(false);
        m_playerNodes[seat]->showPass(false);
    }
    disablePlayPermission();
    calcResultScore();
    auto* handler = GameHandler::getInstance();
    if (m_leaveAfterGame || handler->isNotEnoughCoins()) {
        resetGame();
        // The seats of those who left during the game are freed here too, or they would block it.
        room().players_stored = room().players;
        if (m_playerIndex >= 0) {
            room().kickout[static_cast<size_t>(m_playerIndex)] = std::string(capsa::KickMarker);
        }
        room().winner = sender;
        sendUpdatedRoom();
        return;
    }
    showResultDialog();
    resetGame();
    room().players_stored = room().players;
    room().winner = sender;
    if (handler->isMaster()) {
        sendUpdatedRoom();
    }
}

void CapsaGameScene::calcResultScore() {
    if (m_bombSeat >= 0) {
        if (m_fourOfAKindWeight >= 0) {
            payBomb(static_cast<size_t>(m_bombSeat), capsa::FourOfAKindBombPoints);
        } else if (m_straightFlushWeight >= 0) {
            payBomb(static_cast<size_t>(m_bombSeat), capsa::StraightFlushBombPoints);
        }
        m_bombSeat = -1;
    }
    capsa::addFinalScores(room(), m_bonusScores);
    if (!room().betusingcoins || m_playerIndex < 0) {
        return;
    }
    const capsa::SeatCoins settled = capsa::settledCoins(room(), m_bonusScores);
    PlayerProfile* profile = PlayerProfile::getInstance();
    const uint64_t stake = room().coinsToJoin();
    const auto stake32 = static_cast<uint32_t>(std::min<uint64_t>(stake, UINT32_MAX));
    profile->statsAddBetAmount(GAME_CAPSA, stake32);
    profile->addPiggyBankCoins(static_cast<uint32_t>(static_cast<float>(stake32) * PIGGY_BANK_PROCENT));
    // Every client settles every seat alike, so what this one takes is what the others credit.
    int64_t change = settled[static_cast<size_t>(m_playerIndex)];
    // A balance below the published one still cannot go under zero: the profile would refuse the
    // loss whole.
    if (change < 0 && 0 - static_cast<uint64_t>(change) > profile->getCoins()) {
        change = -static_cast<int64_t>(std::min<uint64_t>(profile->getCoins(), INT64_MAX));
    }
    const int32_t experience = PlayerProfile::getExperienceForCoins(
        static_cast<int32_t>(std::clamp<int64_t>(change, INT32_MIN, INT32_MAX)));
    const bool levelUp = profile->isExperienceEnoughForLevelUp(experience);
    if (levelUp) {
        change += (static_cast<int64_t>(profile->getLevel()) + 1) * profile->getLevelUpBonus();
    }
    increasePlayerValues(change, 0, static_cast<uint32_t>(experience), levelUp);
    if (levelUp) {
        if (Ref<CongratulationsView> view = CongratulationsView::create(CongratulationsView::LevelUp, {})) {
            view->show(this);
        }
    }
    if (profile->getCoins() < stake) {
        GameHandler::getInstance()->setNotEnoughCoins(true);
    }
    if (!GameHandler::getInstance()->isMaster()) {
        return;
    }
    std::vector<ForeignPlayerChange> departed;
    for (size_t seat = 0; seat < CapsaRoom::SeatCount; ++seat) {
        if (!room().players_stored[seat].empty() && room().players[seat].empty()) {
            // The report carries 32-bit changes; a loss never exceeds the published balance.
            const auto change =
                static_cast<int32_t>(std::clamp<int64_t>(settled[seat], INT32_MIN, INT32_MAX));
            departed.push_back({room().players_stored[seat], change});
        }
    }
    if (!departed.empty()) {
        increaseForeignPlayersValues(departed);
    }
}

void CapsaGameScene::showResultDialog() {
    // One dialog at a time: a second one would cover the first and leave it behind.
    if (m_resultDialog != nullptr) {
        m_resultDialog->removeFromParent(true);
        m_resultDialog = nullptr;
    }
    const Size win = Stage::shared().getWinSize();
    Ref<Node> dialog = Node::create();
    dialog->setName("result_dialog");
    addChild(dialog, ResultZ);
    m_resultDialog = dialog.get();

    Ref<Picture> background = Picture::create("ui/Capsa/capsalobby_bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    dialog->addChild(background);
    Ref<Picture> line = Picture::create("ui/Capsa/gold_line.png");
    line->setPosition(win.width / 2, GoldLineY * win.height);
    dialog->addChild(line);
    Ref<Picture> title = Picture::create("ui/Capsa/result_title.png");
    title->setAnchorPoint({0.5F, 0});
    title->setPosition(win.width / 2, TitleY * win.height);
    dialog->addChild(title);

    auto* handler = GameHandler::getInstance();
    const capsa::SeatCoins settled = capsa::settledCoins(room(), m_bonusScores);
    float y = line->getPositionY();
    for (size_t seat : capsa::resultOrder(room())) {
        Ref<CapsaPlayerNode> node = CapsaPlayerNode::create();
        node->setPlayerName(room().players_stored[seat]);
        node->updatePlayer(room().m_seatPlayers[seat], true);
        const float rowHeight = node->getContentSize().height * RowShare;
        y -= rowHeight / 2;
        node->setPosition(viewPoint(Columns.seat, 0).x, y);
        node->setScale(RowNodeScale);
        node->setName("result_seat");
        dialog->addChild(node);
        Ref<Picture> stack = Picture::create("ui/Capsa/coin_stack.png");
        stack->setPosition(viewPoint(Columns.stack, 0).x, y);
        stack->setScale(StackScale);
        dialog->addChild(stack);
        const int32_t score = m_bonusScores[seat];
        Ref<Label> scoreLabel = Label::createWithTTF(signedText(std::to_string(score), score > 0),
                                                     "fonts/Berlin.ttf", rowHeight * TextShare);
        scoreLabel->setAnchorPoint({0.5F, 0.5F});
        scoreLabel->setPosition(viewPoint(Columns.score, 0).x, y);
        scoreLabel->setName("result_score");
        scoreLabel->enableOutline({0, 0, 0, 255}, 2);
        dialog->addChild(scoreLabel);
        if (room().betusingcoins) {
            // The coins the seat settled: its score times the stake, or less for a loser who had less.
            const float thousands = static_cast<float>(settled[seat]) / 1000.0F;
            Ref<Picture> coin = Picture::create("ui/Capsa/coin_result.png");
            coin->setPosition(viewPoint(Columns.coin, 0).x, y);
            coin->setScale(CoinScale);
            dialog->addChild(coin);
            Ref<Label> coins =
                Label::createWithTTF(signedText(capsa::formatFloat(thousands), thousands > 0) + " K",
                                     "fonts/Berlin.ttf", rowHeight * TextShare);
            coins->setAnchorPoint({0, 0.5F});
            coins->setPosition(viewPoint(Columns.coinText, 0).x, y);
            coins->setName("result_coins");
            coins->enableOutline({0, 0, 0, 255}, 2);
            dialog->addChild(coins);
        }
        y -= rowHeight / 2;
        Ref<Picture> separator = Picture::create("ui/Capsa/gold_separator.png");
        separator->setPosition(win.width / 2, y);
        dialog->addChild(separator);
        if (!room().players[seat].empty() && room().players[seat] == handler->getPlayerName()) {
            handler->sendPlayerProfile();
            m_needUpdatePlayers = true;
        }
    }
    Ref<Button> ok = Button::create("ui/Capsa/btnOk.png");
    ok->setName("result_ok");
    ok->setPosition(win.width / 2, OkY * win.height);
    ok->addClickEventListener([this](Button*) { hideResultDialog(); });
    dialog->addChild(ok);
}

void CapsaGameScene::hideResultDialog() {
    if (m_resultDialog != nullptr) {
        m_resultDialog->removeFromParent(true);
        m_resultDialog = nullptr;
    }
    // Opened from the rank button during a game, the dialog only closes: the player still holds
    // cards and leaves when the game ends.
    const bool holding = m_playerIndex >= 0 && !m_playerCards[static_cast<size_t>(m_playerIndex)].empty();
    if (m_leaveAfterGame && !holding) {
        goBackLobby();
    }
}
