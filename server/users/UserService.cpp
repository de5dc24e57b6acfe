/*
 * Answers the account and file operations of the user service with JSON replies and serves stored
 * files by path. A request enters through handle, which picks the operation and turns storage
 * failures into a 500 reply; the operations read their members through Body and keep their state
 * in the store. CreateUser issues a ticket, and uploads and removals must present it again,
 * checked by owner. Room keys are computed from the user name and one stored secret, and two
 * hourly quotas, for new accounts and uploaded bytes, are charged per peer.
 */
#include "server/users/UserService.h"

#include "server/common/IdempotencyKey.h"
#include "server/common/JsonReader.h"
#include "server/common/PasswordHashes.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sodium.h>

#include <array>
#include <charconv>
#include <chrono>

namespace users {

namespace {

// Also the limit for the e-mail, the file type and the description. It counts bytes, not
// characters, so an "é" in UTF-8 takes two of the 255.
constexpr size_t MAX_NAME_BYTES = 255;
constexpr size_t MAX_PASSWORD_BYTES = 128;
constexpr size_t MAX_FILE_NAME_BYTES = 64;
constexpr size_t TICKET_BYTES = 32;
constexpr std::string_view BEARER = "Bearer ";

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The length is passed along, since a string_view need not end in a zero byte and may hold one
// inside.
void put(Writer& out, std::string_view text) {
    out.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// The status serves twice, as the reply's status and as "code" in its JSON. The roomKey member is
// left out altogether when the key is empty, so passing an empty key is how callers withhold it.
UserReply failure(int status, std::string_view message, std::string_view details,
                  std::string_view roomKey = {}) {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    put(out, "code");
    out.Int(status);
    put(out, "message");
    put(out, message);
    put(out, "details");
    put(out, details);
    if (!roomKey.empty()) {
        put(out, "roomKey");
        put(out, roomKey);
    }
    out.EndObject();
    return {status, buffer.GetString()};
}

UserReply badRequest(std::string_view details) {
    return failure(400, "Bad Request", details);
}

// The refusal of a name that is taken, with the user's room key when it is to be handed out.
UserReply alreadyExists(const std::string& name, const std::string& roomKey) {
    return failure(400, "Bad Request", name + " already exists", roomKey);
}

// The request's object; empty bodies read as {} for the operations that take nothing.
struct Body {
    explicit Body(std::string_view text) {
        if (text.empty()) {
            document.SetObject();
            ok = true;
            return;
        }
        server::JsonLimits limits;
        limits.maxBytes = MAX_BODY_BYTES;
        // A body that parses but is an array, a number or a text counts as faulty too, because the
        // member lookup below works on objects only.
        ok = server::readJson(text, document, limits) == server::JsonFault::None && document.IsObject();
    }

    // The text member, or none when it is missing or not a text.
    std::optional<std::string> text(const char* name) const {
        // FindMember may not be called on a document that is no object, so a faulty body has no
        // members at all. Callers can therefore read their members first and test ok afterwards.
        if (!ok) {
            return std::nullopt;
        }
        const auto found = document.FindMember(name);
        if (found == document.MemberEnd() || !found->value.IsString()) {
            return std::nullopt;
        }
        return std::string(found->value.GetString(), found->value.GetStringLength());
    }

    rapidjson::Document document;
    bool ok = false;
};

// Accepts 1 to 64 ASCII letters, digits, dots, underscores and hyphens, with no dot in front. That
// rules out "..", slashes and whatever a URL would need escaped; filesReply relies on it when it
// appends the name to a URL as it stands.
bool validFileName(const std::string& name) {
    if (name.empty() || name.size() > MAX_FILE_NAME_BYTES || name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '_' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

// The result is the 32 raw bytes of the SHA-256, not hex. They may include zero bytes, so the
// string is built with an explicit length. What is hashed is the ticket's text as the client sends
// it, so created and owner must both pass the hex form.
std::string digestOf(std::string_view ticket) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(ticket.data()), ticket.size());
    return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

std::string newTicket() {
    std::array<unsigned char, TICKET_BYTES> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    // Two hex digits for each byte and the closing zero that sodium_bin2hex writes: 32 random
    // bytes give a ticket of 64 characters in an array of 65.
    std::array<char, TICKET_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    return hex.data();
}

std::optional<std::string> decodeBase64(const std::string& text) {
    // Room for the largest possible result, with spare bytes for the rounding of the division.
    // "QUJD" has 4 characters, so the buffer gets 4 / 4 * 3 + 3 = 6 bytes, of which 3 are used;
    // resize cuts off the rest.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    size_t length = 0;
    // With no characters to ignore and no end pointer, libsodium demands that the whole text be
    // Base64 with its padding. A line break or trailing characters make the decoding fail.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

// Goes by the leading bytes of the content, where rfind with position 0 tests for a prefix without
// searching further. The fileType given at upload has no influence, and whatever is neither PNG
// nor JPEG is served as plain bytes.
std::string pictureType(const std::string& bytes) {
    if (bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0) {
        return "image/png";
    }
    if (bytes.rfind("\xff\xd8\xff", 0) == 0) {
        return "image/jpeg";
    }
    return "application/octet-stream";
}

} // namespace

// The outcome of an ownership check: either account is set, or refusal holds the reply to send.
// Callers must test account before using either.
struct UserService::Owner {
    std::optional<Account> account;
    UserReply refusal;
};

UserService::UserService(const std::filesystem::path& dataFolder, UserServiceConfig config)
    : UserService(std::make_unique<UserStore>(dataFolder / "users.sqlite"), std::move(config)) {}

// The quota takes its limit from settings because config has been moved from by then. Members are
// initialised in the order of their declaration, so settings must stay declared before newUsers.
UserService::UserService(std::unique_ptr<UserStore> opened, UserServiceConfig config)
    : store(std::move(opened))
    , settings(std::move(config))
    , newUsers(settings.usersPerAddressPerHour) {
    // This has to precede the first use of random bytes. A result of 1 means that libsodium was
    // already initialised and is no failure, hence the test for negative values only.
    if (sodium_init() < 0) {
        throw StoreError("no random source");
    }
    std::string fresh(crypto_auth_hmacsha256_KEYBYTES, '\0');
    randombytes_buf(fresh.data(), fresh.size());
    // A fresh candidate is offered on each start, but the secret in use is the one serviceKey
    // returns. Room keys stay the same only as long as this secret does.
    roomKeySecret = store->serviceKey("room login", fresh);
    // The HMAC reads exactly 32 key bytes whatever the string's size, so a shorter secret would
    // make roomKeyOf read past its end.
    if (roomKeySecret.size() != crypto_auth_hmacsha256_KEYBYTES) {
        throw StoreError("the room login key is damaged");
    }
}

// The key is the HMAC-SHA256 of the name under roomKeySecret, written as 64 hex digits. The same
// name gives the same key each time, so it can be computed again whenever needed instead of being
// kept per account.
std::string UserService::roomKeyOf(const std::string& userName) const {
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
    crypto_auth_hmacsha256(mac.data(), reinterpret_cast<const unsigned char*>(userName.data()),
                           userName.size(), reinterpret_cast<const unsigned char*>(roomKeySecret.data()));
    std::array<char, crypto_auth_hmacsha256_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), mac.data(), mac.size());
    return hex.data();
}

// An unknown name and a storage failure both give no key, so the caller cannot tell them apart.
// The key itself needs no lookup; the account is read only to make sure that the user exists.
std::optional<std::string> UserService::roomLoginKey(const std::string& userName) {
    try {
        if (!store->accountByName(userName)) {
            return std::nullopt;
        }
    } catch (const StoreError&) {
        return std::nullopt;
    }
    return roomKeyOf(userName);
}

// An empty result covers an unknown name and a storage failure as well as an account whose
// registrant is empty.
std::string UserService::registrantOf(const std::string& userName) {
    try {
        const auto account = store->accountByName(userName);
        return account ? store->registrant(account->id) : std::string();
    } catch (const StoreError&) {
        return {};
    }
}

// Whole seconds since the system clock's epoch, unless the settings supply a clock. Ticket expiry
// and quotas both go by this, so a supplied clock must count in seconds too.
int64_t UserService::now() const {
    if (settings.clock) {
        return settings.clock();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

UserReply UserService::handle(std::string_view operation, std::string_view body,
                              std::string_view authorization, std::string_view idempotencyKey,
                              std::string_view peer, std::string_view backendTicket) {
    if (body.size() > MAX_BODY_BYTES) {
        return failure(413, "Payload Too Large", "the request is larger than the service takes");
    }
    // The operations let StoreError pass through, and this one handler turns it into a reply.
    // Methods called from outside handle, such as serveFile and roomLoginKey, need handlers of
    // their own.
    try {
        if (operation == "CreateUser") {
            return createUser(body, idempotencyKey, peer, backendTicket);
        }
        if (operation == "GetAllUsers") {
            return allUsers();
        }
        if (operation == "GetAllUsersCount") {
            return userCount();
        }
        if (operation == "GetFileByUser") {
            return fileByUser(body);
        }
        if (operation == "UploadFileForUser") {
            return uploadFile(body, authorization, peer);
        }
        if (operation == "RemoveFileByUser") {
            return removeFile(body, authorization);
        }
        return failure(404, "Not Found", "the user service has no such operation");
    } catch (const StoreError&) {
        return failure(500, "Internal Server Error", "the user service could not reach its storage");
    }
}

// No value means that the caller may go on. The amount is in the unit of the given quota: accounts
// for newUsers, bytes for uploads. A request with an empty peer is not counted.
std::optional<UserReply> UserService::charge(server::HourlyQuota& quota, std::string_view peer,
                                             int64_t amount) {
    int64_t retryAfter = 0;
    if (peer.empty() || quota.take(peer, amount, now(), retryAfter)) {
        return std::nullopt;
    }
    // The wait is rounded up to full minutes, so that nobody is told to return too early: 60
    // seconds give 1 minute, 61 give (61 + 59) / 60 = 2.
    return failure(429, "Too Many Requests",
                   "this address has made as much as it may this hour; try again in " +
                       std::to_string((retryAfter + 59) / 60) + " minutes");
}

// The order of the steps matters. Repeated requests and taken names are answered before the quota
// is charged, and the quota is charged before the slow hash. Where the hash or the insert then
// fails to produce an account, the charge is given back.
UserReply UserService::createUser(std::string_view text, std::string_view idempotencyKey,
                                  std::string_view peer, std::string_view backendTicket) {
    const Body body(text);
    const auto name = body.text("userName");
    const auto password = body.text("password");
    const auto email = body.text("email");
    if (!body.ok || !name || !password || !email) {
        return badRequest("userName, password and email are needed as texts");
    }
    if (name->empty() || name->size() > MAX_NAME_BYTES) {
        return badRequest("the user name must have 1 to 255 bytes");
    }
    if (password->empty() || password->size() > MAX_PASSWORD_BYTES || email->size() > MAX_NAME_BYTES) {
        return badRequest("the password must have 1 to 128 bytes and the e-mail at most 255");
    }
    // A name that stands for a backend player is his: the card game charges that player for
    // whatever is played under it, so only his own game, proved by his ticket, may have its key.
    const std::optional<std::string> player =
        settings.playerOfName ? settings.playerOfName(*name) : std::optional<std::string>("");
    // Three outcomes are kept apart: no value means that the owner of the name could not be told,
    // an empty text that it is nobody's, and any other text names the player. Taking the first for
    // the second would open a player's name to everyone.
    if (!player) {
        return failure(503, "Service Unavailable", "the user service is busy; try again shortly");
    }
    const bool anyones = player->empty();
    // The player is not empty at this point, so an empty answer from playerOfTicket can never
    // count as proof.
    const bool proved = !anyones && !backendTicket.empty() && settings.playerOfTicket &&
                        settings.playerOfTicket(backendTicket) == *player;
    // A malformed key is dropped, not refused; the request then runs as if it had come without
    // one.
    const std::string key = server::isIdempotencyKey(idempotencyKey) ? std::string(idempotencyKey) : "";
    if (!key.empty() && (anyones || proved)) {
        // A client that lost the reply can repeat its request with the same key and gets a success
        // with a new ticket, without a charge or another hash. The name must match as well: a key
        // first used for "anna" and now sent with "bert" goes on as an ordinary registration. As
        // that reply carries the room key, an unproved request for a player's name skips this.
        if (const auto account = store->accountCreatedBy(key); account && account->name == *name) {
            return created(*account);
        }
    }
    // Names are registered again on every visit by some players, so a taken one is told before the
    // slow hash; the insert still decides when two arrive together.
    if (const auto taken = store->accountByName(*name)) {
        if (anyones) {
            // The refusal carries the room key only when handRoomKey returns true; otherwise the
            // name is just reported as taken.
            return alreadyExists(*name, store->handRoomKey(taken->id) ? roomKeyOf(*name) : std::string());
        }
        // The player's own game gets his key whenever it registers his name, as his other
        // devices need it too; unless another player's game registered it first. He becomes its
        // registrant only while its key has never been handed out: once a game that proved
        // nobody holds the key, the name stays nobody's in the settlements.
        const std::string registrant = store->registrant(taken->id);
        if (!proved || (!registrant.empty() && registrant != *player)) {
            return alreadyExists(*name, {});
        }
        // The call stands on the left of the && so that it runs for a name with a registrant too.
        // Swapping the two conditions would skip it there.
        if (store->handRoomKey(taken->id) && registrant.empty()) {
            store->recordRegistrant(taken->id, *player);
        }
        return alreadyExists(*name, roomKeyOf(*name));
    }
    // The name is still free here. Refusing before the charge means that such a request uses up
    // none of the address's quota.
    if (!anyones && !proved) {
        return failure(403, "Forbidden",
                       "this name belongs to a player of the game; only his own game may register it");
    }
    if (auto refusal = charge(newUsers, peer, 1)) {
        return *refusal;
    }
    const auto hash = server::hashPassword(*password);
    if (!hash) {
        newUsers.giveBack(peer, 1);
        return failure(503, "Service Unavailable", "the user service is busy; try again shortly");
    }
    const auto account = store->createAccount(*name, *email, *hash, key, now(), *player);
    // No account means that another request took the name after the check above. This reply hands
    // out no room key, and the charge is returned because nothing was created.
    if (!account) {
        newUsers.giveBack(peer, 1);
        return alreadyExists(*name, {});
    }
    // The reply from created includes the room key, so the handing out is reported to the store
    // first. The result is not needed for an account made just now.
    store->handRoomKey(account->id);
    return created(*account);
}

// Makes another ticket on each call, for new accounts and for repeated requests alike. Only its
// digest goes to the store, so the reply is the one place where the ticket appears in clear and it
// cannot be read back later. With ticketSeconds at 3600, a ticket made at second 1000 gets the
// expiry time 4600.
UserReply UserService::created(const Account& account) {
    const std::string ticket = newTicket();
    store->addTicket(digestOf(ticket), account.id, now() + settings.ticketSeconds, now());

    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    put(out, "users");
    out.StartArray();
    out.StartObject();
    put(out, "userName");
    put(out, account.name);
    put(out, "email");
    put(out, account.email);
    out.EndObject();
    out.EndArray();
    put(out, "ticket");
    put(out, ticket);
    put(out, "roomKey");
    put(out, roomKeyOf(account.name));
    out.EndObject();
    return {200, buffer.GetString()};
}

// Gives out names only; the e-mail addresses that the accounts also hold stay out of the list.
UserReply UserService::allUsers() {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    put(out, "users");
    out.StartArray();
    for (const Account& account : store->accounts()) {
        out.StartObject();
        put(out, "userName");
        put(out, account.name);
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    return {200, buffer.GetString()};
}

UserReply UserService::userCount() {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    put(out, "totalRecords");
    out.Int64(store->accountCount());
    out.EndObject();
    return {200, buffer.GetString()};
}

std::string UserService::filesReply(int64_t accountId, const std::string& fileName) {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    put(out, "files");
    out.StartArray();
    for (const StoredFile& file : store->files(accountId, fileName)) {
        out.StartObject();
        put(out, "userName");
        put(out, file.userName);
        put(out, "fileName");
        put(out, file.fileName);
        put(out, "fileType");
        put(out, file.fileType);
        put(out, "description");
        put(out, file.description);
        put(out, "url");
        // The account's number and the file name follow FILES_PATH directly, as in "7/cat.png" for
        // account 7. serveFile takes apart this same form, so the two must change together.
        put(out, settings.publicBaseUrl + std::string(FILES_PATH) + std::to_string(file.accountId) + "/" +
                     file.fileName);
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    return buffer.GetString();
}

UserReply UserService::fileByUser(std::string_view text) {
    const Body body(text);
    const auto name = body.text("userName");
    const auto fileName = body.text("fileName");
    if (!body.ok || !name || !fileName || !validFileName(*fileName)) {
        return badRequest("userName and a plain fileName are needed");
    }
    const auto account = store->accountByName(*name);
    if (!account) {
        return failure(404, "Not Found", "there is no user of that name");
    }
    return {200, filesReply(account->id, *fileName)};
}

// A missing or empty bearer ticket gives 401. An unknown user, an unknown ticket and a ticket of
// another account all give the same 403, so the reply does not show which of them it was.
UserService::Owner UserService::owner(const std::string& userName, std::string_view authorization) {
    Owner result;
    if (authorization.substr(0, BEARER.size()) != BEARER || authorization.size() == BEARER.size()) {
        result.refusal = failure(401, "Unauthorized", "this needs the ticket that came with CreateUser");
        return result;
    }
    // The check above guarantees that the text is longer than the prefix, so this substr cannot
    // start beyond its end.
    const auto ticketOwner = store->ticketAccount(digestOf(authorization.substr(BEARER.size())), now());
    auto account = store->accountByName(userName);
    if (!ticketOwner || !account || *ticketOwner != account->id) {
        result.refusal = failure(403, "Forbidden", "only the user's own ticket may change his files");
        return result;
    }
    result.account = std::move(account);
    return result;
}

UserReply UserService::uploadFile(std::string_view text, std::string_view authorization,
                                  std::string_view peer) {
    const Body body(text);
    const auto name = body.text("userName");
    const auto fileName = body.text("fileName");
    const auto fileType = body.text("fileType");
    const auto description = body.text("description");
    const auto content = body.text("content");
    if (!body.ok || !name || !fileName || !fileType || !description || !content ||
        !validFileName(*fileName) || fileType->size() > MAX_NAME_BYTES ||
        description->size() > MAX_NAME_BYTES) {
        return badRequest("userName, a plain fileName, fileType, description and content are needed");
    }
    // Ownership is settled before the content is decoded or any quota charged, so a refused caller
    // costs neither.
    Owner checked = owner(*name, authorization);
    if (!checked.account) {
        return checked.refusal;
    }
    auto bytes = decodeBase64(*content);
    if (!bytes || bytes->empty()) {
        return badRequest("the content must be a non-empty Base64 text");
    }
    // The quota counts decoded bytes, not the longer Base64 text. The size is taken now because
    // the bytes are moved into putFile below, while giveBack still needs the number afterwards.
    const auto size = static_cast<int64_t>(bytes->size());
    if (auto refusal = charge(uploads, peer, size)) {
        return *refusal;
    }
    // A false result is answered as a breach of the user's limits on files or bytes. Nothing was
    // kept then, so the hourly charge is returned.
    if (!store->putFile({checked.account->id, *name, *fileName, *fileType, *description, std::move(*bytes)},
                        MAX_FILES_PER_USER, MAX_FILE_BYTES_PER_USER)) {
        uploads.giveBack(peer, size);
        return failure(413, "Payload Too Large",
                       "the user would keep more files or bytes than he may; remove a file first");
    }
    return {200, filesReply(checked.account->id, *fileName)};
}

UserReply UserService::removeFile(std::string_view text, std::string_view authorization) {
    const Body body(text);
    const auto name = body.text("userName");
    const auto fileName = body.text("fileName");
    if (!body.ok || !name || !fileName || !validFileName(*fileName)) {
        return badRequest("userName and a plain fileName are needed");
    }
    Owner checked = owner(*name, authorization);
    if (!checked.account) {
        return checked.refusal;
    }
    if (!store->removeFile(checked.account->id, *fileName)) {
        return failure(404, "Not Found", "the user has no file of that name");
    }
    // The listing is read after the removal, so the reply shows what the store now has under that
    // name.
    return {200, filesReply(checked.account->id, *fileName)};
}

// Needs no ticket: whoever knows the path gets the file. A foreign prefix, a bad number, a bad
// name and an absent file all receive the same 404.
UserReply UserService::serveFile(std::string_view path) {
    const UserReply missing = failure(404, "Not Found", "no such file");
    if (path.substr(0, FILES_PATH.size()) != FILES_PATH) {
        return missing;
    }
    const std::string_view rest = path.substr(FILES_PATH.size());
    int64_t accountId = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), accountId);
    // The end is compared before *end is read, because a path that stops after the digits leaves
    // no character to look at. For "7/cat.png" the parser stops at the slash with accountId 7, and
    // the name begins one character later.
    if (error != std::errc() || end == rest.data() + rest.size() || *end != '/') {
        return missing;
    }
    const std::string fileName(end + 1, rest.data() + rest.size());
    if (!validFileName(fileName)) {
        return missing;
    }
    try {
        auto file = store->file(accountId, fileName);
        if (!file) {
            return missing;
        }
        // The type must be worked out first, since the next statement moves the content out of the
        // file.
        const std::string type = pictureType(file->content);
        return {200, std::move(file->content), type};
    } catch (const StoreError&) {
        return failure(500, "Internal Server Error", "the user service could not reach its storage");
    }
}

} // namespace users
