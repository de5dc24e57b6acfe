/*
 * Checks the room record that clients share as a map of text properties. toMap() writes the fields
 * and fromMap() reads them back, repairing bad values one by one instead of refusing the whole
 * map. Two name lists run through the tests: players holds who sits at the table now,
 * players_stored who holds a seat in the game, and the methods differ in which one they use. The
 * rest covers choosing a new master, freeing seats and drawing room IDs.
 */
#include "Classes/Capsa/Rules/CapsaRoom.h"
#include "hostbridge/Random.h"
#include "tests/Classes/Capsa/Rules/NamedCards.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using Map = CapsaRoom::PropertyMap;

// The properties of a three-seat coin game in play, as a client sends them.
Map gameInPlay() {
    // Seat 1 is empty in players but still named in players_stored, as after a player has left
    // during the game; several tests rely on that difference. With maxplayers 3 the fourth seat
    // stays empty in each list. The tabs and line breaks inside the JSON texts matter, because the
    // round trip compares whole strings.
    return {
        {"owner", "QW5u"},
        {"master", "Qm9AZmJ1c2VyIyEkQUJD"},
        {"winner", ""},
        {"firstturn", "QW5u"},
        {"nextturn", "Q2Fs"},
        {"maxplayers", "3"},
        {"deposite", "500"},
        {"room_create_room", "1767225600"},
        {"private", "1"},
        {"expired", "0"},
        {"betusingcoins", "1"},
        {"maxtime", "12.5"},
        {"state", "5"},
        {"gamerule", "[20, 15, 10, 1, 2, 3, 4, 5]"},
        {"kickout", "{\n\t\"0\":\t\"\",\n\t\"1\":\t\"#@kickout@#\",\n\t\"2\":\t\"\",\n\t\"3\":\t\"\"\n}"},
        {"players", "{\n\t\"0\":\t\"QW5u\",\n\t\"1\":\t\"\",\n\t\"2\":\t\"Q2Fs\",\n\t\"3\":\t\"\"\n}"},
        {"players_stored", "{\n\t\"0\":\t\"QW5u\",\n\t\"1\":\t\"Qm9AZmJ1c2VyIyEkQUJD\",\n\t\"2\":\t\"Q2Fs\","
                           "\n\t\"3\":\t\"\"\n}"},
        {"cards", "{\n\t\"0\":\t[0, 17, 33, 51],\n\t\"1\":\t[4, 5],\n\t\"2\":\t[48],\n\t\"3\":\t[]\n}"},
        {"throwncards", "{\n\t\"0\":\t[],\n\t\"1\":\t[8, 9],\n\t\"2\":\t[12, 13],\n\t\"3\":\t[]\n}"},
    };
}

// What a reset record sends.
Map resetRecord() {
    const std::string emptyNames = "{\n\t\"0\":\t\"\",\n\t\"1\":\t\"\",\n\t\"2\":\t\"\",\n\t\"3\":\t\"\"\n}";
    const std::string emptyLists = "{\n\t\"0\":\t[],\n\t\"1\":\t[],\n\t\"2\":\t[],\n\t\"3\":\t[]\n}";
    return {
        {"owner", ""},
        {"master", ""},
        {"winner", ""},
        {"firstturn", ""},
        {"nextturn", ""},
        {"maxplayers", "0"},
        {"deposite", "0"},
        {"room_create_room", "0"},
        {"private", "0"},
        {"expired", "0"},
        {"betusingcoins", "0"},
        {"maxtime", "0"},
        {"state", "0"},
        {"gamerule", "[20, 15, 10, 1, 2, 3, 4, 5]"},
        {"kickout", emptyNames},
        {"players", emptyNames},
        {"players_stored", emptyNames},
        {"cards", emptyLists},
        {"throwncards", emptyLists},
    };
}

// A reset record has zero seats, so none is free and isFull() is true. The seat names are all
// empty here, yet looking up an empty name must find nothing, or a free seat would pass for a
// player.
TEST(CapsaRoom, ResetRecord) {
    CapsaRoom room;
    Map properties;
    room.toMap(properties);
    EXPECT_EQ(properties, resetRecord());
    EXPECT_TRUE(room.isFull());
    EXPECT_EQ(room.getPlayerCount(), 0);
    EXPECT_EQ(room.getPlayerIndex("QW5u"), -1);
    EXPECT_EQ(room.getPlayerIndex(""), -1);
    EXPECT_FALSE(room.isContainPlayer(""));
}

// Reading and writing again must give back the same text in each property, down to the spacing in
// the JSON and the form of numbers such as 12.5.
TEST(CapsaRoom, ExampleRecordRoundTripsByteForByte) {
    const Map sent = gameInPlay();
    CapsaRoom room;
    ASSERT_TRUE(room.fromMap(sent));
    Map written;
    room.toMap(written);
    EXPECT_EQ(written, sent);
}

TEST(CapsaRoom, ReadsTheFieldsOfAGameInPlay) {
    CapsaRoom room;
    room.m_roomID = "1001";
    // Set before reading, to show that fromMap() leaves the player cards at the seats as they
    // were.
    room.m_seatPlayers[1].m_level = 9;
    ASSERT_TRUE(room.fromMap(gameInPlay(), "1001"));
    EXPECT_EQ(room.master, "Qm9AZmJ1c2VyIyEkQUJD");
    EXPECT_EQ(room.maxplayers, 3U);
    EXPECT_EQ(room.deposite, 500U);
    // Joining takes a hundred times the stake: 500 * 100 = 50,000.
    EXPECT_EQ(room.coinsToJoin(), 50'000U);
    EXPECT_EQ(room.room_create_room, 1'767'225'600);
    EXPECT_TRUE(room.privateRoom && room.betusingcoins && !room.expired);
    EXPECT_FLOAT_EQ(room.maxtime, 12.5F);
    EXPECT_EQ(room.state, 5);
    EXPECT_EQ(room.cards[0], cards("3D 7C JC 2S"));
    EXPECT_EQ(room.kickout[1], "#@kickout@#");
    // Not part of the properties.
    EXPECT_EQ(room.m_roomID, "1001");
    EXPECT_EQ(room.m_seatPlayers[1].m_level, 9);
    // The room is full although seat 1 has been left, because isFull() looks at players_stored,
    // where three of three seats are named. getPlayerCount() looks at players and so finds only
    // two.
    EXPECT_TRUE(room.isFull());
    EXPECT_TRUE(room.isContainPlayer("Q2Fs"));
    EXPECT_EQ(room.getPlayerCount(), 2);
    EXPECT_EQ(room.getPlayerIndex("Q2Fs"), 2);
}

// A whole number of seconds is written without a decimal point, and a fraction without trailing
// zeros, which the byte-for-byte round trip needs.
TEST(CapsaRoom, TurnTimesAreWrittenInTheirShortestForm) {
    CapsaRoom room;
    Map properties;
    for (const auto& [seconds, text] : {std::pair{30.0F, "30"}, {15.0F, "15"}, {7.25F, "7.25"}}) {
        room.maxtime = seconds;
        room.toMap(properties);
        EXPECT_EQ(properties.at("maxtime"), text);
    }
}

// The record writes 19 keys of its own. With the one foreign key that makes 20, so "owner" was
// overwritten in place and "extra" left standing.
TEST(CapsaRoom, ToMapLeavesOtherKeysAlone) {
    Map properties{{"owner", "old"}, {"extra", "kept"}};
    CapsaRoom().toMap(properties);
    EXPECT_EQ(properties.size(), 20U);
    EXPECT_EQ(properties.at("owner"), "");
    EXPECT_EQ(properties.at("extra"), "kept");
}

// One change to the game in play, and what the record holds after reading it.
struct Hostile {
    const char* what;
    const char* key;
    const char* value; // null removes the key
    std::function<void(const CapsaRoom&)> check;
};

// Each row changes one property and checks the repair. Whole numbers are read up to the first
// character that does not fit, so " 12abc" gives 12 and a word gives 0, and they stop at the
// limits of their type. A flag is true only for exactly "1", since even "10" reads as false. A
// turn time that is not finite becomes 0.
TEST(CapsaRoom, HostileValuesAreRepairedFieldByField) {
    const Hostile table[] = {
        {"huge stake", "deposite", "99999999999999999999",
         [](const CapsaRoom& r) { EXPECT_EQ(r.deposite, std::numeric_limits<uint32_t>::max()); }},
        {"negative stake", "deposite", "-5", [](const CapsaRoom& r) { EXPECT_EQ(r.deposite, 0U); }},
        {"stake with a tail", "deposite", " 12abc", [](const CapsaRoom& r) { EXPECT_EQ(r.deposite, 12U); }},
        {"stake as a word", "deposite", "lots", [](const CapsaRoom& r) { EXPECT_EQ(r.deposite, 0U); }},
        {"huge end time", "room_create_room", "99999999999",
         [](const CapsaRoom& r) { EXPECT_EQ(r.room_create_room, std::numeric_limits<int32_t>::max()); }},
        {"far past end time", "room_create_room", "-99999999999",
         [](const CapsaRoom& r) { EXPECT_EQ(r.room_create_room, std::numeric_limits<int32_t>::min()); }},
        {"size with a tail", "maxplayers", "3 seats",
         [](const CapsaRoom& r) { EXPECT_EQ(r.maxplayers, 3U); }},
        {"word for a flag", "private", "yes", [](const CapsaRoom& r) { EXPECT_FALSE(r.privateRoom); }},
        {"longer number for a flag", "private", "10",
         [](const CapsaRoom& r) { EXPECT_FALSE(r.privateRoom); }},
        {"turn time not a number", "maxtime", "nan", [](const CapsaRoom& r) { EXPECT_EQ(r.maxtime, 0.0F); }},
        {"endless turn time", "maxtime", "1e999", [](const CapsaRoom& r) { EXPECT_EQ(r.maxtime, 0.0F); }},
        {"rule points out of range", "gamerule",
         "[1e300, -7, 3.9, \"x\", 99999999999999999999, 1, 1, 1, 1, 1]",
         [](const CapsaRoom& r) {
             // By position: 1e300 and the 20-digit number are out of range and "x" is no number,
             // so those three keep their defaults 20, 2 and 1. The -7 is raised to 0 and 3.9 cut
             // to 3. Entries after the eighth are ignored.
             EXPECT_EQ(r.gamerule, (CapsaRulePoints{20, 0, 3, 1, 2, 1, 1, 1}));
         }},
        {"three rule points", "gamerule", "[5, 4, 3]",
         [](const CapsaRoom& r) {
             // A short array replaces only the points it has; the other five keep their defaults.
             EXPECT_EQ(r.gamerule, (CapsaRulePoints{5, 4, 3, 1, 2, 3, 4, 5}));
         }},
        {"rule points not an array", "gamerule", "{\"0\": 1}",
         [](const CapsaRoom& r) { EXPECT_EQ(r.gamerule, CapsaDefaultRulePoints); }},
        {"foreign card numbers", "cards",
         "{\"0\": [52, -1, 3.5, \"7\", 7, 7, 9007199254740993, 1e300], \"1\": [7, 8], \"2\": 4}",
         [](const CapsaRoom& r) {
             // Only whole numbers from 0 to 51 are kept, and a card can be in one hand only. Seat
             // 0 is read first and takes the 7, so the 7 listed for seat 1 is dropped and just the
             // 8 remains.
             EXPECT_EQ(r.cards[0], (std::vector<int32_t>{7}));
             EXPECT_EQ(r.cards[1], (std::vector<int32_t>{8}));
             EXPECT_TRUE(r.cards[2].empty());
         }},
        {"overlong hand", "cards", "{\"0\": [0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15]}",
         [](const CapsaRoom& r) { EXPECT_EQ(r.cards[0].size(), CapsaRoom::HandSize); }},
        {"repeated and overlong play", "throwncards", "{\"0\": [1, 1, 2], \"1\": [1, 2, 3, 4, 5, 6, 7]}",
         [](const CapsaRoom& r) {
             // A repeated card is dropped within one play, but unlike in the hands the same card
             // may stand at two seats. The play of seven is cut to its first five, the largest
             // combination there is.
             EXPECT_EQ(r.throwncards[0], (std::vector<int32_t>{1, 2}));
             EXPECT_EQ(r.throwncards[1], (std::vector<int32_t>{1, 2, 3, 4, 5}));
         }},
        {"names of other types", "players", "{\"0\": 5, \"1\": null, \"2\": \"Q2Fs\", \"3\": [\"x\"]}",
         [](const CapsaRoom& r) {
             EXPECT_EQ(r.players, (std::array<std::string, 4>{"", "", "Q2Fs", ""}));
         }},
        {"names not JSON", "players", "{{{", [](const CapsaRoom& r) { EXPECT_EQ(r.getPlayerCount(), 0); }},
        {"seat beyond the table", "players_stored", "{\"0\": \"QW5u\", \"3\": \"RXZl\"}",
         [](const CapsaRoom& r) {
             // With three seats, a name at index 3 is dropped, so nobody can hold a seat outside
             // the table.
             EXPECT_EQ(r.players_stored[3], "");
             EXPECT_FALSE(r.isContainPlayer("RXZl"));
         }},
        {"no stored names", "players_stored", nullptr,
         [](const CapsaRoom& r) {
             // The names in players are still there, yet QW5u is not found: like isFull(),
             // getPlayerIndex() goes by players_stored.
             EXPECT_FALSE(r.isFull());
             EXPECT_EQ(r.getPlayerIndex("QW5u"), -1);
         }},
    };
    for (const Hostile& row : table) {
        SCOPED_TRACE(row.what);
        Map properties = gameInPlay();
        if (row.value == nullptr) {
            properties.erase(row.key);
        } else {
            properties[row.key] = row.value;
        }
        CapsaRoom room;
        // Even a badly damaged value does not make fromMap() fail; it is repaired and the call
        // still returns true.
        ASSERT_TRUE(room.fromMap(properties));
        row.check(room);
    }
}

// A size outside 2 to 4, or one that is no number, keeps the size the record had. 4294967298 is
// 2^32 + 2 and would pass as 2 if it were cut to 32 bits before the check.
TEST(CapsaRoom, ABadSizeKeepsTheSeatsAndTheOtherKeysAreStillRead) {
    const char* sizes[] = {"0", "1", "5", "-4", "4294967298", "four", nullptr};
    for (const char* size : sizes) {
        SCOPED_TRACE(size == nullptr ? "missing" : size);
        Map properties = gameInPlay();
        if (size == nullptr) {
            properties.erase("maxplayers");
        } else {
            properties["maxplayers"] = size;
        }
        CapsaRoom room;
        room.owner = "old";
        // An earlier size of 4 differs from the 3 in the example, so the test can tell a kept size
        // from one that was read.
        room.maxplayers = 4;
        EXPECT_TRUE(room.fromMap(properties));
        EXPECT_EQ(room.maxplayers, 4U);
        EXPECT_EQ(room.owner, "QW5u");
        EXPECT_EQ(room.deposite, 500U);
        EXPECT_EQ(room.state, 5);
        EXPECT_EQ(room.players_stored[2], "Q2Fs");
        EXPECT_FALSE(room.isFull()) << "three of four seats";
        // A record never read before stays without seats, which the lobby lists as no table.
        CapsaRoom fresh;
        EXPECT_TRUE(fresh.fromMap(properties));
        EXPECT_EQ(fresh.maxplayers, 0U);
        EXPECT_EQ(fresh.owner, "QW5u");
    }
}

// When a room ID is passed and differs from the record's own, fromMap() returns false before
// changing a field.
TEST(CapsaRoom, RecordsOfAnotherRoomAreIgnored) {
    CapsaRoom room;
    room.m_roomID = "1001";
    EXPECT_FALSE(room.fromMap(gameInPlay(), "1002"));
    EXPECT_EQ(room.owner, "");
    // An empty map resets the record, as a room without properties reads.
    room.owner = "old";
    EXPECT_TRUE(room.fromMap({}));
    EXPECT_EQ(room.owner, "");
}

// Clients that see the same seats must arrive at the same master without asking each other, so the
// choice depends on the names alone and not on seat order. Empty seats are skipped. The result is
// true when the old master was not seated and a new choice was made, even if the table is empty
// and the choice is no name.
TEST(CapsaRoom, NewMasterIsTheSmallestSeatedNameInByteOrder) {
    CapsaRoom room;
    room.maxplayers = 4;
    room.players = {"", "QUJJ", "QUJK", ""};
    room.master = "gone";
    EXPECT_TRUE(room.isSelectedNewMaster());
    EXPECT_EQ(room.master, "QUJJ");
    // A prefix comes first; a byte above 127 comes after every letter.
    room.players = {"QUJKaa", "QUJK", "\xC3\x80", ""};
    room.master = "gone";
    EXPECT_TRUE(room.isSelectedNewMaster());
    EXPECT_EQ(room.master, "QUJK");
    // A seated master keeps the role, whoever else sits.
    room.players = {"QQ==", "", "", "Wg=="};
    room.master = "Wg==";
    EXPECT_FALSE(room.isSelectedNewMaster());
    EXPECT_EQ(room.master, "Wg==");
    room.players = {"", "", "", ""};
    EXPECT_TRUE(room.isSelectedNewMaster());
    EXPECT_EQ(room.master, "");
}

// Only players is cleared; the seat holder stays in players_stored. stripNonUsers() takes the
// names that may stay, so the listed Qg== keeps its seat.
TEST(CapsaRoom, RemoveUserFreesEverySeatOfThatName) {
    CapsaRoom room;
    room.maxplayers = 4;
    room.players = {"QQ==", "Qg==", "QQ==", ""};
    room.players_stored = room.players;
    room.removeUser("QQ==");
    EXPECT_EQ(room.players, (std::array<std::string, 4>{"", "Qg==", "", ""}));
    EXPECT_EQ(room.players_stored[0], "QQ==");
    room.stripNonUsers({"Qg=="});
    EXPECT_EQ(room.players[1], "Qg==");
}

TEST(CapsaRoom, RoomIdsAreTenCapitalLetters) {
    // Each draw from 0 to 25 picks one letter, 0 for A and 25 for Z. The ten queued draws are used
    // up by the first ID, so the second is checked only for its length and its letters.
    casino::queueDraws({0, 25, 1, 24, 2, 23, 3, 22, 4, 21});
    EXPECT_EQ(CapsaRoom::generateRandomRoomID(), "AZBYCXDWEV");
    const std::string id = CapsaRoom::generateRandomRoomID();
    ASSERT_EQ(id.size(), 10U);
    for (char letter : id) {
        EXPECT_TRUE(letter >= 'A' && letter <= 'Z') << id;
    }
}

} // namespace
