/*
 * Turns JSON payload bytes into texts, integers, flags and records, and builds the JSON texts and
 * small requests that go the other way. Reading runs through parseJson, which gives an owned tree,
 * then member, which finds a child in it, then stringOf or integerOf, which copy the value out
 * before the tree is freed. Bad input raises no error: a payload that does not parse reads like
 * one with no members. Each reader parses its payload afresh, so calls share no state.
 */
#include "realtime/Json.h"

#include <cjson/cJSON.h>

#include <cmath>
#include <limits>

namespace Realtime {

void JsonDeleter::operator()(cJSON* item) const {
    cJSON_Delete(item);
}

// Null stands for both no input and a syntax error, and member accepts it. Bytes after the first
// complete value are ignored, so {"a":1}xyz parses as {"a":1}.
JsonPtr parseJson(const unsigned char* bytes, size_t count) {
    if (bytes == nullptr || count == 0) {
        return nullptr;
    }
    return JsonPtr(cJSON_ParseWithLength(reinterpret_cast<const char*>(bytes), count));
}

std::string printJson(const cJSON* item) {
    char* printed = cJSON_PrintUnformatted(item);
    if (printed == nullptr) {
        return {};
    }
    // The printed buffer comes from cJSON's allocator, so it is copied first and then released
    // with cJSON_free.
    std::string text(printed);
    cJSON_free(printed);
    return text;
}

namespace {

// The first member of that name in a top-level object, or null.
const cJSON* member(const cJSON* root, std::string_view name) {
    if (root == nullptr || !cJSON_IsObject(root)) {
        return nullptr;
    }
    for (const cJSON* item = root->child; item != nullptr; item = item->next) {
        // The comparison is exact in case, unlike cJSON_GetObjectItem, so "Owner" does not answer
        // for "owner".
        if (item->string != nullptr && name == item->string) {
            return item;
        }
    }
    return nullptr;
}

// Nothing is converted: a missing member, a null and a number such as 5 read as empty text, just
// like a real "".
std::string stringOf(const cJSON* item) {
    return (item != nullptr && cJSON_IsString(item) && item->valuestring != nullptr) ? item->valuestring
                                                                                     : std::string();
}

// Numbers arrive as doubles (cJSON keeps no integers above 2^53), so the integer part is clamped
// rather than cast unchecked.
int32_t integerOf(const cJSON* item) {
    if (item == nullptr || !cJSON_IsNumber(item)) {
        return 0;
    }
    const double value = std::trunc(item->valuedouble);
    // The range is tested before the cast, since casting an out-of-range double to int32_t is
    // undefined. 3000000000 gives 2147483647, while -7.9 was already cut to -7 above.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

} // namespace

std::string getJSONString(std::string_view name, const unsigned char* bytes, size_t count) {
    const JsonPtr root = parseJson(bytes, count);
    return stringOf(member(root.get(), name));
}

// Prints the member whatever its type, so a string keeps its quotation marks and escapes: for
// {"a":"x"} the result is three characters long. getJSONString gives the bare text.
std::string getJSONObjectAsString(std::string_view name, const unsigned char* bytes, size_t count) {
    const JsonPtr root = parseJson(bytes, count);
    const cJSON* item = member(root.get(), name);
    return item == nullptr ? std::string() : printJson(item);
}

int32_t getJSONInt(std::string_view name, const unsigned char* bytes, size_t count) {
    const JsonPtr root = parseJson(bytes, count);
    const cJSON* item = member(root.get(), name);
    // A payload that does not parse also gives -1, and so does a member whose value is -1.
    return item == nullptr ? -1 : integerOf(item);
}

bool getJSONBool(std::string_view name, const unsigned char* bytes, size_t count) {
    const JsonPtr root = parseJson(bytes, count);
    const cJSON* item = member(root.get(), name);
    // Only the literal true counts; 1 and "true" read as false.
    return item != nullptr && cJSON_IsTrue(item);
}

std::string mapToJsonText(const PropertyMap& map) {
    JsonPtr object(cJSON_CreateObject());
    for (const auto& [key, value] : map) {
        // The object takes ownership of the added string, so freeing the object frees both.
        // Because c_str() is passed, a key or value ends at its first zero byte.
        cJSON_AddItemToObject(object.get(), key.c_str(), cJSON_CreateString(value.c_str()));
    }
    return printJson(object.get());
}

PropertyMap jsonTextToMap(std::string_view text) {
    PropertyMap map;
    const JsonPtr root = parseJson(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    if (root == nullptr || !cJSON_IsObject(root.get())) {
        return map;
    }
    for (const cJSON* item = root->child; item != nullptr; item = item->next) {
        if (item->string != nullptr) {
            map.emplace(item->string, stringOf(item));
        }
    }
    return map;
}

std::string joinNames(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += ';';
        }
        text += names[i];
    }
    return text;
}

// Not the inverse of joinNames, which writes no final ";". Here "a;b;" gives a and b, "a;b" gives
// only a, and ";;" gives two empty items.
std::vector<std::string> splitItems(std::string_view text) {
    std::vector<std::string> items;
    std::string current;
    for (const char c : text) {
        if (c == ';') {
            items.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it must be cleared before the next
            // item is collected.
            current.clear();
        } else {
            current += c;
        }
    }
    return items;
}

// Overwrites the four payload fields and leaves result to the caller. A payload that does not
// parse empties the texts and sets maxUsers to -1, not to the record's default of 0.
void buildRoomData(room_struct& room, const unsigned char* bytes, size_t count) {
    const JsonPtr root = parseJson(bytes, count);
    room.roomId = stringOf(member(root.get(), "id"));
    room.owner = stringOf(member(root.get(), "owner"));
    room.name = stringOf(member(root.get(), "name"));
    const cJSON* maxUsers = member(root.get(), "maxUsers");
    room.maxUsers = maxUsers == nullptr ? -1 : integerOf(maxUsers);
}

void buildLobbyData(lobby_struct& lobby, const unsigned char* bytes, size_t count) {
    const JsonPtr root = parseJson(bytes, count);
    lobby.lobbyId = stringOf(member(root.get(), "id"));
    // cJSON_IsTrue accepts null, so an absent isPrimary reads as false.
    lobby.isPrimary = cJSON_IsTrue(member(root.get(), "isPrimary"));
    const cJSON* maxUsers = member(root.get(), "maxUsers");
    lobby.maxUsers = maxUsers == nullptr ? -1 : integerOf(maxUsers);
    lobby.name = stringOf(member(root.get(), "name"));
    lobby.owner = stringOf(member(root.get(), "owner"));
}

move_struct buildMoveEvent(const unsigned char* bytes, size_t count) {
    const JsonPtr root = parseJson(bytes, count);
    move_struct move;
    move.roomId = stringOf(member(root.get(), "id"));
    move.sender = stringOf(member(root.get(), "sender"));
    move.nextTurn = stringOf(member(root.get(), "nextTurn"));
    move.moveData = stringOf(member(root.get(), "moveData"));
    return move;
}

std::vector<move_struct> buildMoveHistory(const unsigned char* bytes, size_t count) {
    std::vector<move_struct> moves;
    const JsonPtr root = parseJson(bytes, count);
    const cJSON* history = member(root.get(), "history");
    if (history == nullptr) {
        return moves;
    }
    // The member is taken as JSON text and parsed again, so it may hold the array itself or a text of it.
    JsonPtr parsed;
    const cJSON* array = history;
    if (cJSON_IsString(history) && history->valuestring != nullptr) {
        const std::string text = history->valuestring;
        // The parsed tree is held outside this block because array points into it, and the loop
        // below still walks it.
        parsed = parseJson(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        array = parsed.get();
    }
    if (array == nullptr || !cJSON_IsArray(array)) {
        return moves;
    }
    for (const cJSON* element = array->child; element != nullptr; element = element->next) {
        // One move is added for each array element, even one that is not an object, so count and
        // order match the array. Within an element the last of two equal names wins, whereas
        // member takes the first.
        move_struct move;
        for (const cJSON* item = element->child; item != nullptr; item = item->next) {
            if (item->string == nullptr) {
                continue;
            }
            const std::string_view name = item->string;
            if (name == "id") {
                move.roomId = stringOf(item);
            } else if (name == "moveData") {
                move.moveData = stringOf(item);
            } else if (name == "nextTurn") {
                move.nextTurn = stringOf(item);
            } else if (name == "sender") {
                move.sender = stringOf(item);
            }
        }
        moves.push_back(std::move(move));
    }
    return moves;
}

bool getGameStatus(const unsigned char* bytes, size_t count) {
    return getJSONBool("gameStatus", bytes, count);
}

} // namespace Realtime

namespace Realtime {

JsonWriter::JsonWriter()
    : object(cJSON_CreateObject()) {}

// Appends without looking for an existing member, so using a name twice writes it twice. Returning
// the writer lets calls be chained.
JsonWriter& JsonWriter::text(const char* name, const std::string& value) {
    cJSON_AddItemToObject(object.get(), name, cJSON_CreateString(value.c_str()));
    return *this;
}

JsonWriter& JsonWriter::number(const char* name, int32_t value) {
    cJSON_AddItemToObject(object.get(), name, cJSON_CreateNumber(value));
    return *this;
}

JsonWriter& JsonWriter::boolean(const char* name, bool value) {
    cJSON_AddItemToObject(object.get(), name, cJSON_CreateBool(value));
    return *this;
}

std::string JsonWriter::print() const {
    return printJson(object.get());
}

Bytes buildLobbyRequest(int code) {
    // The temporary writer lives until the full expression ends, and print returns its own copy of
    // the text, so nothing dangles.
    return buildRequest(code, JsonWriter().boolean("isPrimary", true).print());
}

Bytes buildRoomRequest(int code, const std::string& roomId) {
    return buildRequest(code, JsonWriter().text("id", roomId).print());
}

} // namespace Realtime
