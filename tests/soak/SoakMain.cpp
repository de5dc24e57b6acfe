// casino-soak: the random player and the kill soak over the real game, through casino-drive.
//
//     casino-soak play --drive build/sanitize/bin/casino-drive --data /tmp/soak --hours 10 --seed 7
//     casino-soak kill --drive build/release/bin/casino-drive --data /tmp/kill --kills 200
//
// Prints what it played and every finding, with the commands that led to it; the exit status is 1
// when there was a finding. The game's log goes beside the data folder, and every command sent
// beside that log (".commands"), so that a finding can be replayed through casino-drive.

#include "hostbridge/Settings.h"
#include "tests/soak/Soak.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

void printFindings(const std::vector<soak::Finding>& findings) {
    for (const auto& finding : findings) {
        fmt::print("\nFINDING {} on {} at {:.0f} s of game time: {}\n", finding.kind, finding.screen,
                   finding.gameSeconds, finding.detail);
        fmt::print("  the commands before it:\n");
        for (const auto& command : finding.commands) {
            fmt::print("    {}\n", command);
        }
        fmt::print("  the game's last log lines:\n");
        for (const auto& line : finding.log) {
            fmt::print("    {}\n", line);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Plays the real game at random and checks it as it goes."};
    cli.require_subcommand(1);
    soak::GameOptions game;
    double hours = 0;
    double minutes = 10;
    uint64_t kills = 200;
    const auto common = [&](CLI::App* command) {
        command->add_option("--drive", game.drive, "The casino-drive program")->required();
        command->add_option("--data", game.dataDir, "A data folder for the player, emptied first")
            ->required();
        command->add_option("--seed", game.seed, "Seeds the player's choices and the game's draws")
            ->capture_default_str();
        command->add_option("--log", game.logFile,
                            "The game's log (default: game.log beside the data folder)");
        command->add_option("--frame", game.frame, "The frame size, WIDTHxHEIGHT")->capture_default_str();
    };
    auto* play = cli.add_subcommand("play", "The random player, for a span of game time");
    common(play);
    play->add_option("--hours", hours, "Game time to play, in hours");
    play->add_option("--minutes", minutes, "Game time to play, in minutes, when --hours is not given")
        ->capture_default_str();
    auto* kill =
        cli.add_subcommand("kill", "Kills the game at random moments and checks its save after each");
    common(kill);
    kill->add_option("--kills", kills, "How many kills")->capture_default_str();
    CLI11_PARSE(cli, argc, argv);

    std::error_code ignored;
    std::filesystem::remove_all(game.dataDir, ignored);
    std::filesystem::create_directories(game.dataDir);
    if (game.logFile.empty()) {
        game.logFile = (std::filesystem::path(game.dataDir).parent_path() /
                        (std::filesystem::path(game.dataDir).filename().string() + ".log"))
                           .string();
    }
    std::filesystem::remove(game.logFile, ignored);
    game.transcript = game.logFile + ".commands";
    const auto started = std::chrono::steady_clock::now();
    const auto wallSeconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };

    if (*play) {
        soak::PlayOptions options;
        options.game = game;
        options.gameSeconds = hours > 0 ? hours * 3600 : minutes * 60;
        const auto report = soak::playRandomly(options);
        fmt::print("played {:.0f} s of game time in {:.0f} s of wall time: {} moves, {} launches, seed {}\n",
                   report.gameSeconds, wallSeconds(), report.moves, report.launches, game.seed);
        fmt::print("{} balance panels compared with the profile\n", report.panelChecks);
        fmt::print("moves on each screen:\n");
        for (const auto& [screen, moves] : report.screens) {
            fmt::print("  {:6} {}\n", moves, screen);
        }
        fmt::print("balance changes by operation:\n");
        for (const auto& [operation, totals] : report.balanceChanges) {
            fmt::print("  {:6} x {:24} +{} -{}\n", totals.changes, operation, totals.credited,
                       totals.debited);
        }
        printFindings(report.findings);
        fmt::print("{} findings\n", report.findings.size());
        return report.findings.empty() ? 0 : 1;
    }

    soak::KillOptions options;
    options.game = game;
    options.kills = kills;
    options.cipherKey = hostbridge::Settings{}.profileCipherKey;
    const auto report = soak::killRandomly(options);
    fmt::print(
        "{} kills in {:.0f} s of wall time: {} after a newer save, {} in the middle of a write; {} values "
        "compared after the launches; seed {}\n",
        report.kills, wallSeconds(), report.newerSaves, report.duringWrites, report.keysCompared, game.seed);
    printFindings(report.findings);
    fmt::print("{} findings\n", report.findings.size());
    return report.findings.empty() && report.kills == kills ? 0 : 1;
}
