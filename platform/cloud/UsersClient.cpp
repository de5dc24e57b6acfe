/*
 * Carries calls to a user service from the caller's thread to a worker thread, and the answers
 * back. A public call builds a JSON body and queues a Request under the mutex; run() takes
 * requests off in order, lets send() make the HTTP exchange through libcurl, and passes the
 * response to deliver(), which gives the callback to the posting function. The queue and the
 * stopping flag are shared between threads, while the curl handle and the tickets belong to the
 * worker alone. An upload or removal carries a ticket only if CreateUser for that name succeeded
 * earlier on the same client.
 */
#include "platform/cloud/UsersClient.h"

#include "platform/cloud/BackendClient.h"

#include <atomic>

#include <curl/curl.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>

namespace cloud {

namespace {

// The texts of the client's own failures, shown in the game's box like the service's.
constexpr const char* NETWORK_TITLE = "Network Error";
constexpr const char* STOPPED_DETAILS = "the request was cancelled";
constexpr const char* TIMEOUT_DETAILS = "the user service did not answer in time";
// This text is also a signal: run() compares a response's details with it to decide on another
// try, so a failure that must not be repeated needs a different text.
constexpr const char* UNREACHABLE_DETAILS = "the user service could not be reached";
constexpr const char* BAD_ANSWER_DETAILS = "the user service gave an answer that cannot be read";
constexpr const char* NO_FILE_DETAILS = "the file to upload could not be read";

// The pauses before each new try of a request whose connection failed.
constexpr std::array<std::chrono::milliseconds, 2> retryPauses{std::chrono::milliseconds(200),
                                                               std::chrono::milliseconds(1000)};

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// A JSON object of text members, in the order given.
std::string object(std::initializer_list<std::pair<const char*, const std::string*>> members) {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    for (const auto& [name, value] : members) {
        out.Key(name);
        // The explicit length keeps a value with a NUL inside whole; the writer escapes it, as it
        // does quotes and control characters.
        out.String(value->data(), static_cast<rapidjson::SizeType>(value->size()));
    }
    out.EndObject();
    return buffer.GetString();
}

// Packs three bytes into 24 bits and cuts them into four 6-bit indexes, padding a short last group
// with '='. For "Ma" the group is 0x4D6100, the indexes are 19, 22 and 4, and the result is
// "TWE=".
std::string base64(const std::string& bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        // The cast to unsigned char matters: where char is signed, a byte of 0x80 or more would
        // become negative and overwrite the other bits of the group.
        uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (left > 1) {
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        if (left > 2) {
            group |= static_cast<unsigned char>(bytes[i + 2]);
        }
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
        out += left > 1 ? alphabet[(group >> 6) & 63] : '=';
        out += left > 2 ? alphabet[group & 63] : '=';
    }
    return out;
}

// A member that is missing or not a string reads as an empty text, so callers cannot tell the two
// apart. The value passed in must be a JSON object, because FindMember requires one.
std::string textOf(const rapidjson::Value& object, const char* name) {
    const auto found = object.FindMember(name);
    return found != object.MemberEnd() && found->value.IsString()
               ? std::string(found->value.GetString(), found->value.GetStringLength())
               : std::string();
}

UsersResponse clientFailure(const char* details) {
    UsersResponse response;
    response.message = NETWORK_TITLE;
    response.details = details;
    return response;
}

// Takes the body as a JSON object whatever the status; anything else becomes a client failure that
// still keeps the status. Since that status is not 0, run() does not send such a request again.
UsersResponse readAnswer(long status, const std::string& body) {
    rapidjson::Document document;
    document.Parse(body.data(), body.size());
    if (document.HasParseError() || !document.IsObject()) {
        UsersResponse response = clientFailure(BAD_ANSWER_DETAILS);
        response.httpStatus = status;
        return response;
    }
    UsersResponse response;
    response.httpStatus = status;
    // Read before the status is checked, because a refusal can carry a room key too.
    response.roomKey = textOf(document, "roomKey");
    if (status != 200) {
        response.message = textOf(document, "message");
        response.details = textOf(document, "details");
        return response;
    }
    response.success = true;
    // The lists and the total are optional, as one reader serves all operations: a missing or
    // mistyped member leaves its default, and list entries that are not objects are skipped.
    if (const auto users = document.FindMember("users");
        users != document.MemberEnd() && users->value.IsArray()) {
        for (const auto& user : users->value.GetArray()) {
            if (user.IsObject()) {
                response.users.push_back({textOf(user, "userName"), textOf(user, "email")});
            }
        }
    }
    if (const auto files = document.FindMember("files");
        files != document.MemberEnd() && files->value.IsArray()) {
        for (const auto& file : files->value.GetArray()) {
            if (file.IsObject()) {
                response.files.push_back({textOf(file, "userName"), textOf(file, "fileName"),
                                          textOf(file, "fileType"), textOf(file, "description"),
                                          textOf(file, "url")});
            }
        }
    }
    if (const auto total = document.FindMember("totalRecords");
        total != document.MemberEnd() && total->value.IsInt64()) {
        response.totalRecords = total->value.GetInt64();
    }
    return response;
}

// libcurl may deliver a body in several pieces, so they are appended. Returning any other number
// than the bytes received would make it fail the transfer.
size_t appendBody(char* bytes, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(bytes, size * count);
    return size * count;
}

// libcurl calls this during a transfer on the worker's thread; a non-zero result ends the
// transfer, so that the destructor need not wait for the full timeout.
int abortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct HeaderCleanup {
    void operator()(curl_slist* headers) const { curl_slist_free_all(headers); }
};

} // namespace

UsersClient::UsersClient(UsersClientConfig config, Post poster)
    : settings(std::move(config))
    , post(std::move(poster)) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Started last, when the members that run() uses are built and libcurl has been initialised.
    worker = std::thread([this] { run(); });
}

UsersClient::~UsersClient() {
    {
        // The flag is atomic but is still set under the mutex: otherwise it could change between
        // the worker's check and its sleep, the notification would be lost and join() would wait
        // forever.
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

namespace {
// Every client's requests from the call until the answer has run.
std::atomic<size_t> requestsOnTheirWay{0};
} // namespace

size_t UsersClient::requestsInFlight() {
    return requestsOnTheirWay.load();
}

void UsersClient::enqueue(Request request) {
    // Counted before the request is queued, since the worker could otherwise answer it first and
    // take the unsigned count below zero.
    ++requestsOnTheirWay;
    // The changes carry an idempotency key, kept when they are sent again.
    if (request.operation == "CreateUser" || request.operation == "UploadFileForUser" ||
        request.operation == "RemoveFileByUser") {
        // Picked here, once, and stored in the request, so that later tries in run() repeat the
        // same key.
        request.key = BackendClient::newKey();
    }
    {
        const std::lock_guard lock(mutex);
        queue.push_back(std::move(request));
    }
    wake.notify_one();
}

void UsersClient::createUser(const std::string& userName, const std::string& password,
                             const std::string& email, Done done) {
    // The backend ticket is fetched now, on the caller's thread, and travels with the request; the
    // worker never calls the function. An unset function gives an empty ticket, for which send()
    // adds no header.
    enqueue({"CreateUser",
             userName,
             object({{"userName", &userName}, {"password", &password}, {"email", &email}}),
             {},
             std::move(done),
             {},
             settings.backendTicket ? settings.backendTicket() : std::string()});
}

void UsersClient::getAllUsers(Done done) {
    enqueue({"GetAllUsers", {}, "{}", {}, std::move(done)});
}

void UsersClient::getAllUsersCount(Done done) {
    enqueue({"GetAllUsersCount", {}, "{}", {}, std::move(done)});
}

void UsersClient::getFileByUser(const std::string& userName, const std::string& fileName, Done done) {
    enqueue({"GetFileByUser",
             userName,
             object({{"userName", &userName}, {"fileName", &fileName}}),
             {},
             std::move(done)});
}

void UsersClient::uploadFileForUser(const std::string& userName, const std::string& fileName,
                                    const std::string& filePath, const std::string& fileType,
                                    const std::string& description, Done done) {
    // The content member is added on the worker, once the file has been read.
    enqueue({"UploadFileForUser", userName,
             object({{"userName", &userName},
                     {"fileName", &fileName},
                     {"fileType", &fileType},
                     {"description", &description}}),
             filePath, std::move(done)});
}

void UsersClient::removeFileByUser(const std::string& userName, const std::string& fileName, Done done) {
    enqueue({"RemoveFileByUser",
             userName,
             object({{"userName", &userName}, {"fileName", &fileName}}),
             {},
             std::move(done)});
}

void UsersClient::deliver(Done done, UsersResponse response) {
    if (!done) {
        --requestsOnTheirWay;
        return;
    }
    // The posted function captures no part of the client, so it can still run after the client has
    // been destroyed.
    post([done = std::move(done), response = std::move(response)] {
        done(response);
        // Lowered only after the callback has returned. If the callback makes a new request, the
        // count goes from 1 to 2 and back to 1, without touching 0 in between.
        --requestsOnTheirWay;
    });
}

void UsersClient::run() {
    // One handle serves all requests, which lets libcurl reuse its connection. If it cannot be
    // created, requests are answered as unreachable without being sent.
    const std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) {
                break;
            }
            request = std::move(queue.front());
            queue.pop_front();
        }
        UsersResponse response = curl ? send(curl.get(), request) : clientFailure(UNREACHABLE_DETAILS);
        // A request whose connection failed is sent again, a few times: a change with its key, so
        // that the service acts on it once.
        for (const auto pause : retryPauses) {
            // Only a failed connection is tried again, at most twice: after 200 ms and then after
            // 1000 ms. A timeout, an unreadable file or any HTTP answer ends the loop at once.
            if (!curl || response.httpStatus != 0 || response.details != UNREACHABLE_DETAILS) {
                break;
            }
            std::unique_lock lock(mutex);
            // Waiting on the condition lets the destructor cut the pause short. A newly queued
            // request also wakes it, but the predicate looks only at the flag, so the pause goes
            // on.
            if (wake.wait_for(lock, pause, [this] { return stopping.load(); })) {
                break;
            }
            // Released before the transfer, or callers of enqueue() would block until it ended.
            lock.unlock();
            response = send(curl.get(), request);
        }
        // Once stopping is set, even an answer that did arrive is replaced by the cancelled
        // failure.
        if (stopping) {
            response = clientFailure(STOPPED_DETAILS);
        }
        deliver(std::move(request.done), std::move(response));
    }
    std::deque<Request> left;
    {
        const std::lock_guard lock(mutex);
        // Taken out under the lock but answered outside it, so the posting function never runs
        // with the mutex held.
        left.swap(queue);
    }
    for (Request& request : left) {
        deliver(std::move(request.done), clientFailure(STOPPED_DETAILS));
    }
}

UsersResponse UsersClient::send(void* handle, const Request& request) {
    CURL* curl = static_cast<CURL*>(handle);
    // The request stays as it was made, for a second try.
    std::string payload = request.body;
    if (!request.filePath.empty()) {
        std::ifstream in(request.filePath, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A file that cannot be opened leaves the stream failed without end of file and is caught
        // here; an empty file is refused just below. Neither reaches the service.
        if (!in.good() && !in.eof()) {
            return clientFailure(NO_FILE_DETAILS);
        }
        if (bytes.empty()) {
            return clientFailure(NO_FILE_DETAILS);
        }
        // Drops the closing brace to add one more member: {"userName":"a"} becomes
        // {"userName":"a","content":"TWE="}. The comma is right because an upload's body already
        // has members, and Base64 text needs no JSON escaping.
        payload.pop_back();
        payload += ",\"content\":\"" + base64(bytes) + "\"}";
    }

    std::unique_ptr<curl_slist, HeaderCleanup> headers(
        curl_slist_append(nullptr, "Content-Type: application/json"));
    // The list is released first because append returns the head that the pointer must own from
    // then on.
    headers.reset(curl_slist_append(headers.release(), ("X-Api-Key: " + settings.apiKey).c_str()));
    if (const auto ticket = tickets.find(request.userName);
        ticket != tickets.end() &&
        (request.operation == "UploadFileForUser" || request.operation == "RemoveFileByUser")) {
        headers.reset(
            curl_slist_append(headers.release(), ("Authorization: Bearer " + ticket->second).c_str()));
    }
    if (!request.key.empty()) {
        headers.reset(curl_slist_append(headers.release(), ("Idempotency-Key: " + request.key).c_str()));
    }
    if (!request.backendTicket.empty()) {
        headers.reset(
            curl_slist_append(headers.release(), ("X-Backend-Ticket: " + request.backendTicket).c_str()));
    }

    std::string body;
    const std::string url = settings.baseUrl + "/users/" + request.operation;
    // Clears the options of the previous request but keeps live connections.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl does not copy these bytes, so payload must live until the transfer is over, as must
    // the header list.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, payload.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(payload.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeout.count()));
    // Keeps libcurl from using signals for timeouts, which is not sound in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // Progress is off by default, and without this line abortWhenStopping would never be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping);
    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OPERATION_TIMEDOUT) {
        return clientFailure(TIMEOUT_DETAILS);
    }
    if (result != CURLE_OK) {
        // An abort by the callback also ends up here, so the flag tells a cancelled transfer from
        // a failed connection.
        return clientFailure(stopping ? STOPPED_DETAILS : UNREACHABLE_DETAILS);
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    UsersResponse response = readAnswer(status, body);
    if (response.success && request.operation == "CreateUser") {
        // Parsed a second time because UsersResponse has no member for the ticket, which stays
        // inside the client.
        rapidjson::Document document;
        document.Parse(body.data(), body.size());
        tickets[request.userName] = textOf(document, "ticket");
    }
    return response;
}

} // namespace cloud
