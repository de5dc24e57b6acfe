/*
 * Holds the state of a room and carries it to and from a map of text properties. toMap writes each
 * field under its key, with the per-seat data as JSON objects keyed "0", "1" and so on; fromMap
 * resets the room and reads the same keys back, treating their content as doubtful. The seat
 * methods rest on two lists: players names those present, and players_stored also keeps those who
 * left. Fullness and seat lookup go by the stored list, the choice of master and the player count
 * by the present one.
 */
#include "Classes/Capsa/Rules/CapsaRoom.h"

#include "Classes/Capsa/Rules/CapsaJson.h"
#include "Classes/Capsa/Rules/CardNumber.h"
#include "Classes/Capsa/Rules/DecimalText.h"
#include "hostbridge/Random.h"

#include <optional>

namespace {

constexpr uint32_t LettersInAlphabet = 26;

using SeatTexts = std::array<std::string, CapsaRoom::SeatCount>;
using SeatCards = std::array<std::vector<int32_t>, CapsaRoom::SeatCount>;

std::string seatKey(size_t seat) {
    return std::to_string(seat);
}

// fromMap reads exactly "1" as true and anything else as false.
std::string flagText(bool flag) {
    return std::string(1, flag ? '1' : '0');
}

std::string seatTextsJson(const SeatTexts& texts) {
    capsa::Json object(cJSON_CreateObject());
    for (size_t seat = 0; seat < texts.size(); ++seat) {
        // The object takes ownership of the new string, so it is freed along with the object.
        cJSON_AddItemToObject(object.get(), seatKey(seat).c_str(), cJSON_CreateString(texts[seat].c_str()));
    }
    return capsa::printJson(object.get());
}

// The caller owns the returned array and must attach it to a parent or hold it in a Json.
cJSON* intArray(const int32_t* values, size_t count) {
    cJSON* array = cJSON_CreateArray();
    for (size_t at = 0; at < count; ++at) {
        cJSON_AddItemToArray(array, cJSON_CreateNumber(values[at]));
    }
    return array;
}

std::string seatCardsJson(const SeatCards& seats) {
    capsa::Json object(cJSON_CreateObject());
    for (size_t seat = 0; seat < seats.size(); ++seat) {
        cJSON_AddItemToObject(object.get(), seatKey(seat).c_str(),
                              intArray(seats[seat].data(), seats[seat].size()));
    }
    return capsa::printJson(object.get());
}

// The pointer leads into the map and is good only while the map keeps that entry.
const std::string* find(const CapsaRoom::PropertyMap& properties, const char* key) {
    const auto found = properties.find(key);
    return found == properties.end() ? nullptr : &found->second;
}

// A JSON object keyed by seat, or null when the key is missing or holds something else.
capsa::Json seatObject(const CapsaRoom::PropertyMap& properties, const char* key) {
    const std::string* text = find(properties, key);
    if (text == nullptr) {
        return nullptr;
    }
    capsa::Json parsed(cJSON_Parse(text->c_str()));
    return cJSON_IsObject(parsed.get()) ? std::move(parsed) : nullptr;
}

void readSeatTexts(const cJSON* object, SeatTexts& texts) {
    for (size_t seat = 0; seat < texts.size(); ++seat) {
        const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, seatKey(seat).c_str());
        // A seat that is missing or not text becomes empty, which means a free seat.
        texts[seat] = cJSON_IsString(item) ? item->valuestring : "";
    }
}

// Keeps the card numbers of the deck in order, dropping repeats (those already in `seen`) and
// everything past `limit`.
void readSeatCards(const cJSON* object, SeatCards& seats, size_t limit, bool shareSeen) {
    // With shareSeen the marks last across all seats, otherwise they are cleared for each. If seat
    // 0 holds 5,5,7 and seat 1 holds 5,9, sharing gives 5,7 and 9; without it seat 1 keeps 5,9.
    std::array<bool, capsa::CardCount> seen{};
    for (size_t seat = 0; seat < seats.size(); ++seat) {
        if (!shareSeen) {
            seen.fill(false);
        }
        seats[seat].clear();
        const cJSON* array = cJSON_GetObjectItemCaseSensitive(object, seatKey(seat).c_str());
        if (!cJSON_IsArray(array)) {
            continue;
        }
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, array) {
            const std::optional<int32_t> number = capsa::jsonExactInt(item, 0, capsa::CardCount - 1);
            // The test for a value comes first, as the other two rely on it. A bad entry is
            // skipped and does not end the list, so later good cards still count.
            if (!number || seen[static_cast<size_t>(*number)] || seats[seat].size() == limit) {
                continue;
            }
            seen[static_cast<size_t>(*number)] = true;
            seats[seat].push_back(*number);
        }
    }
}

// Clamped to what a room may carry, so that a hostile room cannot make a score overflow.
void readRulePoints(const std::string& text, CapsaRulePoints& points) {
    const capsa::Json array(cJSON_Parse(text.c_str()));
    if (!cJSON_IsArray(array.get())) {
        return;
    }
    size_t index = 0;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, array.get()) {
        if (index == points.size()) {
            break;
        }
        if (const std::optional<int32_t> value = capsa::jsonInt32(item)) {
            // The default for each rule is also its upper limit: a negative value becomes 0 and a
            // larger one the default.
            points[index] = std::clamp(*value, 0, CapsaDefaultRulePoints[index]);
        }
        // Moves on even after an entry that is no number, so each later value keeps its own place
        // and the skipped rule keeps its earlier value.
        ++index;
    }
}

} // namespace

// Leaves maxplayers, deposite, room_create_room and the room's id as they are. fromMap relies on
// this: when one of those keys is missing, the earlier value stays.
void CapsaRoom::init() {
    owner.clear();
    master.clear();
    winner.clear();
    firstturn.clear();
    nextturn.clear();
    for (size_t seat = 0; seat < SeatCount; ++seat) {
        players[seat].clear();
        players_stored[seat].clear();
        cards[seat].clear();
        throwncards[seat].clear();
        kickout[seat].clear();
    }
    gamerule = CapsaDefaultRulePoints;
    maxtime = 0;
    privateRoom = false;
    expired = false;
    betusingcoins = false;
    state = 0;
}

std::string CapsaRoom::generateRandomRoomID() {
    std::string id;
    for (size_t letter = 0; letter < RoomIdLength; ++letter) {
        // The draw lies between 0 and 25, which gives the letters A to Z.
        id += static_cast<char>('A' + casino::arc4random_uniform(LettersInAlphabet));
    }
    return id;
}

// Overwrites its own keys and leaves other entries of the map alone. The room's id is not among
// the properties, which is why the checked fromMap takes it separately.
void CapsaRoom::toMap(PropertyMap& properties) const {
    properties["owner"] = owner;
    properties["master"] = master;
    properties["winner"] = winner;
    properties["firstturn"] = firstturn;
    properties["nextturn"] = nextturn;
    properties["maxplayers"] = std::to_string(maxplayers);
    properties["deposite"] = std::to_string(deposite);
    properties["room_create_room"] = std::to_string(room_create_room);
    properties["private"] = flagText(privateRoom);
    properties["expired"] = flagText(expired);
    properties["betusingcoins"] = flagText(betusingcoins);
    properties["maxtime"] = capsa::formatFloat(maxtime);
    properties["state"] = std::to_string(state);
    const capsa::Json rules(intArray(gamerule.data(), gamerule.size()));
    properties["gamerule"] = capsa::printJson(rules.get());
    properties["kickout"] = seatTextsJson(kickout);
    properties["players"] = seatTextsJson(players);
    properties["players_stored"] = seatTextsJson(players_stored);
    properties["cards"] = seatCardsJson(cards);
    properties["throwncards"] = seatCardsJson(throwncards);
}

bool CapsaRoom::fromMap(const PropertyMap& properties, const std::string& roomId) {
    // The id is compared first, so a record meant for another room changes nothing and returns
    // false.
    return roomId == m_roomID && fromMap(properties);
}

bool CapsaRoom::fromMap(const PropertyMap& properties) {
    // An empty map counts as a valid record of a cleared room; the number of seats and the stake
    // survive it.
    if (properties.empty()) {
        init();
        return true;
    }
    const std::string* size = find(properties, "maxplayers");
    // A missing size counts as 0 and so falls outside the accepted range, just like a size of 7.
    const uint32_t seats = size == nullptr ? 0 : capsa::readUInt32(*size);
    const uint32_t keptSeats = maxplayers;
    init();
    // A size that is no table's (missing, or outside 2 to 4) leaves the number of seats as it was,
    // so that a damaged record can neither make a room count as full nor keep it from filling; the
    // other keys are read all the same.
    maxplayers = seats >= MinPlayers && seats <= MaxPlayers ? seats : keptSeats;
    // A missing key leaves the field empty, as init has just cleared it.
    const auto text = [&](const char* key, std::string& field) {
        if (const std::string* value = find(properties, key)) {
            field = *value;
        }
    };
    text("owner", owner);
    text("master", master);
    text("winner", winner);
    text("firstturn", firstturn);
    text("nextturn", nextturn);
    // A missing flag reads as false.
    const auto flag = [&](const char* key) {
        const std::string* value = find(properties, key);
        return value != nullptr && *value == "1";
    };
    privateRoom = flag("private");
    expired = flag("expired");
    betusingcoins = flag("betusingcoins");
    if (const std::string* value = find(properties, "deposite")) {
        deposite = capsa::readUInt32(*value);
    }
    if (const std::string* value = find(properties, "room_create_room")) {
        room_create_room = capsa::readInt32(*value);
    }
    if (const std::string* value = find(properties, "state")) {
        state = capsa::readInt32(*value);
    }
    if (const std::string* value = find(properties, "maxtime")) {
        maxtime = capsa::readFloat(*value);
    }
    if (const std::string* value = find(properties, "gamerule")) {
        readRulePoints(*value, gamerule);
    }
    // Must come after maxplayers is settled, because the seats beyond those in play are cleared at
    // the end of it.
    readSeats(properties);
    return true;
}

// Expects the seat lists to have been cleared by init: a key that is missing or holds no JSON
// object leaves its list untouched, and so empty.
void CapsaRoom::readSeats(const PropertyMap& properties) {
    if (const capsa::Json object = seatObject(properties, "kickout")) {
        readSeatTexts(object.get(), kickout);
    }
    if (const capsa::Json object = seatObject(properties, "players")) {
        readSeatTexts(object.get(), players);
    }
    if (const capsa::Json object = seatObject(properties, "players_stored")) {
        readSeatTexts(object.get(), players_stored);
    }
    // The hands share one deck, so a card can be in one hand only; a play repeats no card.
    if (const capsa::Json object = seatObject(properties, "cards")) {
        readSeatCards(object.get(), cards, HandSize, true);
    }
    if (const capsa::Json object = seatObject(properties, "throwncards")) {
        readSeatCards(object.get(), throwncards, PlaySize, false);
    }
    // Nobody sits beyond the seats in play.
    for (size_t seat = seatsInPlay(); seat < SeatCount; ++seat) {
        players[seat].clear();
        players_stored[seat].clear();
        kickout[seat].clear();
        cards[seat].clear();
        throwncards[seat].clear();
    }
}

// A player who left still fills his seat here. With maxplayers 3, three stored names make the room
// full even when only one of them is present.
bool CapsaRoom::isFull() const {
    size_t stored = 0;
    for (size_t seat = 0; seat < seatsInPlay(); ++seat) {
        stored += players_stored[seat].empty() ? 0 : 1;
    }
    return stored == maxplayers;
}

bool CapsaRoom::isContainPlayer(const std::string& name) const {
    // A free seat holds the empty name, which is nobody.
    if (name.empty()) {
        return false;
    }
    for (size_t seat = 0; seat < seatsInPlay(); ++seat) {
        if (players_stored[seat] == name) {
            return true;
        }
    }
    return false;
}

// Clears only the list of those present. The name stays in players_stored, so the seat remains
// reserved and getPlayerIndex still finds it.
void CapsaRoom::removeUser(const std::string& name) {
    for (std::string& player : players) {
        if (player == name) {
            player.clear();
        }
    }
}

void CapsaRoom::stripNonUsers(const std::vector<std::string>& presentUsers) {
    static_cast<void>(presentUsers);
}

// Returns false when the current master is still present, and true when the master was set anew.
// The choice depends on the names alone, not on the seats, so clients that see the same players
// pick the same one.
bool CapsaRoom::isSelectedNewMaster() {
    for (const std::string& player : players) {
        if (!player.empty() && player == master) {
            return false;
        }
    }
    // Finds the smallest name in string order, passing over free seats: of "ben", "" and "ada" it
    // picks "ada". The pointer leads into players, so no name is copied until the choice is made.
    const std::string* smallest = nullptr;
    for (const std::string& player : players) {
        if (!player.empty() && (smallest == nullptr || player < *smallest)) {
            smallest = &player;
        }
    }
    // With nobody present the master becomes empty, and the result is still true.
    master = smallest == nullptr ? std::string() : *smallest;
    return true;
}

// Counts those present, so it can be lower than the number of taken seats that isFull compares.
int32_t CapsaRoom::getPlayerCount() const {
    int32_t count = 0;
    for (const std::string& player : players) {
        count += player.empty() ? 0 : 1;
    }
    return count;
}

// Gives the seat from 0, or -1 for a name that holds none. It searches the stored names, so a
// player who left keeps his index. The empty name is refused first, or it would match the first
// free seat.
int32_t CapsaRoom::getPlayerIndex(const std::string& name) const {
    if (name.empty()) {
        return -1;
    }
    for (size_t seat = 0; seat < SeatCount; ++seat) {
        if (players_stored[seat] == name) {
            return static_cast<int32_t>(seat);
        }
    }
    return -1;
}
