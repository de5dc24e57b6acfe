#pragma once
// Readers of the service's JSON payloads and writers of the texts that requests carry. Each reader
// parses exactly the given bytes (payloads carry no terminator) and looks at the first top-level
// member of that name.

#include "realtime/Frames.h"
#include "realtime/Listeners.h"
#include "realtime/Records.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct cJSON;

namespace Realtime {

struct JsonDeleter {
    void operator()(cJSON* item) const;
};
using JsonPtr = std::unique_ptr<cJSON, JsonDeleter>;

JsonPtr parseJson(const unsigned char* bytes, size_t count);
// Prints compactly; an empty text when printing fails.
std::string printJson(const cJSON* item);

std::string getJSONString(std::string_view name, const unsigned char* bytes, size_t count);
std::string getJSONObjectAsString(std::string_view name, const unsigned char* bytes, size_t count);
// The integer part of a number member, clamped to 32 bits; 0 for a member that is not a number and -1
// when the member is absent.
int32_t getJSONInt(std::string_view name, const unsigned char* bytes, size_t count);
bool getJSONBool(std::string_view name, const unsigned char* bytes, size_t count);

// A map as the text of one JSON object of string members, in key order.
std::string mapToJsonText(const PropertyMap& map);
// The JSON object in a text as a map of its string members (others read as empty, the first of two
// equal names stays); empty when the text does not parse.
PropertyMap jsonTextToMap(std::string_view text);
// Names joined with ";" between them.
std::string joinNames(const std::vector<std::string>& names);
// Each item ended by ";"; bytes after the last ";" form no item.
std::vector<std::string> splitItems(std::string_view text);

void buildRoomData(room_struct& room, const unsigned char* bytes, size_t count);
void buildLobbyData(lobby_struct& lobby, const unsigned char* bytes, size_t count);
move_struct buildMoveEvent(const unsigned char* bytes, size_t count);
std::vector<move_struct> buildMoveHistory(const unsigned char* bytes, size_t count);
bool getGameStatus(const unsigned char* bytes, size_t count);

} // namespace Realtime

namespace Realtime {

// Builds one request payload, members in the order they are added.
class JsonWriter {
public:
    JsonWriter();
    JsonWriter& text(const char* name, const std::string& value);
    JsonWriter& number(const char* name, int32_t value);
    JsonWriter& boolean(const char* name, bool value);
    std::string print() const;

private:
    JsonPtr object;
};

// The framed requests of the lobby family ({"isPrimary": true}) and of the room family ({"id": room}).
Bytes buildLobbyRequest(int code);
Bytes buildRoomRequest(int code, const std::string& roomId);

} // namespace Realtime
