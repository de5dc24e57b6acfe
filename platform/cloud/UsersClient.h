#pragma once
// The game's client of the user service: "POST /users/<Operation>" with a JSON object. Requests go
// out one after another, in the order they were made, on a worker thread of the client. Each is
// answered exactly once, never inside the call that made it, through the posting function (which
// hands the answer to the game's main thread), also when the service is away or too slow.
//
// The ticket that CreateUser gives is kept for that user and sent with his uploads and removals.
// CreateUser carries the player's backend ticket, when the game has one, in "X-Backend-Ticket":
// a name that stands for a backend player is registered only by that player's game.
// The changes (CreateUser, UploadFileForUser, RemoveFileByUser) carry an idempotency key, and a
// request whose connection failed is sent again with it, as the backend's client does.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cloud {

struct CloudUser {
    std::string userName;
    std::string email;
};

struct CloudUpload {
    std::string userName;
    std::string fileName;
    std::string fileType;
    std::string description;
    std::string url;
};

struct UsersResponse {
    bool success = false;
    // 0 when no HTTP answer came.
    long httpStatus = 0;
    // On failure: the title and the text of the box that shows it.
    std::string message;
    std::string details;
    std::vector<CloudUser> users;
    std::vector<CloudUpload> files;
    int64_t totalRecords = 0;
    // The key that signs the user's room logins, from CreateUser: on success, and on the refusal of
    // a name taken before such keys were handed out, the first time only.
    std::string roomKey;

    int64_t getTotalRecords() const { return totalRecords; }
};

struct UsersClientConfig {
    // Such as "http://127.0.0.1:12347".
    std::string baseUrl;
    // The key pair of the build. The API key names the title in every request; the secret key is
    // never sent.
    std::string apiKey;
    std::string secretKey;
    std::chrono::milliseconds timeout{15000};
    // The player's backend ticket, read when CreateUser is called; empty before a login.
    std::function<std::string()> backendTicket;
};

class UsersClient {
public:
    // Requests of all clients made and not yet answered, for a driver that moves time by hand.
    static size_t requestsInFlight();

    using Post = std::function<void(std::function<void()>)>;
    using Done = std::function<void(const UsersResponse&)>;

    UsersClient(UsersClientConfig config, Post post);
    // Stops at once: the request in flight and those queued are answered as failures.
    ~UsersClient();
    UsersClient(const UsersClient&) = delete;
    UsersClient& operator=(const UsersClient&) = delete;

    void createUser(const std::string& userName, const std::string& password, const std::string& email,
                    Done done);
    void getAllUsers(Done done);
    void getAllUsersCount(Done done);
    void getFileByUser(const std::string& userName, const std::string& fileName, Done done);
    // Reads the file at the path when the request's turn comes.
    void uploadFileForUser(const std::string& userName, const std::string& fileName,
                           const std::string& filePath, const std::string& fileType,
                           const std::string& description, Done done);
    void removeFileByUser(const std::string& userName, const std::string& fileName, Done done);

private:
    struct Request {
        std::string operation;
        std::string userName;
        std::string body;
        // For an upload: the file whose Base64 bytes become "content".
        std::string filePath;
        Done done;
        // A change's idempotency key, the same on every try.
        std::string key = {};
        // CreateUser's proof of the player.
        std::string backendTicket = {};
    };

    void enqueue(Request request);
    void run();
    UsersResponse send(void* curl, const Request& request);
    void deliver(Done done, UsersResponse response);

    const UsersClientConfig settings;
    const Post post;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Request> queue;
    // Read by a transfer in flight, which it aborts.
    std::atomic<bool> stopping{false};
    // The worker's own: the ticket of each user created through this client.
    std::map<std::string, std::string> tickets;
    std::thread worker;
};

} // namespace cloud
