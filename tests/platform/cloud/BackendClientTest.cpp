// The backend client against the real backend and against servers that misbehave.

#include "platform/cloud/BackendClient.h"
#include "tests/platform/cloud/ScriptedServer.h"
#include "tests/platform/cloud/TestQueue.h"
#include "tests/server/backend/TestBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>

namespace cloud::test {
namespace {

using namespace std::chrono_literals;

// What one answer brought, recorded on the pumping thread.
struct Seen {
    // The number that the test gave the request when it made the call, not the position in which
    // the answer arrived; comparing the two proves the order.
    int order;
    int32_t error;
    std::string text;
};

// The device name is pasted in without escaping, so it must not hold quotes or backslashes.
// CreateAccount lets a device that the backend does not know yet log in with a new account.
std::string deviceLogin(const std::string& device) {
    return R"({"AndroidDeviceId":")" + device + R"(","CreateAccount":true})";
}

TEST(BackendClient, AnswersInOrderExactlyOnceAndLaterOnThePostedThread) {
    backend::test::TestBackend backend;
    TestQueue queue;
    BackendClient client(backend.url(), queue.poster());
    std::vector<Seen> seen;
    // Builds the callback for one request. The number and the member name are captured by value
    // because the callback runs long after this call has returned; a reply without the member
    // leaves the text empty.
    const auto record = [&](int order, const char* member = nullptr) {
        return [&seen, order, member](const BackendReply& reply) {
            std::string text;
            if (member && reply.result.HasMember(member)) {
                const auto& value = reply.result[member];
                text = value.IsString() ? value.GetString() : std::to_string(value.GetInt64());
            }
            seen.push_back({order, reply.error, text});
        };
    };
    // The dependent requests go out behind the login without waiting for it.
    client.call("LoginWithAndroidDeviceID", deviceLogin("phone"), record(0));
    client.call("UpdateUserData", R"({"Data":{"UserLevel":"4"}})", record(1, "DataVersion"));
    client.call("ExecuteCloudScript", R"({"FunctionName":"updatePlayerStats"})", record(2));
    constexpr int reads = 30;
    // The reads take the numbers 3 to 32, which makes 33 answers together with the three requests
    // before them.
    for (int i = 0; i < reads; ++i) {
        client.call("GetUserData", "{}", record(3 + i, "DataVersion"));
    }
    // Callbacks run only while the queue is pumped, on this thread, so the list needs no lock and
    // must still be empty here.
    EXPECT_TRUE(seen.empty()) << "answered inside call()";
    ASSERT_TRUE(queue.pumpUntil([&] { return seen.size() == 3 + reads; }));
    for (int i = 0; i < 3 + reads; ++i) {
        EXPECT_EQ(seen[i].order, i);
        EXPECT_EQ(seen[i].error, 0) << i;
    }
    // The update is the first change to a new account's data, so it brings version 1. The last
    // read reports the same version, so it was served after the update and under the same account.
    EXPECT_EQ(seen[1].text, "1");
    EXPECT_EQ(seen.back().text, "1");
    // Nothing else is left to deliver.
    EXPECT_EQ(queue.waiting(), 0u);
}

TEST(BackendClient, WithoutTicketOnlyLoginsAndTheRecoveryMailAreSent) {
    backend::test::TestBackend backend;
    TestQueue queue;
    BackendClient client(backend.url(), queue.poster());
    std::vector<int32_t> errors;
    const auto record = [&](const BackendReply& reply) { errors.push_back(reply.error); };
    // The client refuses this request itself, as it has no ticket to send along. The refusal still
    // takes its turn in the order of answers, ahead of the two requests that do go out.
    client.call("GetTime", "{}", record);
    client.call("SendAccountRecoveryEmail",
                R"({"Email":"no@example.com","EmailTemplateId":"5E1D9C0A7F3B2846","TitleId":"B7A3"})",
                record);
    client.call("LoginWithEmailAddress",
                R"({"Email":"no@example.com","Password":"secret1","TitleId":"B7A3"})", record);
    client.call("GetTime", "{}", record);
    ASSERT_TRUE(queue.pumpUntil([&] { return errors.size() == 4; }));
    // The recovery mail and the login reached the backend, which knew no such account (and
    // refuses a login of an unknown address as a wrong password).
    EXPECT_EQ(errors, (std::vector<int32_t>{NotLoggedIn, 1001, 1142, NotLoggedIn}));
    // A refused login must not leave a ticket behind, which is also why the second GetTime is
    // turned away.
    EXPECT_FALSE(client.hasTicket());
}

// Four answers come in the first round: the two logins, the update queued behind them, and then
// the update made inside the second login's answer, which joins the queue last.
TEST(BackendClient, ALoginsTicketServesWhatFollowsAndAFailedLoginKeepsTheOld) {
    backend::test::TestBackend backend;
    TestQueue queue;
    BackendClient client(backend.url(), queue.poster());
    std::vector<std::string> ids;
    std::vector<int32_t> errors;
    const auto login = [&](const BackendReply& reply) {
        errors.push_back(reply.error);
        ids.push_back(reply.result.HasMember("PlayFabId") ? reply.result["PlayFabId"].GetString() : "");
    };
    const auto record = [&](const BackendReply& reply) { errors.push_back(reply.error); };
    // The second login's ticket is in place for the update behind it.
    client.call("LoginWithAndroidDeviceID", deviceLogin("first"), login);
    client.call("LoginWithAndroidDeviceID", deviceLogin("second"), [&](const BackendReply& reply) {
        login(reply);
        // A request made inside the login's answer goes out with the new ticket too.
        client.call("UpdateUserData", R"({"Data":{"UserLevel":"2"}})", record);
    });
    client.call("UpdateUserData", R"({"Data":{"UserLevel":"1"}})", record);
    ASSERT_TRUE(queue.pumpUntil([&] { return errors.size() == 4; }));
    EXPECT_EQ(errors, (std::vector<int32_t>{0, 0, 0, 0}));

    client.call("LoginWithEmailAddress", R"({"Email":"x@example.com","Password":"secret1","TitleId":"B7A3"})",
                login);
    // Stays at -1 when the reply holds no DataVersion, so a missing member cannot pass for a real
    // version.
    int64_t version = -1;
    client.call("GetUserData", "{}", [&](const BackendReply& reply) {
        errors.push_back(reply.error);
        version = reply.result.HasMember("DataVersion") ? reply.result["DataVersion"].GetInt64() : -1;
    });
    ASSERT_TRUE(queue.pumpUntil([&] { return errors.size() == 6; }));
    // The failed login is answered with its own error, and the read behind it still succeeds with
    // the ticket of the second login.
    EXPECT_EQ(errors[4], 1142);
    EXPECT_EQ(errors[5], 0);
    // Both updates went to the second account, which the failed login did not leave.
    EXPECT_EQ(version, 2);
    // The two devices have different accounts. Had the updates been split between them, the
    // version read above would be 1 and not 2.
    EXPECT_NE(ids[0], ids[1]);
}

// Content-Length is taken from the body, so the client sees a complete answer and judges it by its
// content alone.
std::string httpAnswer(const std::string& statusLine, const std::string& body) {
    return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
           body;
}

// Each case plays one scripted answer to a login and checks both the error code and the HTTP
// status that the callback receives.
TEST(BackendClient, FailuresOfTheTransportMapToTheirCodes) {
    struct Case {
        const char* name;
        std::optional<std::string> answer;
        int32_t error;
        long status;
    };
    // The status is 0 whenever no complete HTTP answer arrived: the last case sends a 200 status
    // line but only 5 of the 50 bytes it announces. An error status with a code in its body passes
    // that code on, while one without a code becomes BadAnswer. A successful login must bring a
    // ticket, or it counts as a bad answer too.
    const Case cases[] = {
        {"silent", std::nullopt, TimedOut, 0},
        {"not HTTP", std::string("\x01\x02garbage\r\n\r\n", 13), BadAnswer, 0},
        {"not JSON", httpAnswer("200 OK", "hello"), BadAnswer, 200},
        {"JSON but no object", httpAnswer("200 OK", "[1]"), BadAnswer, 200},
        {"login without ticket", httpAnswer("200 OK", R"({"PlayFabId":"0123456789ABCDEF"})"), BadAnswer, 200},
        {"error without code", httpAnswer("502 Bad Gateway", "oops"), BadAnswer, 502},
        {"error with code", httpAnswer("400 Bad Request", R"({"code":1142,"message":"no!"})"), 1142, 400},
        {"cut short", std::string("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n{\"a\":"), NoConnection, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server(c.answer);
        TestQueue queue;
        // The short time-out keeps the silent case quick; that server accepts the request and
        // gives no answer.
        BackendClient client(server.url(), queue.poster(), 300ms);
        std::vector<BackendReply> replies;
        const auto record = [&](const BackendReply& reply) {
            // The reply holds a RapidJSON document, which cannot be copied by assignment, so only
            // the two fields compared below are taken over.
            BackendReply copy;
            copy.error = reply.error;
            copy.httpStatus = reply.httpStatus;
            replies.push_back(std::move(copy));
        };
        client.call("LoginWithAndroidDeviceID", deviceLogin("x"), record);
        // The next request is answered after the failed one, and the failed login left no ticket.
        client.call("GetTime", "{}", record);
        ASSERT_TRUE(queue.pumpUntil([&] { return replies.size() == 2; }));
        EXPECT_EQ(replies[0].error, c.error);
        EXPECT_EQ(replies[0].httpStatus, c.status);
        // Without a ticket the second request fails inside the client, whatever the scripted
        // server would have said.
        EXPECT_EQ(replies[1].error, NotLoggedIn);
    }
}

TEST(BackendClient, ServerDownIsNoConnection) {
    // Nothing listens on port 1 of a loopback address.
    TestQueue queue;
    // Empty until the callback has run, which tells a missing answer apart from one with error 0.
    std::optional<int32_t> error;
    BackendClient client("http://" + backend::test::freeLoopbackAddress() + ":1", queue.poster(), 2s);
    client.call("LoginWithAndroidDeviceID", deviceLogin("x"),
                [&](const BackendReply& reply) { error = reply.error; });
    ASSERT_TRUE(queue.pumpUntil([&] { return error.has_value(); }));
    EXPECT_EQ(*error, NoConnection);
}

// The callbacks run after the client is gone, so the queue and the list of errors are declared
// outside its scope.
TEST(BackendClient, StoppingAnswersTheRequestInFlightAndTheQueuedOnes) {
    ScriptedServer silent(std::nullopt);
    TestQueue queue;
    std::vector<int32_t> errors;
    {
        // The time-out of 60 seconds is far beyond the 5 seconds that the wait below allows, so
        // the answers can only come from stopping.
        BackendClient client(silent.url(), queue.poster(), 60s);
        for (int i = 0; i < 3; ++i) {
            client.call("LoginWithAndroidDeviceID", deviceLogin("x"),
                        [&](const BackendReply& reply) { errors.push_back(reply.error); });
        }
        // Leaving the scope stops the client long before its time-out.
    }
    // The destructor posts the answers instead of dropping them: one for the request that was
    // waiting on the server and two for those still queued.
    ASSERT_TRUE(queue.pumpUntil([&] { return errors.size() == 3; }, 5s));
    EXPECT_EQ(errors, (std::vector<int32_t>{Stopped, Stopped, Stopped}));
}

// The exchange function takes the place of the HTTP transport. It blocks on the gate away from the
// test's thread, or the test could never get as far as opening it.
TEST(BackendClient, WaitingUntilSentEndsWhenTheBackendHasAnsweredWhatWasQueued) {
    // The backend answers only once the test lets it.
    std::promise<void> open;
    // A shared future can be waited on repeatedly, which the gate needs because both requests pass
    // through it.
    const std::shared_future<void> gate = open.get_future().share();
    // Atomic because it is counted in the exchange and read by the test, on different threads; the
    // delivered count below changes only while the queue is pumped.
    std::atomic<int> answered = 0;
    const BackendClient::Exchange exchange = [&](const std::string&, const std::string&, const std::string&,
                                                 const std::string&) {
        gate.wait();
        ++answered;
        return HttpAnswer{0, 200, R"({"Ticket":"T"})"};
    };
    TestQueue queue;
    BackendClient client("http://unused", queue.poster(), 1s, exchange);
    int delivered = 0;
    client.call("LoginWithAndroidDeviceID", deviceLogin("x"), [&](const BackendReply&) { ++delivered; });
    client.call("UpdateUserData", "{}", [&](const BackendReply&) { ++delivered; });
    // The gate is still closed, so the wait runs out with the login unanswered.
    EXPECT_FALSE(client.waitUntilSent(50ms));
    open.set_value();
    EXPECT_TRUE(client.waitUntilSent(5s));
    // Waiting covers the exchange with the backend, not the callbacks: both requests have been
    // answered while the delivered count is still 0.
    EXPECT_EQ(answered, 2);
    // The answers still run on the posted thread, and each once.
    EXPECT_EQ(delivered, 0);
    ASSERT_TRUE(queue.pumpUntil([&] { return delivered == 2; }, 5s));
    EXPECT_TRUE(client.waitUntilSent(1s)) << "nothing queued: at once";
}

// Each of the three changes loses its first answer and is tried again, while the read succeeds at
// once: 3 * 2 + 1 = 7 exchanges. The caller still sees four answers, each without an error.
TEST(BackendClient, AChangeWhoseAnswerIsLostIsSentAgainWithItsKey) {
    struct Sent {
        std::string operation;
        std::string key;
    };
    std::vector<Sent> sent;
    std::mutex mutex;
    // The first try of each change reaches nobody's answer: the connection dies on the way back.
    const BackendClient::Exchange exchange = [&](const std::string& operation, const std::string&,
                                                 const std::string&, const std::string& key) {
        // The exchange runs outside the test's thread, and the test reads the same list at the
        // end, so both take this mutex.
        std::lock_guard lock(mutex);
        // A repeat is recognized by its operation matching the one just before it. This works
        // because the four requests all have different operations and a retry comes before the
        // next request.
        const bool again = !sent.empty() && sent.back().operation == operation;
        sent.push_back({operation, key});
        if (!again && operation != "GetTime") {
            return HttpAnswer{NoConnection, 0, {}};
        }
        // Logins must get a ticket, or the client would take the answer for a bad one and refuse
        // the requests behind it.
        return HttpAnswer{0, 200, operation.rfind("Login", 0) == 0 ? R"({"Ticket":"T"})" : "{}"};
    };
    TestQueue queue;
    BackendClient client("http://unused", queue.poster(), 1s, exchange);
    std::vector<int32_t> errors;
    const auto record = [&](const BackendReply& reply) { errors.push_back(reply.error); };
    client.call("LoginWithAndroidDeviceID", deviceLogin("x"), record);
    client.call("UpdatePlayerStatistics", "{}", record);
    client.call("SubtractUserVirtualCurrency", "{}", record, "chosen-by-the-caller");
    client.call("GetTime", "{}", record);
    ASSERT_TRUE(queue.pumpUntil([&] { return errors.size() == 4; }, 10s));
    EXPECT_EQ(errors, (std::vector<int32_t>{0, 0, 0, 0}));

    std::lock_guard lock(mutex);
    ASSERT_EQ(sent.size(), 7u);
    // The tries of a change stand side by side: entries 0 and 1 are the login, 2 and 3 the
    // statistics, 4 and 5 the currency.
    for (size_t change = 0; change < 3; ++change) {
        const Sent& first = sent[2 * change];
        const Sent& again = sent[2 * change + 1];
        // The client makes a key of 32 characters for a change that has none, and uses the
        // caller's key as it stands for the third.
        EXPECT_EQ(first.key.size(), change == 2 ? std::string("chosen-by-the-caller").size() : 32u);
        EXPECT_EQ(again.operation, first.operation);
        EXPECT_EQ(again.key, first.key) << first.operation;
    }
    // Two different changes must not share a key, or the second could be taken for a repeat of the
    // first.
    EXPECT_NE(sent[0].key, sent[2].key);
    EXPECT_EQ(sent[4].key, "chosen-by-the-caller");
    // A read carries no key.
    EXPECT_EQ(sent[6].key, "");
}

TEST(BackendClient, AnExpiredTicketLogsInAgainAndTheRequestGoesThrough) {
    backend::test::TestBackend backend;
    TestQueue queue;
    BackendClient client(backend.url(), queue.poster());
    std::vector<BackendReply> replies;
    const auto record = [&](const BackendReply& reply) {
        BackendReply copy;
        copy.error = reply.error;
        // The values are copied into the copy's own allocator, so they stay valid after the reply
        // that the callback was given is gone.
        copy.result.CopyFrom(reply.result, copy.result.GetAllocator());
        replies.push_back(std::move(copy));
    };
    client.call("LoginWithAndroidDeviceID", deviceLogin("idle"), record);
    ASSERT_TRUE(queue.pumpUntil([&] { return replies.size() == 1; }));
    ASSERT_EQ(replies[0].error, 0);
    const std::string player = replies[0].result["PlayFabId"].GetString();

    // A day and more without a request: the ticket has expired.
    backend.advanceSystemClock(2 * 24 * 3600);
    // The caller makes one call and gets one answer. The new login happens inside the client and
    // must not appear as a reply of its own.
    client.call("UpdateUserData", R"({"Data":{"UserLevel":"9"}})", record);
    ASSERT_TRUE(queue.pumpUntil([&] { return replies.size() == 2; }));
    ASSERT_EQ(replies[1].error, 0);
    // Version 1 shows that the update was applied once, although the request had to get past an
    // expired ticket.
    EXPECT_EQ(replies[1].result["DataVersion"].GetUint(), 1u);
    // The same account, logged in again as before: the device's.
    const auto login = backend.call("LoginWithAndroidDeviceID", deviceLogin("idle"));
    // This login goes to the backend directly, past the client, and finds the same player with the
    // new level, so the client's repeated login did not end in another account.
    EXPECT_EQ(login.text("PlayFabId"), player);
    EXPECT_STREQ(login.json["InfoResultPayload"]["UserData"]["UserLevel"]["Value"].GetString(), "9");
}

} // namespace
} // namespace cloud::test
