/*
 * Handles an account's saved data, currency balances and friends list. The operations registered
 * in the table check their request fields and then stream the members of the result into call.out.
 * Those that only read query through the database handed over in the call, while those that write,
 * and addToBalance, use the one held in db_. Updates raise a version number on the account, which
 * reads compare with the client's to decide whether the data needs sending.
 */
#include "server/backend/PlayerData.h"

#include "server/backend/BackendError.h"
#include "server/backend/Numbers.h"
#include "server/backend/SocialDirectory.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace backend {

namespace {

// The keys a client may store, compared exactly and with case, so updateUserData can add at most
// five rows for an account.
constexpr std::array<std::string_view, 5> dataKeys{"progress", "UserExperience", "UserCoins", "UserGems",
                                                   "UserLevel"};

// The column of a currency code; the codes are fixed, so no outside text reaches the SQL.
const char* currencyColumn(std::string_view code) {
    if (code == "VC") {
        return "vc";
    }
    if (code == "GM") {
        return "gm";
    }
    // Throwing, rather than returning null, lets the callers build a std::string from the result
    // unchecked. It also refuses an unknown code before any SQL is prepared.
    throw badRequest(ErrorCode::InvalidParams, "unknown virtual currency");
}

} // namespace

// The primary key over account and key is what the ON CONFLICT clause in updateUserData relies on.
// An existing table is left as it is.
void PlayerData::createTables(Database& db) {
    db.execute("CREATE TABLE IF NOT EXISTS user_data("
               "account TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(account, key))");
}

PlayerData::PlayerData(Database& db, const BackendSettings& settings)
    : db_(db)
    , settings_(settings) {}

// The flags after the handler are unlocked and reads, so the two Get operations run on a reader's
// snapshot and must not write. The lambdas hold this, so the object has to outlive the table's
// use.
void PlayerData::addOperations(OperationTable& table) {
    table["UpdateUserData"] = {true, [this](Call& call) { updateUserData(call); }};
    table["GetUserData"] = {true, [this](Call& call) { getUserData(call); }, false, true};
    table["SubtractUserVirtualCurrency"] = {true, [this](Call& call) { subtractCurrency(call); }};
    table["GetFriendsList"] = {true, [this](Call& call) { getFriendsList(call); }, false, true};
}

// Adds to a balance by reading it and writing the sum back. These are two statements, so they
// count on no other change coming between them. A player without a row is passed over silently,
// while an unknown currency throws.
void PlayerData::addToBalance(std::string_view player, std::string_view currency, int64_t amount) {
    const std::string column = currencyColumn(currency);
    Statement query = db_.prepare("SELECT " + column + " FROM accounts WHERE id = ?1");
    query.bind(1, player);
    if (!query.step()) {
        return;
    }
    // The sum stops at the 64-bit bounds instead of wrapping. A negative amount lowers the
    // balance, and nothing here stops it at zero.
    db_.prepare("UPDATE accounts SET " + column + " = ?1 WHERE id = ?2")
        .bind(1, saturatingAdd(query.integer(0), amount))
        .bind(2, player)
        .run();
}

void PlayerData::updateUserData(Call& call) {
    const rapidjson::Value* data = findMember(call.request, "Data");
    if (!data || !data->IsObject()) {
        throw badRequest(ErrorCode::InvalidParams, "Data must be an object");
    }
    // Check every member before writing any, so that a refused request changes nothing.
    for (const auto& member : data->GetObject()) {
        const std::string_view key(member.name.GetString(), member.name.GetStringLength());
        if (std::find(dataKeys.begin(), dataKeys.end(), key) == dataKeys.end()) {
            throw badRequest(ErrorCode::InvalidParams, "unknown data key");
        }
        // Only the progress value gets the separate limit; the other four share the plain one.
        // Both are compared with a length in bytes.
        const size_t limit = key == "progress" ? settings_.progressLimit : settings_.plainValueLimit;
        if (!member.value.IsString() || member.value.GetStringLength() > limit) {
            throw badRequest(ErrorCode::InvalidParams, "a data value must be a string within its limit");
        }
    }
    for (const auto& member : data->GetObject()) {
        // A key already stored has its value replaced, and keys the request leaves out keep
        // theirs.
        db_.prepare("INSERT INTO user_data(account, key, value) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(account, key) DO UPDATE SET value = excluded.value")
            .bind(1, call.player)
            .bind(2, std::string_view(member.name.GetString(), member.name.GetStringLength()))
            .bind(3, std::string_view(member.value.GetString(), member.value.GetStringLength()))
            .run();
    }
    // The version rises once per request, however many keys it carries: three keys take version 7
    // to 8, and so does an empty Data object. The new number is read back below for the reply.
    db_.prepare("UPDATE accounts SET data_version = data_version + 1 WHERE id = ?1")
        .bind(1, call.player)
        .run();
    Statement version = db_.prepare("SELECT data_version FROM accounts WHERE id = ?1");
    version.bind(1, call.player);
    version.step();
    call.out.Key("DataVersion");
    call.out.Uint(static_cast<uint32_t>(version.integer(0)));
}

void PlayerData::getUserData(Call& call) {
    // A client that names no version counts as having version 0. With 8 stored, a request naming 7
    // gets all the values, and one naming 8 gets an empty Data object with DataVersion 8.
    const int64_t since =
        optionalInteger(call.request, "IfChangedFromDataVersion", 0, std::numeric_limits<uint32_t>::max())
            .value_or(0);
    int64_t current = 0;
    std::vector<std::pair<std::string, std::string>> values;
    {
        // This block ends both statements before endRead is called, and the rows are copied into
        // values, so writing the reply needs nothing more from the database.
        Statement version = call.db.prepare("SELECT data_version FROM accounts WHERE id = ?1");
        version.bind(1, call.player);
        version.step();
        current = version.integer(0);
        if (current > since) {
            Statement data =
                call.db.prepare("SELECT key, value FROM user_data WHERE account = ?1 ORDER BY key");
            data.bind(1, call.player);
            while (data.step()) {
                values.emplace_back(data.text(0), data.text(1));
            }
        }
    }
    // A save of megabytes takes longer to write out than to read.
    call.db.endRead();
    call.out.Key("Data");
    call.out.StartObject();
    for (const auto& [key, value] : values) {
        writeKey(call.out, key);
        call.out.StartObject();
        call.out.Key("Value");
        writeString(call.out, value);
        call.out.EndObject();
    }
    call.out.EndObject();
    call.out.Key("DataVersion");
    call.out.Uint(static_cast<uint32_t>(current));
}

void PlayerData::subtractCurrency(Call& call) {
    const std::string code = requireString(call.request, "VirtualCurrency", 2);
    // The range admits negative numbers, so that they reach the check below and get its own
    // message.
    const int64_t amount = requireInteger(call.request, "Amount", std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max());
    const std::string column = currencyColumn(code);
    // The amount is subtracted, so a negative one would raise the balance.
    if (amount < 0) {
        throw badRequest(ErrorCode::InvalidParams, "the amount is negative");
    }
    Statement query = db_.prepare("SELECT " + column + " FROM accounts WHERE id = ?1");
    query.bind(1, call.player);
    query.step();
    const int64_t balance = query.integer(0);
    // Spending the whole balance is allowed: from 100, an amount of 100 leaves 0 with a
    // BalanceChange of -100, while 101 is refused before anything is written.
    if (amount > balance) {
        throw badRequest(ErrorCode::InsufficientFunds, "the amount is larger than the balance");
    }
    db_.prepare("UPDATE accounts SET " + column + " = ?1 WHERE id = ?2")
        .bind(1, balance - amount)
        .bind(2, call.player)
        .run();
    call.out.Key("PlayFabId");
    writeString(call.out, call.player);
    call.out.Key("VirtualCurrency");
    writeString(call.out, code);
    call.out.Key("BalanceChange");
    call.out.Int64(-amount);
    call.out.Key("Balance");
    call.out.Int64(balance - amount);
}

void PlayerData::getFriendsList(Call& call) {
    // The result is dropped because the list does not depend on it; the call still refuses a value
    // that is not a boolean.
    optionalBool(call.request, "IncludeFacebookFriends", true);
    const rapidjson::Value* constraints = findMember(call.request, "ProfileConstraints");
    // Constraints that are null or not an object act like an object without flags, since
    // findMember finds nothing in them, and both extras stay off.
    const bool showLinked = constraints && optionalBool(*constraints, "ShowLinkedAccounts", false);
    const bool showStatistics = constraints && optionalBool(*constraints, "ShowStatistics", false);

    Statement own = call.db.prepare("SELECT social_id FROM accounts WHERE id = ?1");
    own.bind(1, call.player);
    const std::string socialId = own.step() ? own.text(0) : std::string();

    JsonWriter& out = call.out;
    out.Key("Friends");
    out.StartArray();
    // The friends come from SocialDirectory by social id, and each is then matched to an account
    // here.
    for (auto friendId : SocialDirectory::friendsOf(socialId)) {
        Statement account =
            call.db.prepare("SELECT id, social_name, display_name FROM accounts WHERE social_id = ?1");
        account.bind(1, friendId);
        // A friend without an account is left out. This is decided before StartObject, so no
        // half-written entry remains in the array.
        if (!account.step()) {
            continue;
        }
        const std::string player = account.text(0);
        out.StartObject();
        out.Key("FriendPlayFabId");
        writeString(out, player);
        out.Key("TitleDisplayName");
        writeString(out, account.text(2));
        out.Key("Profile");
        out.StartObject();
        out.Key("PlayerId");
        writeString(out, player);
        if (showLinked) {
            out.Key("LinkedAccounts");
            out.StartArray();
            out.StartObject();
            out.Key("Platform");
            out.String("Facebook");
            out.Key("PlatformUserId");
            writeString(out, friendId);
            out.Key("Username");
            writeString(out, account.text(1));
            out.EndObject();
            out.EndArray();
        }
        if (showStatistics) {
            out.Key("Statistics");
            out.StartArray();
            // Only these two statistics are shown, funds before level by the ordering. A friend
            // with neither gets an empty array.
            Statement statistics =
                call.db.prepare("SELECT name, value FROM statistics "
                                "WHERE account = ?1 AND name IN ('level', 'funds') ORDER BY name");
            statistics.bind(1, player);
            while (statistics.step()) {
                out.StartObject();
                out.Key("Name");
                writeString(out, statistics.text(0));
                out.Key("Value");
                out.Int64(statistics.integer(1));
                out.EndObject();
            }
            out.EndArray();
        }
        out.EndObject();
        out.EndObject();
    }
    out.EndArray();
}

} // namespace backend
