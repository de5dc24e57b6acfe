// Every message of the account dialog, each reached the way a player reaches it: the shipped game
// on a fresh data folder, its dialog filled in by taps and typing, answered by the local server.

#include "tests/system/SystemFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace systemtest {
namespace {

// Accounts that the cases meet on the server.
constexpr const char* kTakenEmail = "taken@example.com";
constexpr const char* kTakenName = "TakenName";
constexpr const char* kPassword = "secret1";
// An account with a login e-mail but no contact address, as one made before contact addresses
// were asked for.
constexpr const char* kNoContactEmail = "nocontact@example.com";
constexpr const char* kUnexpected = "Unexpected error occured, try again later.";
// Game time for one backend round trip, password hashing included.
constexpr const char* kAnswerWait = "wait 3";

struct MessageRow {
    const char* name;
    // Commands played with the dialog open on page 0.
    std::vector<std::string> steps;
    const char* message;
    // The server stops after the dialog has opened, so that the request finds nobody.
    bool serverGone = false;
    // Only a success closes the dialog; every other message leaves it open.
    bool closes = false;
};

// Whether the tree's first widget of that name is enabled.
bool enabledIn(const std::string& tree, const std::string& name) {
    const auto node = tree.find("\"name\":\"" + name + "\"");
    const auto enabled = tree.find("\"enabled\":", node);
    return node != std::string::npos && enabled != std::string::npos &&
           tree.compare(enabled + 10, 4, "true") == 0;
}

void PrintTo(const MessageRow& row, std::ostream* out) {
    *out << row.name;
}

// Sign-up page filled in and sent.
std::vector<std::string> signUp(const std::string& email, const std::string& password,
                                const std::string& again, const std::string& login) {
    std::vector<std::string> steps{"tap signup_page", "wait 0.5"};
    const auto fill = [&steps](const char* field, const std::string& text) {
        if (!text.empty()) {
            steps.insert(steps.end(), {std::string("tap ") + field, "type " + text});
        }
    };
    fill("signup_email", email);
    fill("signup_password", password);
    fill("signup_password_again", again);
    fill("signup_login", login);
    steps.insert(steps.end(), {"tap signup", kAnswerWait});
    return steps;
}

std::vector<std::string> signIn(const std::string& email, const std::string& password) {
    std::vector<std::string> steps{"tap signin_page", "wait 0.5"};
    if (!email.empty()) {
        steps.insert(steps.end(), {"tap signin_email", "type " + email});
    }
    if (!password.empty()) {
        steps.insert(steps.end(), {"tap signin_password", "type " + password});
    }
    steps.insert(steps.end(), {"tap signin", kAnswerWait});
    return steps;
}

std::vector<std::string> recover(const std::string& email) {
    // The "I forgot my password" label is no widget, so the tap goes to its place on the sign-in page.
    std::vector<std::string> steps{"tap signin_page", "wait 0.5", "tap 683 370", "wait 0.5"};
    if (!email.empty()) {
        steps.insert(steps.end(), {"tap recovery_email", "type " + email});
    }
    steps.insert(steps.end(), {"tap recover", kAnswerWait});
    return steps;
}

// From a fresh start to the account dialog through the settings of the popup menu.
const std::vector<std::string> kOpenDialog{"set WheelBonusTime 2000000000",
                                           "until MainMenuScene 30",
                                           "wait 1.5",
                                           "tap close",
                                           "wait 0.5",
                                           "tap settings",
                                           "wait 0.5",
                                           "tap settings",
                                           "wait 0.5",
                                           "tap Signup",
                                           "wait 0.5"};

class AccountMessages : public testing::TestWithParam<MessageRow> {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<TempFolder>();
        server = std::make_unique<ServerProcess>(folder->path() / "server");
        ASSERT_TRUE(server->start());
        // The taken e-mail and login name, signed up through the dialog itself.
        auto game = startGame(server->address(), folder->path() / "owner");
        play(*game, kOpenDialog);
        play(*game, signUp(kTakenEmail, kPassword, kPassword, kTakenName));
        ASSERT_EQ(game->ask("get UserEmail"), std::string("ok ") + kTakenEmail);
        game->finish();
        seedAccountWithoutContact();
    }

    static void TearDownTestSuite() {
        server.reset();
        folder.reset();
    }

    static void play(drive::DriveProcess& game, const std::vector<std::string>& steps) {
        for (const std::string& step : steps) {
            const std::string answer = game.ask(step);
            ASSERT_EQ(answer.rfind("ok", 0), 0u) << step << " -> " << answer;
        }
    }

    // The game itself always adds a contact address, so this account is made over the wire.
    static void seedAccountWithoutContact() {
        httplib::Client http(server->address(), kHttpPort);
        const auto login =
            http.Post("/backend/LoginWithAndroidDeviceID",
                      R"({"AndroidDeviceId":"seeded-device","CreateAccount":true,"TitleId":"B7A3"})",
                      "application/json");
        ASSERT_TRUE(login);
        const std::string key = "\"Ticket\":\"";
        const auto start = login->body.find(key);
        ASSERT_NE(start, std::string::npos) << login->body;
        const auto end = login->body.find('"', start + key.size());
        const std::string ticket = login->body.substr(start + key.size(), end - start - key.size());
        const auto added = http.Post(
            "/backend/AddUsernamePassword", httplib::Headers{{"Authorization", "Bearer " + ticket}},
            std::string(R"({"Email":")") + kNoContactEmail + R"(","Password":"secret1","Username":"Seeded"})",
            "application/json");
        ASSERT_TRUE(added);
        ASSERT_EQ(added->status, 200) << added->body;
    }

    static inline std::unique_ptr<TempFolder> folder;
    static inline std::unique_ptr<ServerProcess> server;
    static inline int games = 0;
};

TEST_P(AccountMessages, ShowsItsText) {
    const MessageRow& row = GetParam();
    const auto dataDir = folder->path() / ("game" + std::to_string(++games));
    // A server of its own for a case that stops it.
    std::unique_ptr<ServerProcess> own;
    std::string address = server->address();
    if (row.serverGone) {
        own = std::make_unique<ServerProcess>(folder->path() / ("gone" + std::to_string(games)));
        ASSERT_TRUE(own->start());
        address = own->address();
    }
    auto game = startGame(address, dataDir);
    play(*game, kOpenDialog);
    if (own) {
        own->stop();
    }
    play(*game, row.steps);
    const std::string tree = game->ask("tree");
    EXPECT_NE(tree.find(row.message), std::string::npos) << tree;
    EXPECT_EQ(tree.find("sign-back.png") == std::string::npos, row.closes) << tree;
    // The button that sent the request takes the next try.
    const std::string& sent = row.steps[row.steps.size() - 2];
    if (!row.closes && sent.rfind("tap ", 0) == 0) {
        EXPECT_TRUE(enabledIn(tree, sent.substr(4))) << sent << ": " << tree;
    }
}

const std::string kFresh = "fresh@example.com";

INSTANTIATE_TEST_SUITE_P(
    Dialog, AccountMessages,
    testing::Values(
        MessageRow{"SignUpInvalidEmail", signUp("no-at-sign.example.com", kPassword, kPassword, "Player"),
                   "Invalid Email address!"},
        MessageRow{"SignUpEmptyPassword", signUp(kFresh, "", "", "Player"), "Empty password!"},
        MessageRow{"SignUpEmptyLogin", signUp(kFresh, kPassword, kPassword, ""), "Empty login!"},
        MessageRow{"SignUpPasswordsDiffer", signUp(kFresh, kPassword, "secret12", "Player"),
                   "Passwords are not equal!"},
        MessageRow{"SignUpShortPassword", signUp("short@example.com", "abc", "abc", "ShortOne"),
                   "Invalid Password! It must be at least 6 characters long."},
        // The dialog lets a domain end with its dot; the server does not.
        MessageRow{"SignUpEmailRefused", signUp("player@example.", kPassword, kPassword, "Refused"),
                   "Invalid Email Address!"},
        MessageRow{"SignUpEmailTaken", signUp(kTakenEmail, kPassword, kPassword, "Another"),
                   "Given Email address in use already!"},
        MessageRow{"SignUpLoginRefused", signUp("badname@example.com", kPassword, kPassword, "a"),
                   "Invalid Username!"},
        MessageRow{"SignUpLoginTaken", signUp("samename@example.com", kPassword, kPassword, kTakenName),
                   "Given Username is used already by someone!"},
        MessageRow{"SignUpNoServer", signUp("lost@example.com", kPassword, kPassword, "Lost"), kUnexpected,
                   true},
        MessageRow{"SignInEmptyEmail", signIn("", kPassword), "Invalid Email!"},
        MessageRow{"SignInEmptyPassword", signIn(kTakenEmail, ""), "Empty password!"},
        // The server answers an unknown address as a wrong password, so as not to tell which exist.
        MessageRow{"SignInUnknownEmail", signIn("nobody@example.com", kPassword),
                   "Invalid Email or Password."},
        MessageRow{"SignInWrongPassword", signIn(kTakenEmail, "wrong99"), "Invalid Email or Password."},
        // A malformed address still goes to the server, which refuses it as a bad request.
        MessageRow{"SignInMalformedEmail", signIn("nobody", kPassword), "Invalid Email or Password."},
        MessageRow{"SignInNoServer", signIn(kTakenEmail, kPassword), kUnexpected, true},
        MessageRow{"RecoveryEmptyEmail", recover(""), "Enter valid Email address into email field first!"},
        MessageRow{"RecoveryUnknownEmail", recover("nobody@example.com"), "Account not found."},
        MessageRow{"RecoveryNoContact", recover(kNoContactEmail), "No email address assigned."},
        MessageRow{"RecoveryEmailRefused", recover("player@example."), kUnexpected},
        MessageRow{"RecoverySent", recover(kTakenEmail),
                   "Instructions about password reset procedure was sent to you email address.", false,
                   true}),
    [](const testing::TestParamInfo<MessageRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace systemtest
