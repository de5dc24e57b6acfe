#pragma once
// The record of one online Big Two room. The realtime service keeps the shared copy as room
// properties (text keys to text values); whoever changes the room writes the whole record with
// toMap and sends every key, and every client reads the whole record back with fromMap. Nothing
// referees the table, so what a peer sends is read defensively: bad cards are dropped, a record
// of another room or of an impossible size is ignored, and numbers clamp instead of wrapping.

#include "Classes/Capsa/Rules/CapsaPlayer.h"
#include "Classes/Capsa/Rules/CapsaRulePoints.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The stake unit of each city's rooms: the only stakes the game offers.
inline constexpr std::array<int32_t, 8> CapsaCityDeposits{100, 500, 1000, 2500, 5000, 10000, 25000, 50000};

class CapsaRoom {
public:
    using PropertyMap = std::map<std::string, std::string>;

    static constexpr size_t SeatCount = 4;
    static constexpr uint32_t MinPlayers = 2;
    static constexpr uint32_t MaxPlayers = 4;
    static constexpr size_t HandSize = 13;
    static constexpr size_t PlaySize = 5;
    static constexpr size_t RoomIdLength = 10;
    // Joining a room needs this many stake units in coins.
    static constexpr uint64_t StakeUnitsToJoin = 100;

    CapsaRoom() { init(); }

    // Resets what the properties carry; the player cards, stake, size, private-room end and room
    // id keep their values.
    void init();

    // Ten upper-case letters.
    static std::string generateRandomRoomID();

    // Writes the 19 keys, replacing their values and leaving other keys alone.
    void toMap(PropertyMap& properties) const;
    // Resets and reads the record back; true. A "maxplayers" that is missing or not 2 to 4 keeps
    // the number of seats the record had; every other key is read as usual.
    bool fromMap(const PropertyMap& properties);
    // The same for properties that name their room: those of another room are ignored.
    bool fromMap(const PropertyMap& properties, const std::string& roomId);

    // Every seat in play holds a stored player; a reset record (no seats) counts as full.
    bool isFull() const;
    bool isContainPlayer(const std::string& name) const;
    // Frees every seat whose present user has that name; the stored names stay.
    void removeUser(const std::string& name);
    // Kept for the callers that pass the users present in the live room; the record does not
    // depend on them, so nothing changes.
    void stripNonUsers(const std::vector<std::string>& presentUsers);
    // When the master has left, the seated name first in byte order becomes master (empty when
    // nobody sits), so every client that holds the same record picks the same one.
    bool isSelectedNewMaster();
    int32_t getPlayerCount() const;
    // The first seat whose stored name is this one, or -1.
    int32_t getPlayerIndex(const std::string& name) const;

    // The coins a player needs to join from the room list: the stake unit times 100, which cannot
    // overflow, whether or not the room bets coins.
    uint64_t coinsToJoin() const { return static_cast<uint64_t>(deposite) * StakeUnitsToJoin; }
    // The stake unit an invitation to this room names: none for a room that bets no coins.
    uint32_t invitationStake() const { return betusingcoins ? deposite : 0; }
    // The coins a player needs to come in by invitation.
    uint64_t coinsToJoinByInvitation() const {
        return static_cast<uint64_t>(invitationStake()) * StakeUnitsToJoin;
    }
    // The seats 0 to maxplayers - 1, never more than the four.
    size_t seatsInPlay() const { return std::min<size_t>(maxplayers, SeatCount); }

    std::string owner;
    std::string master;
    std::string winner;
    std::string firstturn;
    std::string nextturn;
    std::array<std::string, SeatCount> players;
    std::array<std::string, SeatCount> players_stored;
    std::array<std::vector<int32_t>, SeatCount> cards;
    std::array<std::vector<int32_t>, SeatCount> throwncards;
    std::array<std::string, SeatCount> kickout;
    CapsaRulePoints gamerule = CapsaDefaultRulePoints;
    std::array<CapsaPlayer, SeatCount> m_seatPlayers;
    uint32_t deposite = 0;
    uint32_t maxplayers = 0;
    float maxtime = 0;
    // The property "private"; the word itself is taken in C++.
    bool privateRoom = false;
    bool expired = false;
    bool betusingcoins = false;
    int32_t state = 0;
    std::string m_roomID;
    int32_t room_create_room = 0;

private:
    void readSeats(const PropertyMap& properties);
};
