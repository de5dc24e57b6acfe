/*
 * Sends real requests through HttpClient to a server inside the test process and checks how the
 * answers come back. The server listens on its own thread, while the test thread steps the engine
 * until no request is pending. Success, an error status, a refused connection and a refused scheme
 * must each give exactly one answer.
 */
#include "tests/platform/engine/EngineFixture.h"

#include "platform/engine/HttpClient.h"
#include "platform/engine/Stage.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace engine::testing {
namespace {

// A tiny server on a free loopback port.
class LocalServer {
public:
    LocalServer() {
        server_.Get("/news", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the body starts with a zero byte, at which a plain C
            // string would end. Two control bytes and four letters make 6.
            res.set_content(std::string("\x00\x01news", 6), "application/octet-stream");
        });
        server_.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // Binding before the thread starts means the port is known by the time url() is called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits until the server is running, so no request or stop() comes before it listens.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LocalServer() {
        // Stopping makes listen_after_bind return; without it the join would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

class HttpTest : public EngineTest {
protected:
    // Steps until every request is answered; the answers come only through the frame step.
    void settle() {
        // Bounded, so a lost answer fails the test instead of hanging it: 2000 rounds of 2 ms give
        // at least 4 seconds.
        for (int i = 0; i < 2000 && HttpClient::shared().pendingCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            step();
        }
        ASSERT_EQ(HttpClient::shared().pendingCount(), 0u);
        step(3); // nothing further may arrive
    }
};

TEST_F(HttpTest, EachRequestIsAnsweredOnceLaterOnTheMainThread) {
    LocalServer server;
    const auto main = std::this_thread::get_id();
    struct Answer {
        int calls = 0;
        HttpResponse response;
        bool onMain = false;
    };
    Answer ok, missing, refused;
    auto record = [main](Answer& answer) {
        // The handler keeps a reference to its Answer, which must therefore outlive the request;
        // settle() runs while all three are in scope.
        return [&answer, main](const HttpResponse& r) {
            ++answer.calls;
            answer.response = r;
            answer.onMain = std::this_thread::get_id() == main;
        };
    };
    HttpClient& http = HttpClient::shared();
    http.get(server.url("/news"), "news", record(ok));
    http.get(server.url("/gone"), "gone", record(missing));
    http.get("http://127.0.0.1:1/closed", "refused", record(refused));
    EXPECT_EQ(ok.calls + missing.calls + refused.calls, 0) << "never inside the sending call";
    settle();

    EXPECT_EQ(ok.calls, 1);
    EXPECT_TRUE(ok.onMain);
    EXPECT_EQ(ok.response.tag, "news");
    EXPECT_EQ(ok.response.status, 200);
    EXPECT_EQ(ok.response.body, (std::vector<uint8_t>{0, 1, 'n', 'e', 'w', 's'}));
    EXPECT_TRUE(ok.response.succeeded());

    EXPECT_EQ(missing.calls, 1);
    EXPECT_EQ(missing.response.status, 404);
    EXPECT_FALSE(missing.response.succeeded());

    EXPECT_EQ(refused.calls, 1) << "failure is answered too";
    // No HTTP response arrived, so the status stays 0 and the error text tells of the failure.
    EXPECT_EQ(refused.response.status, 0);
    EXPECT_FALSE(refused.response.error.empty());
}

TEST_F(HttpTest, OnlyTheWebIsReachedNotLocalFiles) {
    TempFolder folder;
    // The file really exists, so an empty body can't be put down to a missing file.
    std::ofstream(folder.path() + "secret.txt") << "local";
    int calls = 0;
    HttpResponse got;
    HttpClient::shared().get("file://" + folder.path() + "secret.txt", "file", [&](const HttpResponse& r) {
        ++calls;
        got = r;
    });
    settle();
    EXPECT_EQ(calls, 1) << "refused, and still answered once";
    EXPECT_FALSE(got.succeeded());
    EXPECT_TRUE(got.body.empty());
}

} // namespace
} // namespace engine::testing
