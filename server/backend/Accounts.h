#pragma once
// Accounts and their logins: device ids, social-network users, e-mail and name with password,
// the names shown on leaderboards, contact e-mails and the recovery mail, and the clock.

#include "server/backend/AnsweredKeys.h"
#include "server/backend/BackendClock.h"
#include "server/backend/BackendSettings.h"
#include "server/backend/Operation.h"
#include "server/backend/SocialDirectory.h"
#include "server/backend/TokenBook.h"
#include "server/common/HourlyQuota.h"
#include "server/common/LoginThrottle.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

class Accounts {
public:
    Accounts(Database& db, BackendClock& clock, const BackendSettings& settings, SocialDirectory& social,
             AnsweredKeys& answered, std::filesystem::path outbox);

    void addOperations(OperationTable& table);

    // The player a ticket belongs to, or nullopt when it is unknown or expired.
    std::optional<std::string> playerOfTicket(std::string_view ticket);
    // The same on a reader connection; renewalDue tells that playerOfTicket would renew it.
    std::optional<std::string> playerOfTicket(Database& reader, std::string_view ticket, bool& renewalDue);

    // A new account with the starting balances; returns its player id.
    std::string createAccount(std::string_view displayName = {});
    // An account with a fixed id (the lazy player, the bots), unless it exists.
    void ensureAccount(std::string_view id, std::string_view displayName);
    bool exists(std::string_view id);

    static void createTables(Database& db);

private:
    void loginWithDevice(Call& call);
    void loginWithSocial(Call& call);
    // By e-mail address or by user name.
    void loginWithPassword(Call& call, bool byEmail);
    void linkDevice(Call& call);
    void linkSocial(Call& call);
    void addUsernamePassword(Call& call);
    // Refuses a sign-up that this account cannot have now, with the codes of the sign-up dialog.
    void checkSignUp(const Call& call, const std::string& email, const std::string& password,
                     const std::string& username);
    void setDisplayName(Call& call);
    void setContactEmail(Call& call);
    void sendRecoveryEmail(Call& call);

    void requireTitle(const rapidjson::Value& request);
    const DemoUser& socialUser(const rapidjson::Value& request);
    void writeLoginResult(Call& call, const std::string& player, bool newlyCreated);
    // Counts a new account against its address's hour, or refuses it.
    void chargeNewAccount(const Call& call);

    Database& db_;
    BackendClock& clock_;
    const BackendSettings& settings_;
    SocialDirectory& social_;
    AnsweredKeys& answered_;
    TokenBook tickets_;
    std::filesystem::path outbox_;
    // Failed password logins by the name tried and by the address they came from.
    server::LoginThrottle failuresByName_;
    server::LoginThrottle failuresByAddress_;
    server::HourlyQuota newAccounts_;
};

// A plausible e-mail address: one "@", something before it, a dotted domain, no spaces.
bool isEmailAddress(std::string_view text);

} // namespace backend
