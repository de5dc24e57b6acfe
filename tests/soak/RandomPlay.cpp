// The random player over every screen, with its invariants checked after every move.

#include "tests/soak/Soak.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace soak {
namespace {

// Beyond these the player has nowhere further back to go.
bool isHome(const std::string& screen) {
    return screen == "MainMenuScene" || screen.rfind("LoadingScene", 0) == 0 ||
           screen.rfind("LoadingSplash", 0) == 0 || screen.rfind("(", 0) == 0;
}

// The text of an "ok TEXT" answer; empty for a bare "ok".
std::string answerText(const std::string& answer) {
    return answer.size() > 3 ? answer.substr(3) : std::string{};
}

constexpr double kFrame = 1.0 / 60.0;
constexpr double kPanelsSettle = 1.0;
constexpr double kTopUpBelow = 300;
constexpr double kTopUpEvery = 900;
constexpr uint64_t kAgreeEvery = 50;
constexpr int kProbeSteps = 8;
constexpr int kFailedProbesForStuck = 3;

class RandomPlay {
public:
    explicit RandomPlay(const PlayOptions& options)
        : options(options)
        , random(options.game.seed)
        , game(options.game, random) {}

    PlayReport run() {
        if (!start()) {
            return report;
        }
        while (report.gameSeconds < options.gameSeconds) {
            if (!playOneMove() && !recover()) {
                break;
            }
            if (report.moves % options.relaunchEvery == 0 && !relaunch()) {
                break;
            }
        }
        // Every picture, sound and font that the screens asked for is there.
        if (std::string missing; ask("missing", &missing) && !answerText(missing).empty()) {
            note("resources", "asked for and not found: " + answerText(missing));
        }
        if (const int status = game.finish(); status != 0) {
            note("exit", fmt::format("the game ended with status {}", status));
        }
        report.balanceChanges = ledger.totals();
        return report;
    }

private:
    void note(const std::string& kind, const std::string& detail) {
        report.findings.push_back(
            {kind, screen, report.gameSeconds, detail, game.recentCommands(), game.logTail(60)});
    }

    bool start() {
        if (!game.launch()) {
            note("launch", "the game did not start");
            return false;
        }
        ++report.launches;
        const std::string coins = game.ask("get UserCoins");
        const std::string gems = game.ask("get UserGems");
        if (coins.empty() || gems.empty()) {
            return false;
        }
        ledger.start(answerText(coins), answerText(gems));
        lastWayOut = report.moves;
        return true;
    }

    // The player closes the game now and then and starts it again on the same data: each exit
    // is checked (a sanitizer's leak report makes it fail) and the save is loaded again.
    bool relaunch() {
        if (!checkBalances()) {
            return false;
        }
        const std::string coins = ledger.amount("coins");
        const std::string gems = ledger.amount("gems");
        if (const int status = game.finish(); status != 0) {
            note("exit", fmt::format("the game ended with status {}", status));
        }
        if (!start()) {
            return false;
        }
        if (std::string difference; !ledger.agrees(coins, gems, difference)) {
            note("load", "the next launch loaded other balances than the game quit with: " + difference);
        }
        return true;
    }

    // The game has gone in the middle of a move: noted, and a new launch on the same data.
    bool recover() {
        const int status = game.finish();
        note("crash", fmt::format("the game ended with status {}", status));
        return start();
    }

    bool ask(const std::string& command, std::string* answer = nullptr) {
        std::string reply = game.ask(command);
        if (answer) {
            *answer = reply;
        }
        if (!reply.empty() && reply.rfind("ok", 0) != 0 && reply.rfind("error", 0) != 0) {
            note("driver", fmt::format("\"{}\" was answered by \"{}\"", command, reply.substr(0, 200)));
        }
        // Game time: a pause runs for its length, every other command that acts for one frame.
        if (command.rfind("wait ", 0) == 0) {
            report.gameSeconds += std::stod(command.substr(5));
        } else if (command != "tree" && command != "ledger" && command.rfind("get ", 0) != 0) {
            report.gameSeconds += kFrame;
        }
        return !reply.empty();
    }

    bool look(std::vector<VisibleNode>& nodes) {
        std::string answer;
        if (!ask("tree", &answer)) {
            return false;
        }
        nodes = parseVisibleTree(answerText(answer));
        screen = screenOf(nodes);
        return true;
    }

    bool checkLedger(bool ownWrite = false) {
        std::string answer;
        if (!ask("ledger", &answer)) {
            return false;
        }
        if (!answerText(answer).empty()) {
            ++changesSeen;
        }
        for (const auto& fault : ledger.take(answerText(answer), ownWrite)) {
            note("balance", fault);
        }
        return true;
    }

    // Each balance panel's label shows its balance with thousands separators.
    void checkPanels(const std::vector<VisibleNode>& nodes) {
        const auto digits = [](std::string text) {
            text.erase(std::remove(text.begin(), text.end(), ','), text.end());
            return text;
        };
        for (size_t i = 0; i < nodes.size(); ++i) {
            const bool coins = nodes[i].className == "CoinsPanel";
            if (!coins && nodes[i].className != "GemsPanel") {
                continue;
            }
            // The panel's label follows its picture.
            size_t label = i + 1;
            while (label < nodes.size() && nodes[label].className == "Picture") {
                ++label;
            }
            if (label == nodes.size() || nodes[label].className != "Label") {
                continue;
            }
            ++report.panelChecks;
            const std::string held = ledger.amount(coins ? "coins" : "gems");
            if (digits(nodes[label].text) != held) {
                note("display", fmt::format("the {} panel shows {} while the profile holds {}",
                                            coins ? "coin" : "gem", nodes[label].text, held));
            }
        }
    }

    bool playOneMove() {
        std::vector<VisibleNode> nodes;
        if (!look(nodes)) {
            return false;
        }
        ++report.screens[screen];
        if (settled) {
            checkPanels(nodes);
        }
        if (!watchWayOut(nodes)) {
            return false;
        }
        const auto move = game.chooseMove(nodes);
        for (const auto& command : move) {
            if (!ask(command)) {
                return false;
            }
        }
        ++report.moves;
        const size_t changesBefore = changesSeen;
        if (!checkLedger()) {
            return false;
        }
        // The header's panels read the profile every half second: after a pause that long in
        // which nothing changed, they show the balances as they stand.
        settled = changesSeen == changesBefore && move.back().rfind("wait ", 0) == 0 &&
                  std::stod(move.back().substr(5)) >= kPanelsSettle;
        return report.moves % kAgreeEvery != 0 || checkBalances();
    }

    // The profile's balances agree with the ledger; a player who has run out is topped up, by a
    // write the ledger is told of.
    bool checkBalances() {
        std::string coins, gems;
        if (!ask("get UserCoins", &coins) || !ask("get UserGems", &gems)) {
            return false;
        }
        if (std::string difference; !ledger.agrees(answerText(coins), answerText(gems), difference)) {
            note("balance", difference);
            ledger.start(answerText(coins), answerText(gems));
        }
        if (std::strtod(answerText(coins).c_str(), nullptr) < kTopUpBelow &&
            report.gameSeconds - lastTopUp > kTopUpEvery) {
            lastTopUp = report.gameSeconds;
            return ask("set UserCoins 20000") && checkLedger(true);
        }
        return true;
    }

    // A screen must show a way back or out, or be left, within so many moves; and now and then
    // the player takes the way out it sees and expects to leave.
    bool watchWayOut(const std::vector<VisibleNode>& nodes) {
        const auto outs = waysOut(nodes);
        // A screen that the player has left some other way (a button that leads on) had one too.
        if (isHome(screen) || !outs.empty() || screen != lastScreen) {
            lastWayOut = report.moves;
            lastScreen = screen;
        } else if (report.moves - lastWayOut > options.stuckMoves) {
            if (stuckNoted.insert(screen).second) {
                note("stuck", fmt::format("no way out in {} moves", report.moves - lastWayOut));
            }
            // Away long enough for the game to start over at the loading screen.
            lastWayOut = report.moves;
            return ask("background") && ask("foreground 400");
        }
        if (isHome(screen) || outs.empty() || report.moves % options.probeEvery != options.probeEvery - 1) {
            return true;
        }
        const std::string before = screen;
        const VisibleNode out = outs.back();
        if (!ask(fmt::format("tap {:.0f} {:.0f}", out.midX(), out.midY()))) {
            return false;
        }
        std::vector<VisibleNode> after;
        for (int step = 0; step < kProbeSteps; ++step) {
            if (!ask("wait 0.5") || !look(after)) {
                return false;
            }
            // The way out worked when the screen changed, or when the widget went (a panel that
            // closes within its scene, one of two stacked dialogs).
            const bool stays = std::any_of(after.begin(), after.end(), [&](const VisibleNode& node) {
                return node.enabled && node.name == out.name && node.x == out.x && node.y == out.y;
            });
            if (screen != before || !stays) {
                probeFailures[before] = 0;
                return checkLedger();
            }
        }
        if (++probeFailures[before] == kFailedProbesForStuck) {
            note("stuck", fmt::format("\"{}\" was tapped {} times and the screen stayed", out.name,
                                      kFailedProbesForStuck));
        }
        return checkLedger();
    }

    const PlayOptions& options;
    std::mt19937_64 random;
    SoakGame game;
    BalanceLedger ledger;
    PlayReport report;
    std::string screen;
    uint64_t lastWayOut = 0;
    std::string lastScreen;
    size_t changesSeen = 0;
    bool settled = false;
    double lastTopUp = -kTopUpEvery;
    std::set<std::string> stuckNoted;
    std::map<std::string, int> probeFailures;
};

} // namespace

PlayReport playRandomly(const PlayOptions& options) {
    return RandomPlay(options).run();
}

} // namespace soak
