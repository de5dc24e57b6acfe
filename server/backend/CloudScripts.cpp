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
                completedCapsaGame(argument);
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

std::string CloudScripts::playerOfOnlineName(std::string_view id) {
    if (accounts_.exists(id)) {
        return std::string(id);
    }
    const auto decoded = base64Decode(id);
    if (!decoded) {
        return {};
    }
    if (const auto marker = decoded->find(onlineIdMarker); marker != std::string::npos) {
        const std::string player = decoded->substr(marker + onlineIdMarker.size());
        return accounts_.exists(player) ? player : std::string();
    }
    for (const char* column : {"username", "display_name"}) {
        Statement query =
            db_.prepare(std::string("SELECT id FROM accounts WHERE ") + column + " = ?1 LIMIT 2");
        query.bind(1, *decoded);
        if (!query.step()) {
            continue;
        }
        std::string player = query.text(0);
        return query.step() ? std::string() : player;
    }
    return {};
}

void CloudScripts::completedCapsaGame(const rapidjson::Value& argument) {
    const rapidjson::Value* players = findMember(argument, "players");
    if (!players || !players->IsArray() || players->Size() > playersLimit) {
        throw badRequest(ErrorCode::InvalidParams, "players must be an array of at most 16 entries");
    }
    for (const auto& change : players->GetArray()) {
        const std::string id = requireString(change, "id", onlineNameLimit);
        const int64_t coins = requireInteger(change, "coins", std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<int32_t>::max());
        if (const std::string player = playerOfOnlineName(id); !player.empty()) {
            data_.addToBalance(player, "VC", coins);
        }
    }
}

} // namespace backend
