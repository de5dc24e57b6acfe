// The user service against literal request bodies, as the backend's HTTP server hands them over.

#include "server/users/UserService.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>

namespace {

using users::UserReply;
using users::UserService;

// A body that is not JSON leaves the fresh document Null instead of throwing, so callers check
// IsObject() or the status before they index into it.
rapidjson::Document parsed(const UserReply& reply) {
    rapidjson::Document document;
    document.Parse(reply.body.c_str());
    return document;
}

// Gives an empty string when the body is no object, or the member is absent or not a string, so
// comparing with "" also covers a reply that lacks the member. The value is copied into the
// returned string before the local document that owns it goes away.
std::string member(const UserReply& reply, const char* name) {
    const auto document = parsed(reply);
    return document.IsObject() && document.HasMember(name) && document[name].IsString()
               ? document[name].GetString()
               : std::string();
}

class UserServiceTest : public ::testing::Test {
protected:
    // Each TEST_F runs on a new fixture, so it starts with no accounts and the exact counts and
    // lists below hold in whatever order the tests run.
    UserService service{std::make_unique<users::UserStore>(":memory:"), config()};
    int64_t clock = 1'700'000'000;

    // The lambda captures this and not the number, so a test that changes clock moves the time the
    // service sees. The base URL becomes the front of the file URLs in replies; nothing connects
    // to it, since the tests call the service directly.
    users::UserServiceConfig config() {
        users::UserServiceConfig settings;
        settings.publicBaseUrl = "http://127.0.0.9:12347";
        settings.clock = [this] { return clock; };
        return settings;
    }

    // Creates the user and returns the Authorization header of his ticket.
    std::string created(const std::string& name) {
        // The name is spliced into the JSON unescaped, so it must hold no quotes or backslashes.
        const UserReply reply = service.handle(
            "CreateUser", R"({"userName":")" + name + R"(","password":"482913","email":")" + name + R"("})",
            "");
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does
        // not compile in a function that returns a string.
        EXPECT_EQ(reply.status, 200) << reply.body;
        return "Bearer " + member(reply, "ticket");
    }

    // authorization is the whole header value, "Bearer " included, as created() returns it. The
    // content goes in as given, which lets a test send text that is not Base64.
    UserReply upload(const std::string& name, const std::string& authorization, const std::string& base64) {
        return service.handle("UploadFileForUser",
                              R"({"userName":")" + name +
                                  R"(","fileName":"avatar","fileType":"IMAGE",)"
                                  R"("description":"avatar","content":")" +
                                  base64 + R"("})",
                              authorization);
    }
};

TEST_F(UserServiceTest, CreateUserAnswersTheNameByteForByteWithATicket) {
    const UserReply reply = service.handle(
        "CreateUser",
        R"({"userName":"QW5uQGZidXNlciMhJDEyMzQ=","password":"482913","email":"QW5uQGZidXNlciMhJDEyMzQ="})",
        "");
    ASSERT_EQ(reply.status, 200) << reply.body;
    const auto document = parsed(reply);
    // Fatal, because the next line indexes into the array.
    ASSERT_TRUE(document["users"].IsArray());
    EXPECT_STREQ(document["users"][0]["userName"].GetString(), "QW5uQGZidXNlciMhJDEyMzQ=");
    EXPECT_EQ(std::string(document["ticket"].GetString()).size(), 64U);

    const UserReply count = service.handle("GetAllUsersCount", "", "");
    EXPECT_EQ(count.body, R"({"totalRecords":1})");
}

TEST_F(UserServiceTest, DuplicateNameIsABadRequestThatAlreadyExists) {
    created("QW5u");
    const UserReply again =
        service.handle("CreateUser", R"({"userName":"QW5u","password":"000000","email":"x"})", "");
    EXPECT_EQ(again.status, 400);
    // The details are the name followed by "already exists". The malformed requests below must
    // fail without that phrase, so it marks a taken name among the other 400 replies.
    EXPECT_EQ(again.body, R"({"code":400,"message":"Bad Request","details":"QW5u already exists"})");
    // Names are case-sensitive.
    created("qW5u");
    // Creation order and byte order agree for these two names, so the check does not tell which of
    // them the list follows.
    EXPECT_EQ(service.handle("GetAllUsers", "{}", "").body,
              R"({"users":[{"userName":"QW5u"},{"userName":"qW5u"}]})");
}

TEST_F(UserServiceTest, ASignUpRepeatedWithItsKeyGetsItsAnswerAgainWithATicketThatWorks) {
    const std::string request = R"({"userName":"QW5u","password":"482913","email":"QW5u"})";
    // The fourth argument is the key of the sign-up. The repeat must match in both key and name to
    // be answered with 200 instead of 400.
    const UserReply first = service.handle("CreateUser", request, "", "sign-up-1");
    const UserReply repeat = service.handle("CreateUser", request, "", "sign-up-1");
    ASSERT_EQ(repeat.status, 200) << repeat.body;
    EXPECT_EQ(parsed(repeat)["users"][0]["userName"].GetString(), std::string("QW5u"));
    // The answer that was lost is no longer needed: the repeat's ticket changes his files.
    EXPECT_EQ(upload("QW5u", "Bearer " + member(repeat, "ticket"), "iVBORw0KGgo=").status, 200);
    EXPECT_NE(member(repeat, "ticket"), member(first, "ticket"));
    // Another key, or the key with another name, is an ordinary sign-up.
    EXPECT_EQ(service.handle("CreateUser", request, "", "sign-up-2").status, 400);
    EXPECT_EQ(service
                  .handle("CreateUser", R"({"userName":"Qm9i","password":"482913","email":"Qm9i"})", "",
                          "sign-up-1")
                  .status,
              200);
    // Three sign-ups were answered with 200, but the repeat added no account, which leaves two.
    EXPECT_EQ(service.handle("GetAllUsersCount", "", "").body, R"({"totalRecords":2})");
}

TEST_F(UserServiceTest, MalformedRequestsFailWithoutSayingAlreadyExists) {
    // The name has to be taken first: the case that sends QW5u without an email must then fail for
    // the missing field and not as a duplicate.
    created("QW5u");
    const struct {
        const char* operation;
        std::string body;
        int status;
    } cases[] = {
        {"CreateUser", "not json", 400},
        {"CreateUser", R"(["QW5u"])", 400},
        {"CreateUser", R"({"userName":"QW5u","password":"1"})", 400},
        {"CreateUser", R"({"userName":"","password":"1","email":""})", 400},
        {"CreateUser", R"({"userName":7,"password":"1","email":""})", 400},
        {"CreateUser", R"({"userName":")" + std::string(256, 'A') + R"(","password":"1","email":""})", 400},
        {"GetFileByUser", R"({"userName":"QW5u","fileName":"../users.sqlite"})", 400},
        {"GetFileByUser", R"({"userName":"Qm9i","fileName":"avatar"})", 404},
        {"DropAllUsers", "{}", 404},
        {"CreateUser", std::string(users::MAX_BODY_BYTES + 1, ' '), 413},
    };
    // The last body is one byte over the limit and all spaces. It would be no valid JSON either,
    // so 413 instead of 400 shows that the size is judged before the text is parsed.
    for (const auto& one : cases) {
        const UserReply reply = service.handle(one.operation, one.body, "");
        // Cutting the body at 80 characters keeps the oversized one out of a failure message.
        EXPECT_EQ(reply.status, one.status) << one.operation << " " << one.body.substr(0, 80);
        EXPECT_FALSE(member(reply, "message").empty()) << reply.body;
        EXPECT_FALSE(member(reply, "details").empty()) << reply.body;
        EXPECT_EQ(reply.body.find("already exists"), std::string::npos) << reply.body;
    }
}

TEST_F(UserServiceTest, AvatarIsStoredServedAndRemovedByItsOwnerOnly) {
    const std::string ann = created("QW5u");
    const std::string bob = created("Qm9i");
    // "\x89PNG\r\n\x1a\n" and two bytes.
    const std::string picture = "iVBORw0KGgoAAQ==";

    // No header at all is 401, while a ticket that is unknown or belongs to another user is 403.
    // The owner's own ticket gets as far as the content, which fails with 400 when it is not
    // Base64.
    EXPECT_EQ(upload("QW5u", "", picture).status, 401);
    EXPECT_EQ(upload("QW5u", "Bearer " + std::string(64, '0'), picture).status, 403);
    EXPECT_EQ(upload("QW5u", bob, picture).status, 403);
    EXPECT_EQ(upload("QW5u", ann, "not base64!").status, 400);
    // Proves that none of the refused uploads left a file behind. Listing needs no ticket, and a
    // known user without the file gets an empty list, where an unknown user gets 404.
    EXPECT_EQ(service.handle("GetFileByUser", R"({"userName":"QW5u","fileName":"avatar"})", "").body,
              R"({"files":[]})");

    const UserReply stored = upload("QW5u", ann, picture);
    ASSERT_EQ(stored.status, 200) << stored.body;
    const UserReply found = service.handle("GetFileByUser", R"({"userName":"QW5u","fileName":"avatar"})", "");
    const auto document = parsed(found);
    ASSERT_EQ(document["files"].Size(), 1U) << found.body;
    const std::string url = document["files"][0]["url"].GetString();
    EXPECT_STREQ(document["files"][0]["description"].GetString(), "avatar");
    EXPECT_STREQ(document["files"][0]["fileType"].GetString(), "IMAGE");
    const std::string prefix = "http://127.0.0.9:12347";
    // rfind with position 0 can match only at the start, so this is a starts-with test. It must
    // hold before the prefix is cut off below to get the path for serveFile.
    ASSERT_EQ(url.rfind(prefix + "/users/files/", 0), 0U) << url;

    const UserReply served = service.serveFile(url.substr(prefix.size()));
    EXPECT_EQ(served.status, 200);
    // The upload said only IMAGE and gave a name without an extension, so it never named the PNG
    // format.
    EXPECT_EQ(served.contentType, "image/png");
    // The length is spelled out because the ninth byte is zero; built from the literal alone, the
    // string would end after eight bytes.
    EXPECT_EQ(served.body, std::string("\x89PNG\r\n\x1a\n\x00\x01", 10));
    // In turn: a dot segment, an id that is no number, an id with no file, a missing name and a
    // foreign prefix.
    for (const char* path : {"/users/files/1/../avatar", "/users/files/x/avatar", "/users/files/999/avatar",
                             "/users/files/1", "/other/1/avatar"}) {
        EXPECT_EQ(service.serveFile(path).status, 404) << path;
    }

    const auto remove = [&](const std::string& authorization) {
        return service.handle("RemoveFileByUser", R"({"userName":"QW5u","fileName":"avatar"})",
                              authorization);
    };
    // Bob's attempt comes while the file still exists, so his 403 is about ownership. Once Ann has
    // removed it, a second removal and the old URL both give 404.
    EXPECT_EQ(remove(bob).status, 403);
    EXPECT_EQ(remove(ann).body, R"({"files":[]})");
    EXPECT_EQ(remove(ann).status, 404);
    EXPECT_EQ(service.serveFile(url.substr(prefix.size())).status, 404);
}

TEST_F(UserServiceTest, TicketsExpire) {
    const std::string ann = created("QW5u");
    // Moves the clock from 1,700,000,000 to 1,700,086,400. A ticket exactly one day old is already
    // refused, with the 403 of an unknown ticket and not the 401 of a missing one.
    clock += 24 * 60 * 60;
    EXPECT_EQ(upload("QW5u", ann, "iVBORw0KGgo=").status, 403);
}

TEST(UserServiceRoomKeys, ANameRegisteredBeforeThereWereKeysHandsItsKeyOutOnce) {
    auto store = std::make_unique<users::UserStore>(":memory:");
    // Writes the account straight into the store, past CreateUser, so no reply has handed out its
    // key yet. This has to happen before the store is moved into the service.
    ASSERT_TRUE(store->createAccount("QW5u", "QW5u", "hash"));
    UserService service(std::move(store), {});
    // Asking the service directly does not use up the single hand-out: the CreateUser below still
    // returns this key, inside its 400 reply, and only the one after that comes back without it.
    const auto key = service.roomLoginKey("QW5u");
    ASSERT_TRUE(key);
    const std::string body = R"({"userName":"QW5u","password":"482913","email":"QW5u"})";
    const UserReply first = service.handle("CreateUser", body, "");
    EXPECT_EQ(first.status, 400);
    EXPECT_EQ(member(first, "details"), "QW5u already exists");
    EXPECT_EQ(member(first, "roomKey"), *key);
    EXPECT_EQ(member(service.handle("CreateUser", body, ""), "roomKey"), "");
    EXPECT_FALSE(service.roomLoginKey("Ym9i")) << "a name nobody has";
    const UserReply bob =
        service.handle("CreateUser", R"({"userName":"Ym9i","password":"482913","email":"Ym9i"})", "");
    // member() gives "" for a missing key and value_or gives "none", so two absent keys cannot
    // pass as equal.
    EXPECT_EQ(member(bob, "roomKey"), service.roomLoginKey("Ym9i").value_or("none"));
    EXPECT_NE(member(bob, "roomKey"), *key);
}

TEST(UserServiceRoomKeys, ANameOfABackendPlayerGivesItsKeyOnlyToHisOwnTicket) {
    // "QW5u" stands for the player P1 and "Qm9i" for P2; the backend cannot tell about "RXJy".
    auto store = std::make_unique<users::UserStore>(":memory:");
    ASSERT_TRUE(store->createAccount("QW5u", "QW5u", "hash"));
    users::UserServiceConfig config;
    // Three answers are possible: a player's id, an empty string for a name that belongs to no
    // player, and nullopt when the backend cannot tell.
    config.playerOfName = [](std::string_view name) -> std::optional<std::string> {
        if (name == "RXJy") {
            return std::nullopt;
        }
        return name == "QW5u" ? "P1" : name == "Qm9i" ? "P2" : "";
    };
    // The empty ticket and "forged" both end in nullopt, so they identify no player.
    config.playerOfTicket = [](std::string_view ticket) -> std::optional<std::string> {
        if (ticket == "t1" || ticket == "t2") {
            return ticket == "t1" ? "P1" : "P2";
        }
        return std::nullopt;
    };
    UserService service(std::move(store), config);
    const auto signUp = [&](const std::string& name, std::string_view ticket) {
        return service.handle("CreateUser",
                              R"({"userName":")" + name + R"(","password":"482913","email":"x"})", "", {}, {},
                              ticket);
    };
    // Registered before there were keys: strangers neither get the key nor spend its hand-out.
    for (const std::string_view stranger : {"", "t2", "forged"}) {
        const UserReply refused = signUp("QW5u", stranger);
        EXPECT_EQ(refused.status, 400) << stranger;
        EXPECT_EQ(member(refused, "roomKey"), "") << stranger;
    }
    const std::string key = service.roomLoginKey("QW5u").value_or("none");
    // With his own ticket the owner gets the key at every sign-up, unlike the single hand-out in
    // the test above, where no backend is configured.
    EXPECT_EQ(member(signUp("QW5u", "t1"), "roomKey"), key);
    EXPECT_EQ(member(signUp("QW5u", "t1"), "roomKey"), key) << "his second game";
    // A free name of a player is refused to anyone else and made for him alone.
    for (const std::string_view stranger : {"", "t1", "forged"}) {
        // 403 marks a free name reserved for another player, where the taken name above gave 400.
        // Ticket t1 is genuine but belongs to P1, so it does not help here.
        const UserReply refused = signUp("Qm9i", stranger);
        EXPECT_EQ(refused.status, 403) << stranger;
        EXPECT_EQ(member(refused, "roomKey"), "") << stranger;
    }
    // The refusals must not have created the account, otherwise the owner's sign-up on the next
    // line would find the name taken.
    EXPECT_FALSE(service.roomLoginKey("Qm9i"));
    EXPECT_EQ(signUp("Qm9i", "t2").status, 200);
    // A name the backend cannot place is made for nobody; one of nobody is anyone's.
    EXPECT_EQ(signUp("RXJy", "t1").status, 503);
    EXPECT_FALSE(service.roomLoginKey("RXJy"));
    EXPECT_EQ(signUp("Q2Fy", "").status, 200);
}

TEST(UserStoreFile, AccountsAndRoomKeysSurviveAReopenAndNoPasswordOrKeyIsStoredInTheClear) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("users-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string roomKey;
    {
        // The inner block destroys this service before the files are read and before a second one
        // opens the same folder.
        UserService service(folder, {});
        const UserReply created = service.handle(
            "CreateUser", R"({"userName":"QW5u","password":"p4ssw0rd-482913","email":"QW5u"})", "");
        ASSERT_EQ(created.status, 200);
        roomKey = member(created, "roomKey");
    }
    std::string bytes;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), {});
    }
    // Finding the name shows that the bytes read really are the stored accounts; without it, the
    // two searches that must find nothing would also pass on an empty folder.
    EXPECT_NE(bytes.find("QW5u"), std::string::npos);
    EXPECT_EQ(bytes.find("p4ssw0rd-482913"), std::string::npos);
    // An empty key would fail here too, since searching for an empty string matches at position 0.
    EXPECT_EQ(bytes.find(roomKey), std::string::npos) << "a room key stored";
    {
        UserService reopened(folder, {});
        EXPECT_EQ(reopened.roomLoginKey("QW5u"), roomKey) << "the key changed with a restart";
        EXPECT_EQ(reopened.handle("GetAllUsersCount", "", "").body, R"({"totalRecords":1})");
        // The password differs from the first sign-up, yet the answer is still 400: the name alone
        // decides that it is taken.
        EXPECT_EQ(
            reopened.handle("CreateUser", R"({"userName":"QW5u","password":"1","email":"1"})", "").status,
            400);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
