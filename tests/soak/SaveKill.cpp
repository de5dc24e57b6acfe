// Kills the game at random moments and checks the save file and the next launch after each.

#include "Classes/Profile/DataBuffer.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Profile/RC4.h"
#include "tests/soak/Soak.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <thread>

namespace soak {
namespace {

constexpr char kSaveFile[] = "profile.dat";
constexpr char kDamagedSuffix[] = ".damaged";
constexpr char kTemporarySuffix[] = ".tmp";
// The longest a killed command runs before the kill, in microseconds: a save lies well inside.
constexpr int kLongestKillDelay = 80000;
constexpr int kMostMovesBetweenKills = 8;
// What every launch changes as it starts, before any command.
const std::set<std::string> kChangedByLaunch{"OpenCountApp", "LASTUPDATE_TIMESTAMP"};

std::optional<std::vector<unsigned char>> readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

ino_t fileIdentity(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

struct SaveContents {
    bool complete = false;
    std::map<std::string, std::string> values;
};

// The file read the way the game reads it: deciphered after the version byte, taken whole or not
// at all.
SaveContents readSave(std::vector<unsigned char> bytes, const std::string& key) {
    SaveContents contents;
    if (bytes.size() < 2) {
        return contents;
    }
    RC4(key.c_str()).Decode(reinterpret_cast<char*>(bytes.data() + 1), static_cast<int>(bytes.size() - 1));
    DataBuffer buffer(bytes.data(), static_cast<unsigned int>(bytes.size()));
    PlayerProfile reader;
    contents.complete = bytes[0] == 4 && reader.reinitWithData(&buffer);
    buffer.reset();
    buffer.readByte();
    const uint32_t count = buffer.readUnsignedInt();
    for (uint32_t n = 0; n < count && !buffer.exhausted(); ++n) {
        std::string name = buffer.readString();
        contents.values[name] = buffer.readString();
    }
    return contents;
}

class SaveKill {
public:
    explicit SaveKill(const KillOptions& options)
        : options(options)
        , random(options.game.seed)
        , game(options.game, random)
        , saveFile(std::filesystem::path(options.game.dataDir) / kSaveFile) {}

    KillReport run() {
        for (uint64_t kill = 0; kill < options.kills; ++kill) {
            if (!game.launch()) {
                note("launch", "the game did not start");
                break;
            }
            checkLoaded();
            if (kill == 0 && game.ask("until MainMenuScene 60").empty()) {
                note("crash", "the game ended before the main menu");
                break;
            }
            if (!killOnce()) {
                break;
            }
            ++report.kills;
        }
        return report;
    }

private:
    void note(const std::string& kind, const std::string& detail) {
        report.findings.push_back({kind, "", 0, detail, game.recentCommands(), game.logTail(60)});
    }

    // The launch loaded every value the file holds, as the file holds it.
    void checkLoaded() {
        if (std::filesystem::exists(saveFile.string() + kDamagedSuffix)) {
            note("save", "the launch set the save file aside as damaged");
            std::filesystem::remove(saveFile.string() + kDamagedSuffix);
        }
        if (!expected) {
            return;
        }
        for (const auto& [key, text] : expected->values) {
            if (kChangedByLaunch.contains(key)) {
                continue;
            }
            const std::string answer = game.ask("get " + key);
            ++report.keysCompared;
            if (answer != (text.empty() ? "ok" : "ok " + text)) {
                note("load", fmt::format("{} loaded as \"{}\", the file holds \"{}\"", key, answer, text));
            }
        }
    }

    bool playAWhile() {
        const int moves = std::uniform_int_distribution<int>(0, kMostMovesBetweenKills)(random);
        for (int move = 0; move < moves; ++move) {
            for (const auto& command : game.chooseMove(game.look())) {
                if (game.ask(command).empty()) {
                    note("crash", "the game ended while playing");
                    return false;
                }
            }
        }
        return true;
    }

    // One command that saves, or the next random move, killed at a random moment while it runs.
    std::string fatalCommand() {
        static const std::array<const char*, 9> kSaving{
            "background", "open 0", "open 1", "open 4", "open 6", "open 8", "open 10", "open 13", "wait 3"};
        if (std::uniform_int_distribution<int>(0, 3)(random) != 0) {
            return kSaving[std::uniform_int_distribution<size_t>(0, kSaving.size() - 1)(random)];
        }
        return game.chooseMove(game.look()).front();
    }

    bool killOnce() {
        if (!playAWhile()) {
            return false;
        }
        // A half-written save that an earlier kill left behind goes, so that one found after
        // this kill is this command's.
        std::error_code ignored;
        std::filesystem::remove(saveFile.string() + kTemporarySuffix, ignored);
        const auto before = readBytes(saveFile);
        const ino_t beforeIdentity = fileIdentity(saveFile);
        if (!game.send(fatalCommand())) {
            note("crash", "the game had ended before the kill");
            return false;
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, kLongestKillDelay)(random)));
        game.kill9();

        const auto after = readBytes(saveFile);
        if (!after) {
            if (before) {
                note("save", "the save file is gone after the kill");
            }
            expected.reset();
            return true;
        }
        const SaveContents contents = readSave(*after, options.cipherKey);
        if (!contents.complete) {
            note("save", fmt::format("the save file of {} bytes is not a complete save", after->size()));
        }
        // Every save writes a new file and renames it over the old one: a new file is a new save,
        // even when its bytes are the same. (The game's clock starts again from the wall clock at
        // each launch, so the timestamps inside tell nothing of the order of two saves here.)
        if (before && fileIdentity(saveFile) != beforeIdentity) {
            ++report.newerSaves;
        }
        if (std::filesystem::exists(saveFile.string() + kTemporarySuffix)) {
            ++report.duringWrites;
        }
        expected = contents;
        return true;
    }

    const KillOptions& options;
    std::mt19937_64 random;
    SoakGame game;
    std::filesystem::path saveFile;
    std::optional<SaveContents> expected;
    KillReport report;
};

} // namespace

KillReport killRandomly(const KillOptions& options) {
    return SaveKill(options).run();
}

} // namespace soak
