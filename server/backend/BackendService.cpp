/*
 * Runs named operations with the database access each one needs and turns results and failures
 * into answers. handle() looks up the operation, whose flags choose a reader connection, separate
 * write sections or a single write. Tickets are checked on a reader connection first, and a
 * renewal that falls due is written afterwards. A change sent with a ticket and a key looks for a
 * recorded answer before acting and records its own answer in the same write as the change.
 */
#include "server/backend/BackendService.h"

#include "server/backend/BackendError.h"
#include "server/common/DatabaseFile.h"

#include <sodium.h>

#include <iostream>
#include <mutex>
#include <optional>

namespace backend {

namespace {

constexpr std::string_view bearerPrefix = "Bearer ";
// The limit passed for a demo user's id and secret, and the longest operation name written to the
// log.
constexpr size_t idLimit = 64;

std::filesystem::path databaseFile(const std::filesystem::path& dataDir) {
    return dataDir / "backend.sqlite";
}

Database openDatabase(const std::filesystem::path& dataDir) {
    // The folder must exist first, since SQLite creates a missing file but not its directory.
    std::filesystem::create_directories(dataDir);
    // A return of 1 means that the library was initialised before, so only a negative value is a
    // failure.
    if (sodium_init() < 0) {
        throw std::runtime_error("the random source cannot be initialised");
    }
    return Database(databaseFile(dataDir));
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
    , answered_(db_)
    , social_(db_, settings_.socialTokenLifetime)
    , accounts_(db_, clock_, settings_, social_, answered_, dataDir / "outbox.txt")
    , data_(db_, settings_)
    , statistics_(db_, clock_, settings_)
    , scripts_(db_, settings_, accounts_, data_, statistics_)
    , writes_(db_, databaseFile(dataDir))
    , reads_(databaseFile(dataDir), settings_.readers) {
    // Tables, the lazy player and the bots are made in one transaction, so a failed start leaves
    // no half-made database. The tables come first because the accounts are stored in them, and
    // existing accounts are left alone on a restart.
    try {
        db_.begin();
        TokenBook::createTable(db_);
        AnsweredKeys::createTable(db_);
        SocialDirectory::createTable(db_);
        Accounts::createTables(db_);
        PlayerData::createTables(db_);
        Statistics::createTables(db_);
        accounts_.ensureAccount(settings_.lazyPlayerId, "");
        scripts_.ensureBots();
        db_.commit();
        // Done before the operations are registered, so that no request is given a time below the
        // one an earlier run saved.
        clock_.raiseFloor(Statistics::savedClock(db_));
    } catch (const DatabaseError& failure) {
        // The transaction is rolled back when the database goes: nothing of it was written.
        throw DatabaseError(server::unusableDatabase(databaseFile(dataDir), failure.what()));
    }

    accounts_.addOperations(operations_);
    data_.addOperations(operations_);
    statistics_.addOperations(operations_);
    scripts_.addOperations(operations_);
    news_.addOperations(operations_);
}

// The retry field is left out unless it is positive. ServerBusy with message "busy" and 1500 gives
// {"code":1201,"message":"busy","retryAfterMilliseconds":1500}.
Answer BackendService::error(int status, ErrorCode code, std::string_view message,
                             int64_t retryAfterMilliseconds) {
    rapidjson::StringBuffer buffer;
    JsonWriter out(buffer);
    out.StartObject();
    out.Key("code");
    out.Int(static_cast<int>(code));
    out.Key("message");
    writeString(out, message);
    if (retryAfterMilliseconds > 0) {
        out.Key("retryAfterMilliseconds");
        out.Int64(retryAfterMilliseconds);
    }
    out.EndObject();
    return {status, buffer.GetString()};
}

// BackendError is itself a std::exception, so it must be caught first. Its text is meant for the
// client; the text of other exceptions goes to the log only, and the client gets a plain 500.
template <typename Work> Answer BackendService::answered(Work&& work) {
    try {
        return work();
    } catch (const BackendError& failure) {
        return error(failure.status(), failure.code(), failure.what(), failure.retryAfterMilliseconds());
    } catch (const std::exception& failure) {
        logLine(std::string("internal error: ") + failure.what());
        return error(500, ErrorCode::InternalError, "internal error");
    }
}

// The error handling wraps the write from outside: an exception has to leave writes_.run before it
// becomes an answer, or the write would look successful. If the write itself fails, the answer
// made by work is dropped.
template <typename Work> Answer BackendService::transaction(Work&& work) {
    return answered([&] {
        Answer answer;
        writes_.run([&] { answer = work(); });
        return answer;
    });
}

namespace {

// The result is a view into the header and lives only as long as it. The prefix is compared
// exactly, and a header without it counts as no ticket.
std::string_view bearerTicket(std::string_view authorization) {
    return authorization.substr(0, bearerPrefix.size()) == bearerPrefix
               ? authorization.substr(bearerPrefix.size())
               : std::string_view();
}

BackendError notAuthenticated() {
    return BackendError(401, ErrorCode::NotAuthenticated, "a valid ticket is needed");
}

} // namespace

std::string BackendService::ticketPlayer(std::string_view authorization) {
    const std::string_view ticket = bearerTicket(authorization);
    const auto owner = ticket.empty() ? std::nullopt : accounts_.playerOfTicket(ticket);
    // A missing, unknown or expired ticket gives the same 401.
    if (!owner) {
        throw notAuthenticated();
    }
    return *owner;
}

std::string BackendService::ticketPlayer(Database& reader, std::string_view authorization,
                                         std::string& renewal) {
    const std::string_view ticket = bearerTicket(authorization);
    bool renewalDue = false;
    const auto owner = ticket.empty() ? std::nullopt : accounts_.playerOfTicket(reader, ticket, renewalDue);
    if (!owner) {
        throw notAuthenticated();
    }
    // Renewing is a write, which does not belong on a reader connection. The ticket is handed back
    // for renewTicket() instead; renewal is left untouched when nothing is due, so callers start
    // with an empty string.
    if (renewalDue) {
        renewal = ticket;
    }
    return *owner;
}

// Call this after the reader's work has returned, so that no reader is held while waiting for the
// writer. The player found is ignored, because the reader has already established it; the call is
// made for the renewal. Most important, the writer is not entered when nothing is due.
void BackendService::renewTicket(const std::string& renewal) {
    if (!renewal.empty()) {
        writes_.run([&] { accounts_.playerOfTicket(renewal); });
    }
}

std::string BackendService::readTicketPlayer(std::string_view authorization) {
    std::string player;
    std::string renewal;
    reads_.run([&](Database& reader) { player = ticketPlayer(reader, authorization, renewal); });
    renewTicket(renewal);
    return player;
}

std::optional<std::string> BackendService::playerOfTicket(std::string_view ticket) {
    if (ticket.empty()) {
        return std::nullopt;
    }
    try {
        // The prefix is put back because readTicketPlayer() expects a whole header. A renewal that
        // fails also ends in nullopt.
        return readTicketPlayer(std::string(bearerPrefix) + std::string(ticket));
    } catch (const std::exception&) {
        // An unknown ticket, or a database that cannot answer: either way nobody is proved.
        return std::nullopt;
    }
}

std::optional<std::string> BackendService::playerOfOnlineName(std::string_view name) {
    try {
        std::string player;
        // The namespace must be written out, since this member function hides the free function of
        // the same name.
        reads_.run([&](Database& reader) { player = backend::playerOfOnlineName(reader, name); });
        return player;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace {

// A keyed request that finds its key answered already: the same answer again, as long as the
// key was used for the same operation.
Answer repeatedAnswer(std::string_view operation, const AnsweredKeys::Recorded& recorded) {
    // Only the operation's name is compared, not the request body: the same key with the same
    // operation gets the first answer whatever the new body holds.
    if (recorded.operation != operation) {
        throw BackendError(409, ErrorCode::InvalidParams,
                           "this idempotency key was used for another request");
    }
    // The status need not be stored, because run() in handle() either returns 200 or throws.
    return Answer{200, recorded.body};
}

} // namespace

Answer BackendService::handle(std::string_view name, std::string_view authorization, std::string_view body,
                              std::string_view peer, std::string_view key) {
    const auto found = operations_.find(name);
    Answer answer;
    // An unknown name or a malformed key is answered before any database work begins.
    if (found == operations_.end()) {
        answer = error(404, ErrorCode::UnknownOperation, "unknown operation");
    } else if (!key.empty() && !AnsweredKeys::isWellFormed(key)) {
        answer = error(400, ErrorCode::InvalidParams, "malformed idempotency key");
    } else {
        const Operation& operation = found->second;
        // Read before any change begins, so that reading a large save holds up no other request; a
        // malformed body is told after the ticket, as before.
        rapidjson::Document request;
        std::optional<BackendError> malformed;
        try {
            // An empty body counts as an empty object, so an operation without parameters can be
            // called with none.
            request = parseObject(body.empty() ? std::string_view("{}") : body);
        } catch (const BackendError& failure) {
            malformed = failure;
        }
        // Only a change made with a ticket is answered from the record; a login, which has no
        // player yet, uses the key itself.
        const bool keyed = !key.empty() && operation.needsTicket;
        rapidjson::StringBuffer buffer;
        JsonWriter out(buffer);
        // The answer as it stands, closed: what a keyed change records with its last write.
        const auto answerSoFar = [&] { return std::string(buffer.GetString()) + "}"; };
        // Shared by the three paths below. The parse error is thrown here, after the caller has
        // resolved the ticket, so a bad ticket with a bad body gives 401. The change argument is
        // how an unlocked operation enters its write sections; the other paths leave it empty. The
        // output buffer is shared too, so this may run only once per request.
        const auto run = [&](Database& db, std::string player,
                             std::function<void(const std::function<void()>&)> change) {
            if (malformed) {
                throw *malformed;
            }
            out.StartObject();
            Call call{db, request, std::move(player), out, peer, std::move(change), key};
            operation.run(call);
            out.EndObject();
            return Answer{200, buffer.GetString()};
        };
        // A key has no effect on a read: a repeat simply reads again.
        if (operation.reads) {
            answer = answered([&] {
                Answer result;
                std::string renewal;
                reads_.run([&](Database& reader) {
                    result =
                        run(reader, operation.needsTicket ? ticketPlayer(reader, authorization, renewal) : "",
                            {});
                });
                // Reached only when the operation succeeded; after a failed read the ticket stays
                // due and a later request can renew it.
                renewTicket(renewal);
                return result;
            });
        } else if (operation.unlocked) {
            // The operation runs outside the writer and enters it only for the sections it passes
            // to change, so its slower work does not hold up other writes.
            answer = answered([&] {
                std::string player;
                std::optional<AnsweredKeys::Recorded> repeated;
                if (operation.needsTicket) {
                    player = readTicketPlayer(authorization);
                    if (keyed) {
                        // answered_ works on db_, the writer's connection, so even this lookup
                        // goes through writes_.
                        writes_.run([&] { repeated = answered_.find(player, key); });
                    }
                }
                if (repeated) {
                    return repeatedAnswer(name, *repeated);
                }
                // Each section that writes records the answer in its own change; the operation's
                // last write comes after everything its answer holds.
                return run(db_, player, [&](const std::function<void()>& work) {
                    writes_.run([&] {
                        // Counted before the work so that a section that changed nothing records
                        // nothing and the key stays free. When several sections write, each record
                        // replaces the one before it under the same key, and the last one stays.
                        const int64_t before = db_.totalChanges();
                        work();
                        if (keyed && db_.totalChanges() != before) {
                            // Records age by the system clock, so moving the test offset does not
                            // expire them.
                            answered_.remember(player, key, name, answerSoFar(), clock_.systemNow());
                        }
                    });
                });
            });
        } else {
            // The ticket is read beside the writer, so that the change holds it for its own work only.
            answer = answered([&] {
                std::string player;
                if (operation.needsTicket) {
                    player = readTicketPlayer(authorization);
                }
                Answer result;
                // The lookup, the change and the record share one write, so a repeat finds either
                // no answer or the finished one. If run() throws, nothing is remembered and the
                // same key can be tried again.
                writes_.run([&] {
                    if (keyed) {
                        if (auto repeated = answered_.find(player, key)) {
                            result = repeatedAnswer(name, *repeated);
                            // Leaves only the write section; the recorded answer is returned
                            // below.
                            return;
                        }
                    }
                    result = run(db_, player, {});
                    if (keyed) {
                        answered_.remember(player, key, name, result.body, clock_.systemNow());
                    }
                });
                return result;
            });
        }
    }
    // Only the operation and the outcome: bodies hold passwords, tokens and tickets.
    logLine(std::string(name.size() <= idLimit ? name : "(long name)") + " " + std::to_string(answer.status));
    return answer;
}

Answer BackendService::socialUsers() {
    // This only reads, but it does so on the writer's connection and therefore takes its turn with
    // the changes.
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
        // A missing secret is treated as an empty one, and login() decides what that means for the
        // user.
        const std::string secret = optionalString(request, "Secret", idLimit).value_or("");
        const SocialDirectory::Login login = social_.login(userId, secret, clock_.systemNow());
        const DemoUser* user = SocialDirectory::find(userId);
        // Checked before user is dereferenced below. Throwing here or for the wrong secret leaves
        // the write by exception, so no token is sent.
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
        // Sent only when this login produced a new secret. The client has to keep it, since a
        // login with a wrong one is refused.
        if (!login.newSecret.empty()) {
            out.Key("Secret");
            writeString(out, login.newSecret);
        }
        out.EndObject();
        return Answer{200, buffer.GetString()};
    });
}

// Needs no transaction, as the picture comes from static functions and not from the database. The
// size is passed on as given; the HTTP route has already brought it within 16 to 512.
Answer BackendService::socialPicture(std::string_view userId, int size) {
    auto picture = SocialDirectory::picture(userId, size);
    if (!picture) {
        return error(404, ErrorCode::AccountNotFound, "no such demo user");
    }
    return {200, std::move(*picture), "image/png"};
}

} // namespace backend
