#pragma once
// The user service: "POST /users/<Operation>" with a JSON object, answered with a status and a JSON
// object, for the backend's HTTP server to mount. A failure has "code", "message" (the title of the
// game's box) and "details" (its text). The stored files are served by GET at the URL that
// GetFileByUser gives.
//
// Operations: CreateUser {userName, password, email} gives {users: [{userName, email}], ticket,
// roomKey}; for a name that is taken it fails with "<name> already exists", and carries the
// roomKey of that user the first time only, for the game of a user registered before there were
// such keys. A name that stands for a backend player (as the card game builds it from his player
// id or his names) is his alone: it is registered, and its key handed out, only with his backend
// ticket in "X-Backend-Ticket"; with it, the refusal of his taken name carries his key each time;
// without it, a free name of his is refused with 403 and a taken one gets no key.
// GetAllUsers {} gives {users: [...]}; GetAllUsersCount {} gives {totalRecords}; GetFileByUser
// {userName, fileName} gives {files: [{userName, fileName, fileType, description, url}]};
// UploadFileForUser {userName, fileName, fileType, description, content (Base64)} and
// RemoveFileByUser {userName, fileName} need "Authorization: Bearer <ticket>" with the ticket that
// CreateUser gave for that very user, and give the files as they stand afterwards.

#include "server/common/HourlyQuota.h"
#include "server/users/UserStore.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace users {

struct UserServiceConfig {
    // Where the file URLs point: the backend's HTTP address, such as "http://127.0.0.1:12347".
    std::string publicBaseUrl = "http://127.0.0.1:12347";
    int64_t ticketSeconds = 24 * 60 * 60;
    // Users one address may create in an hour.
    int64_t usersPerAddressPerHour = 50;
    // The backend beside the service: the player whose login gave a ticket (none when it is not
    // valid), and the player an online name stands for (empty when none; none when the backend
    // cannot tell). Without them no name stands for a player.
    std::function<std::optional<std::string>(std::string_view ticket)> playerOfTicket;
    std::function<std::optional<std::string>(std::string_view name)> playerOfName;
    // Seconds since the epoch; replaced in tests.
    std::function<int64_t()> clock;
};

struct UserReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

// The path under which the files are served, followed by "<account id>/<file name>".
inline constexpr std::string_view FILES_PATH = "/users/files/";
// The largest request body; a picture of up to about 1 MiB fits once in Base64.
inline constexpr size_t MAX_BODY_BYTES = 1536 * 1024;
// What one user may keep, and what one address may upload in an hour.
inline constexpr int64_t MAX_FILES_PER_USER = 8;
inline constexpr int64_t MAX_FILE_BYTES_PER_USER = 4 * 1024 * 1024;
inline constexpr int64_t UPLOAD_BYTES_PER_ADDRESS_PER_HOUR = 32 * 1024 * 1024;

class UserService {
public:
    // Opens or creates users.sqlite in the data folder.
    UserService(const std::filesystem::path& dataFolder, UserServiceConfig config);
    // Over a store made by the caller (tests keep it in memory).
    UserService(std::unique_ptr<UserStore> store, UserServiceConfig config);

    // Safe from any thread: the HTTP server calls it from its workers.
    // A CreateUser that comes with an idempotency key it has already made an account with gets
    // the answer the first one got, with a ticket of its own, instead of "already exists". peer is
    // the client's address, against which what it creates in an hour is counted; empty for a
    // caller inside the process. backendTicket is the caller's ticket of the backend, which
    // proves whose game registers a name.
    UserReply handle(std::string_view operation, std::string_view body, std::string_view authorization,
                     std::string_view idempotencyKey = {}, std::string_view peer = {},
                     std::string_view backendTicket = {});
    // GET of a path that starts with FILES_PATH.
    UserReply serveFile(std::string_view path);

    // The key that signs the room logins of the user of that name, which CreateUser hands to his
    // game; none when no user has the name. Safe from any thread.
    std::optional<std::string> roomLoginKey(const std::string& userName);
    // The backend player who registered the name, proved by his ticket; empty when none did or
    // nobody has the name. Safe from any thread.
    std::string registrantOf(const std::string& userName);

private:
    int64_t now() const;

    UserReply createUser(std::string_view body, std::string_view idempotencyKey, std::string_view peer,
                         std::string_view backendTicket);
    // The answer to a sign-up that made this account: the user and a new ticket for him.
    UserReply created(const Account& account);
    UserReply allUsers();
    UserReply userCount();
    UserReply fileByUser(std::string_view body);
    UserReply uploadFile(std::string_view body, std::string_view authorization, std::string_view peer);
    // Counts the amount against the address's hour; the refusal to send when it is spent.
    std::optional<UserReply> charge(server::HourlyQuota& quota, std::string_view peer, int64_t amount);
    UserReply removeFile(std::string_view body, std::string_view authorization);

    // The account named in the body when the ticket is that account's; else the failure to send.
    struct Owner;
    Owner owner(const std::string& userName, std::string_view authorization);
    std::string filesReply(int64_t accountId, const std::string& fileName);

    std::string roomKeyOf(const std::string& userName) const;

    std::unique_ptr<UserStore> store;
    UserServiceConfig settings;
    // Each user's room login key is derived from his name under this one, which never leaves the
    // server.
    std::string roomKeySecret;
    server::HourlyQuota newUsers;
    server::HourlyQuota uploads{UPLOAD_BYTES_PER_ADDRESS_PER_HOUR};
};

} // namespace users
