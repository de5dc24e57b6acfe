#pragma once
// The room service's record of the card games it has seen: which room, which members sat in the
// game when it started, the room's terms at that moment, when it started and ended, how many
// plays of cards it saw, who left while it ran and whether it ended. The backend settles a
// departed player's coins only against such a record, once per game, so what a client reports
// after a game is checked against what the service itself saw.
//
// The book has a lock of its own, so that the backend can read it while the room service runs;
// the room service writes to it under its own lock, and the book never calls out of itself. It
// also keeps the clock that both read, which tests move forward instead of waiting.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace rooms {

struct SeenGame {
    using Clock = std::chrono::steady_clock;

    uint64_t serial = 0;
    std::string roomId;
    // The online names of the room's members when the game started.
    std::vector<std::string> members;
    // Of those, the ones who left the room while the game ran and did not come back to it, with
    // the time each left.
    std::map<std::string, Clock::time_point> departed;
    // The room properties that set the game's terms, as they stood at its start.
    std::map<std::string, std::string> terms;
    Clock::time_point startedAt{};
    Clock::time_point endedAt{};
    // Moves that played cards, as opposed to passing or handing the first turn on.
    uint32_t cardPlays = 0;
    bool ended = false;
    // The room went away while the game ran: it never ended, and nobody can settle it.
    bool abandoned = false;
    bool settled = false;
};

class GameBook {
public:
    using Clock = SeenGame::Clock;

    // The room properties a game's record keeps.
    static const std::vector<std::string>& termKeys();
    // Whether a move's data says that cards were played: not a pass, not the hand-over of the
    // first turn, not the empty move of a turn that ran out.
    static bool playsCards(const std::string& moveData);

    // Beyond this many records, those that can no longer be settled make room for new ones; an
    // ended game that could still be settled is kept for the window after its end.
    explicit GameBook(size_t capacity = 20000,
                      std::chrono::seconds settlementWindow = std::chrono::minutes(15))
        : capacity(capacity)
        , window(settlementWindow) {}

    Clock::time_point now() const { return Clock::now() + Clock::duration(offset.load()); }
    void advanceClock(Clock::duration step) { offset += step.count(); }

    // A game has started in that room; the serial names it in the calls below. 0 when the book is
    // full of games that may still be settled: the game is not to start.
    uint64_t started(const std::string& roomId, std::vector<std::string> members,
                     const std::map<std::string, std::string>& properties);
    void moved(uint64_t serial, const std::string& moveData);
    void left(uint64_t serial, const std::string& name);
    void returned(uint64_t serial, const std::string& name);
    void ended(uint64_t serial);
    void abandoned(uint64_t serial);

    // The games that every one of these names left and that may be settled now, newest first.
    std::vector<SeenGame> leftBy(const std::vector<std::string>& names) const;
    // Marks the game settled; false when it was already, or is no longer on record.
    bool settle(uint64_t serial);

private:
    SeenGame* find(uint64_t serial);
    // Whether a settlement could still use the record at that time.
    bool settleable(const SeenGame& game, Clock::time_point at) const;
    // Drops the records no settlement can use any more, oldest first, until one fits.
    bool makeRoom(Clock::time_point at);

    const size_t capacity;
    const std::chrono::seconds window;
    std::atomic<Clock::rep> offset{0};
    mutable std::mutex mutex;
    // By serial, oldest first.
    std::deque<SeenGame> games;
    uint64_t nextSerial = 1;
};

} // namespace rooms
