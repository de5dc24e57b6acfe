#include "server/backend/BackendService.h"

#include "server/backend/BackendError.h"

#include <sodium.h>

#include <iostream>
#include <mutex>

namespace backend {

namespace {

constexpr std::string_view bearerPrefix = "Bearer ";
constexpr size_t idLimit = 64;

Database openDatabase(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    if (sodium_init() < 0) {
        throw std::runtime_error("the random source cannot be initialised");
    }
    return Database(dataDir / "backend.sqlite");
}

// The server's log goes to standard error, a line at a time even from several threads.
void logLine(std::string_view text) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::cerr << "backend: " << text << std::endl;
}

} // namespace

BackendService::BackendService(const std::filesystem::path& dataDir, BackendSettings settings,
                               std::function<int64_t()> systemSeconds)
    : settings_(std::move(settings))
    , clock_(std::move(systemSeconds))
    , db_(openDatabase(dataDir))
    , social_(db_, settings_.socialTokenLifetime)
    , accounts_(db_, clock_, settings_, social_, dataDir / "outbox.txt")
    , data_(db_, settings_)
    , statistics_(db_, clock_, settings_)
    , scripts_(db_, settings_, accounts_, data_, statistics_) {
    db_.begin();
    TokenBook::createTable(db_);
    SocialDirectory::createTable(db_);
    Accounts::createTables(db_);
    PlayerData::createTables(db_);
    Statistics::createTables(db_);
    accounts_.ensureAccount(settings_.lazyPlayerId, "");
    scripts_.ensureBots();
    db_.commit();
    clock_.raiseFloor(Statistics::savedClock(db_));

    accounts_.addOperations(operations_);
    data_.addOperations(operations_);
    statistics_.addOperations(operations_);
    scripts_.addOperations(operations_);
    news_.addOperations(operations_);
}

Answer BackendService::error(int status, ErrorCode code, std::string_view message) {
    rapidjson::StringBuffer buffer;
    JsonWriter out(buffer);
    out.StartObject();
    out.Key("code");
    out.Int(static_cast<int>(code));
    out.Key("message");
    writeString(out, message);
    out.EndObject();
    return {status, buffer.GetString()};
}

template <typename Work> Answer BackendService::transaction(Work&& work) {
    std::lock_guard lock(mutex_);
    try {
        db_.begin();
        Answer answer = work();
        db_.commit();
        return answer;
    } catch (const BackendError& failure) {
        db_.rollback();
        return error(failure.status(), failure.code(), failure.what());
    } catch (const std::exception& failure) {
        db_.rollback();
        logLine(std::string("internal error: ") + failure.what());
        return error(500, ErrorCode::InternalError, "internal error");
    }
}

Answer BackendService::handle(std::string_view name, std::string_view authorization, std::string_view body) {
    const auto found = operations_.find(name);
    Answer answer;
    if (found == operations_.end()) {
        answer = error(404, ErrorCode::UnknownOperation, "unknown operation");
    } else {
        const Operation& operation = found->second;
        answer = transaction([&] {
            std::string player;
            if (operation.needsTicket) {
                const bool bearer = authorization.substr(0, bearerPrefix.size()) == bearerPrefix;
                const auto owner = bearer
                                       ? accounts_.playerOfTicket(authorization.substr(bearerPrefix.size()))
                                       : std::nullopt;
                if (!owner) {
                    throw BackendError(401, ErrorCode::NotAuthenticated, "a valid ticket is needed");
                }
                player = *owner;
            }
            const rapidjson::Document request = parseObject(body.empty() ? std::string_view("{}") : body);
            rapidjson::StringBuffer buffer;
            JsonWriter out(buffer);
            out.StartObject();
            Call call{request, player, out};
            operation.run(call);
            out.EndObject();
            return Answer{200, buffer.GetString()};
        });
    }
    // Only the operation and the outcome: bodies hold passwords, tokens and tickets.
    logLine(std::string(name.size() <= idLimit ? name : "(long name)") + " " + std::to_string(answer.status));
    return answer;
}

Answer BackendService::socialUsers() {
    return transaction([&] {
        return Answer{200, social_.usersJson([&](std::string_view id) {
                          Statement linked = db_.prepare("SELECT 1 FROM accounts WHERE social_id = ?1");
                          linked.bind(1, id);
                          return linked.step();
                      })};
    });
}

Answer BackendService::socialLogin(std::string_view body) {
    return transaction([&] {
        const rapidjson::Document request = parseObject(body);
        const std::string userId = requireString(request, "UserId", idLimit);
        const std::string secret = optionalString(request, "Secret", idLimit).value_or("");
        const SocialDirectory::Login login = social_.login(userId, secret, clock_.systemNow());
        const DemoUser* user = SocialDirectory::find(userId);
        if (login.outcome == SocialDirectory::Login::Outcome::UnknownUser || !user) {
            throw BackendError(404, ErrorCode::AccountNotFound, "no such demo user");
        }
        if (login.outcome == SocialDirectory::Login::Outcome::WrongSecret) {
            throw BackendError(403, ErrorCode::InvalidSocialToken, "that demo user belongs to another game");
        }
        rapidjson::StringBuffer buffer;
        JsonWriter out(buffer);
        out.StartObject();
        out.Key("AccessToken");
        writeString(out, login.token);
        out.Key("UserId");
        writeString(out, user->id);
        out.Key("Name");
        writeString(out, user->name);
        out.Key("Email");
        writeString(out, user->email);
        if (!login.newSecret.empty()) {
            out.Key("Secret");
            writeString(out, login.newSecret);
        }
        out.EndObject();
        return Answer{200, buffer.GetString()};
    });
}

Answer BackendService::socialPicture(std::string_view userId, int size) {
    auto picture = SocialDirectory::picture(userId, size);
    if (!picture) {
        return error(404, ErrorCode::AccountNotFound, "no such demo user");
    }
    return {200, std::move(*picture), "image/png"};
}

} // namespace backend
