/*
 * Keeps the player accounts in the database and answers the calls that log in, link and change
 * them. A login by device, social user or password finds an account row, or for the first two may
 * create one, and all end in one method that writes the ticket, the user data and the balances.
 * Password work is split: rows are read under the lock, the hash is computed without it, and the
 * lock is taken again for the result. Failed logins, new accounts and recovery mails are counted
 * against limits, and a refusal leaves as a thrown BackendError.
 */
#include "server/backend/Accounts.h"

#include "server/backend/BackendError.h"
#include "server/backend/Numbers.h"
#include "server/common/PasswordHashes.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace backend {

namespace {

constexpr size_t idLimit = 128;
constexpr size_t emailLimit = 254;
// The message in checkSignUp spells this number out, so the two must change together.
constexpr size_t passwordMinimum = 6;
constexpr size_t passwordLimit = 100;
constexpr size_t usernameMinimum = 3;
constexpr size_t usernameLimit = 20;
constexpr size_t displayNameLimit = 64;
constexpr size_t pushTokenLimit = 512;
constexpr size_t playerIdBytes = 8;
// Failures before a delay: a player mistypes a few times; an address may hold many players.
constexpr int freeFailuresOfName = 3;
constexpr int freeFailuresOfAddress = 20;
constexpr int64_t hourSeconds = 3600;

// The ranges are written out so that the locale has no say and only ASCII passes. That suits the
// username column, whose NOCASE collation folds ASCII letters only.
bool isUsername(std::string_view name) {
    return name.size() >= usernameMinimum && name.size() <= usernameLimit &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.';
           });
}

// Shared by the password login and the sign-up for the case that no hash could be computed. It
// says nothing about the password, so a client may repeat the same request.
BackendError busy() {
    return BackendError(503, ErrorCode::ServerBusy, "the server is busy; try again shortly");
}

std::string lowerCase(std::string text) {
    // The parameter is unsigned because tolower is undefined for negative values, which a plain
    // char gives for bytes of 0x80 and above.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Texts that go into the outbox lose their line breaks, so that no field can forge a header.
std::string oneLine(std::string text) {
    // With a signed char the bytes of UTF-8 letters would be negative, fall below 0x20 and turn
    // into spaces.
    std::replace_if(
        text.begin(), text.end(), [](unsigned char c) { return c < 0x20; }, ' ');
    return text;
}

} // namespace

bool isEmailAddress(std::string_view text) {
    if (text.size() > emailLimit || std::count(text.begin(), text.end(), '@') != 1) {
        return false;
    }
    const auto at = text.find('@');
    const auto domain = text.substr(at + 1);
    const auto dot = domain.find('.');
    const bool plain =
        std::none_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
    return plain && at > 0 && dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size();
}

void Accounts::createTables(Database& db) {
    // SQLite lets any number of NULLs into a UNIQUE column, so accounts without a user name, login
    // address or social id can exist side by side. NOCASE makes "Ann" and "ann" the same name,
    // both for the constraint and for lookups by that column.
    db.execute(
        "CREATE TABLE IF NOT EXISTS accounts("
        "id TEXT PRIMARY KEY, created INTEGER NOT NULL, display_name TEXT NOT NULL DEFAULT '',"
        "username TEXT UNIQUE COLLATE NOCASE, login_email TEXT UNIQUE COLLATE NOCASE, password_hash TEXT,"
        "contact_email TEXT, social_id TEXT UNIQUE, social_name TEXT,"
        "data_version INTEGER NOT NULL DEFAULT 0, vc INTEGER NOT NULL, gm INTEGER NOT NULL)");
    db.execute("CREATE TABLE IF NOT EXISTS devices(device_id TEXT PRIMARY KEY, account TEXT NOT NULL)");
    db.execute("CREATE TABLE IF NOT EXISTS recovery_mails(account TEXT NOT NULL, sent INTEGER NOT NULL, "
               "destination TEXT NOT NULL DEFAULT '', sender TEXT NOT NULL DEFAULT '')");
    // A database of an earlier version counted mails per account only.
    if (db.queryInteger("SELECT COUNT(*) FROM pragma_table_info('recovery_mails') WHERE name = 'destination'")
            .value_or(0) == 0) {
        db.execute("ALTER TABLE recovery_mails ADD COLUMN destination TEXT NOT NULL DEFAULT ''");
        db.execute("ALTER TABLE recovery_mails ADD COLUMN sender TEXT NOT NULL DEFAULT ''");
    }
}

Accounts::Accounts(Database& db, BackendClock& clock, const BackendSettings& settings,
                   SocialDirectory& social, AnsweredKeys& answered, std::filesystem::path outbox)
    : db_(db)
    , clock_(clock)
    , settings_(settings)
    , social_(social)
    , answered_(answered)
    , tickets_(db, "ticket", settings.ticketLifetime)
    , outbox_(std::move(outbox))
    , failuresByName_(freeFailuresOfName, std::chrono::milliseconds(settings.loginDelayMilliseconds))
    , failuresByAddress_(freeFailuresOfAddress, std::chrono::milliseconds(settings.loginDelayMilliseconds))
    , newAccounts_(settings.accountsPerAddressPerHour) {}

// Called only after the lookup has failed and the caller has asked for a new account, so that
// logins to existing accounts use up none of the address's quota. The wait comes back in seconds
// and is passed on in milliseconds, the unit of the password login's wait too.
void Accounts::chargeNewAccount(const Call& call) {
    // A caller inside the process has no address to count against.
    int64_t retryAfter = 0;
    if (!call.peer.empty() && !newAccounts_.take(call.peer, 1, clock_.systemNow(), retryAfter)) {
        throw BackendError(429, ErrorCode::QuotaExceeded,
                           "this address has made as many accounts as it may this hour", retryAfter * 1000);
    }
}

std::optional<std::string> Accounts::playerOfTicket(std::string_view ticket) {
    return tickets_.subject(ticket, clock_.systemNow());
}

// Looks the ticket up through the connection the caller passes instead of db_, and hands
// renewalDue on by reference for the ticket store to fill.
std::optional<std::string> Accounts::playerOfTicket(Database& reader, std::string_view ticket,
                                                    bool& renewalDue) {
    return tickets_.subject(reader, ticket, clock_.systemNow(), renewalDue);
}

bool Accounts::exists(std::string_view id) {
    Statement query = db_.prepare("SELECT 1 FROM accounts WHERE id = ?1");
    query.bind(1, id);
    return query.step();
}

std::string Accounts::createAccount(std::string_view displayName) {
    std::string id;
    // Draws again until the id is free. The configured lazyPlayerId is refused even while it has
    // no row, since otherwise a random player could be given it.
    do {
        id = randomHex(playerIdBytes);
    } while (exists(id) || id == settings_.lazyPlayerId);
    ensureAccount(id, displayName);
    return id;
}

// Can be repeated for the same id: OR IGNORE leaves an existing row untouched, so a second call
// neither resets the balances nor changes the display name. The names, addresses and the password
// hash start as NULL, which later checks read as not set.
void Accounts::ensureAccount(std::string_view id, std::string_view displayName) {
    db_.prepare(
           "INSERT OR IGNORE INTO accounts(id, created, display_name, vc, gm) VALUES(?1, ?2, ?3, ?4, ?5)")
        .bind(1, id)
        .bind(2, clock_.now())
        .bind(3, displayName)
        .bind(4, settings_.startingCoins)
        .bind(5, settings_.startingGems)
        .run();
}

// The first flag is false for the operations that find their account from the request and true for
// those made on behalf of a known player. The third is set on the operations that take the lock
// themselves through call.locked; a method that uses db_ without call.locked must not get it. The
// entries capture this object, so the table must not be used after it is gone.
void Accounts::addOperations(OperationTable& table) {
    const auto login = [](auto method) { return Operation{false, method}; };
    table["LoginWithAndroidDeviceID"] = login([this](Call& call) { loginWithDevice(call); });
    table["LoginWithFacebook"] = login([this](Call& call) { loginWithSocial(call); });
    // The password's check runs outside the lock.
    table["LoginWithEmailAddress"] = {false, [this](Call& call) { loginWithPassword(call, true); }, true};
    table["LoginWithPlayFab"] = {false, [this](Call& call) { loginWithPassword(call, false); }, true};
    table["SendAccountRecoveryEmail"] = login([this](Call& call) { sendRecoveryEmail(call); });
    table["LinkAndroidDeviceID"] = {true, [this](Call& call) { linkDevice(call); }};
    table["LinkFacebookAccount"] = {true, [this](Call& call) { linkSocial(call); }};
    table["AddUsernamePassword"] = {true, [this](Call& call) { addUsernamePassword(call); }, true};
    table["UpdateUserTitleDisplayName"] = {true, [this](Call& call) { setDisplayName(call); }};
    table["AddOrUpdateContactEmail"] = {true, [this](Call& call) { setContactEmail(call); }};
    table["GetTime"] = {true,
                        [this](Call& call) {
                            call.out.Key("Time");
                            call.out.Int64(clock_.now());
                        },
                        false, true};
    table["RegisterForIOSPushNotification"] = {true, [](Call& call) {
                                                   // Nothing here sends pushes, so the token is checked
                                                   // and not kept.
                                                   requireString(call.request, "DeviceToken", pushTokenLimit);
                                                   optionalString(call.request, "ConfirmationMessage",
                                                                  pushTokenLimit);
                                               }};
}

void Accounts::requireTitle(const rapidjson::Value& request) {
    if (requireString(request, "TitleId", idLimit) != settings_.titleId) {
        throw badRequest(ErrorCode::InvalidParams, "unknown title");
    }
}

// Turns the token in the request into the user it stands for, or throws 401. The reference points
// at the directory's own entry, so callers use it within the call and store copies of its fields.
const DemoUser& Accounts::socialUser(const rapidjson::Value& request) {
    const DemoUser* user =
        social_.userOfToken(requireString(request, "AccessToken", idLimit), clock_.systemNow());
    if (!user) {
        throw BackendError(401, ErrorCode::InvalidSocialToken, "the access token is not valid");
    }
    return *user;
}

void Accounts::writeLoginResult(Call& call, const std::string& player, bool newlyCreated) {
    // A login repeated after its answer was lost finds the account its first try created: it is
    // told, as the first try was, that the account is new, so that the game starts it as one.
    // The rest of the answer (a fresh ticket, the balances as they are now) is this login's own.
    if (!call.idempotencyKey.empty()) {
        // When a device's first login created the account, the repeat finds the device's row and
        // arrives here with false; the stored "true" puts that right. The key is looked up
        // together with the player, so equal keys of two players do not mix.
        if (const auto first = answered_.find(player, call.idempotencyKey)) {
            newlyCreated = first->body == "true";
        } else {
            answered_.remember(player, call.idempotencyKey, "login", newlyCreated ? "true" : "false",
                               clock_.systemNow());
        }
    }
    JsonWriter& out = call.out;
    out.Key("PlayFabId");
    writeString(out, player);
    out.Key("NewlyCreated");
    out.Bool(newlyCreated);
    out.Key("Ticket");
    writeString(out, tickets_.issue(player, clock_.systemNow()));

    Statement account = db_.prepare("SELECT data_version, vc, gm FROM accounts WHERE id = ?1");
    account.bind(1, player);
    if (!account.step()) {
        throw badRequest(ErrorCode::AccountNotFound, "no such account");
    }
    out.Key("InfoResultPayload");
    out.StartObject();
    out.Key("UserData");
    out.StartObject();
    Statement data = db_.prepare("SELECT key, value FROM user_data WHERE account = ?1 ORDER BY key");
    data.bind(1, player);
    // One object per key, so the client reads the text under UserData, then the key, then "Value".
    // The order by key makes equal data give equal output.
    while (data.step()) {
        writeKey(out, data.text(0));
        out.StartObject();
        out.Key("Value");
        writeString(out, data.text(1));
        out.EndObject();
    }
    out.EndObject();
    out.Key("UserDataVersion");
    out.Uint(static_cast<uint32_t>(account.integer(0)));
    out.Key("UserVirtualCurrency");
    out.StartObject();
    out.Key("VC");
    // The database holds 64-bit integers while Int writes 32 bits, so a larger balance is limited
    // here rather than wrapped to a wrong or negative number.
    out.Int(clampToInt32(account.integer(1)));
    out.Key("GM");
    out.Int(clampToInt32(account.integer(2)));
    out.EndObject();
    out.EndObject();
}

// Logs in the account a device is linked to, and creates one only when the device is unknown and
// the request allows it. A device moved by linkDevice therefore logs in to its new account.
void Accounts::loginWithDevice(Call& call) {
    const std::string device = requireString(call.request, "AndroidDeviceId", idLimit);
    // Read only to have their type and length checked; the values are dropped.
    optionalString(call.request, "AndroidDevice", idLimit);
    optionalString(call.request, "OS", idLimit);
    // Without this, every caller that sent an empty id would share one row and so one account.
    if (device.empty()) {
        throw badRequest(ErrorCode::InvalidParams, "AndroidDeviceId is empty");
    }
    Statement query = db_.prepare("SELECT account FROM devices WHERE device_id = ?1");
    query.bind(1, device);
    if (query.step()) {
        writeLoginResult(call, query.text(0), false);
        return;
    }
    // A request without the field counts as a refusal to create, so an unknown device gets
    // AccountNotFound and the client has to ask again with CreateAccount set.
    if (!optionalBool(call.request, "CreateAccount", false)) {
        throw badRequest(ErrorCode::AccountNotFound, "no account for this device");
    }
    chargeNewAccount(call);
    const std::string player = createAccount();
    // A plain INSERT is enough because the lookup above found no row for this device. An id that
    // could be present already would violate the primary key, which is why linkDevice uses an
    // upsert.
    db_.prepare("INSERT INTO devices(device_id, account) VALUES(?1, ?2)")
        .bind(1, device)
        .bind(2, player)
        .run();
    writeLoginResult(call, player, true);
}

// Works like the device login, but the link lies in the account row itself: an account holds at
// most one social user, and the UNIQUE column keeps one user from belonging to two accounts.
void Accounts::loginWithSocial(Call& call) {
    const DemoUser& user = socialUser(call.request);
    Statement query = db_.prepare("SELECT id FROM accounts WHERE social_id = ?1");
    query.bind(1, user.id);
    if (query.step()) {
        writeLoginResult(call, query.text(0), false);
        return;
    }
    if (!optionalBool(call.request, "CreateAccount", false)) {
        throw badRequest(ErrorCode::AccountNotFound, "no account for this user");
    }
    chargeNewAccount(call);
    const std::string player = createAccount();
    db_.prepare("UPDATE accounts SET social_id = ?1, social_name = ?2 WHERE id = ?3")
        .bind(1, user.id)
        .bind(2, user.name)
        .bind(3, player)
        .run();
    writeLoginResult(call, player, true);
}

// Serves both password logins in a fixed order: check the form, ask the throttles, read the hash
// under the lock, compare it without the lock, then write the answer under the lock again. The
// throttles come before the lookup so that a delayed caller costs neither a query nor a hash.
void Accounts::loginWithPassword(Call& call, bool byEmail) {
    const char* field = byEmail ? "Email" : "Username";
    // Fixed column names: no outside text reaches the SQL.
    const char* column = byEmail ? "login_email" : "username";
    const auto name = optionalString(call.request, field, emailLimit);
    const auto password = optionalString(call.request, "Password", passwordLimit);
    requireTitle(call.request);
    if (!name || !password || password->empty() || (byEmail ? !isEmailAddress(*name) : !isUsername(*name))) {
        throw badRequest(ErrorCode::InvalidParams, std::string("malformed ") + field + " or password");
    }
    // Names compare without case, as the columns do. The delays count names, not accounts, so
    // that an unknown name is delayed like a known one.
    const std::string nameKey = std::string(byEmail ? "e-mail " : "name ") + lowerCase(*name);
    const std::string addressKey(call.peer);
    server::LoginThrottle::Check byName(failuresByName_, nameKey);
    server::LoginThrottle::Check byAddress(failuresByAddress_, addressKey);
    // The longer of the two waits decides, since both limits have to be met.
    const auto wait = std::max(byName.wait(), byAddress.wait());
    if (wait.count() > 0) {
        throw BackendError(429, ErrorCode::TooManyAttempts,
                           "too many failed logins; try again in " +
                               std::to_string((wait.count() + 999) / 1000) + " s",
                           wait.count());
    }
    std::string player;
    std::optional<std::string> hash;
    call.locked([&] {
        Statement query =
            db_.prepare(std::string("SELECT id, password_hash FROM accounts WHERE ") + column + " = ?1");
        query.bind(1, *name);
        // A row without a password is treated like no row at all: the hash stays empty and the
        // check below ends in the same refusal. Both values are copied out because the statement
        // ends with the lambda.
        if (query.step() && !query.isNull(1)) {
            player = query.text(0);
            hash = query.text(1);
        }
    });
    // An unknown name is checked against a stand-in hash and refused in the same words, so that
    // neither the answer nor its time tells whether the name has an account.
    switch (server::checkPassword(hash, *password)) {
    // Leaves without calling fail on either check, so that a loaded server does not count against
    // the player.
    case server::PasswordCheck::Busy:
        throw busy();
    case server::PasswordCheck::Mismatch:
        byName.fail();
        byAddress.fail();
        throw BackendError(401, ErrorCode::InvalidEmailOrPassword,
                           std::string("wrong ") + (byEmail ? "e-mail address" : "user name") +
                               " or password");
    case server::PasswordCheck::Match:
        break;
    }
    // Only the name's failures are cleared. The address keeps its count, so that logging in to one
    // account does not wipe out failed guesses at others from the same place.
    failuresByName_.forget(nameKey);
    // A password, once set, is never changed or removed, so the account found is still the one.
    call.locked([&] { writeLoginResult(call, player, false); });
}

void Accounts::linkDevice(Call& call) {
    const std::string device = requireString(call.request, "AndroidDeviceId", idLimit);
    if (device.empty()) {
        throw badRequest(ErrorCode::InvalidParams, "AndroidDeviceId is empty");
    }
    // A device that belongs to another account moves only when the caller says so: a stranger
    // who knows a device's id must not take its owner's next login.
    Statement owner = db_.prepare("SELECT account FROM devices WHERE device_id = ?1");
    owner.bind(1, device);
    // A device without an owner, or one that is already the caller's, passes without ForceLink;
    // only a change of owner needs it.
    if (owner.step() && owner.text(0) != call.player && !optionalBool(call.request, "ForceLink", false)) {
        throw badRequest(ErrorCode::DeviceAlreadyLinked, "this device belongs to another account");
    }
    // The primary key is the device, so a forced link moves the row and the former owner can no
    // longer log in with it. An account may have several devices, as nothing limits the rows per
    // account.
    db_.prepare("INSERT INTO devices(device_id, account) VALUES(?1, ?2) "
                "ON CONFLICT(device_id) DO UPDATE SET account = excluded.account")
        .bind(1, device)
        .bind(2, call.player)
        .run();
}

void Accounts::linkSocial(Call& call) {
    const DemoUser& user = socialUser(call.request);
    Statement own = db_.prepare("SELECT social_id FROM accounts WHERE id = ?1");
    own.bind(1, call.player);
    // Refuses even the user already linked to this account: a second call for the same link gives
    // AccountAlreadyLinked and is not taken as success.
    if (own.step() && !own.isNull(0)) {
        throw badRequest(ErrorCode::AccountAlreadyLinked, "this account is already linked");
    }
    // Asked first so that the caller gets a clear error; without it the UNIQUE constraint would
    // stop the update below.
    Statement other = db_.prepare("SELECT 1 FROM accounts WHERE social_id = ?1");
    other.bind(1, user.id);
    if (other.step()) {
        throw badRequest(ErrorCode::LinkedAccountAlreadyClaimed, "this user belongs to another account");
    }
    db_.prepare("UPDATE accounts SET social_id = ?1, social_name = ?2 WHERE id = ?3")
        .bind(1, user.id)
        .bind(2, user.name)
        .bind(3, call.player)
        .run();
}

void Accounts::addUsernamePassword(Call& call) {
    const std::string email = requireString(call.request, "Email", emailLimit);
    const std::string password = requireString(call.request, "Password", passwordLimit);
    // Read with the wider limit on purpose of the error: a name of 21 to 128 characters gets as
    // far as checkSignUp, which answers InvalidUsername.
    const std::string username = requireString(call.request, "Username", idLimit);
    // The first check spares the cost of a hash for a request that would be refused anyway.
    call.locked([&] { checkSignUp(call, email, password, username); });
    // Hashed outside the lock; two sign-ups of one name meanwhile are told apart by the check
    // that runs again before the write.
    const auto hash = server::hashPassword(password);
    if (!hash) {
        throw busy();
    }
    call.locked([&] {
        checkSignUp(call, email, password, username);
        // Written with the change, so that the answer a repeat gets is complete.
        call.out.Key("Username");
        writeString(call.out, username);
        db_.prepare("UPDATE accounts SET login_email = ?1, username = ?2, password_hash = ?3 WHERE id = ?4")
            .bind(1, email)
            .bind(2, username)
            .bind(3, *hash)
            .bind(4, call.player)
            .run();
    });
}

// Throws at the first rule that fails and writes nothing, so it can run twice. The order decides
// which error a client sees when several apply. It reads through db_ and therefore has to be
// called inside call.locked.
void Accounts::checkSignUp(const Call& call, const std::string& email, const std::string& password,
                           const std::string& username) {
    if (password.size() < passwordMinimum) {
        throw badRequest(ErrorCode::InvalidPassword, "the password must have at least 6 characters");
    }
    if (!isEmailAddress(email)) {
        throw badRequest(ErrorCode::InvalidEmailAddress, "invalid e-mail address");
    }
    Statement emailTaken = db_.prepare("SELECT 1 FROM accounts WHERE login_email = ?1");
    emailTaken.bind(1, email);
    if (emailTaken.step()) {
        throw badRequest(ErrorCode::EmailAddressNotAvailable, "the e-mail address is taken");
    }
    if (!isUsername(username)) {
        throw badRequest(ErrorCode::InvalidUsername, "invalid user name");
    }
    Statement nameTaken = db_.prepare("SELECT 1 FROM accounts WHERE username = ?1");
    nameTaken.bind(1, username);
    if (nameTaken.step()) {
        throw badRequest(ErrorCode::UsernameNotAvailable, "the user name is taken");
    }
    Statement own = db_.prepare("SELECT password_hash FROM accounts WHERE id = ?1");
    own.bind(1, call.player);
    // Once a hash is set, a further sign-up is refused. The password login relies on this when it
    // lets go of the lock between reading the hash and writing its answer.
    if (own.step() && !own.isNull(0)) {
        throw badRequest(ErrorCode::InvalidParams, "this account already has a user name and password");
    }
}

void Accounts::setDisplayName(Call& call) {
    const std::string name = requireString(call.request, "DisplayName", displayNameLimit);
    if (name.empty()) {
        throw badRequest(ErrorCode::InvalidParams, "DisplayName is empty");
    }
    // Display names need not be unique: the column has no constraint and nothing is looked up by
    // it.
    db_.prepare("UPDATE accounts SET display_name = ?1 WHERE id = ?2")
        .bind(1, name)
        .bind(2, call.player)
        .run();
    call.out.Key("DisplayName");
    writeString(call.out, name);
}

// Sets the address that recovery mails go to. It is kept apart from the login address, and
// changing it does not affect how the player logs in.
void Accounts::setContactEmail(Call& call) {
    const std::string email = requireString(call.request, "EmailAddress", emailLimit);
    if (!isEmailAddress(email)) {
        throw badRequest(ErrorCode::InvalidEmailAddress, "invalid e-mail address");
    }
    db_.prepare("UPDATE accounts SET contact_email = ?1 WHERE id = ?2")
        .bind(1, email)
        .bind(2, call.player)
        .run();
}

void Accounts::sendRecoveryEmail(Call& call) {
    const std::string email = requireString(call.request, "Email", emailLimit);
    requireTitle(call.request);
    if (requireString(call.request, "EmailTemplateId", idLimit) != settings_.recoveryTemplateId) {
        throw badRequest(ErrorCode::InvalidParams, "unknown e-mail template");
    }
    if (!isEmailAddress(email)) {
        throw badRequest(ErrorCode::InvalidParams, "invalid e-mail address");
    }
    // Either address finds the account. The login column brings its own NOCASE; contact_email is
    // declared without one, so the comparison names it.
    Statement query = db_.prepare("SELECT id, contact_email, display_name, username FROM accounts "
                                  "WHERE login_email = ?1 OR contact_email = ?1 COLLATE NOCASE LIMIT 1");
    query.bind(1, email);
    if (!query.step()) {
        throw badRequest(ErrorCode::AccountNotFound, "no account with this e-mail address");
    }
    // The mail goes to the contact address only, so an account found by its login address is
    // refused when it has none.
    if (query.isNull(1) || query.text(1).empty()) {
        throw badRequest(ErrorCode::NoContactEmailAddress, "the account has no contact e-mail address");
    }
    // A few mails an hour are enough for a player who lost his password. They are counted per
    // account, per address they go to (any number of accounts may name one contact address) and
    // per client that asks, so that a stranger can flood neither an address nor many of them.
    const int64_t now = clock_.systemNow();
    const std::string account = query.text(0);
    const std::string destination = lowerCase(query.text(1));
    const std::string sender(call.peer);
    // Rows an hour old or older go first, so the counts below need no condition on time. With now
    // at 10000, rows sent at 6400 or before are deleted.
    db_.prepare("DELETE FROM recovery_mails WHERE sent <= ?1").bind(1, now - hourSeconds).run();
    // Fixed column names: no outside text reaches the SQL.
    const auto refuseWhenSpent = [&](const char* column, const std::string& value, int64_t limit,
                                     const char* whose) {
        Statement sent = db_.prepare(std::string("SELECT COUNT(*), MIN(sent) FROM recovery_mails WHERE ") +
                                     column + " = ?1");
        sent.bind(1, value);
        // An aggregate without GROUP BY gives exactly one row, even when nothing matches, so the
        // result of step needs no check.
        sent.step();
        if (sent.integer(0) >= limit) {
            // The wait lasts until the oldest counted mail is an hour old: sent at 8000 and asked
            // at 10000, that is 8000 + 3600 - 10000 = 1600 s. The floor of one second below keeps
            // the value positive.
            const int64_t wait = sent.integer(1) + hourSeconds - now;
            throw BackendError(429, ErrorCode::TooManyMails,
                               std::string("enough recovery mails were sent ") + whose +
                                   "; try again in an hour",
                               std::max<int64_t>(wait, 1) * 1000);
        }
    };
    refuseWhenSpent("account", account, settings_.recoveryMailsPerHour, "to this account");
    refuseWhenSpent("destination", destination, settings_.recoveryMailsPerAddress, "to this address");
    // A caller inside the process has an empty peer; counting it would lump all such calls
    // together with the rows from before the column existed.
    if (!sender.empty()) {
        refuseWhenSpent("sender", sender, settings_.recoveryMailsPerSender, "from this address");
    }
    // Recorded only after all the limits have passed, so a refused request does not lengthen the
    // wait.
    db_.prepare("INSERT INTO recovery_mails(account, sent, destination, sender) VALUES(?1, ?2, ?3, ?4)")
        .bind(1, account)
        .bind(2, now)
        .bind(3, destination)
        .bind(4, sender)
        .run();
    std::ofstream mail(outbox_, std::ios::app);
    // Uses the contact address as the player wrote it; the lower-case form serves only for
    // counting. The statement is still on its row here, so it must not be stepped again before the
    // mail is written.
    mail << "To: " << oneLine(query.text(1)) << "\n"
         << "Subject: Your Brassmarigol account\n"
         << "Template: " << settings_.recoveryTemplateId << "\n\n"
         << "Someone asked to recover the account " << oneLine(query.text(3)) << " ("
         << oneLine(query.text(2)) << ", player " << query.text(0) << ").\n"
         << "If it was not you, you can ignore this mail.\n\n";
    // Flushed before the test, because an error while writing buffered text would otherwise show
    // up only in the destructor, where it is lost.
    mail.flush();
    if (!mail) {
        throw BackendError(500, ErrorCode::InternalError, "the outbox cannot be written");
    }
}

} // namespace backend
