#include "server/backend/CloudScripts.h"

#include "server/backend/BackendError.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace backend {

namespace {

constexpr size_t nameLimit = 64;
constexpr size_t onlineNameLimit = 256;
constexpr size_t argumentLimit = 64 * 1024;
constexpr rapidjson::SizeType playersLimit = 16;
// What separates the player id inside a decoded online name.
constexpr std::string_view onlineIdMarker = "@fbuser#!$";

struct Bot {
    std::string_view id;
    std::string_view name;
};

constexpr std::array bots{
    Bot{"00000000000000B1", "Lucky Lou"},  Bot{"00000000000000B2", "Reel Rosa"},
    Bot{"00000000000000B3", "Jackpot Jo"}, Bot{"00000000000000B4", "Spin Sven"},
    Bot{"00000000000000B5", "Cherry Mae"}, Bot{"00000000000000B6", "Brass Bart"},
    Bot{"00000000000000B7", "Golden Gus"}, Bot{"00000000000000B8", "Marigold Meg"},
};
constexpr std::array<std::string_view, bots.size()> botIds{bots[0].id, bots[1].id, bots[2].id, bots[3].id,
                                                           bots[4].id, bots[5].id, bots[6].id, bots[7].id};
// Bots that take part in each period.
constexpr size_t botsPerPeriod = 3;
// Each bot of a period keeps to its own share of the leading real player's score, drawn between
// these percentages, the highest one lowered to the server's limit. Paced from one player and never
// above him, the bots keep the board lively and leave the best real player a paid place however
// many play.
constexpr uint64_t shareLow = 20;
constexpr uint64_t shareHigh = 100;

// A fixed mixing function: the same tournament, period and bot always give the same draws, so
// that the bots of a period are the same on every server.
uint64_t mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t seedOf(std::string_view text, int64_t version) {
    uint64_t seed = mix(static_cast<uint64_t>(version));
    for (unsigned char c : text) {
        seed = mix(seed ^ c);
    }
    return seed;
}

// Reads a plain value the game saved: a decimal text, clamped to 0..2^31 - 1; nullopt when empty
// or not a number.
std::optional<int64_t> plainNumber(const std::string& text) {
    const char* end = text.data() + text.size();
    int64_t value = 0;
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || ptr != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        value = text[0] == '-' ? 0 : std::numeric_limits<int64_t>::max();
    }
    return std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max());
}

std::optional<std::string> base64Decode(std::string_view text) {
    std::string bytes(text.size(), '\0');
    size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

} // namespace

CloudScripts::CloudScripts(Database& db, const BackendSettings& settings, Accounts& accounts,
                           PlayerData& data, Statistics& statistics)
    : db_(db)
    , settings_(settings)
    , accounts_(accounts)
    , data_(data)
    , statistics_(statistics) {}

void CloudScripts::ensureBots() {
    for (const Bot& bot : bots) {
        accounts_.ensureAccount(bot.id, bot.name);
    }
}

void CloudScripts::addOperations(OperationTable& table) {
    table["ExecuteCloudScript"] = {
        true, [this](Call& call) {
            const std::string name = requireString(call.request, "FunctionName", nameLimit);
            // The argument is a string that holds the JSON text.
            const auto text = optionalString(call.request, "FunctionParameter", argumentLimit);
            const rapidjson::Document argument =
                text ? parseObject(*text) : rapidjson::Document(rapidjson::kObjectType);
            if (name == "updatePlayerStats") {
                updatePlayerStats(call);
            } else if (name == "initLazyPlayer") {
                initLazyPlayer(argument);
            } else if (name == "tournamentUpdateBots") {
                tournamentUpdateBots(argument);
            } else if (name == "completedCapsaGame") {
                completedCapsaGame(call, argument);
            } else {
                throw badRequest(ErrorCode::InvalidParams, "unknown cloud script");
            }
            call.out.Key("FunctionName");
            writeString(call.out, name);
        }};
}

void CloudScripts::updatePlayerStats(Call& call) {
    const auto apply = [&](std::string_view key, std::string_view statistic) {
        Statement query = db_.prepare("SELECT value FROM user_data WHERE account = ?1 AND key = ?2");
        query.bind(1, call.player).bind(2, key);
        if (!query.step()) {
            return;
        }
        if (const auto value = plainNumber(query.text(0))) {
            statistics_.update(call.player, *findStatistic(statistic), *value, Statistics::Combine::Replace);
        }
    };
    apply("UserLevel", "level");
    apply("UserCoins", "funds");
}

void CloudScripts::initLazyPlayer(const rapidjson::Value& argument) {
    if (requireString(argument, "playfabID", nameLimit) != settings_.lazyPlayerId) {
        throw badRequest(ErrorCode::InvalidParams, "only the participants counter can be initialised");
    }
    const StatisticDefinition* statistic = findStatistic(requireString(argument, "tournamentID", nameLimit));
    if (!statistic || statistic->duration == 0) {
        throw badRequest(ErrorCode::InvalidParams, "unknown tournament");
    }
    statistics_.update(settings_.lazyPlayerId, *statistic, 1, Statistics::Combine::Replace);
}

void CloudScripts::tournamentUpdateBots(const rapidjson::Value& argument) {
    const StatisticDefinition* statistic = findStatistic(requireString(argument, "tournamentID", nameLimit));
    if (!statistic || statistic->duration == 0) {
        throw badRequest(ErrorCode::InvalidParams, "unknown tournament");
    }
    const int64_t points = requireInteger(argument, "points", std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max());
    if (points <= 0) {
        return;
    }
    // The report only wakes the bots: what they reach follows the board, not what a caller claims.
    const int64_t version = statistics_.currentPeriod(*statistic).version;
    const uint64_t seed = seedOf(statistic->name, version);
    const size_t first = seed % bots.size();
    const auto high = static_cast<uint64_t>(std::clamp<int64_t>(settings_.botShareLimit, 0, shareHigh));
    const uint64_t low = std::min(shareLow, high);
    const int64_t leader = statistics_.highestValue(*statistic, botIds);
    for (size_t i = 0; i < botsPerPeriod; ++i) {
        const Bot& bot = bots[(first + i * 3) % bots.size()];
        const uint64_t draw = mix(seed ^ mix(i));
        const int64_t target = leader * static_cast<int64_t>(low + draw % (high - low + 1)) / 100;
        // A bot never loses points it has shown.
        const std::optional<int64_t> total = statistics_.currentValue(bot.id, *statistic);
        if (target > total.value_or(0)) {
            statistics_.update(bot.id, *statistic, target, Statistics::Combine::Replace);
        }
    }
}

std::string playerOfOnlineName(Database& db, std::string_view name) {
    const auto decoded = base64Decode(name);
    if (!decoded) {
        return {};
    }
    // A social player's game builds his name from his social name and his player id; a name that
    // carries the id under any other name is not his.
    if (const auto marker = decoded->find(onlineIdMarker); marker != std::string::npos) {
        const std::string player = decoded->substr(marker + onlineIdMarker.size());
        Statement query = db.prepare("SELECT social_name FROM accounts WHERE id = ?1");
        query.bind(1, player);
        const std::string socialName = query.step() ? query.text(0) : std::string();
        return !socialName.empty() && socialName == decoded->substr(0, marker) ? player : std::string();
    }
    for (const char* column : {"username", "display_name"}) {
        Statement query =
            db.prepare(std::string("SELECT id FROM accounts WHERE ") + column + " = ?1 LIMIT 2");
        query.bind(1, *decoded);
        if (!query.step()) {
            continue;
        }
        std::string player = query.text(0);
        return query.step() ? std::string() : player;
    }
    return {};
}

std::string CloudScripts::playerOfOnlineName(std::string_view name) {
    std::string player = backend::playerOfOnlineName(db_, name);
    // Whoever registered the name holds its room key and may sit under it: the name is the
    // player's only when he registered it himself.
    if (!player.empty() && settings_.registrantOf && settings_.registrantOf(std::string(name)) != player) {
        return {};
    }
    return player;
}

std::optional<CloudScripts::GameToSettle> CloudScripts::gameToSettle(const std::string& caller,
                                                                     const std::vector<std::string>& names,
                                                                     bool& settledBefore) {
    const auto isCaller = [&](const std::string& name) { return playerOfOnlineName(name) == caller; };
    // Newest first: a master reports right after his game ends.
    for (rooms::SeenGame& game : settings_.games->leftBy(names)) {
        std::optional<GameTerms> terms = termsOf(game);
        if (!terms || !wasPlayed(game, *terms) ||
            std::none_of(terms->players.begin(), terms->players.end(), isCaller)) {
            continue;
        }
        const auto played = [&](const std::string& name) {
            return std::find(terms->players.begin(), terms->players.end(), name) != terms->players.end();
        };
        if (!std::all_of(names.begin(), names.end(), played)) {
            continue;
        }
        if (game.settled) {
            settledBefore = true;
            continue;
        }
        return GameToSettle{game.serial, std::move(*terms)};
    }
    return std::nullopt;
}

void CloudScripts::completedCapsaGame(const Call& call, const rapidjson::Value& argument) {
    const rapidjson::Value* players = findMember(argument, "players");
    if (!players || !players->IsArray() || players->Size() > playersLimit) {
        throw badRequest(ErrorCode::InvalidParams, "players must be an array of at most 16 entries");
    }
    std::vector<std::string> names;
    std::vector<int64_t> changes;
    for (const auto& change : players->GetArray()) {
        names.push_back(requireString(change, "id", onlineNameLimit));
        changes.push_back(requireInteger(change, "coins", std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max()));
    }
    if (names.empty()) {
        return;
    }
    // Several names can stand for one account (its id, and any online name that carries it): the
    // accounts are what is settled, each once.
    std::vector<std::string> accounts;
    const auto isAccountOf = [&](const std::string& account) {
        return !account.empty() && std::find(accounts.begin(), accounts.end(), account) != accounts.end();
    };
    for (size_t k = 0; k < names.size(); ++k) {
        std::string account = playerOfOnlineName(names[k]);
        const auto earlier = names.begin() + static_cast<std::ptrdiff_t>(k);
        if (std::find(names.begin(), earlier, names[k]) != earlier || isAccountOf(account)) {
            throw badRequest(ErrorCode::InvalidParams, "a player is named twice");
        }
        if (account == call.player) {
            throw badRequest(ErrorCode::InvalidParams, "a player cannot settle his own coins");
        }
        accounts.push_back(std::move(account));
    }
    if (!settings_.games) {
        throw badRequest(ErrorCode::InvalidParams, "no room service here keeps a record of games");
    }
    // What the room service saw decides: a game that was played, that the caller played in, that
    // every named player left during its run, and that is still to be settled.
    bool settledBefore = false;
    const std::optional<GameToSettle> game = gameToSettle(call.player, names, settledBefore);
    if (!game) {
        throw badRequest(ErrorCode::InvalidParams, settledBefore
                                                       ? "that game has been settled already"
                                                       : "the named players left no game of the caller's");
    }
    // The game's other seats may stand for a named account under another name: that account is
    // still settled only once.
    for (const std::string& seat : game->terms.players) {
        const bool named = std::find(names.begin(), names.end(), seat) != names.end();
        if (!named && isAccountOf(playerOfOnlineName(seat))) {
            throw badRequest(ErrorCode::InvalidParams, "a player is named twice");
        }
    }
    for (const int64_t coins : changes) {
        if (coins < game->terms.largestLoss || coins > game->terms.largestGain) {
            throw badRequest(ErrorCode::InvalidParams, "a coin change is beyond what that game can move");
        }
    }
    // Unknown or ambiguous names are skipped, as they always were; the game counts as settled.
    for (size_t k = 0; k < names.size(); ++k) {
        if (!accounts[k].empty()) {
            data_.addToBalance(accounts[k], "VC", changes[k]);
        }
    }
    // Last, so that a report that loses the race for the game is refused and its changes rolled
    // back with the request.
    if (!settings_.games->settle(game->serial)) {
        throw badRequest(ErrorCode::InvalidParams, "that game has been settled already");
    }
}

} // namespace backend
