// The HTTP server's share of the workers' time per address: an address whose requests cost the
// processor much waits for its share, and the others are served meanwhile.

#include "server/backend/HttpServer.h"
#include "tests/server/backend/TestBackend.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace backend::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// What a costly request costs the worker that handles it, unless its query names another time.
constexpr auto costlyTime = 10ms;

std::chrono::nanoseconds processorTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The requests in the order their handling started, each as its address.
std::mutex startedMutex;
std::vector<std::string> started;

HttpReply handle(const HttpRequest& request) {
    {
        std::lock_guard lock(startedMutex);
        started.push_back(request.peer);
    }
    if (request.path == "/costly") {
        const auto ms = request.query.find("ms");
        const auto cost =
            ms == request.query.end() ? costlyTime : std::chrono::milliseconds(std::stoi(ms->second));
        const auto until = processorTime() + cost;
        while (processorTime() < until) {
        }
    }
    return {200, "{}", "application/json"};
}

// A kept-open connection from the given loopback address.
class Connection {
public:
    Connection(const std::string& from, const std::string& to, int port)
        : descriptor_(connectFrom(from, to, port)) {}
    ~Connection() {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The status of the answer to a POST of the path; 0 when the connection ended first.
    int post(const std::string& path) {
        const std::string request =
            "POST " + path + " HTTP/1.1\r\nHost: casino\r\nContent-Length: 2\r\n\r\n{}";
        if (descriptor_ < 0 || send(descriptor_, request.data(), request.size(), MSG_NOSIGNAL) !=
                                   static_cast<ssize_t>(request.size())) {
            return 0;
        }
        std::string received;
        for (;;) {
            const size_t head = received.find("\r\n\r\n");
            const size_t length = received.find("Content-Length: ");
            if (head != std::string::npos && length != std::string::npos && length < head) {
                const size_t size = std::strtoul(received.c_str() + length + 16, nullptr, 10);
                if (received.size() >= head + 4 + size) {
                    return std::atoi(received.c_str() + 9);
                }
            }
            char chunk[4096];
            const ssize_t got = recv(descriptor_, chunk, sizeof chunk, 0);
            if (got <= 0) {
                return 0;
            }
            received.append(chunk, static_cast<size_t>(got));
        }
    }

private:
    int descriptor_;
};

class HttpServerShare : public ::testing::Test {
protected:
    void SetUp() override {
        limits.requestsPerAddress = 4;
        limits.workers = 8;
        limits.workerSharePerAddress = 0.25;
        limits.workerBurst = 20ms;
    }

    void start() {
        started.clear();
        server = std::make_unique<HttpServer>(limits, handle, [](int status) {
            return HttpReply{status, "{}", "application/json"};
        });
        address = freeLoopbackAddress();
        port = server->start(address, 0);
        ASSERT_GT(port, 0);
    }

    // Each of the address's connections posts costly requests one after another, as many as given
    // or until one goes unanswered; the answered ones are counted.
    std::vector<std::thread> costlyLoops(const std::string& from, int each,
                                         const std::string& path = "/costly") {
        std::vector<std::thread> loops;
        for (size_t i = 0; i < limits.requestsPerAddress; ++i) {
            loops.emplace_back([this, from, each, path] {
                Connection connection(from, address, port);
                for (int sent = 0; sent < each && connection.post(path) == 200; ++sent) {
                    answered.fetch_add(1);
                    answered.notify_all();
                }
            });
        }
        return loops;
    }

    void awaitAnswered(int count) {
        for (int now = answered; now < count; now = answered) {
            answered.wait(now);
        }
    }

    HttpLimits limits;
    std::unique_ptr<HttpServer> server;
    std::string address;
    int port = 0;
    std::atomic<int> answered{0};
};

TEST_F(HttpServerShare, CostlyRequestsOfOneAddressTakeNoMoreThanItsShareOfTheWorkers) {
    start();
    const int each = 4;
    const auto started = Clock::now();
    for (auto& loop : costlyLoops("127.0.0.2", each)) {
        loop.join();
    }
    const auto took = Clock::now() - started;
    ASSERT_EQ(answered, 4 * each);
    // The last request started with at most the burst owed, and at most the others of the address
    // were still running: all those before were paid for at a quarter of a core. Without a share,
    // four workers would have done them all in a tenth of that time.
    const auto paid = (4 * each - 4) * costlyTime - limits.workerBurst;
    EXPECT_GE(took, paid / limits.workerSharePerAddress);
}

TEST_F(HttpServerShare, OthersAreServedWhileAnAddressWaitsForItsShareAndTheServerStopsWithItWaiting) {
    start();
    // Four requests of a tenth of a second each leave the address owing 1.5 s of its share.
    auto loops = costlyLoops("127.0.0.2", 1000, "/costly?ms=100");
    awaitAnswered(4);
    Connection other("127.0.0.3", address, port);
    EXPECT_EQ(other.post("/costly"), 200);
    EXPECT_EQ(other.post("/light"), 200);
    {
        // The other address's requests started before the waiting one's fifth.
        std::lock_guard lock(startedMutex);
        ASSERT_GE(started.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(started.begin(), started.begin() + 6),
                  (std::vector<std::string>{"127.0.0.2", "127.0.0.2", "127.0.0.2", "127.0.0.2", "127.0.0.3",
                                            "127.0.0.3"}));
    }

    // The server goes with the address's requests still waiting, and takes their connections along.
    server.reset();
    for (auto& loop : loops) {
        loop.join();
    }
    EXPECT_EQ(answered, 4);
}

} // namespace
} // namespace backend::test
