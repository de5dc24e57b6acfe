#pragma once
// A server and a few games at one Big Two table, each game a casino-drive process, and the taps
// that take them from the lobby through whole games. Every game only moves when the table steps
// it, so the table steps them all in turn until the state it waits for shows.

#include "tests/Classes/Capsa/Online/DriveClient.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace onlinetest {

// One row of a result dialog as a game shows it.
struct ResultRow {
    std::string player;
    int32_t score = 0;
    std::string coins;
    bool operator==(const ResultRow&) const = default;
};

class OnlineTable {
public:
    static constexpr int64_t StartCoins = 1000000;
    static constexpr int64_t Deposit = 100;

    explicit OnlineTable(const std::string& testName);
    ~OnlineTable();

    bool serverReady() const { return m_server && m_server->ready(); }
    const std::string& serverAddress() const { return m_server->address(); }
    void stopServer() { m_server->kill(); }
    DriveClient& client(size_t index) { return *m_clients.at(index); }
    size_t size() const { return m_clients.size(); }

    // What a test does with a new player on the way to the table: on the main menu, and in the
    // connected lobby before its tutorial is closed.
    struct Visits {
        std::function<void(DriveClient&)> menu;
        std::function<void(DriveClient&)> lobby;
    };
    // A new game with a fresh profile and these coins, taken to the lobby and connected.
    DriveClient& addPlayer(int64_t coins = StartCoins, const Visits& visits = {});
    // This game creates a room for this many seats from the lobby and sits down at it; a coin room
    // unless told otherwise.
    void createRoom(DriveClient& game, uint32_t seats, bool privateRoom = false, bool betCoins = true);
    // The first player creates a public coin room for this many seats; the others join it.
    void seatEveryone(uint32_t seats);
    // The master invites the one player who waits in the lobby through the invite button of that
    // seat; the guest accepts and comes to the table.
    void inviteFromTable(size_t master, size_t seat, size_t guest);
    // This player, in the lobby, joins the room on show.
    void joinShownRoom(size_t index);
    // Steps every running game by this much game time.
    void stepAll(double seconds);
    // Steps until the condition holds or the game time runs out; false then.
    bool stepUntil(const std::function<bool()>& done, double seconds);
    // Plays until every listed game shows a result; the rows each shows, by client. The games of
    // alsoPlaying play their turns too but are not waited for.
    std::vector<std::vector<ResultRow>> playToResult(const std::vector<size_t>& players,
                                                     const std::vector<size_t>& alsoPlaying = {});
    // Plays until that many turns have been taken among these games; false when the game time ran
    // out first.
    bool playTurns(const std::vector<size_t>& players, int turns);
    // Moves the room service's clock on by this much, a second at a time, with every running game
    // stepped alongside, so that their keepalives keep them connected.
    void advanceServerClock(int seconds);
    // The online user name of that game's player, read from his own seat.
    std::string onlineName(size_t index);
    ServerUnderTest& server() { return *m_server; }
    // One turn of this game if it is its turn: the lowest single card that may go, else a pass.
    bool playTurnIfMine(DriveClient& game);
    static std::vector<ResultRow> resultRows(const ShownTree& tree);
    // Whether that card of the hand stands above the place where it rested, that is selected.
    static bool isRaised(const ShownTree& tree, int32_t number, float restingY);
    int64_t coins(DriveClient& game);
    // The balance the server keeps for that game's account: the master's report of a player who
    // left during a game changes it. -1 when the server does not answer.
    int64_t serverCoins(size_t index);
    void dropClient(size_t index);

private:
    std::filesystem::path m_work;
    std::unique_ptr<ServerUnderTest> m_server;
    std::vector<std::unique_ptr<DriveClient>> m_clients;
    std::vector<bool> m_gone;
};

// Every client of shownBy shows the same rows and their scores sum to zero; the balance of each
// player of settled (balances before the game in the same order) moved by one row's change. A
// player who left during the game keeps his row, and the others' changes are still among the rows.
void expectOneSettlement(OnlineTable& table, const std::vector<size_t>& shownBy,
                         const std::vector<std::vector<ResultRow>>& shown, const std::vector<size_t>& settled,
                         const std::vector<int64_t>& before);

// The card number of a card's name, "card_10H" is 30; -1 for any other name.
int32_t cardNumberOfName(const std::string& name);

} // namespace onlinetest
