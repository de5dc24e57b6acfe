// casino-bench-game: the whole game at 1366 x 768 beside an empty window opened the same way, each
// in a process of its own against one server: time to the first frame (the median of several
// launches of each), resident memory on every screen and over many scene changes, frame times
// during a slots big win, a roulette spin and a four-player Big Two table, scene build times, and
// the processor share of the real loop on a still screen and on the animated ones, beside the empty
// window redrawing one full-screen picture.
//
// Run without a display, with Mesa's software rasteriser:
//   SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 build/release/bin/casino-bench-game --runs 3
// --shots FOLDER draws the moments measured of the first run into that folder.

#include "bench/BenchFigures.h"
#include "bench/BenchedGame.h"
#include "platform/desktop/GameEntry.h"
#include "tests/drive/DriveProcess.h"
#include "tests/system/SystemFixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The limits the game is held to.
constexpr double FirstFrameRatio = 1.2;
constexpr double MemoryAboveEmptyMiB = 48;
// An animated screen against the empty window redrawing one opaque full-screen picture.
constexpr double AnimatedRatio = 3;
constexpr double LogicMs = 1;
constexpr double FrameMs = 16.7;
constexpr double BuildMs = 100;
constexpr double StillPercent = 1;

constexpr int FirstFrameLaunches = 9;
constexpr double StillSeconds = 5;
constexpr double AnimatedSeconds = 5;
// How long a spin may take to reach the moment measured.
constexpr double MomentSeconds = 15;
constexpr double SettleSeconds = 1;
constexpr double TableStepSeconds = 0.25;
constexpr double TableSeconds = 20;
constexpr double LobbySeconds = 60;
constexpr int BotCount = 3;
constexpr int RichLevel = 20;
constexpr int64_t HalfAnHour = 1800;

struct Screen {
    int target;
    const char* parameter;
    const char* name;
};

constexpr Screen Screens[] = {
    {0, "", "main menu"},          {1, "", "slots themes"},
    {2, "theme1", "slots game"},   {3, "slots_hourly_coins", "slots tournament"},
    {4, "", "roulette cities"},    {5, "city1", "roulette game"},
    {6, "", "baccarat cities"},    {7, "city1", "baccarat game"},
    {8, "", "blackjack cities"},   {9, "city1", "blackjack game"},
    {10, "", "casino war cities"}, {11, "city1", "casino war game"},
    {12, "", "Big Two cities"},    {13, "", "Big Two lobby"},
};

// One figure over the runs, with whether each run met its limit.
struct Figure {
    std::string name;
    std::string limit;
    std::vector<std::string> values;
    std::vector<char> met;
};

class Report {
public:
    void add(const std::string& name, const std::string& limit, double value, int met = -1,
             const char* format = "{:.1f}") {
        Figure& figure = find(name, limit);
        figure.values.push_back(fmt::format(fmt::runtime(format), value));
        figure.met.push_back(met < 0 ? ' ' : (met ? 'y' : 'n'));
    }
    void fail(const std::string& name, const std::string& limit) {
        Figure& figure = find(name, limit);
        figure.values.push_back("failed");
        figure.met.push_back('n');
    }

    void print() const {
        std::printf("%-52s %-22s %s\n", "figure", "limit", "runs (y: met, n: missed)");
        for (const Figure& figure : figures) {
            std::string values;
            for (size_t i = 0; i < figure.values.size(); ++i) {
                values += fmt::format("{:>10}{}", figure.values[i], figure.met[i]);
            }
            std::printf("%-52s %-22s%s\n", figure.name.c_str(), figure.limit.c_str(), values.c_str());
        }
    }

private:
    Figure& find(const std::string& name, const std::string& limit) {
        for (Figure& figure : figures) {
            if (figure.name == name) {
                return figure;
            }
        }
        figures.push_back({name, limit, {}, {}});
        return figures.back();
    }

    std::vector<Figure> figures;
};

// A process under measurement, or a bot, spoken to by command and answer.
class Game {
public:
    Game(std::unique_ptr<drive::DriveProcess> process, std::string label)
        : process(std::move(process))
        , label(std::move(label)) {}

    // The answer's text after "ok", or nothing (and a note) when it was not "ok".
    std::optional<std::string> ask(const std::string& command) {
        const std::string answer = process->ask(command);
        if (answer == "ok") {
            return std::string();
        }
        if (answer.rfind("ok ", 0) == 0) {
            return answer.substr(3);
        }
        std::fprintf(stderr, "%s: %s -> %s\n", label.c_str(), command.c_str(), answer.c_str());
        return std::nullopt;
    }
    bool shows(const std::string& name) {
        const auto tree = ask("tree");
        return tree && tree->find(fmt::format("\"name\":\"{}\"", name)) != std::string::npos;
    }
    bool showsClass(const std::string& className) {
        const auto tree = ask("tree");
        return tree && tree->find(fmt::format("\"class\":\"{}\"", className)) != std::string::npos;
    }
    // The centre of the first visible node of that name.
    std::optional<std::pair<double, double>> centreOf(const std::string& name) {
        const auto tree = ask("tree");
        if (!tree) {
            return std::nullopt;
        }
        const std::regex box(fmt::format(
            R"("name":"{}"[^\]]*?"box":\[([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)\])", name));
        std::smatch match;
        if (!std::regex_search(*tree, match, box)) {
            return std::nullopt;
        }
        return std::pair{std::stod(match[1]) + std::stod(match[3]) / 2,
                         std::stod(match[2]) + std::stod(match[4]) / 2};
    }
    void finish() { process->finish(); }
    // The halves of ask, to act while a command runs.
    bool send(const std::string& command) { return process->send(command); }
    std::optional<std::string> answer() {
        const std::string answer = process->answer();
        if (answer.rfind("ok", 0) == 0) {
            return answer.size() > 3 ? answer.substr(3) : std::string();
        }
        std::fprintf(stderr, "%s: -> %s\n", label.c_str(), answer.c_str());
        return std::nullopt;
    }

private:
    std::unique_ptr<drive::DriveProcess> process;
    std::string label;
};

std::vector<double> numbers(const std::string& text) {
    std::vector<double> values;
    std::istringstream stream(text);
    double value = 0;
    while (stream >> value) {
        values.push_back(value);
    }
    return values;
}

// The first number of an answer, 0 without one.
double firstNumber(const std::optional<std::string>& answer) {
    const auto values = numbers(answer.value_or(""));
    return values.empty() ? 0 : values[0];
}

double msSince(Clock::time_point start, const std::string& firstFrameNs) {
    const auto ns = std::chrono::nanoseconds(std::atoll(firstFrameNs.c_str()));
    return std::chrono::duration<double, std::milli>(Clock::time_point(ns) - start).count();
}

double mib(double kib) {
    return kib / 1024;
}

// The first visit of a process brings the social connect popup, and a new profile the daily wheel.
bool toMainMenu(Game& game) {
    if (!game.ask("set WheelBonusTime 2000000000") ||
        !game.ask(fmt::format("until MainMenuScene {}", LobbySeconds)) || !game.ask("wait 1.5")) {
        return false;
    }
    if (game.shows("close")) {
        game.ask("tap close");
    }
    return game.ask("wait 0.5").has_value();
}

// The lobby's first visit shows the tutorial: it is closed once it has slid in.
bool closeTutorialIfShown(Game& game) {
    if (!game.ask("wait 1") || !game.showsClass("CapsaTutorialScene")) {
        return true;
    }
    return game.ask("tap close") && game.ask("wait 0.5");
}

// Leaves the Big Two lobby by its back button, as a player does.
bool leaveLobby(Game& game) {
    closeTutorialIfShown(game);
    return game.ask("tap back") && game.ask("until MainMenuScene 30");
}

class Run {
public:
    Run(fs::path program, fs::path folder, Report& report, int changes, fs::path shots)
        : program(std::move(program))
        , folder(std::move(folder))
        , report(report)
        , changes(changes)
        , shots(std::move(shots)) {}

    void measure() {
        systemtest::ServerProcess server(folder / "server");
        if (!server.start()) {
            std::fprintf(stderr, "the server did not start\n");
            return;
        }
        address = server.address();
        firstFrames();
        emptyWindow();
        Game game = startMeasured();
        if (!toMainMenu(game)) {
            report.fail("game: reaches the main menu", "");
            return;
        }
        everyScreen(game);
        slotsBigWin(game);
        rouletteSpin(game);
        sceneChanges(game);
        // The table's real loop comes last, after its memory.
        fourPlayerTable(game);
        report.add("memory above empty: highest seen (MiB)", fmt::format("<= {:.0f}", MemoryAboveEmptyMiB),
                   mib(peakKiB - emptyKiB), mib(peakKiB - emptyKiB) <= MemoryAboveEmptyMiB);
        // From the table the player goes back to the main menu through the lobby, which signs out
        // of the room service.
        if (!open(game, Screens[13]) || !leaveLobby(game)) {
            report.fail("game: still main menu, share of a core (%)", "");
            game.finish();
        } else {
            stillScreen(game, Screens[0], "game: still main menu, share of a core (%)");
        }
        // The still loop ends its process: the animated screens and the still table are another
        // launch on the same data. The driver's memory for the real loop is kept out of the
        // figures of the first.
        Game again = launchGame();
        if (toMainMenu(again)) {
            dailyWheel(again);
            animatedBigWin(again);
            animatedRouletteSpin(again);
            stillScreen(again, Screens[9], "game: still blackjack table, share of a core (%)");
        }
    }

private:
    // A single launch's first frame varies by a third from one launch to the next, so each figure
    // is the median of several launches, the empty window's and the game's taken in turn, which
    // goes first changing each time. The game's are each on a folder of its own, as a first
    // launch is. The launches are listed on the error stream.
    void firstFrames() {
        std::vector<double> empty, game;
        for (int i = 0; i < FirstFrameLaunches; ++i) {
            const auto launchEmpty = [&] {
                empty.push_back(firstFrameOf({"--empty"}, fmt::format("first-empty{}.log", i)));
            };
            const auto launchGame = [&] {
                game.push_back(firstFrameOf(
                    {"--game", "--data", (folder / fmt::format("first{}", i)).string(), "--server", address},
                    fmt::format("first-game{}.log", i)));
            };
            if (i % 2 == 0) {
                launchEmpty();
                launchGame();
            } else {
                launchGame();
                launchEmpty();
            }
        }
        std::string listed;
        for (size_t i = 0; i < empty.size(); ++i) {
            listed += fmt::format(" {:.0f}/{:.0f}", empty[i], game[i]);
        }
        std::fprintf(stderr, "first frames, empty window/game (ms):%s\n", listed.c_str());
        const auto failed = [](const std::vector<double>& ms) {
            return std::find(ms.begin(), ms.end(), -1.0) != ms.end();
        };
        if (failed(empty)) {
            report.fail("empty window: first frame (ms)", "");
            return;
        }
        emptyFirstMs = bench::percentile(empty, 50);
        report.add("empty window: first frame (ms)", "", emptyFirstMs);
        if (failed(game)) {
            report.fail("game: first frame (ms)", "");
            return;
        }
        const double gameMs = bench::percentile(game, 50);
        report.add("game: first frame (ms)", fmt::format("<= {:.1f} x empty", FirstFrameRatio), gameMs,
                   gameMs <= FirstFrameRatio * emptyFirstMs);
    }

    // Milliseconds from the launch to the first frame, or -1.
    double firstFrameOf(const std::vector<std::string>& arguments, const std::string& log) {
        const auto start = Clock::now();
        Game launched(
            std::make_unique<drive::DriveProcess>(program.string(), arguments, (folder / log).string()),
            "first frame");
        const auto first = launched.ask("firstframe");
        launched.finish();
        return first ? msSince(start, *first) : -1.0;
    }

    void emptyWindow() {
        Game empty(std::make_unique<drive::DriveProcess>(program.string(),
                                                         std::vector<std::string>{"--empty"},
                                                         (folder / "empty.log").string()),
                   "empty window");
        const auto first = empty.ask("firstframe");
        if (!first) {
            report.fail("empty window: resident memory (MiB)", "");
            return;
        }
        const auto values = numbers(*first);
        emptyKiB = values.size() > 1 ? values[1] : 0;
        report.add("empty window: resident memory (MiB)", "", mib(emptyKiB));
        const auto floor = numbers(empty.ask(fmt::format("floor {}", AnimatedSeconds)).value_or(""));
        if (floor.size() < 2) {
            report.fail("empty window: animated, share of a core (%)", "");
        } else {
            floorPercent = floor[0];
            report.add("empty window: animated, share of a core (%)", "", floor[0], -1, "{:.1f}");
            report.add(fmt::format("empty window: animated, frames drawn in {:.0f} s", AnimatedSeconds), "",
                       floor[1], -1, "{:.0f}");
        }
        stillLoop(empty, "empty window: still, share of a core (%)");
    }

    // The game on its data folder; each launch logs to a file of its own.
    Game launchGame() {
        ++launches;
        return Game(
            std::make_unique<drive::DriveProcess>(
                program.string(),
                std::vector<std::string>{"--game", "--data", (folder / "game").string(), "--server", address},
                (folder / fmt::format("game{}.log", launches)).string()),
            "game");
    }

    Game startMeasured() {
        Game game = launchGame();
        if (const auto first = game.ask("firstframe")) {
            const auto values = numbers(*first);
            if (values.size() > 1) {
                noteMemory(values[1]);
            }
        } else {
            report.fail("game: first frame drawn", "");
        }
        return game;
    }

    void noteMemory(double kib) { peakKiB = std::max(peakKiB, kib); }

    void shoot(Game& game, const std::string& name) {
        if (!shots.empty()) {
            game.ask(fmt::format("shot {}", (shots / (name + ".png")).string()));
        }
    }

    bool open(Game& game, const Screen& screen) {
        const std::string command = *screen.parameter
                                        ? fmt::format("open {} {}", screen.target, screen.parameter)
                                        : fmt::format("open {}", screen.target);
        return game.ask(command).has_value();
    }

    // The real loop on what moves now: its share of a core against the empty window's floor.
    // `meanwhile` runs while the loop does (other players of a table keep playing).
    void animated(Game& game, const std::string& screen, const std::function<void()>& meanwhile = {}) {
        const std::string name = fmt::format("animated: {}, share of a core (%)", screen);
        const std::string limit = fmt::format("<= {:.0f} x empty animated", AnimatedRatio);
        game.send(fmt::format("animated {}", AnimatedSeconds));
        if (meanwhile) {
            meanwhile();
        }
        const auto values = numbers(game.answer().value_or(""));
        if (values.size() < 2) {
            report.fail(name, limit);
            return;
        }
        report.add(name, limit, values[0], floorPercent > 0 && values[0] <= AnimatedRatio * floorPercent,
                   "{:.1f}");
        report.add(fmt::format("animated: {}, frames drawn in {:.0f} s", screen, AnimatedSeconds), "",
                   values[1], -1, "{:.0f}");
    }

    // Runs until the answer to "tree" holds that class, in steps of a quarter second.
    bool stepUntilShown(Game& game, const std::string& className, double seconds) {
        for (double spent = 0; spent < seconds; spent += TableStepSeconds) {
            if (game.showsClass(className)) {
                return true;
            }
            game.ask(fmt::format("wait {}", TableStepSeconds));
        }
        return game.showsClass(className);
    }

    // The daily wheel comes with the main menu once its time is due, and waits for its spin; as on
    // the first launch, the hourly bonus beneath it is there to collect.
    void dailyWheel(Game& game) {
        if (!game.ask("set WheelBonusTime 0") || !game.ask("set DAILY_BONUS_TIME 0") ||
            !open(game, Screens[0]) || !stepUntilShown(game, "WheelBonus", LobbySeconds) ||
            !game.ask("wait 1.5")) {
            report.fail("animated: daily wheel, share of a core (%)", "");
        } else {
            shoot(game, "daily-wheel");
            animated(game, "daily wheel");
        }
        game.ask("set WheelBonusTime 2000000000");
    }

    void everyScreen(Game& game) {
        for (const Screen& screen : Screens) {
            const std::string buildName = fmt::format("build: {} (ms)", screen.name);
            const std::string memoryName = fmt::format("memory above empty: {} (MiB)", screen.name);
            const std::string memoryLimit = fmt::format("<= {:.0f}", MemoryAboveEmptyMiB);
            if (!open(game, screen)) {
                report.fail(buildName, "");
                report.fail(memoryName, memoryLimit);
                continue;
            }
            const double build = firstNumber(game.ask("build"));
            report.add(buildName, fmt::format("<= {:.0f}", BuildMs), build, build <= BuildMs);
            if (screen.target == 13) {
                closeTutorialIfShown(game);
            }
            game.ask(fmt::format("wait {}", SettleSeconds));
            shoot(game, fmt::format("screen-{:02}", screen.target));
            const double kib = firstNumber(game.ask("rss"));
            noteMemory(kib);
            report.add(memoryName, memoryLimit, mib(kib - emptyKiB),
                       mib(kib - emptyKiB) <= MemoryAboveEmptyMiB);
        }
    }

    // Records the frames of what `play` sets going, for `seconds` of game time.
    void frames(Game& game, const std::string& name, const std::function<bool()>& play) {
        const std::string limitLogic = fmt::format("<= {:.1f}", LogicMs);
        const std::string limitFrame = fmt::format("<= {:.1f}", FrameMs);
        game.ask("record");
        const bool played = play();
        const auto figures = numbers(game.ask("report").value_or(""));
        if (!played || figures.size() < 11) {
            report.fail(name + ": logic + draw submission p99 (ms)", limitLogic);
            report.fail(name + ": whole frame p99 (ms)", limitFrame);
            return;
        }
        report.add(name + ": frames drawn", "", figures[1], -1, "{:.0f}");
        report.add(name + ": steps run", "", figures[0], -1, "{:.0f}");
        report.add(name + ": logic + draw submission p50 (ms)", "", figures[2], -1, "{:.3f}");
        report.add(name + ": logic + draw submission p99 (ms)", limitLogic, figures[3], figures[3] <= LogicMs,
                   "{:.3f}");
        report.add(name + ": logic + draw submission max (ms)", "", figures[4], -1, "{:.3f}");
        report.add(name + ": logic + draw submission, thread CPU p99 (ms)", limitLogic, figures[9],
                   figures[9] <= LogicMs, "{:.3f}");
        report.add(name + ": logic + draw submission, thread CPU max (ms)", "", figures[10], -1, "{:.3f}");
        report.add(name + ": whole frame p50 (ms)", "", figures[5], -1, "{:.2f}");
        report.add(name + ": whole frame p99 (ms)", limitFrame, figures[6], figures[6] <= FrameMs, "{:.2f}");
        report.add(name + ": whole frame max (ms)", "", figures[7], -1, "{:.2f}");
    }

    void slotsBigWin(Game& game) {
        if (!game.ask("set UserCoins 10000000") || !open(game, Screens[2])) {
            report.fail("slots big win: whole frame p99 (ms)", "");
            return;
        }
        frames(game, "slots big win", [&] {
            // Diamonds on every reel at their first places: the bottom row pays the jackpot.
            if (!game.ask("draws 0 0 0 0 0 0 0 0 0 0") || !game.ask("tap spin") || !game.ask("wait 6")) {
                return false;
            }
            shoot(game, "slots-big-win");
            const bool celebrated = game.showsClass("CongratulationsView");
            if (!celebrated) {
                std::fprintf(stderr, "the spin showed no big win\n");
            }
            return game.ask("wait 6").has_value() && celebrated;
        });
    }

    // The same win, timed in the real loop from the moment it is celebrated.
    void animatedBigWin(Game& game) {
        if (!game.ask("set UserCoins 10000000") || !open(game, Screens[2]) ||
            !game.ask("draws 0 0 0 0 0 0 0 0 0 0") || !game.ask("tap spin") ||
            !stepUntilShown(game, "CongratulationsView", MomentSeconds)) {
            report.fail("animated: slots big win, share of a core (%)", "");
            return;
        }
        animated(game, "slots big win");
    }

    void rouletteSpin(Game& game) {
        if (!open(game, Screens[5])) {
            report.fail("roulette spin: whole frame p99 (ms)", "");
            return;
        }
        game.ask("wait 1");
        const auto chip = game.centreOf("chip0");
        if (!chip) {
            report.fail("roulette spin: whole frame p99 (ms)", "");
            return;
        }
        // A chip dropped on the middle of the layout.
        game.ask(fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f}", chip->first, chip->second, 683.0, 480.0));
        game.ask("wait 0.5");
        const auto before = game.ask("get UserCoins");
        frames(game, "roulette spin", [&] {
            if (!game.ask("tap spin") || !game.ask("wait 1")) {
                return false;
            }
            shoot(game, "roulette-spin");
            const bool staked = game.ask("get UserCoins") != before;
            if (!staked) {
                std::fprintf(stderr, "the roulette spin took no stake\n");
            }
            return game.ask("wait 9").has_value() && staked;
        });
    }

    // A spin timed in the real loop while the ball runs.
    void animatedRouletteSpin(Game& game) {
        if (!open(game, Screens[5]) || !game.ask("wait 1")) {
            report.fail("animated: roulette spin, share of a core (%)", "");
            return;
        }
        if (const auto chip = game.centreOf("chip0")) {
            game.ask(
                fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f}", chip->first, chip->second, 683.0, 480.0));
        }
        game.ask("wait 0.5");
        if (!game.ask("tap spin") || !game.ask("wait 0.5")) {
            report.fail("animated: roulette spin, share of a core (%)", "");
            return;
        }
        animated(game, "roulette spin");
    }

    // Steps every game of the table in turn, as none moves unless told.
    void stepAll(Game& game, std::vector<std::unique_ptr<Game>>& bots, double seconds) {
        const std::string wait = fmt::format("wait {}", seconds);
        game.ask(wait);
        for (auto& bot : bots) {
            bot->ask(wait);
        }
    }
    bool stepUntil(Game& game, std::vector<std::unique_ptr<Game>>& bots, const std::function<bool()>& done) {
        for (double spent = 0; spent < LobbySeconds; spent += TableStepSeconds) {
            if (done()) {
                return true;
            }
            stepAll(game, bots, TableStepSeconds);
        }
        return done();
    }

    bool toLobby(Game& player) {
        return player.ask(fmt::format("set UserLevel {}", RichLevel)) &&
               player.ask("set UserCoins 1000000") && player.ask("open 13") && closeTutorialIfShown(player);
    }

    void fourPlayerTable(Game& game) {
        std::vector<std::unique_ptr<Game>> bots;
        for (int i = 0; i < BotCount; ++i) {
            auto bot = std::make_unique<Game>(systemtest::startGame(address, folder / fmt::format("bot{}", i),
                                                                    {"--seed", std::to_string(i + 1)}),
                                              fmt::format("bot {}", i));
            if (!toMainMenu(*bot) || !toLobby(*bot)) {
                report.fail("Big Two table: whole frame p99 (ms)", "");
                return;
            }
            bots.push_back(std::move(bot));
        }
        if (!toLobby(game)) {
            report.fail("Big Two table: whole frame p99 (ms)", "");
            return;
        }
        // The measured game makes a room of four seats; the bots join it.
        game.ask("tap room_create");
        game.ask("wait 0.5");
        game.ask("drag 683 300 683 560");
        game.ask("wait 1");
        for (int seat = 2; seat < 4; ++seat) {
            game.ask("tap BUTTON_MAX_PALYER_INC");
            game.ask("wait 0.2");
        }
        game.ask("tap create_room");
        if (!game.ask("until CapsaGameScene 30")) {
            report.fail("Big Two table: whole frame p99 (ms)", "");
            return;
        }
        for (auto& bot : bots) {
            // The room's master answers a joiner: every game moves while one joins.
            if (!stepUntil(game, bots, [&] { return bot->shows("room_play"); }) ||
                !bot->ask("tap room_play") ||
                !stepUntil(game, bots, [&] { return bot->showsClass("CapsaGameScene"); })) {
                report.fail("Big Two table: whole frame p99 (ms)", "");
                return;
            }
        }
        frames(game, "Big Two table of four", [&] {
            for (double spent = 0; spent < TableSeconds; spent += TableStepSeconds) {
                stepAll(game, bots, TableStepSeconds);
            }
            shoot(game, "big-two-table");
            const bool dealt = game.showsClass("CardSprite");
            if (!dealt) {
                std::fprintf(stderr, "the table of four dealt no cards\n");
            }
            return dealt;
        });
        if (const auto kib = game.ask("rss")) {
            const double above = mib(firstNumber(kib) - emptyKiB);
            noteMemory(firstNumber(kib));
            report.add("memory above empty: Big Two table of four (MiB)",
                       fmt::format("<= {:.0f}", MemoryAboveEmptyMiB), above, above <= MemoryAboveEmptyMiB);
        }
        // The bots play on in real time while the table is timed.
        animated(game, "Big Two table of four", [&] {
            const auto end = Clock::now() + std::chrono::duration<double>(AnimatedSeconds + 0.5);
            while (Clock::now() < end) {
                const auto next = Clock::now() + std::chrono::duration<double>(TableStepSeconds);
                for (auto& bot : bots) {
                    bot->ask(fmt::format("wait {}", TableStepSeconds));
                }
                std::this_thread::sleep_until(next);
            }
        });
        for (auto& bot : bots) {
            bot->finish();
        }
    }

    void sceneChanges(Game& game) {
        std::vector<double> resident;
        for (int i = 0; i < changes; ++i) {
            const Screen& screen = Screens[static_cast<size_t>(i) % std::size(Screens)];
            // The lobby is left as a player leaves it, by its back button, which also signs out of
            // the room service.
            const bool fromLobby =
                i > 0 && Screens[static_cast<size_t>(i - 1) % std::size(Screens)].target == 13;
            const bool changed = fromLobby && screen.target == 0 && leaveLobby(game);
            if (!changed && !open(game, screen)) {
                report.fail("scene changes: all made", "");
                return;
            }
            resident.push_back(firstNumber(game.ask("rss")));
            noteMemory(resident.back());
        }
        // Flat is no growth trend from one round of every screen to the next: the mean of each
        // whole round, the first left out as it fills the caches.
        std::vector<double> rounds;
        const size_t round = std::size(Screens);
        for (size_t start = round; start + round <= resident.size(); start += round) {
            double sum = 0;
            for (size_t k = start; k < start + round; ++k) {
                sum += resident[k];
            }
            rounds.push_back(sum / static_cast<double>(round));
        }
        const double perHundred = bench::slope(rounds) / static_cast<double>(round) * 100 / 1024;
        const auto tenth = std::max<size_t>(1, resident.size() / 10);
        auto mean = [](auto begin, auto end) {
            double sum = 0;
            for (auto it = begin; it != end; ++it) {
                sum += *it;
            }
            return sum / static_cast<double>(end - begin);
        };
        report.add(fmt::format("{} scene changes: first tenth mean (MiB)", changes), "",
                   mib(mean(resident.begin(), resident.begin() + static_cast<ptrdiff_t>(tenth))));
        report.add(fmt::format("{} scene changes: last tenth mean (MiB)", changes), "",
                   mib(mean(resident.end() - static_cast<ptrdiff_t>(tenth), resident.end())));
        report.add(fmt::format("{} scene changes: trend (MiB per 100)", changes), "flat (<= 0.5)", perHundred,
                   perHundred <= 0.5, "{:.2f}");
    }

    void stillScreen(Game& game, const Screen& screen, const std::string& name) {
        // The hourly bonus taken half an hour ago: the menu counts down instead of making its
        // collect window shine.
        game.ask(fmt::format("set DAILY_BONUS_TIME {}", std::time(nullptr) - HalfAnHour));
        open(game, screen);
        game.ask("wait 2");
        stillLoop(game, name);
    }

    void stillLoop(Game& game, const std::string& name) {
        const auto answer = game.ask(fmt::format("still {}", StillSeconds));
        // The loop has ended the game: it goes, and its data folder is free again.
        game.finish();
        const auto values = numbers(answer.value_or(""));
        if (values.size() < 2) {
            report.fail(name, "");
            return;
        }
        const bool judged = name.starts_with("game");
        report.add(name, judged ? fmt::format("< {:.0f}", StillPercent) : "", values[0],
                   judged ? values[0] < StillPercent : -1, "{:.2f}");
        report.add(name.substr(0, name.find(',')) + ": frames drawn in " +
                       fmt::format("{:.0f} s", StillSeconds),
                   "", values[1], -1, "{:.0f}");
        if (values.size() > 2) {
            report.add(name.substr(0, name.find(',')) + ": steps run in " +
                           fmt::format("{:.0f} s", StillSeconds),
                       "", values[2], -1, "{:.0f}");
        }
    }

    fs::path program;
    fs::path folder;
    Report& report;
    int changes;
    // Where the moments measured are drawn for looking at; nowhere when empty.
    fs::path shots;
    std::string address;
    double emptyFirstMs = 0;
    double floorPercent = 0;
    double emptyKiB = 0;
    double peakKiB = 0;
    int launches = 0;
};

} // namespace

int main(int argc, char** argv) {
    // The same window for both: off-screen, Mesa's software rasteriser, no sound device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && arguments[0] == "--empty") {
        return bench::runEmptyWindow();
    }
    if (arguments.size() == 5 && arguments[0] == "--game" && arguments[1] == "--data" &&
        arguments[3] == "--server") {
        return bench::runBenchedGame(arguments[2], arguments[4]);
    }
    int runs = 3;
    int changes = 500;
    fs::path shots;
    for (size_t i = 0; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == "--runs") {
            runs = std::max(1, std::atoi(arguments[i + 1].c_str()));
        } else if (arguments[i] == "--changes") {
            changes = std::max(1, std::atoi(arguments[i + 1].c_str()));
        } else if (arguments[i] == "--shots") {
            shots = fs::absolute(arguments[i + 1]);
            fs::create_directories(shots);
        }
    }
    if (arguments.size() % 2 != 0) {
        std::fprintf(stderr, "usage: casino-bench-game [--runs N] [--changes N] [--shots FOLDER]\n");
        return 2;
    }
    const fs::path program = desktop::programDirectory() / "casino-bench-game";
    systemtest::TempFolder work;
    Report report;
    for (int run = 0; run < runs; ++run) {
        std::fprintf(stderr, "run %d of %d\n", run + 1, runs);
        Run(program, work.path() / fmt::format("run{}", run), report, changes, run == 0 ? shots : fs::path())
            .measure();
    }
    report.print();
    return 0;
}
