// The Big Two room record as a table receives it: the properties text of a room notification, read
// into the record, then scored and hinted as the table does. A record read and written again must
// read back to itself, so that every client that relays it keeps the same table.

#include "Classes/Capsa/Rules/Big2PokerModel.h"
#include "Classes/Capsa/Rules/CapsaHints.h"
#include "Classes/Capsa/Rules/CapsaRoom.h"
#include "Classes/Capsa/Rules/CapsaScore.h"
#include "realtime/Json.h"
#include "tests/fuzz/FuzzSupport.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CapsaRoom::PropertyMap properties = Realtime::jsonTextToMap(text);

    CapsaRoom room;
    room.m_roomID = "ABCDEFGHIJ";
    // An empty map resets the record and keeps its size, which is no table to check.
    if (!room.fromMap(properties, room.m_roomID) || properties.empty()) {
        return 0;
    }
    fuzzing::check(room.seatsInPlay() <= CapsaRoom::SeatCount, "no more seats than the table has");
    for (size_t seat = 0; seat < CapsaRoom::SeatCount; ++seat) {
        fuzzing::check(room.cards[seat].size() <= CapsaRoom::HandSize, "a hand holds at most 13 cards");
        fuzzing::check(room.throwncards[seat].size() <= CapsaRoom::PlaySize, "a play holds at most 5 cards");
    }

    // Written and read again, the record is the same record.
    CapsaRoom::PropertyMap written;
    room.toMap(written);
    CapsaRoom again;
    fuzzing::check(again.fromMap(written), "a written record reads back");
    CapsaRoom::PropertyMap rewritten;
    again.toMap(rewritten);
    fuzzing::check(rewritten == written, "a written record reads back unchanged");
    // It also survives the trip through the properties text.
    fuzzing::check(Realtime::jsonTextToMap(Realtime::mapToJsonText(written)) == written,
                   "the properties text keeps every value");

    // What the table does with a record: who plays, what each play is worth, who pays what.
    (void)room.isFull();
    (void)room.getPlayerCount();
    (void)room.isContainPlayer(room.owner);
    (void)room.getPlayerIndex(room.nextturn);
    for (size_t seat = 0; seat < room.seatsInPlay(); ++seat) {
        const Big2PokerModel play(room.throwncards[seat]);
        const Big2PokerModel previous(room.throwncards[(seat + 1) % room.seatsInPlay()]);
        (void)play.canGo(&previous);
        (void)Big2PokerModel::getHigherCardPairFromArray(room.cards[seat]);
        (void)capsa::findCardPairs(room.cards[seat]);
        (void)capsa::cardsLeftPenalty(room.cards[seat], room.gamerule);
    }
    capsa::SeatScores scores{};
    (void)capsa::resultOrder(room);
    capsa::payBomb(room, 0, capsa::StraightFlushBombPoints, scores);
    capsa::addFinalScores(room, scores);
    for (const int32_t score : scores) {
        (void)capsa::coinChange(score, room.deposite);
    }
    room.removeUser(room.master);
    (void)room.isSelectedNewMaster();
    return 0;
}
