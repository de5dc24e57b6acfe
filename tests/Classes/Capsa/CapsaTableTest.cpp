// The table in one process, fed the service's answers and notifications by hand: how it settles a
// game and the gems of a private room, whatever order and number the answers come in.

#include "Classes/Capsa/CapsaGameScene.h"
#include "Classes/Capsa/CapsaInviteList.h"
#include "Classes/Capsa/CapsaInviteUserManager.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Capsa/RoomSprite.h"
#include "Classes/Capsa/Rules/CardNumber.h"
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "Classes/Profile/GameConstants.h"
#include "platform/engine/Label.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Storage.h"
#include "realtime/Client.h"
#include "tests/Classes/Shell/ShellTestSupport.h"
#include "tests/realtime/FakeServer.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace shelltest {
namespace {

constexpr const char* RoomId = "ROOMABCDEF";
const std::vector<std::string> Names{"YW5u", "Ym9i", "Y2Fy", "ZGFu"};
constexpr uint32_t Deposit = 100;

class CapsaTableTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::Storage::setResourceRoot(std::string(CASINO_RESOURCES) + "/HD/");
    }
    void TearDown() override {
        GameHandler::getInstance()->currentRoom() = CapsaRoom{};
        GameHandler::getInstance()->setNotEnoughCoins(false);
        ShellTest::TearDown();
    }

    // A coin table of these seats seen by the client of that seat, which is also the master.
    CapsaGameScene* sitDown(size_t seats, size_t local) {
        auto* handler = GameHandler::getInstance();
        handler->setPlayerName(Names[local]);
        CapsaRoom room;
        room.m_roomID = RoomId;
        room.maxplayers = static_cast<uint32_t>(seats);
        room.betusingcoins = true;
        room.deposite = Deposit;
        room.master = Names[local];
        for (size_t seat = 0; seat < seats; ++seat) {
            room.players[seat] = Names[seat];
            room.players_stored[seat] = Names[seat];
        }
        handler->currentRoom() = room;
        run(CapsaGameScene::createScene());
        return sceneChild<CapsaGameScene>();
    }

    // The hands the game ends on, and each seat's coins as its player card published them.
    static void endOn(const std::vector<std::vector<int32_t>>& hands, const std::vector<int64_t>& published) {
        CapsaRoom& room = GameHandler::getInstance()->currentRoom();
        room.state = ROOM_STATE_PLAYING;
        for (size_t seat = 0; seat < hands.size(); ++seat) {
            room.cards[seat] = hands[seat];
            room.m_seatPlayers[seat].init(uint64_t{20}, static_cast<uint64_t>(published[seat]), "");
            room.m_seatPlayers[seat].m_name = Names[seat];
        }
    }
};

// A table that goes with its invite list open takes the list's cells with it: the next table's list
// draws into a grid of its own and the old cells touch nothing that was freed.
TEST_F(CapsaTableTest, ATableThatGoesWithItsInviteListOpenLeavesNoCellBehind) {
    const auto openList = [](CapsaGameScene& table) -> CapsaInviteList* {
        for (const auto& child : table.getChildren()) {
            if (auto* list = dynamic_cast<CapsaInviteList*>(child.get())) {
                return list;
            }
        }
        return nullptr;
    };
    Realtime::livelobby_struct lobby;
    lobby.users = {"Y2Fy", "ZGFu"};
    CapsaGameScene* table = sitDown(2, 0);
    ASSERT_NE(table, nullptr);
    table->onGetLiveLobbyInfoDone(lobby);
    ASSERT_NE(openList(*table), nullptr);
    run(engine::Scene::create());
    step();

    table = sitDown(2, 0);
    ASSERT_NE(table, nullptr);
    lobby.users.push_back("ZWxp");
    table->onGetLiveLobbyInfoDone(lobby);
    const CapsaInviteList* list = openList(*table);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(CapsaInviteUserManager::shard()->getLobbyUsers(), 3);
    // Each cell's button, picture, name and level backs and labels, all in the new grid.
    EXPECT_EQ(list->grid()->getContent()->getChildren().size(), 3U * 6U);
}

// The service may tell of one stop twice; the second comes after the table has reset the game.
TEST_F(CapsaTableTest, ADoubledStopSettlesTheGameOnce) {
    profile().setCoins(1'000'000);
    CapsaGameScene* table = sitDown(2, 1);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->playerIndex(), 1);
    endOn({{}, {0, 4, 8}}, {1'000'000, 1'000'000});
    const uint64_t bets = profile().statsGetBetAmount(GAME_CAPSA);
    const uint32_t piggy = profile().getUIntValue("PIGGY_BANK_COINS", 0);

    table->onGameStopped(Names[0], RoomId);
    const uint64_t coins = profile().getCoins();
    EXPECT_EQ(coins, 1'000'000U - 3 * Deposit);
    EXPECT_EQ(profile().statsGetBetAmount(GAME_CAPSA), bets + Deposit * 100);
    EXPECT_EQ(profile().getUIntValue("PIGGY_BANK_COINS", 0), piggy + Deposit * 40);
    ASSERT_NE(table->resultDialog(), nullptr);

    table->onGameStopped(Names[0], RoomId);
    EXPECT_EQ(profile().getCoins(), coins);
    EXPECT_EQ(profile().statsGetBetAmount(GAME_CAPSA), bets + Deposit * 100);
    EXPECT_EQ(profile().getUIntValue("PIGGY_BANK_COINS", 0), piggy + Deposit * 40);
}

// Seat 1 loses 13 cards' worth (6,500 coins) with 2,000 coins on his card, seat 2 loses 300. Each
// client settles its own player by the same cap: the loser pays what he has, the winner gains what
// was paid, and the balances move by the same amounts on every client, summing to zero.
TEST_F(CapsaTableTest, AShortLoserPaysWhatHeHasAndEveryClientStaysZeroSum) {
    const std::vector<int64_t> published{1'000'000, 2'000, 1'000'000};
    const std::vector<std::vector<int32_t>> hands{
        {}, {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 16}, {20, 24, 28}};
    const std::vector<int64_t> expected{2'300, -2'000, -300};
    std::vector<std::vector<std::string>> shown;
    int64_t total = 0;
    for (size_t local = 0; local < published.size(); ++local) {
        SCOPED_TRACE("client of seat " + std::to_string(local));
        profile().setCoins(static_cast<uint64_t>(published[local]));
        CapsaGameScene* table = sitDown(3, local);
        ASSERT_NE(table, nullptr);
        endOn(hands, published);
        const uint32_t level = profile().getLevel();
        table->onGameStopped(Names[0], RoomId);
        // A level-up bonus is the game's gift, not another player's coins.
        ASSERT_EQ(profile().getLevel(), level);
        const int64_t change = static_cast<int64_t>(profile().getCoins()) - published[local];
        EXPECT_EQ(change, expected[local]);
        total += change;
        // The loser, now below the stake, is sent back to the lobby without a dialog.
        auto* handler = GameHandler::getInstance();
        EXPECT_EQ(handler->isNotEnoughCoins(), local == 1);
        handler->setNotEnoughCoins(false);
        if (local == 1) {
            continue;
        }
        ASSERT_NE(table->resultDialog(), nullptr);
        std::vector<std::string> texts;
        for (const auto& child : table->resultDialog()->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child.get());
                label && label->getName() == "result_coins") {
                texts.push_back(label->getString());
            }
        }
        shown.push_back(texts);
    }
    EXPECT_EQ(total, 0);
    // The rows in the order of the result: the winner, then fewer cards first.
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[0], (std::vector<std::string>{"+2.3 K", "-0.3 K", "-2 K"}));
    EXPECT_EQ(shown[1], shown[0]);
}

// A private table buys an hour while an earlier record of its own is still unanswered. The service
// answers in order; whichever way the two answers go, the gems follow the answer to the send that
// carried the new end, never the other one.
TEST_F(CapsaTableTest, TheGemsForMoreTimeFollowTheAnswerOfTheirOwnSend) {
    using testing_support::Bytes;
    testing_support::FakeServer service;
    Realtime::Client::terminate();
    Realtime::ClientSettings settings;
    settings.port = service.port;
    settings.connectTimeoutMilliseconds = 2000;
    settings.lookupTimeoutMilliseconds = 2000;
    Realtime::Client::initialize("key", "secret", "127.0.0.1", settings);
    Realtime::Client* client = Realtime::Client::getInstance();
    // The client reads what has come without moving its own clock, so no keepalive falls due.
    const auto pumpUntil = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            client->update(0);
            std::this_thread::yield();
        }
        return done();
    };
    client->connect(Names[0]);
    ASSERT_TRUE(service.accept());
    ASSERT_GE(service.readRequest().size(), 16U);
    service.write(testing_support::responseFrame(1, 0, R"({"sessionid":"7"})"));
    ASSERT_TRUE(pumpUntil([&] { return client->getState() == Realtime::STATE_CONNECTED; }));

    profile().setGems(8);
    CapsaGameScene* table = sitDown(2, 0);
    ASSERT_NE(table, nullptr);
    CapsaRoom& room = GameHandler::getInstance()->currentRoom();
    room.privateRoom = true;
    room.room_create_room = static_cast<uint32_t>(host->now + 100);
    // The table's own requests at set-up are read and left unanswered; only record sends count.
    const auto nextRecordSend = [&] {
        for (int frames = 0; frames < 20; ++frames) {
            const Bytes request = service.readRequest();
            if (request.size() >= 16 && request[1] == 25) {
                return true;
            }
        }
        return false;
    };
    struct Case {
        unsigned char earlierResult;
        unsigned char ownResult;
        uint32_t gemsAfter;
    };
    // Each case starts from the gems the one before left.
    const Case cases[] = {{4, 0, 5}, {0, 4, 5}, {0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.earlierResult) + " then " + std::to_string(c.ownResult));
        const uint32_t before = profile().getGems();
        table->sendUpdatedRoom();
        table->buyTimeWithDiamond_Yes();
        EXPECT_EQ(profile().getGems(), before - CapsaGameScene::GemsForMoreTime);
        ASSERT_TRUE(nextRecordSend());
        ASSERT_TRUE(nextRecordSend());
        ASSERT_EQ(table->recordSendsInFlight(), 2U);
        service.write(testing_support::responseFrame(25, c.earlierResult, "{}"));
        service.write(testing_support::responseFrame(25, c.ownResult, "{}"));
        ASSERT_TRUE(pumpUntil([&] { return table->recordSendsInFlight() == 0; }));
        EXPECT_EQ(profile().getGems(), c.gemsAfter);
    }
    run(engine::Scene::create());
    Realtime::Client::terminate();
}

// What a node and its visible pictures and labels cover on the screen.
engine::Rect shownBox(engine::Node* node) {
    engine::Rect box = node->getWorldBoundingBox();
    for (const auto& child : node->getChildren()) {
        if (child->isVisible() && (dynamic_cast<engine::Picture*>(child.get()) != nullptr ||
                                   dynamic_cast<engine::Label*>(child.get()) != nullptr)) {
            box = box.unionWith(shownBox(child.get()));
        }
    }
    return box;
}

// A lobby room with three players seated shows each seat, plate and name whole beside its play
// button, city logo and stake, with the game's own pictures.
TEST_F(CapsaTableTest, ALobbyRoomsSeatsStayClearOfItsButtonLogoAndStake) {
    run(engine::Scene::create());
    engine::Ref<RoomSprite> sprite = RoomSprite::create();
    ASSERT_TRUE(sprite);
    running()->addChild(sprite);
    CapsaRoom& room = sprite->room();
    room.maxplayers = 4;
    room.deposite = Deposit;
    for (size_t seat = 0; seat < 3; ++seat) {
        room.players[seat] = room.players_stored[seat] =
            capsa::onlineUserName("Guest10000" + std::to_string(seat));
    }
    sprite->updateRoom();
    step();
    for (size_t seat = 0; seat < 3; ++seat) {
        CapsaPlayerNode* node = sprite->getPlayerNode(static_cast<int32_t>(seat));
        ASSERT_TRUE(node->isVisible());
        const engine::Rect seatBox = shownBox(node);
        for (const auto& part : sprite->getChildren()) {
            if (dynamic_cast<CapsaPlayerNode*>(part.get()) == nullptr && part->isVisible()) {
                EXPECT_FALSE(seatBox.intersects(shownBox(part.get())))
                    << "seat " << seat << " covers a part at " << part->getPositionX() << ", "
                    << part->getPositionY();
            }
        }
    }
}

// Every node under this one whose name passes the test, in tree order.
std::vector<engine::Node*> namedNodes(engine::Node* root,
                                      const std::function<bool(const std::string&)>& wanted) {
    std::vector<engine::Node*> found;
    std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
        if (wanted(node->getName())) {
            found.push_back(node);
        }
        for (const auto& child : node->getChildren()) {
            visit(child.get());
        }
    };
    visit(root);
    return found;
}

// The hint buttons of a hand that offers four kinds stack up from the clear button without
// touching it and stay below the left player's hand, and Play, Pass and Hint stay clear of the
// right player's hand: on a phone and on a tablet, with the game's own pictures.
TEST_F(CapsaTableTest, FourHintButtonsAndThePlayButtonsStayClearOfTheSideHands) {
    // 3D 3C 3H 4D 4C 5S 6S 7S 9S JS KD AH 2C: a triple, a straight, a flush and a full house.
    const std::vector<int32_t> local{0, 1, 2, 4, 5, 11, 15, 19, 27, 35, 40, 46, 49};
    std::vector<int32_t> others;
    for (int32_t card = 0; card < capsa::CardCount; ++card) {
        if (std::find(local.begin(), local.end(), card) == local.end()) {
            others.push_back(card);
        }
    }
    auto* handler = GameHandler::getInstance();
    const auto coversHand = [&](const engine::Rect& box, size_t seat) {
        for (int32_t number : handler->currentRoom().cards[seat]) {
            if (box.intersects(handler->getCard(number)->getWorldBoundingBox())) {
                return true;
            }
        }
        return false;
    };
    for (const auto& [width, height] : {std::pair{1366, 768}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        engine::Stage::shared().setFrameSize(width, height);
        CapsaGameScene* table = sitDown(4, 0);
        ASSERT_NE(table, nullptr);
        CapsaRoom& room = handler->currentRoom();
        room.state = ROOM_STATE_PLAYING;
        room.cards[0] = local;
        for (size_t seat = 1; seat < 4; ++seat) {
            const auto first = others.begin() + static_cast<std::ptrdiff_t>(13 * (seat - 1));
            room.cards[seat].assign(first, first + 13);
        }
        table->updateCards();
        stepSeconds(2);

        const auto hints =
            namedNodes(table, [](const std::string& name) { return name.rfind("pair_", 0) == 0; });
        ASSERT_EQ(hints.size(), 4U);
        const engine::Rect clear = table->getChildByName("reselect")->getWorldBoundingBox();
        for (engine::Node* hint : hints) {
            const engine::Rect box = hint->getWorldBoundingBox();
            EXPECT_FALSE(box.intersects(clear)) << hint->getName() << " touches the clear button";
            EXPECT_FALSE(coversHand(box, 1)) << hint->getName() << " covers the left hand";
        }
        const auto buttons = namedNodes(table, [](const std::string& name) {
            return name == "play" || name == "pass" || name == "hint";
        });
        ASSERT_EQ(buttons.size(), 3U);
        for (engine::Node* button : buttons) {
            EXPECT_FALSE(coversHand(button->getWorldBoundingBox(), 3))
                << button->getName() << " covers the right hand";
        }
    }
}

} // namespace
} // namespace shelltest
