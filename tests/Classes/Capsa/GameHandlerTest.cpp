/*
 * Exercises the one session object of the game: stored settings, card views, the published player
 * card, the start of online services, room creation and the progress overlay. GameHandler,
 * PlayerProfile and the key-value store are shared by all these tests, so a value set in one is
 * still there in the next. For that reason tests set the name, coins or level they depend on, and
 * the first-run test must come before any other use of the session. Callbacks that capture a
 * test's local variables are replaced by empty ones where the test ends with setUserDataSender.
 */
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Profile/PlayerProfile.h"
#include "hostbridge/Random.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Scheduler.h"
#include "tests/Classes/Capsa/CapsaTestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The first use of the session object in this program: nothing stored yet.
TEST(GameHandler, FirstRun) {
    GameHandler* handler = GameHandler::getInstance();
    ASSERT_NE(handler, nullptr);
    // A second call returns the same object, which the tests below rely on when they fetch it
    // anew.
    EXPECT_EQ(GameHandler::getInstance(), handler);
    EXPECT_EQ(handler->getPlayerName(), "");
    EXPECT_TRUE(handler->getFirstBig2Pocker());
    EXPECT_EQ(handler->loadSessionID(), 0);
    EXPECT_EQ(handler->loadRoomID(), "");
    EXPECT_EQ(handler->getLastRunTime(), 0);
    EXPECT_EQ(handler->m_rulePoints, CapsaDefaultRulePoints);
    EXPECT_EQ(handler->getRunningScene(), GameHandler::OutsideCapsa);
    EXPECT_EQ(handler->getSelectedCityIndex(), 0);
    // One expectation for three flags: it fails as soon as one of them is set.
    EXPECT_FALSE(handler->isConnected() || handler->isNotEnoughCoins() || handler->isNeedToGetRoomData());
    EXPECT_FALSE(handler->isRealtimeInitialized());
}

TEST(GameHandler, CardViewsByNumber) {
    GameHandler* handler = GameHandler::getInstance();
    ASSERT_NE(handler->getCard(0), nullptr);
    EXPECT_EQ(handler->getCard(0)->getCardWeight(), 0);
    EXPECT_EQ(handler->getCard(0)->getCardSuit(), 0);
    ASSERT_NE(handler->getCard(51), nullptr);
    // 51 = 12 * 4 + 3, the highest weight in the last suit; number 0 above is the lowest in the
    // first.
    EXPECT_EQ(handler->getCard(51)->getCardWeight(), 12);
    EXPECT_EQ(handler->getCard(51)->getCardSuit(), 3);
    for (int32_t number = 0; number < 52; ++number) {
        EXPECT_EQ(handler->getCard(number)->getCardNumber(), number);
    }
    // The deck runs from 0 to 51, and a number on either side of it gives null instead of a view.
    EXPECT_EQ(handler->getCard(52), nullptr);
    EXPECT_EQ(handler->getCard(-1), nullptr);

    // A view the table still shows stays with the table; the session holds a fresh one.
    const engine::Ref<CardSprite> old(handler->getCard(7));
    old->setSelected(true);
    handler->resetCards();
    ASSERT_NE(handler->getCard(7), nullptr);
    EXPECT_NE(handler->getCard(7), old.get());
    // The selection stayed on the old view; the new one starts unselected.
    EXPECT_FALSE(handler->getCard(7)->isSelected());
    // Just the local Ref is left, so resetCards has given up the session's own hold.
    EXPECT_EQ(old->ownerCount(), 1);
}

TEST(GameHandler, StoredKeysAreFlushedAndReadBack) {
    GameHandler* handler = GameHandler::getInstance();
    handler->setPlayerName("QW5u");
    // Setting the name changes it in memory; this call is what stores it. The values below need no
    // separate save call.
    handler->savePlayerName();
    handler->setFirstBig2Pocker(false);
    handler->saveSessionID(123456);
    handler->saveRoomID("1001");
    handler->setLastRunTime(1767225600U);

    // Read from the file again, as the next start of the program would.
    handler->setPlayerName("");
    engine::KeyValueStore::shared().reload();
    // reload refreshes the store, and loadSettings then copies the name from it into the session.
    handler->loadSettings();
    EXPECT_EQ(handler->getPlayerName(), "QW5u");
    EXPECT_FALSE(handler->getFirstBig2Pocker());
    EXPECT_EQ(handler->loadSessionID(), 123456);
    EXPECT_EQ(handler->loadRoomID(), "1001");
    EXPECT_EQ(handler->getLastRunTime(), 1767225600);

    // The start-up forgets the session and the room.
    handler->saveSessionID(0);
    handler->saveRoomID("");
    // Reloading again shows that the zero and the empty string reached the file too, and did not
    // merely change the values in memory.
    engine::KeyValueStore::shared().reload();
    EXPECT_EQ(handler->loadSessionID(), 0);
    EXPECT_EQ(handler->loadRoomID(), "");
}

TEST(GameHandler, PlayerCardIsPublishedOnlyUnderAName) {
    GameHandler* handler = GameHandler::getInstance();
    std::vector<std::pair<std::string, std::string>> sent;
    // The sender stands in for the user service. It holds a reference to sent, so it must not
    // outlive this test.
    handler->setUserDataSender(
        [&](const std::string& name, const std::string& data) { sent.emplace_back(name, data); });
    PlayerProfile::getInstance()->setLevel(7);
    PlayerProfile::getInstance()->setCoins(125'000);

    handler->setPlayerName("");
    handler->sendPlayerProfile();
    // With no name there is no user to publish under, so the call sends nothing.
    EXPECT_TRUE(sent.empty());

    handler->setPlayerName("QW5u");
    handler->sendPlayerProfile();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].first, "QW5u");
    // The text is compared byte for byte, so the tabs, the line breaks and the order of the fields
    // matter as well as the values.
    EXPECT_EQ(sent[0].second, "{\n\t\"level\":\t7,\n\t\"gold\":\t125000,\n\t\"url\":\t\"\"\n}");
    // Publishing also refreshes the session's own copy of the player.
    EXPECT_EQ(handler->getPlayer().m_gold, 125'000);
    handler->setUserDataSender({});
}

// While connected, the card follows the profile's coins and level within one check; it is not
// sent again when nothing changed, nor at all once disconnected.
TEST(GameHandler, PlayerCardFollowsTheProfileWhileConnected) {
    GameHandler* handler = GameHandler::getInstance();
    std::vector<std::string> sent;
    handler->setUserDataSender([&](const std::string&, const std::string& data) { sent.push_back(data); });
    PlayerProfile& profile = *PlayerProfile::getInstance();
    profile.setLevel(7);
    profile.setCoins(3'500);
    handler->setPlayerName("QW5u");
    // Publishes the starting card before connecting, so the first case below has no difference to
    // report.
    handler->sendPlayerProfile();
    handler->setConnected(true);
    // Moves the scheduler on by exactly one check interval, without waiting in real time.
    const auto check = [] { engine::Scheduler::shared().step(GameHandler::CardCheckSeconds); };

    struct Change {
        const char* what;
        std::function<void()> change;
        bool published;
    };
    // The cases build on each other and must stay in this order: coins go from 3,500 to 1,003,500,
    // then the level from 7 to 8, and the last coin is added after the connection is gone.
    const Change changes[] = {
        {"nothing", [] {}, false},
        {"coins bought", [&] { profile.addCoins(1'000'000); }, true},
        {"a level", [&] { profile.setLevel(8); }, true},
        {"disconnected, coins",
         [&] {
             handler->setConnected(false);
             profile.addCoins(1);
         },
         false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Drops what earlier cases sent, so the count below belongs to this case alone.
        sent.clear();
        c.change();
        check();
        // The second check finds the card already published; a count of 2 would mean that it was
        // sent again without a change.
        check();
        EXPECT_EQ(sent.size(), c.published ? 1U : 0U);
    }
    // 3,500 + 1,000,000. The coin added while disconnected is in the profile but not in the card.
    EXPECT_EQ(handler->getPlayer().m_gold, 1'003'500);
    EXPECT_EQ(handler->getPlayer().m_level, 8);
    handler->setUserDataSender({});
}

TEST(GameHandler, OnlineServicesStartOnce) {
    GameHandler* handler = GameHandler::getInstance();
    std::vector<std::pair<std::string, std::string>> started;
    handler->setUserServiceStart(
        [&](const std::string& key, const std::string& secret) { started.emplace_back(key, secret); });
    GameHandler::OnlineServices services;
    services.realtimeApiKey = "realtime-key";
    services.realtimeSecretKey = "realtime-secret";
    services.userServiceApiKey = "user-key";
    services.userServiceSecretKey = "user-secret";
    handler->initRealtime(services);
    // Repeated on purpose: the list below holds a single start, so the second call did not start
    // the service again.
    handler->initRealtime(services);
    // The user service receives its own pair of keys, not the realtime pair.
    EXPECT_EQ(started, (std::vector<std::pair<std::string, std::string>>{{"user-key", "user-secret"}}));
    EXPECT_TRUE(handler->isRealtimeInitialized());
    ASSERT_NE(Realtime::Client::getInstance(), nullptr);
    // The client exists after the call but has not connected; connecting is a separate step.
    EXPECT_EQ(Realtime::Client::getInstance()->getState(), Realtime::STATE_DISCONNECTED);
    // Removes the shared client, so it does not stay behind for later tests.
    Realtime::Client::terminate();
}

TEST(GameHandler, MakeRoomAfterAFinishedGame) {
    GameHandler* handler = GameHandler::getInstance();
    handler->setPlayerName("QW5u");
    // A reference to the session's room, so what makeRoom does shows up here without fetching it
    // again.
    CapsaRoom& room = handler->currentRoom();
    room.m_roomID = "OLDROOMIDX";
    // Another player fills every role, so a role held by QW5u afterwards was assigned by makeRoom.
    room.owner = room.master = room.winner = room.firstturn = room.nextturn = "Q2Fs";
    room.players = {"Q2Fs", "QW5u", "RGFu", ""};
    room.players_stored = room.players;
    room.cards[1] = {0, 1, 2};
    room.throwncards[2] = {3};
    room.kickout[0] = "#@kickout@#";
    room.state = 5;
    room.deposite = 500;
    room.maxplayers = 3;
    room.room_create_room = 1767225600;
    handler->m_rulePoints = {10, 5, 5, 1, 1, 1, 1, 1};

    // Each draw picks a letter counted from A = 0: 13 is N, 4 is E, 22 is W, and 0 to 6 give A to
    // G. Ten draws make the ten letters of the room name.
    casino::queueDraws({13, 4, 22, 0, 1, 2, 3, 4, 5, 6});
    handler->makeRoom();
    EXPECT_EQ(room.m_roomID, "NEWABCDEFG");
    EXPECT_EQ(room.players, (std::array<std::string, 4>{"QW5u", "", "", ""}));
    // The stored list has to follow the new one, or the players of the finished game would remain
    // in it.
    EXPECT_EQ(room.players_stored, room.players);
    EXPECT_EQ(room.master, "QW5u");
    EXPECT_TRUE(handler->isMaster());
    // The maker becomes master but not owner: the old owner is cleared and nobody takes the place.
    EXPECT_EQ(room.owner, "");
    EXPECT_FALSE(handler->isOwner());
    EXPECT_TRUE(room.winner.empty() && room.firstturn.empty() && room.nextturn.empty());
    EXPECT_TRUE(room.cards[1].empty() && room.throwncards[2].empty() && room.kickout[0].empty());
    EXPECT_EQ(room.state, 0);
    // The room takes the points chosen in the session, not the default ones.
    EXPECT_EQ(room.gamerule, handler->m_rulePoints);
    // Left for the caller to set.
    EXPECT_EQ(room.deposite, 500U);
    EXPECT_EQ(room.maxplayers, 3U);
    EXPECT_EQ(room.room_create_room, 1767225600);
    // The points belong to the shared session, so the default is put back for later tests.
    handler->m_rulePoints = CapsaDefaultRulePoints;
}

TEST(GameHandler, OneProgressOverlayMovesBetweenScenes) {
    GameHandler* handler = GameHandler::getInstance();
    // Without the shell's overlay there is nothing to show.
    handler->showProcess(engine::Node::create().get(), "Connecting...");
    handler->hideProcess();

    int32_t made = 0;
    std::vector<std::string> titles;
    // The first function makes the overlay and the second sets its title; made counts how often a
    // new overlay is asked for.
    handler->setProcessLayerSeam({[&] {
                                      ++made;
                                      return engine::Node::create();
                                  },
                                  [&](engine::Node&, const std::string& title) { titles.push_back(title); }});
    const engine::Ref<engine::Node> lobby = engine::Node::create();
    const engine::Ref<engine::Node> table = engine::Node::create();
    handler->showProcess(lobby.get(), "Connecting...");
    ASSERT_EQ(lobby->getChildrenCount(), 1U);
    // Holding a Ref keeps the overlay alive while it has no parent, so it can be compared later.
    const engine::Ref<engine::Node> overlay = lobby->getChildren().front();
    EXPECT_EQ(overlay->getLocalZOrder(), GameHandler::ProcessLayerZOrder);

    handler->showProcess(table.get(), "Joining room...");
    // A node has one parent at a time, so the overlay must leave the lobby before the table can
    // take it.
    EXPECT_EQ(lobby->getChildrenCount(), 0U);
    ASSERT_EQ(table->getChildrenCount(), 1U);
    EXPECT_EQ(table->getChildren().front(), overlay);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(titles, (std::vector<std::string>{"Connecting...", "Joining room..."}));

    handler->hideProcess();
    EXPECT_EQ(table->getChildrenCount(), 0U);
    EXPECT_EQ(overlay->getParent(), nullptr);
    // Hiding an overlay that is already hidden has no effect.
    handler->hideProcess();
    handler->showProcess(lobby.get(), "Again");
    // The hidden overlay was kept and is shown again, not made anew.
    EXPECT_EQ(lobby->getChildren().front(), overlay);
    handler->hideProcess();
}

} // namespace
