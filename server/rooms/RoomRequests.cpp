// The requests of the room service: lobby, rooms, zone listings, chat, updates and turns.

#include "server/rooms/RoomService.h"

#include <algorithm>

namespace rooms {

namespace {

// Clients get this as the lobby's id and as a player's location. Room ids come from nextRoomId, so
// that counter must not hand out 0.
constexpr const char* LOBBY_ID = "0";
// Reported to clients in the lobby's fields; entering the lobby with request 2 is not checked
// against it.
constexpr int32_t LOBBY_CAPACITY = 100000;
constexpr int32_t MAX_ROOM_CAPACITY = 64;
// In seconds. Request 6 clamps to it, and a turn time of 0 means a turn has no deadline.
constexpr int32_t MAX_TURN_TIME = 3600;
// What a room or a session keeps of what its clients write: properties, room data, a player's
// card, a move. Each write past it is refused and stores nothing.
constexpr size_t MAX_STORED_BYTES = 16 * 1024;
constexpr size_t MAX_ROOM_NAME_BYTES = 255;
constexpr size_t MAX_ROOM_SUBSCRIPTIONS = 32;
constexpr size_t HISTORY_LENGTH = 5;
// A session starts at most this many games a minute: a game is dealt, played and scored by people,
// and every start takes a record in the game book.
constexpr size_t GAME_STARTS_PER_MINUTE = 10;
// The longest list of rooms or names an answer carries; those left out come in later answers as
// the ones listed go.
constexpr size_t MAX_LIST_BYTES = 16 * 1024;
// What a client that reads as it should may have waiting: the notifications of a few requests
// handled together, before they are written.
constexpr size_t KEPT_UP_BYTES = 32 * 1024;

// Counts the bytes of keys and values alone, so {"map": "forest"} is 3 + 6 = 9. Callers measure
// the merged map before storing it, which holds the whole of a room's properties to the bound and
// not just one write.
size_t propertiesSize(const PropertyMap& properties) {
    size_t size = 0;
    for (const auto& [key, value] : properties) {
        size += key.size() + value.size();
    }
    return size;
}

// Splits at each semicolon and keeps empty pieces: "a;b" gives "a" and "b", while "a;b;" gives a
// third, empty name. An empty text gives no names at all, so a request without the field removes
// or unlocks nothing.
std::vector<std::string> splitNames(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const size_t end = text.find(';', start);
        names.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return names;
}

// Has the same leading fields as roomFields, so a client can read the lobby as it reads a room.
// Callers add their own fields before calling str().
JsonOut lobbyFields() {
    JsonOut out;
    out.text("id", LOBBY_ID).text("owner", "").text("name", "lobby").number("maxUsers", LOBBY_CAPACITY);
    return out;
}

// Users coming to and going from the lobby, with the lobby's own fields.
SharedBytes lobbyNotice(unsigned char code, const std::string& user) {
    return notification(code, lobbyFields().boolean("isPrimary", true).text("user", user).str());
}

// Appends the item and its separator while the list stays within its bound; false once full.
bool appendListed(std::string& list, const std::string& item) {
    // The separator counts too. With 16380 bytes listed, an item of 3 bytes makes exactly 16384
    // and fits, but one of 4 is left out. The list is untouched on false, so an item is never cut
    // in half.
    if (list.size() + item.size() + 1 > MAX_LIST_BYTES) {
        return false;
    }
    list += item;
    list += ';';
    return true;
}

bool contains(const std::vector<int32_t>& members, int32_t id) {
    return std::find(members.begin(), members.end(), id) != members.end();
}

} // namespace

// Takes one request through login, the session check, the limits and then the handler for its
// code. The result is false when the connection has no session of its own or has just ended it
// with request 14, and neither case sends a response. Otherwise it is true, also after a refused
// login, where finish() has already been given the last response.
bool RoomService::handle(const std::shared_ptr<Connection>& connection, Request& request) {
    std::string reply;
    unsigned char result = Result::Ok;
    if (request.code == 1) {
        result = Result::BadRequest;
        // A connection that already has a session cannot log in again: it gets BadRequest and
        // keeps the session it has.
        if (connection->sessionId == 0) {
            result = login(connection, request, reply);
        }
        // A refused signature or session id ends the connection, so that each guess costs the
        // guesser a new one.
        if (result == Result::UnknownSession || result == Result::BadSignature) {
            connection->finish(response(1, result, reply));
            return true;
        }
        connection->send(response(1, result, reply));
        // The session is looked up by the id that login left on the connection. resumed() runs
        // after the response is sent, so whatever it sends follows the answer to the login.
        if (result == Result::Ok) {
            if (Session* loggedIn = session(connection->sessionId)) {
                resumed(*loggedIn);
            }
        }
        return true;
    }
    Session* caller = session(connection->sessionId);
    // A session may by now belong to another connection. Comparing the two keeps an older
    // connection from acting for a player who has come back on a newer one.
    if (caller == nullptr || caller->connection != connection) {
        return false;
    }
    if (request.code == 14) {
        endSession(caller->id);
        return false;
    }
    // Answered ahead of the limits below, so it succeeds even for an address in debt.
    if (request.code == 63) {
        connection->send(response(63, Result::Ok));
        return true;
    }
    // The sender pays for what he makes the service send to others: an address that owes for what
    // it piled up is refused, whatever it asks, until its credit has come back; and as each write
    // of a room's properties or data goes to every member and lobby watcher, a client makes a
    // game's worth of them a second, not a flood.
    const bool roomWrite = isRoomWrite(request);
    // The debt is tested first, so a request refused for it takes nothing from the session's
    // allowance of room writes.
    if (inDebt(connection->peerKey()) || (roomWrite && !takeRoomWrite(*caller))) {
        connection->send(response(request.code, Result::Refused));
        return true;
    }

    // While this is set, what handlers send to sessions is held in the deferred list. The caller
    // therefore gets the response to his request before any notification it caused. It must be
    // cleared again before deliverDeferred, which does the real sending.
    deferring = true;
    switch (request.code) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 23:
        result = lobbyRequest(*caller, request, reply);
        break;
    case 7:
    case 8:
    case 9:
    case 10:
    case 20:
    case 21:
    case 25:
    case 27:
    case 35:
    case 36:
    case 37:
        result = roomRequest(*caller, request, reply);
        break;
    case 6:
    case 11:
    case 17:
    case 18:
    case 19:
    case 22:
    case 29:
    case 38:
        result = zoneRequest(*caller, request, reply);
        break;
    // Codes not listed above end here as well, and playRequest answers the ones it doesn't know
    // with BadRequest.
    default:
        result = playRequest(*caller, request, reply);
        break;
    }
    deferring = false;

    connection->send(response(request.code, result, reply));
    deliverDeferred(connection->sessionId, connection->peerKey());
    // A resumed player who missed the end of a game hears of it once he has read the history.
    Session* after = session(connection->sessionId);
    if (request.code == 68 && after != nullptr && after->missedStop && after->missedStop->awaitingHistory) {
        send(*after, notification(17, JsonOut()
                                          .text("id", after->missedStop->roomId)
                                          .text("sender", after->missedStop->sender)
                                          .str()));
        after->missedStop.reset();
    }
    return true;
}

bool RoomService::takeRoomWrite(Session& writer) {
    // Brings the allowance up to date before testing it. One write costs 1: with 1.6 left the
    // write passes and leaves 0.6, and the next is refused without taking anything until the
    // refill brings it back to 1.
    writer.writes.refill(static_cast<double>(settings.roomWritesAtOnce),
                         static_cast<double>(settings.roomWritesPerSecond), now());
    if (writer.writes.left < 1) {
        return false;
    }
    writer.writes.left -= 1;
    return true;
}

// Records.

JsonOut RoomService::roomFields(const Room& target) const {
    // The fields shared by a room's record and most of its notifications. It returns the
    // unfinished JsonOut so that callers can append to it, as liveRoom does.
    JsonOut out;
    out.text("id", target.id)
        .text("owner", target.owner)
        .text("name", target.name)
        .number("maxUsers", target.maxUsers);
    return out;
}

std::string RoomService::roomRecord(const Room& target) const {
    return roomFields(target).str();
}

std::string RoomService::lobbyRecord() const {
    return lobbyFields().boolean("isPrimary", true).str();
}

std::vector<std::string> RoomService::memberNames(const Room& target) const {
    std::vector<std::string> names;
    for (const int32_t id : target.members) {
        if (const auto found = sessions.find(id); found != sessions.end()) {
            names.push_back(found->second.name);
        }
    }
    return names;
}

// Each name is followed by a semicolon, the last one too: two members give "a;b;". A member id
// without a session is left out.
std::string RoomService::usernames(const Room& target) const {
    std::string names;
    for (const int32_t id : target.members) {
        const auto found = sessions.find(id);
        if (found != sessions.end()) {
            names += found->second.name + ";";
        }
    }
    return names;
}

std::string RoomService::liveRoom(const Room& target) const {
    return roomFields(target)
        .text("data", target.data)
        .text("usernames", usernames(target))
        .text("properties", mapText(target.properties))
        .str();
}

SharedBytes RoomService::propertiesNotification(const Room& target, const std::string& sender,
                                                const PropertyMap& properties) const {
    // Maps each locked property to its holder's name, since clients know players by name and not
    // by session id. A holder whose session is gone shows as an empty name, but the property is
    // still listed as locked.
    PropertyMap locked;
    for (const auto& [key, holder] : target.locks) {
        const auto found = sessions.find(holder);
        locked[key] = found == sessions.end() ? std::string() : found->second.name;
    }
    return notification(11, roomFields(target)
                                .text("sender", sender)
                                .text("properties", mapText(properties))
                                .text("lockProperties", mapText(locked))
                                .str());
}

// Delivery.

void RoomService::deliverDeferred(int32_t callerId, const std::string& payer) {
    // Taking the list over leaves deferred empty for the next request, and anything added to it
    // during the loop can't disturb the iteration.
    std::vector<Deferred> waiting;
    waiting.swap(deferred);
    // The sender pays for what he makes pile up for another client: the bytes queued for one
    // beyond what a reader that keeps up has waiting, the most of them for any one reader. A
    // latest state piles up nothing, as it takes the place of the one before.
    std::unordered_map<int32_t, size_t> pilingUp;
    size_t cost = 0;
    for (const Deferred& item : waiting) {
        Session* target = session(item.sessionId);
        // The session may have ended between the deferring and now; its frames are dropped.
        if (target == nullptr) {
            continue;
        }
        // Zero marks an ordinary frame. Any other value is a key under which a newer frame
        // replaces the older one.
        if (item.latestOf != 0) {
            sendLatest(*target, item.latestOf, item.frame);
            continue;
        }
        // The caller's own backlog is not charged. Suppose two slow readers have more than 32 KiB
        // waiting: three frames of 1000 bytes for one and two for the other make sums of 3000 and
        // 2000, and cost ends at 3000, not 5000. So a notice to a room of many slow readers costs
        // no more than one to a single reader.
        if (item.sessionId != callerId && target->connection != nullptr &&
            target->connection->backlog() > KEPT_UP_BYTES) {
            cost = std::max(cost, pilingUp[item.sessionId] += item.frame->size());
        }
        if (item.overUdp) {
            sendUdp(*target, item.frame);
        } else {
            send(*target, item.frame);
        }
    }
    if (cost > 0) {
        // Charged once, after the loop. All frames of this request are delivered even if the payer
        // ends up in debt; the debt is felt from his next request on, in handle.
        addressOf(payer).piling.left -= static_cast<double>(cost);
    }
}

void RoomService::sendToMembers(const Room& target, const SharedBytes& frame) {
    for (const int32_t id : target.members) {
        if (Session* member = session(id)) {
            send(*member, frame);
        }
    }
}

// Requires the watcher to be in the lobby, so members of a room don't match. That keeps the
// functions below, which send to members first and watchers second, from reaching a session twice.
// A subscription is kept while its owner is in a room and works again once he is back in the
// lobby.
bool RoomService::watchesFromLobby(const Session& watcher, const Room& target) {
    return watcher.place == Place::Lobby &&
           (watcher.lobbySubscribed || watcher.roomSubscriptions.count(target.id) != 0);
}

void RoomService::sendToRoomWatchers(const Room& target, const SharedBytes& frame) {
    sendToMembers(target, frame);
    for (auto& [id, watcher] : sessions) {
        if (watchesFromLobby(watcher, target)) {
            send(watcher, frame);
        }
    }
}

void RoomService::sendPropertiesToWatchers(const Room& target, const SharedBytes& frame) {
    // Members get each change in turn, while watchers in the lobby get only the newest state. The
    // room's number serves as the key, so updates of one room replace each other but not those of
    // another room.
    sendToMembers(target, frame);
    for (auto& [id, watcher] : sessions) {
        if (watchesFromLobby(watcher, target)) {
            sendLatest(watcher, target.number, frame);
        }
    }
}

void RoomService::sendToLobbyWatchers(const SharedBytes& frame, bool onlyInLobby) {
    for (auto& [id, watcher] : sessions) {
        // With onlyInLobby false, a subscriber also hears while he is in a room or nowhere.
        // Comings and goings in the lobby are sent that way; rooms made or destroyed are told just
        // to subscribers standing in the lobby.
        if (watcher.lobbySubscribed && (!onlyInLobby || watcher.place == Place::Lobby)) {
            send(watcher, frame);
        }
    }
}

// Places.

void RoomService::leavePlace(Session& leaving) {
    if (leaving.place == Place::Lobby) {
        // The place changes before the notice, but the notice goes to subscribers wherever they
        // are, so a leaver who is subscribed hears of his own going.
        leaving.place = Place::Nowhere;
        sendToLobbyWatchers(lobbyNotice(4, leaving.name), false);
    } else if (leaving.place == Place::Room) {
        if (Room* current = room(leaving.roomId)) {
            leaveRoom(leaving, *current);
        }
    }
    // Repeated for the cases leaveRoom doesn't cover: the room is already gone, or the session
    // isn't among its members.
    leaving.place = Place::Nowhere;
    leaving.roomId.clear();
}

// Takes a member out of a room and destroys the room if he was the last. The caller must not use
// current afterwards, because it may refer to an erased room. Someone who is not a member changes
// nothing.
void RoomService::leaveRoom(Session& leaving, Room& current) {
    if (!contains(current.members, leaving.id)) {
        return;
    }
    // The holder's turn passes on before he goes, or the last player would lose his win.
    if (current.running && current.holder == leaving.id && current.members.size() > 1) {
        makeMove(current, leaving.id, "");
    }
    current.members.erase(std::find(current.members.begin(), current.members.end(), leaving.id));
    if (current.running) {
        settings.games->left(current.game, leaving.name);
    }
    // Releases his locks, as otherwise the properties would stay refused to everyone else for as
    // long as the room stands. erase returns the next iterator, so the loop must not advance a
    // second time.
    for (auto lock = current.locks.begin(); lock != current.locks.end();) {
        lock = lock->second == leaving.id ? current.locks.erase(lock) : std::next(lock);
    }
    // He can still hold the turn here if he was alone in the room or no game is running.
    if (current.holder == leaving.id) {
        current.holder = 0;
    }
    leaving.place = Place::Nowhere;
    leaving.roomId.clear();
    // The leaver is out of the members and in no place by now, so he doesn't get the notice of his
    // own leaving.
    const std::string roomId = current.id;
    sendToRoomWatchers(current, notification(6, roomFields(current).text("user", leaving.name).str()));
    if (current.members.empty()) {
        destroyRoom(roomId);
    }
}

// Erases the room and gives its place back to the address that made it. An unknown id is ignored.
void RoomService::destroyRoom(const std::string& roomId) {
    const auto found = rooms.find(roomId);
    if (found == rooms.end()) {
        return;
    }
    if (found->second.running) {
        settings.games->abandoned(found->second.game);
    }
    // Both are copied out because the erase frees the room. roomId may itself refer to the id
    // inside that room, as in request 11, so it must not be read after the erase either.
    const SharedBytes destroyed = notification(2, roomRecord(found->second));
    const std::string maker = found->second.maker;
    rooms.erase(found);
    // The count must go down before forgetIfIdle looks at the address. It pairs with the increment
    // in request 6; a room erased by another way would use up the maker's allowance for good.
    --addressOf(maker).rooms;
    forgetIfIdle(maker);
    sendToLobbyWatchers(destroyed, true);
}

// Lobby.

unsigned char RoomService::lobbyRequest(Session& caller, const Request& request, std::string& reply) {
    // The answer for requests 2 to 5, whatever their result; only the listing at the end replaces
    // it.
    reply = lobbyRecord();
    switch (request.code) {
    case 2:
        // Entering twice is Ok but tells nobody again. From a room, leavePlace first does all that
        // leaving takes, including passing on the turn and destroying a room left empty.
        if (caller.place != Place::Lobby) {
            leavePlace(caller);
            caller.place = Place::Lobby;
            sendToLobbyWatchers(lobbyNotice(3, caller.name), false);
        }
        return Result::Ok;
    case 3:
        caller.lobbySubscribed = true;
        return Result::Ok;
    case 4:
        caller.lobbySubscribed = false;
        return Result::Ok;
    case 5:
        if (caller.place != Place::Lobby) {
            return Result::NotMember;
        }
        caller.place = Place::Nowhere;
        sendToLobbyWatchers(lobbyNotice(4, caller.name), false);
        return Result::Ok;
    default: {
        std::string names;
        for (const auto& [id, other] : sessions) {
            // Stops at the first name that doesn't fit, even if a shorter one later would.
            if (other.place == Place::Lobby && !appendListed(names, other.name)) {
                break;
            }
        }
        reply = lobbyFields().text("data", "").text("usernames", names).str();
        return Result::Ok;
    }
    }
}

// Rooms.

unsigned char RoomService::joinRoom(Session& caller, Room& target, std::string& reply) {
    // Set before any check, so a caller turned away from a full room still gets its record. The
    // capacity is tested before leavePlace, which lets him keep his present place when refused.
    reply = roomRecord(target);
    if (contains(target.members, caller.id)) {
        return Result::Ok;
    }
    if (static_cast<int32_t>(target.members.size()) >= target.maxUsers) {
        return Result::Full;
    }
    // leavePlace can destroy the room he comes from. The target is therefore found again by a copy
    // of its id, and the old reference is not used past this point.
    const std::string targetId = target.id;
    leavePlace(caller);
    Room* joined = room(targetId);
    if (joined == nullptr) {
        return Result::NotFound;
    }
    // Sent before he is added, so the others hear of him and he doesn't hear of himself.
    const SharedBytes joinedNotice = notification(5, roomFields(*joined).text("user", caller.name).str());
    sendToMembers(*joined, joinedNotice);
    joined->members.push_back(caller.id);
    if (joined->running) {
        settings.games->returned(joined->game, caller.name);
    }
    // The room is no longer empty, so the wait that began when it was made ends here.
    joined->emptyDeadline.reset();
    caller.place = Place::Room;
    caller.roomId = targetId;
    return Result::Ok;
}

unsigned char RoomService::roomRequest(Session& caller, const Request& request, std::string& reply) {
    const JsonIn json(request.text());
    // Requests 27 and 37 name no room but search for one to join: 27 by properties, 37 by the
    // number of players.
    if (request.code == 27 || request.code == 37) {
        const PropertyMap wanted = [&] {
            PropertyMap map;
            parseMap(json.text("properties"), map);
            return map;
        }();
        const int64_t minUsers = json.integer("minUsers");
        const int64_t maxUsers = json.integer("maxUsers");
        Room* chosen = nullptr;
        for (auto& [id, candidate] : rooms) {
            const auto count = static_cast<int64_t>(candidate.members.size());
            // Full rooms are passed over, so the search doesn't settle on one that joinRoom would
            // refuse.
            if (count >= candidate.maxUsers) {
                continue;
            }
            bool matches = true;
            if (request.code == 27) {
                // Each wanted property must be there with exactly that value. With none wanted,
                // any room that has space matches.
                for (const auto& [key, value] : wanted) {
                    const auto found = candidate.properties.find(key);
                    matches = matches && found != candidate.properties.end() && found->second == value;
                }
            } else {
                matches = count >= minUsers && count <= maxUsers;
            }
            // The first match stays chosen unless request 37 asks for maxPreferred, when a fuller
            // room replaces it. Only a strictly larger count does so: of matching rooms met with
            // 1, 3 and 3 players, the second is joined.
            if (matches && (chosen == nullptr || (request.code == 37 && json.boolean("maxPreferred") &&
                                                  candidate.members.size() > chosen->members.size()))) {
                chosen = &candidate;
            }
        }
        if (chosen == nullptr) {
            return Result::NotFound;
        }
        return joinRoom(caller, *chosen, reply);
    }
    if (request.code == 35 || request.code == 36) {
        Room* current = caller.place == Place::Room ? room(caller.roomId) : nullptr;
        if (current == nullptr) {
            return Result::NotMember;
        }
        if (request.code == 35) {
            PropertyMap locking;
            if (!parseMap(json.text("lockProperties"), locking)) {
                return Result::BadRequest;
            }
            // Works on a copy so that the request is done whole or not at all. If another player
            // holds "b", a request to lock "a" and "b" is refused with "a" neither written nor
            // locked. Locking a property one already holds is allowed and writes the new value.
            PropertyMap merged = current->properties;
            for (const auto& [key, value] : locking) {
                const auto lock = current->locks.find(key);
                if (lock != current->locks.end() && lock->second != caller.id) {
                    return Result::Refused;
                }
                merged[key] = value;
            }
            if (propertiesSize(merged) > MAX_STORED_BYTES) {
                return Result::TooLarge;
            }
            for (const auto& [key, value] : locking) {
                current->locks[key] = caller.id;
            }
            current->properties = std::move(merged);
        } else {
            // Properties that are not locked, or are locked by someone else, are skipped without
            // an error.
            for (const auto& key : splitNames(json.text("unlockProperties"))) {
                const auto lock = current->locks.find(key);
                if (lock != current->locks.end() && lock->second == caller.id) {
                    current->locks.erase(lock);
                }
            }
        }
        return Result::Ok;
    }

    // The remaining codes each name their room by id.
    Room* target = room(json.text("id"));
    if (target == nullptr) {
        return Result::NotFound;
    }
    switch (request.code) {
    case 7:
        return joinRoom(caller, *target, reply);
    case 8:
        reply = roomRecord(*target);
        // A client watches the few rooms it plays in; those gone since keep no place.
        if (caller.roomSubscriptions.size() >= MAX_ROOM_SUBSCRIPTIONS) {
            std::erase_if(caller.roomSubscriptions,
                          [this](const std::string& id) { return room(id) == nullptr; });
        }
        if (caller.roomSubscriptions.size() >= MAX_ROOM_SUBSCRIPTIONS &&
            caller.roomSubscriptions.count(target->id) == 0) {
            return Result::Refused;
        }
        caller.roomSubscriptions.insert(target->id);
        return Result::Ok;
    case 9:
        caller.roomSubscriptions.erase(target->id);
        reply = roomRecord(*target);
        return Result::Ok;
    case 10:
        // Written before leaving, since leaveRoom may destroy the room that target points to.
        reply = roomRecord(*target);
        if (!contains(target->members, caller.id)) {
            return Result::NotMember;
        }
        leaveRoom(caller, *target);
        return Result::Ok;
    case 20:
        reply = liveRoom(*target);
        return Result::Ok;
    // Each refusal still carries the room as it stands, with the old data; the reply after a
    // success is built once the new data is stored.
    case 21:
        if (!contains(target->members, caller.id)) {
            reply = liveRoom(*target);
            return Result::NotMember;
        }
        if (json.text("data").size() > MAX_STORED_BYTES) {
            reply = liveRoom(*target);
            return Result::TooLarge;
        }
        target->data = json.text("data");
        reply = liveRoom(*target);
        return Result::Ok;
    // Request 25, the only code left here, changes the properties. Additions are applied first and
    // removals second, so a key named in both ends up removed. Nothing is stored until every check
    // has passed.
    default: {
        reply = liveRoom(*target);
        if (!contains(target->members, caller.id)) {
            return Result::NotMember;
        }
        PropertyMap changes;
        const std::string changesText = json.text("addOrUpdate");
        if (!changesText.empty() && !parseMap(changesText, changes)) {
            return Result::BadRequest;
        }
        const std::vector<std::string> removed = splitNames(json.text("remove"));
        // The caller's own locks don't hinder him; only those of other players do.
        const auto lockedByOther = [&](const std::string& key) {
            const auto lock = target->locks.find(key);
            return lock != target->locks.end() && lock->second != caller.id;
        };
        PropertyMap merged = target->properties;
        for (const auto& [key, value] : changes) {
            if (lockedByOther(key)) {
                return Result::Refused;
            }
            merged[key] = value;
        }
        for (const auto& key : removed) {
            if (lockedByOther(key)) {
                return Result::Refused;
            }
            merged.erase(key);
        }
        // Measured after the removals, so a write may make its own room: 16000 bytes stored, 500
        // added and 300 removed come to 16200 and pass, though the addition alone would not.
        if (propertiesSize(merged) > MAX_STORED_BYTES) {
            return Result::TooLarge;
        }
        target->properties = std::move(merged);
        // A property its holder removed takes its lock along, so that locks stay within the bound
        // of the properties they guard.
        for (const auto& key : removed) {
            target->locks.erase(key);
        }
        for (const int32_t id : target->members) {
            Session* member = session(id);
            // A member who missed the end of a game carries a copy of the properties from that
            // moment. The mark records that the room's own properties have been written since.
            if (member != nullptr && member->missedStop && member->missedStop->roomId == target->id) {
                member->missedStop->writtenSince = true;
            }
        }
        reply = liveRoom(*target);
        // Watchers get the complete map and not just the changes. That is what allows a newer
        // notification to replace an unread one.
        sendPropertiesToWatchers(*target, propertiesNotification(*target, caller.name, target->properties));
        return Result::Ok;
    }
    }
}

// Zone.

unsigned char RoomService::zoneRequest(Session& caller, const Request& request, std::string& reply) {
    const JsonIn json(request.text());
    switch (request.code) {
    case 6: {
        const int64_t maxUsers = json.integer("maxUsers");
        PropertyMap properties;
        const std::string propertiesText = json.text("properties");
        // Compared as 64-bit, before the value is narrowed for the room; a huge number is refused
        // here instead of wrapping into the range of 1 to 64.
        if (maxUsers < 1 || maxUsers > MAX_ROOM_CAPACITY ||
            (!propertiesText.empty() && !parseMap(propertiesText, properties))) {
            return Result::BadRequest;
        }
        const std::string name = json.text("name");
        const std::string owner = json.text("owner");
        if (propertiesSize(properties) > MAX_STORED_BYTES || name.size() > MAX_ROOM_NAME_BYTES ||
            owner.size() > MAX_ROOM_NAME_BYTES) {
            return Result::TooLarge;
        }
        // Rooms are made for players: an address keeps a few standing, the service a town's worth.
        Address& maker = addressOf(caller.address);
        if (maker.rooms >= settings.roomsPerAddress || rooms.size() >= settings.roomsInAll) {
            return Result::Refused;
        }
        // Counted against the address kept in created.maker below, which is where destroyRoom
        // takes it off again.
        ++maker.rooms;
        // The same value in two forms: the text is the key in rooms and what clients see, the
        // number is the key for replacing stale property frames.
        const uint64_t number = nextRoomId++;
        const std::string id = std::to_string(number);
        Room& created = rooms[id];
        created.id = id;
        created.number = number;
        created.name = name;
        created.owner = owner;
        created.maker = caller.address;
        created.maxUsers = static_cast<int32_t>(maxUsers);
        created.properties = std::move(properties);
        // Clamped rather than refused: 5000 becomes 3600 and -1 becomes 0, which turns the
        // deadline off.
        created.turnTime =
            static_cast<int32_t>(std::clamp<int64_t>(json.integer("turnTime"), 0, MAX_TURN_TIME));
        // The creator joins afterwards, so an empty new room waits a while for him.
        created.emptyDeadline = now() + std::chrono::seconds(settings.emptyRoomSeconds);
        reply = roomRecord(created);
        sendToLobbyWatchers(notification(1, reply), true);
        return Result::Ok;
    }
    case 11: {
        Room* target = room(json.text("id"));
        if (target == nullptr) {
            return Result::NotFound;
        }
        // The record is taken first, as target is gone after destroyRoom. A room with players in
        // it is refused and stays.
        reply = roomRecord(*target);
        if (!target->members.empty()) {
            return Result::Refused;
        }
        destroyRoom(target->id);
        return Result::Ok;
    }
    case 17: {
        // Rooms with players come first: an empty one has nobody to play with.
        std::string ids;
        bool full = false;
        for (const bool withPlayers : {true, false}) {
            for (auto listed = rooms.begin(); listed != rooms.end() && !full; ++listed) {
                // True for the rooms of the current pass: one with players gives false != true in
                // the first, an empty one true != false in the second. Once the list is full, the
                // flag ends both passes.
                if (listed->second.members.empty() != withPlayers) {
                    full = !appendListed(ids, listed->first);
                }
            }
        }
        reply = JsonOut().text("ids", ids).str();
        return Result::Ok;
    }
    case 18: {
        std::string names;
        for (const auto& [id, online] : sessions) {
            if (!appendListed(names, online.name)) {
                break;
            }
        }
        reply = JsonOut().text("names", names).str();
        return Result::Ok;
    }
    // Request 19 reads the card of the named player, 22 writes the caller's own, and both then
    // answer with the card as it is. The name sent with 22 must be the caller's, and the size is
    // checked before the old card is replaced.
    case 19:
    case 22: {
        Session* subject = &caller;
        if (request.code == 19) {
            subject = sessionByName(json.text("name"));
        } else if (json.text("name") != caller.name) {
            // A caller sets only his own card.
            return Result::Refused;
        } else if (json.text("data").size() > MAX_STORED_BYTES) {
            return Result::TooLarge;
        } else {
            caller.card = json.text("data");
        }
        if (subject == nullptr) {
            return Result::NotFound;
        }
        // The room's id, the lobby's "0", or an empty text for someone in neither.
        const std::string location = subject->place == Place::Room    ? subject->roomId
                                     : subject->place == Place::Lobby ? std::string(LOBBY_ID)
                                                                      : std::string();
        reply = JsonOut()
                    .text("name", subject->name)
                    .text("custom", subject->card)
                    .text("locationId", location)
                    .str();
        return Result::Ok;
    }
    // Requests 29 and 38 list rooms with the same tests as 27 and 37, but join none and include
    // full ones.
    default: {
        PropertyMap wanted;
        if (request.code == 29) {
            parseMap(json.text("properties"), wanted);
        }
        const int64_t minUsers = json.integer("minUsers");
        const int64_t maxUsers = json.integer("maxUsers");
        JsonOut listing;
        size_t listed = 0;
        for (const auto& [id, candidate] : rooms) {
            bool matches = true;
            if (request.code == 29) {
                for (const auto& [key, value] : wanted) {
                    const auto found = candidate.properties.find(key);
                    matches = matches && found != candidate.properties.end() && found->second == value;
                }
            } else {
                const auto count = static_cast<int64_t>(candidate.members.size());
                matches = count >= minUsers && count <= maxUsers;
            }
            if (matches) {
                const std::string record = JsonOut()
                                               .text("name", candidate.name)
                                               .text("owner", candidate.owner)
                                               .number("maxUsers", candidate.maxUsers)
                                               .str();
                // Counted before adding, so a room that would pass the bound is left out whole. An
                // id of 2 bytes with a record of 50 counts as 56.
                listed += id.size() + record.size() + 4;
                if (listed > MAX_LIST_BYTES) {
                    break;
                }
                listing.raw(id, record);
            }
        }
        reply = listing.str();
        return Result::Ok;
    }
    }
}

// Chat, updates and turns.

void RoomService::relayBinary(Session& caller, const Request& request, bool overUdp) {
    // Passes binary data on: request 13 to the caller's room, himself included, others to one
    // named player. It reports no failure, it just sends nothing, so a caller that owes an answer
    // must check beforehand, as playRequest does for request 32.
    const auto deliver = [&](Session& target, const SharedBytes& frame) {
        if (overUdp) {
            sendUdp(target, frame);
        } else {
            send(target, frame);
        }
    };
    if (request.code == 13) {
        Room* current = caller.place == Place::Room ? room(caller.roomId) : nullptr;
        if (current == nullptr) {
            return;
        }
        const SharedBytes frame = binaryNotification(10, request.payload);
        for (const int32_t id : current->members) {
            if (Session* member = session(id)) {
                deliver(*member, frame);
            }
        }
        return;
    }
    const Bytes& payload = request.payload;
    // The first byte gives the length of the name that follows. A payload of 3 bytes starting with
    // 5 would need at least 6, and is dropped before anything is read past its end.
    if (payload.empty() || payload.size() < 1 + static_cast<size_t>(payload[0])) {
        return;
    }
    const std::string to(payload.begin() + 1, payload.begin() + 1 + payload[0]);
    Session* target = sessionByName(to);
    if (target == nullptr || target->connection == nullptr) {
        return;
    }
    // The receiver's name is swapped for the sender's, in the same layout. From "xy", the payload
    // 3 "abc" plus 5 bytes of data has its data at 4 and goes out as 2 "xy" plus the same 5, 8
    // bytes in all. The length has a single byte, so names must not exceed 255 bytes.
    const size_t dataAt = 1 + static_cast<size_t>(payload[0]);
    Bytes forwarded(1 + caller.name.size() + (payload.size() - dataAt));
    forwarded[0] = static_cast<unsigned char>(caller.name.size());
    std::copy(caller.name.begin(), caller.name.end(), forwarded.begin() + 1);
    std::copy(payload.begin() + static_cast<std::ptrdiff_t>(dataAt), payload.end(),
              forwarded.begin() + 1 + static_cast<std::ptrdiff_t>(caller.name.size()));
    deliver(*target, binaryNotification(18, forwarded));
}

int32_t RoomService::nextAfter(const Room& current, int32_t mover) const {
    // Follows the successors named with request 69, passing through players who have left: with 1
    // to 3 and 3 to 2 set and 3 gone, 1 is followed by 2. The set of ids seen ends the walk when
    // successors form a circle without a present player, which would otherwise loop forever.
    std::set<int32_t> seen{mover};
    for (auto successor = current.successors.find(mover); successor != current.successors.end();
         successor = current.successors.find(successor->second)) {
        const int32_t candidate = successor->second;
        if (candidate != mover && contains(current.members, candidate)) {
            return candidate;
        }
        if (!seen.insert(candidate).second) {
            break;
        }
    }
    // Without a usable successor the order of joining decides, and the last wraps to the first. A
    // player alone is followed by himself, and an empty room gives 0, which stands for no holder.
    const auto at = std::find(current.members.begin(), current.members.end(), mover);
    if (at == current.members.end() || current.members.size() < 2) {
        return current.members.empty() ? 0 : current.members.front();
    }
    const auto next = std::next(at);
    return next == current.members.end() ? current.members.front() : *next;
}

// Records a move, passes the turn and tells the members. It doesn't check that a game runs or that
// the mover holds the turn; its callers do. leaveRoom uses it with empty data to give up a turn.
void RoomService::makeMove(Room& current, int32_t mover, const std::string& moveData) {
    const int32_t next = nextAfter(current, mover);
    const auto nameOf = [this](int32_t id) {
        const auto found = sessions.find(id);
        return found == sessions.end() ? std::string() : found->second.name;
    };
    // Keeps names, not session ids, so the history can still be read after a player has gone.
    Move move{nameOf(mover), moveData, nameOf(next)};
    settings.games->moved(current.game, moveData);
    current.holder = next;
    current.history.push_back(move);
    while (current.history.size() > HISTORY_LENGTH) {
        current.history.pop_front();
    }
    // Each move starts the next player's time afresh.
    if (current.turnTime > 0) {
        current.turnDeadline = now() + std::chrono::seconds(current.turnTime);
    }
    sendToMembers(current, notification(13, JsonOut()
                                                .text("id", current.id)
                                                .text("sender", move.sender)
                                                .text("moveData", move.moveData)
                                                .text("nextTurn", move.nextTurn)
                                                .str()));
}

void RoomService::stopGame(Room& current, Session& stopper) {
    current.running = false;
    settings.games->ended(current.game);
    current.turnDeadline.reset();
    current.history.clear();
    current.holder = 0;
    for (const int32_t id : current.members) {
        Session* member = session(id);
        // A member without a connection can't be told now. The room, the stopper and the
        // properties as they are at the end are kept on his session, and handle sends the
        // notification after his next history request once awaitingHistory is set.
        if (member != nullptr && member->connection == nullptr) {
            member->missedStop = MissedStop{current.id, stopper.name, current.properties, false, false};
        }
    }
    sendToMembers(current,
                  notification(17, JsonOut().text("id", current.id).text("sender", stopper.name).str()));
}

unsigned char RoomService::playRequest(Session& caller, const Request& request, std::string& reply) {
    const JsonIn json(request.text());
    // Requests 30, 32 and a chat in the lobby need no room, so they are dealt with before the
    // caller's room is looked at.
    if (request.code == 30) {
        Session* target = sessionByName(json.text("to"));
        if (target == nullptr || target->connection == nullptr) {
            return Result::Offline;
        }
        send(*target,
             notification(12, JsonOut().text("sender", caller.name).text("chat", json.text("chat")).str()));
        return Result::Ok;
    }
    if (request.code == 32) {
        const Bytes& payload = request.payload;
        // Repeats the checks of relayBinary because that returns nothing; without them the sender
        // would get Ok for data that reached nobody.
        if (payload.empty() || payload.size() < 1 + static_cast<size_t>(payload[0])) {
            return Result::BadRequest;
        }
        Session* target = sessionByName(std::string(payload.begin() + 1, payload.begin() + 1 + payload[0]));
        if (target == nullptr || target->connection == nullptr) {
            return Result::Offline;
        }
        relayBinary(caller, request, false);
        return Result::Ok;
    }
    if (request.code == 12 && caller.place == Place::Lobby) {
        const SharedBytes chat = notification(9, JsonOut()
                                                     .text("chat", json.text("chat"))
                                                     .text("sender", caller.name)
                                                     .number("locid", 0)
                                                     .boolean("isLocationLobby", true)
                                                     .str());
        // Goes to everyone in the lobby, subscribed or not, and back to the sender.
        for (auto& [id, other] : sessions) {
            if (other.place == Place::Lobby) {
                send(other, chat);
            }
        }
        return Result::Ok;
    }
    Room* current = caller.place == Place::Room ? room(caller.roomId) : nullptr;
    const bool knownCode = request.code == 12 || request.code == 13 || request.code == 31 ||
                           request.code == 66 || request.code == 67 || request.code == 68 ||
                           request.code == 69 || request.code == 77;
    // Comes before the test for a room, so an unknown code gives BadRequest wherever the caller
    // is.
    if (!knownCode) {
        return Result::BadRequest;
    }
    if (current == nullptr) {
        // Outside a room these two still get a body of the usual form, an empty history or a false
        // status, along with NotMember.
        if (request.code == 68) {
            reply = JsonOut().raw("history", "[]").str();
        } else if (request.code == 77) {
            reply = JsonOut().boolean("gameStatus", false).str();
        }
        return Result::NotMember;
    }
    switch (request.code) {
    case 12:
        sendToMembers(*current, notification(9, JsonOut()
                                                    .text("chat", json.text("chat"))
                                                    .text("sender", caller.name)
                                                    .number("locid", std::stoll(current->id))
                                                    .boolean("isLocationLobby", false)
                                                    .str()));
        return Result::Ok;
    case 13:
        relayBinary(caller, request, false);
        return Result::Ok;
    case 66: {
        if (current->running) {
            return Result::Refused;
        }
        const Clock::time_point at = now();
        // Drops starts a minute old or more, so the limit covers a sliding minute: after ten
        // starts, the next is possible 60 seconds after the first of them.
        std::erase_if(caller.gameStarts,
                      [at](Clock::time_point start) { return at - start >= std::chrono::minutes(1); });
        if (caller.gameStarts.size() >= GAME_STARTS_PER_MINUTE) {
            return Result::Refused;
        }
        const uint64_t game =
            settings.games->started(current->id, memberNames(*current), current->properties);
        // Zero means no game was started. The room is still unchanged at this point, and the
        // attempt isn't counted, as the time is noted only below.
        if (game == 0) {
            return Result::Refused;
        }
        caller.gameStarts.push_back(at);
        current->running = true;
        current->game = game;
        current->history.clear();
        // Successors named before the start don't carry over into the new game. Whoever starts it
        // has the first turn.
        current->successors.clear();
        current->holder = caller.id;
        current->turnDeadline.reset();
        if (current->turnTime > 0) {
            current->turnDeadline = now() + std::chrono::seconds(current->turnTime);
        }
        sendToMembers(*current, notification(16, JsonOut()
                                                     .text("id", current->id)
                                                     .text("sender", caller.name)
                                                     .text("nextTurn", caller.name)
                                                     .str()));
        return Result::Ok;
    }
    case 31:
        if (!current->running || current->holder != caller.id) {
            return Result::Refused;
        }
        if (json.text("moveData").size() > MAX_STORED_BYTES) {
            return Result::TooLarge;
        }
        makeMove(*current, caller.id, json.text("moveData"));
        return Result::Ok;
    case 69: {
        Session* next = sessionByName(json.text("nextTurn"));
        if (next == nullptr || !contains(current->members, next->id) || next->id == caller.id) {
            return Result::Refused;
        }
        // Doesn't pass the turn; it only says who follows when the caller's turn ends. It holds
        // for his later turns too, until he names another or a new game starts.
        current->successors[caller.id] = next->id;
        return Result::Ok;
    }
    case 67:
        if (!current->running) {
            return Result::Refused;
        }
        stopGame(*current, caller);
        return Result::Ok;
    case 68: {
        std::string history = "[";
        for (const Move& move : current->history) {
            // A size above 1 means an entry follows the opening bracket, so a comma is due. The
            // oldest of the kept moves comes first, and with none the result is "[]".
            if (history.size() > 1) {
                history += ',';
            }
            history += JsonOut()
                           .text("id", current->id)
                           .text("sender", move.sender)
                           .text("moveData", move.moveData)
                           .text("nextTurn", move.nextTurn)
                           .str();
        }
        reply = JsonOut().raw("history", history + "]").str();
        return Result::Ok;
    }
    // Only request 77 is left here, as the other known codes have their cases above.
    default:
        reply = JsonOut().boolean("gameStatus", current->running).str();
        return Result::Ok;
    }
}

} // namespace rooms
