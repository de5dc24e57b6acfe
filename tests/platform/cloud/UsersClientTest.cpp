// The user service's client against a small HTTP server in the test that mounts the real service,
// with answers handed to the test's own thread as the game's main thread.

#include "platform/cloud/UsersClient.h"
#include "server/users/UserService.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

using cloud::UsersClient;
using cloud::UsersResponse;

// The main thread's queue: the client posts answers here and the test runs them.
class MainQueue {
public:
    void post(std::function<void()> task) {
        {
            const std::lock_guard lock(mutex);
            tasks.push_back(std::move(task));
        }
        ready.notify_one();
    }

    // Runs posted tasks until the condition holds; false when it does not within the limit.
    bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10)) {
        // The deadline is set once for the whole call, so a stream of unrelated tasks does not
        // extend the waiting.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::unique_lock lock(mutex);
            // The predicate is checked even when the deadline has passed, so a limit of zero still
            // runs what is already queued and gives up only on an empty queue.
            if (!ready.wait_until(lock, deadline, [this] { return !tasks.empty(); })) {
                return false;
            }
            auto task = std::move(tasks.front());
            tasks.pop_front();
            // The task runs unlocked because it may post again, and post() takes this same
            // non-recursive mutex.
            lock.unlock();
            task();
        }
        return true;
    }

private:
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::function<void()>> tasks;
};

class UsersClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The port has to be known before the service is configured, since base() builds the
        // public address from it.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        users::UserServiceConfig config;
        config.publicBaseUrl = base();
        service =
            std::make_unique<users::UserService>(std::make_unique<users::UserStore>(":memory:"), config);
        // The last path segment is the method name, passed to the service as matches[1]. The
        // pattern must match the whole path, so requests under /slow and /garbled do not end up
        // here.
        server.Post(
            R"(/users/(\w{1,64}))", [this](const httplib::Request& request, httplib::Response& response) {
                {
                    // Handlers run on the server's worker threads, so slowMutex guards apiKeys as
                    // well as released.
                    const std::lock_guard lock(slowMutex);
                    apiKeys.push_back(request.get_header_value("X-Api-Key"));
                }
                const users::UserReply reply = service->handle(request.matches[1].str(), request.body,
                                                               request.get_header_value("Authorization"));
                response.status = reply.status;
                response.set_content(reply.body, reply.contentType);
            });
        server.Get(R"(/users/files/.*)",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       const users::UserReply reply = service->serveFile(request.path);
                       response.status = reply.status;
                       response.set_content(reply.body, reply.contentType);
                   });
        // An answer that never comes while the test runs; released at tear-down.
        server.Post("/slow/users/CreateUser", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(slowMutex);
            slowRelease.wait(lock, [this] { return released; });
            response.set_content("{}", "application/json");
        });
        server.Post("/garbled/users/GetAllUsers", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html>", "text/html");
        });
        // Bound and listening already: connections wait in the backlog until the thread accepts.
        listener = std::thread([this] { server.listen_after_bind(); });
        // A stop before the loop runs would go unseen, and the loop would then run for ever.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }

    // The order matters: a handler may still be waiting in the slow route, and the listening
    // thread does not finish before its workers do. Setting released under the lock and notifying
    // first lets that handler return, so the join can complete.
    void TearDown() override {
        {
            const std::lock_guard lock(slowMutex);
            released = true;
        }
        slowRelease.notify_all();
        server.stop();
        listener.join();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }

    // The path is put before the client's own request paths, so "/slow" leads CreateUser to
    // /slow/users/CreateUser. The client posts into this fixture's queue and must therefore be
    // gone before the fixture is.
    std::unique_ptr<UsersClient> client(const std::string& path = "",
                                        std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        cloud::UsersClientConfig config{base() + path, "b310f40ff5796cf92d8c3d05d03e5096",
                                        "d766a2a3cd48109b4d211474741e8fc2", timeout};
        return std::make_unique<UsersClient>(
            config, [this](std::function<void()> task) { main.post(std::move(task)); });
    }

    // Keeps every answer and on which thread it came.
    UsersClient::Done record(std::vector<UsersResponse>& into) {
        // The vector is captured by reference and has to outlive every task that may still fill
        // it, even when the client is destroyed earlier.
        return [this, &into](const UsersResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            into.push_back(response);
        };
    }

    httplib::Server server;
    int port = 0;
    std::unique_ptr<users::UserService> service;
    std::vector<std::string> apiKeys;
    std::thread listener;
    std::mutex slowMutex;
    std::condition_variable slowRelease;
    bool released = false;
    MainQueue main;
    // Taken while the fixture is constructed, on the thread that also runs the test body and so
    // pumps the queue.
    std::thread::id mainThread = std::this_thread::get_id();
};

// Four requests are sent without waiting in between, so the checks by index hold only if the
// answers keep the order of the calls. The second creation repeats the first and must fail with
// 400, leaving the count at 1.
TEST_F(UsersClientTest, RequestsAreAnsweredInOrderOnTheMainThread) {
    auto users = client();
    std::vector<UsersResponse> answers;
    users->createUser("QW5u", "482913", "QW5u", record(answers));
    users->createUser("QW5u", "482913", "QW5u", record(answers));
    users->getAllUsersCount(record(answers));
    users->getAllUsers(record(answers));
    ASSERT_TRUE(main.runUntil([&] { return answers.size() == 4; }));

    ASSERT_TRUE(answers[0].success);
    ASSERT_EQ(answers[0].users.size(), 1U);
    EXPECT_EQ(answers[0].users[0].userName, "QW5u");
    EXPECT_EQ(answers[0].roomKey, service->roomLoginKey("QW5u").value_or("none"));
    EXPECT_FALSE(answers[1].success);
    EXPECT_EQ(answers[1].httpStatus, 400);
    EXPECT_EQ(answers[1].message, "Bad Request");
    EXPECT_EQ(answers[1].details, "QW5u already exists");
    EXPECT_TRUE(answers[1].roomKey.empty()) << "a key handed out twice";
    EXPECT_EQ(answers[2].getTotalRecords(), 1);
    ASSERT_EQ(answers[3].users.size(), 1U);
    // A worker thread writes apiKeys, so reading it here takes the same lock.
    const std::lock_guard lock(slowMutex);
    EXPECT_EQ(apiKeys.front(), "b310f40ff5796cf92d8c3d05d03e5096");
}

// The same upload is sent before and after the user is created: answers[0] must be refused and
// answers[2] accepted. The last upload names a file that does not exist and must still produce an
// answer, with details.
TEST_F(UsersClientTest, AvatarGoesUpWithTheCreatorsTicketAndIsServedAtItsUrl) {
    const auto path =
        std::filesystem::temp_directory_path() / ("avatar-" + std::to_string(::getpid()) + ".png");
    // The length is given because the ninth byte is zero; built from the literal alone, the string
    // would end after 8 bytes.
    const std::string picture("\x89PNG\r\n\x1a\n\x00\xff\x10", 11);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // an upload reads it.
    std::ofstream(path, std::ios::binary) << picture;

    auto users = client();
    std::vector<UsersResponse> answers;
    users->uploadFileForUser("QW5u", "avatar", path.string(), "IMAGE", "avatar", record(answers));
    users->createUser("QW5u", "482913", "QW5u", record(answers));
    users->uploadFileForUser("QW5u", "avatar", path.string(), "IMAGE", "avatar", record(answers));
    users->getFileByUser("QW5u", "avatar", record(answers));
    users->uploadFileForUser("QW5u", "avatar", "/nonexistent/avatar.png", "IMAGE", "avatar", record(answers));
    ASSERT_TRUE(main.runUntil([&] { return answers.size() == 5; }));
    // Deleted only after all five answers, as the uploads read it while the queue is being pumped.
    std::filesystem::remove(path);

    // Without a ticket from CreateUser the upload is refused.
    EXPECT_EQ(answers[0].httpStatus, 401);
    ASSERT_TRUE(answers[2].success) << answers[2].details;
    ASSERT_EQ(answers[3].files.size(), 1U);
    EXPECT_EQ(answers[2].files.at(0).url, answers[3].files[0].url);
    EXPECT_FALSE(answers[4].success);
    EXPECT_FALSE(answers[4].details.empty());

    const std::string url = answers[3].files[0].url;
    ASSERT_EQ(url.rfind(base(), 0), 0U) << url;
    httplib::Client http(base());
    const auto got = http.Get(url.substr(base().size()));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, picture);

    std::vector<UsersResponse> removed;
    users->removeFileByUser("QW5u", "avatar", record(removed));
    users->getFileByUser("QW5u", "avatar", record(removed));
    ASSERT_TRUE(main.runUntil([&] { return removed.size() == 2; }));
    EXPECT_TRUE(removed[0].success);
    EXPECT_TRUE(removed[1].files.empty());
}

// Three kinds of failure must look alike to the caller: a server that stays silent past the 200 ms
// timeout, a reply that is not the expected format, and an address where no server is expected to
// listen.
TEST_F(UsersClientTest, FailuresOfTheWayAreAnsweredOnce) {
    std::vector<UsersResponse> late;
    std::vector<UsersResponse> garbled;
    std::vector<UsersResponse> unreachable;
    auto slow = client("/slow", std::chrono::milliseconds(200));
    auto odd = client("/garbled");
    UsersClient away({"http://127.0.0.1:1", "k", "s", std::chrono::seconds(5)},
                     [this](std::function<void()> task) { main.post(std::move(task)); });
    slow->createUser("QW5u", "482913", "QW5u", record(late));
    odd->getAllUsers(record(garbled));
    away.getAllUsersCount(record(unreachable));
    // The sum alone would also accept two answers to one request and none to another, so the loop
    // below checks that each vector holds exactly one.
    ASSERT_TRUE(main.runUntil([&] { return late.size() + garbled.size() + unreachable.size() == 3; }));
    for (const auto* answers : {&late, &garbled, &unreachable}) {
        ASSERT_EQ(answers->size(), 1U);
        EXPECT_FALSE(answers->front().success);
        EXPECT_EQ(answers->front().message, "Network Error");
        EXPECT_FALSE(answers->front().details.empty());
    }
    // The HTTP exchange itself succeeded, so the status is kept although the message reports a
    // network error.
    EXPECT_EQ(garbled[0].httpStatus, 200);
}

// Leaving the inner block destroys the client while its first request hangs and two more follow.
// All three callbacks must still arrive, and they run afterwards, which is why answers is declared
// outside the block.
TEST_F(UsersClientTest, StoppingAnswersWhatIsInFlightAndQueued) {
    std::vector<UsersResponse> answers;
    {
        auto slow = client("/slow");
        slow->createUser("QW5u", "482913", "QW5u", record(answers));
        slow->getAllUsers(record(answers));
        slow->getAllUsers(record(answers));
    }
    ASSERT_TRUE(main.runUntil([&] { return answers.size() == 3; }));
    for (const auto& answer : answers) {
        EXPECT_FALSE(answer.success);
    }
    // With a zero limit this drains whatever is left and returns false once the queue is empty;
    // true would mean a fourth answer.
    EXPECT_FALSE(main.runUntil([&] { return answers.size() > 3; }, std::chrono::seconds(0)));
}

} // namespace
