// The HTTP form of the backend: tickets, bodies and the answers to what it refuses.

#include "tests/server/backend/TestBackend.h"

#include <gtest/gtest.h>

namespace backend::test {
namespace {

TEST(BackendTransport, RefusesMissingUnknownAndExpiredTickets) {
    TestBackend backend;
    const Player player = backend.loginDevice("device-a");
    EXPECT_EQ(backend.call("GetTime", "{}", player).status, 200);

    for (const std::string& ticket : {std::string(), std::string("0123"), player.ticket + "0"}) {
        const Reply reply = backend.call("GetTime", "{}", ticket);
        EXPECT_EQ(reply.status, 401) << ticket;
        EXPECT_EQ(reply.code(), 1074) << ticket;
    }

    // Each use pushes the expiry a day ahead, so a ticket dies only after a day of silence.
    backend.advanceSystemClock(20 * 3600);
    EXPECT_EQ(backend.call("GetTime", "{}", player).status, 200);
    backend.advanceSystemClock(20 * 3600);
    EXPECT_EQ(backend.call("GetTime", "{}", player).status, 200);
    backend.advanceSystemClock(24 * 3600 + 1);
    const Reply expired = backend.call("GetTime", "{}", player);
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.code(), 1074);

    // A new login gives a new ticket that works.
    EXPECT_EQ(backend.call("GetTime", "{}", backend.loginDevice("device-a")).status, 200);
}

TEST(BackendTransport, AnswersMalformedAndOversizedBodiesInItsOwnForm) {
    BackendSettings settings;
    settings.bodyLimit = 64 * 1024;
    TestBackend backend(settings);
    const Player player = backend.loginDevice("device-a");
    // One more name than a request may ask for; each costs queries under the backend's lock.
    std::string manyNames = R"({"StatisticNames":["level")";
    for (int name = 0; name < 25; ++name) {
        manyNames += R"(,"funds")";
    }
    manyNames += "]}";

    struct Case {
        const char* name;
        std::string operation;
        std::string body;
        int status;
        int code;
    };
    const Case cases[] = {
        {"truncated", "GetTime", "{\"a\":", 400, 1000},
        {"not an object", "GetTime", "[1,2]", 400, 1000},
        {"invalid UTF-8", "UpdateUserTitleDisplayName", "{\"DisplayName\":\"\xC3\x28\"}", 400, 1000},
        // Escapes decode to UTF-8 too: a lone half of a surrogate pair would be stored as bytes
        // that no JSON text may carry.
        {"lone surrogate", "UpdateUserTitleDisplayName", R"({"DisplayName":"ab\udc00"})", 400, 1000},
        {"encoded surrogate", "UpdateUserTitleDisplayName", "{\"DisplayName\":\"\xED\xA0\x80\"}", 400, 1000},
        {"zero byte", "UpdateUserTitleDisplayName", std::string("{\"DisplayName\":\"x\"}\0{}", 22), 400,
         1000},
        {"deep nesting", "GetTime", std::string(60000, '['), 400, 1000},
        {"deep in a member", "UpdateUserData",
         "{\"Data\":" + std::string(100, '[') + std::string(100, ']') + "}", 400, 1000},
        {"many names", "GetPlayerStatistics", manyNames, 400, 1000},
        {"wrong kind", "GetTitleNews", "{\"Count\":\"ten\"}", 400, 1000},
        {"number past every double", "GetTitleNews", R"({"Count":1e400})", 400, 1000},
        {"too large", "UpdateUserData", "{\"Data\":{\"progress\":\"" + std::string(65 * 1024, 'A') + "\"}}",
         413, 1091},
        {"unknown operation", "DeleteEverything", "{}", 404, 1090},
    };
    for (const Case& c : cases) {
        const Reply reply = backend.call(c.operation, c.body, player);
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.code(), c.code) << c.name;
        EXPECT_FALSE(reply.text("message").empty()) << c.name;
    }
    // Nothing of the refused upload was kept.
    const Reply data = backend.call("GetUserData", "{}", player);
    EXPECT_EQ(data.json["DataVersion"].GetUint(), 0u);
}

TEST(BackendTransport, TestClockExistsOnlyWhenAsked) {
    TempDir dir;
    BackendServer server({dir.path(), false, {}, {}});
    const std::string address = freeLoopbackAddress();
    ASSERT_TRUE(server.start(address, 0));
    const Reply reply = post(address, server.port(), "/test/clock", R"({"Offset":1000})");
    EXPECT_EQ(reply.status, 404);
    server.stop();
}

// A stop that comes before the serving thread has begun to listen must still end it: a shut-down
// right after the start would otherwise wait for good.
TEST(BackendTransport, StopsRightAfterItsStart) {
    TempDir dir;
    const std::string address = freeLoopbackAddress();
    for (int round = 0; round < 50; ++round) {
        BackendServer server({dir.path(), false, {}, {}});
        ASSERT_TRUE(server.start(address, 0));
        server.stop();
    }
}

} // namespace
} // namespace backend::test
