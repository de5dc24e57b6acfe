#pragma once
// The room service's record of the card games it has seen: which room, which members sat in the
// game when it started, the room's terms at that moment, who left while it ran and whether it
// ended. The backend settles a departed player's coins only against such a record, once per game,
// so what a client reports after a game is checked against what the service itself saw.
//
// The book has a lock of its own, so that the backend can read it while the room service runs;
// the room service writes to it under its own lock, and the book never calls out of itself.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace rooms {

struct SeenGame {
    uint64_t serial = 0;
    std::string roomId;
    // The online names of the room's members when the game started.
    std::vector<std::string> members;
    // Of those, the ones who left the room while the game ran and did not come back to it.
    std::set<std::string> departed;
    // The room properties that set the game's terms, as they stood at its start.
    std::map<std::string, std::string> terms;
    bool ended = false;
    bool settled = false;
};

class GameBook {
public:
    // The room properties a game's record keeps.
    static const std::vector<std::string>& termKeys();

    // The oldest records make room for new ones beyond this many.
    explicit GameBook(size_t capacity = 20000)
        : capacity(capacity) {}

    // A game has started in that room; the serial names it in the calls below.
    uint64_t started(const std::string& roomId, std::vector<std::string> members,
                     const std::map<std::string, std::string>& properties);
    void left(uint64_t serial, const std::string& name);
    void returned(uint64_t serial, const std::string& name);
    void ended(uint64_t serial);

    // The games that every one of these names left, newest first.
    std::vector<SeenGame> leftBy(const std::vector<std::string>& names) const;
    // Marks the game settled; false when it was already, or is no longer on record.
    bool settle(uint64_t serial);

private:
    SeenGame* find(uint64_t serial);

    const size_t capacity;
    mutable std::mutex mutex;
    // By serial, oldest first.
    std::deque<SeenGame> games;
    uint64_t nextSerial = 1;
};

} // namespace rooms
