#pragma once
// The backend without its transport: it owns the database and the operations, and answers
// requests (operation name, bearer ticket, body) from any thread. Each change runs as one
// transaction of its own, committed before the answer, so an acknowledged change is on disk;
// the operations that only read run beside the changes, on connections of their own.

#include "server/backend/Accounts.h"
#include "server/backend/AnsweredKeys.h"
#include "server/backend/BackendClock.h"
#include "server/backend/BackendError.h"
#include "server/backend/BackendSettings.h"
#include "server/backend/CloudScripts.h"
#include "server/backend/Database.h"
#include "server/backend/PlayerData.h"
#include "server/backend/SocialDirectory.h"
#include "server/backend/Statistics.h"
#include "server/backend/TitleNews.h"
#include "server/backend/Transactions.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

class BackendService {
public:
    // Opens (or creates) backend.sqlite and the outbox in the data folder.
    BackendService(const std::filesystem::path& dataDir, BackendSettings settings = {},
                   std::function<int64_t()> systemSeconds = {});

    // peer is the client's address, for the limits kept per address. A change that comes with an
    // idempotency key (the header of that name) is carried out once: a repeat of the key by the
    // same player gets the answer the first one got.
    Answer handle(std::string_view operation, std::string_view authorization, std::string_view body,
                  std::string_view peer = {}, std::string_view idempotencyKey = {});

    // The social stand-in's routes (see SocialDirectory.h).
    Answer socialUsers();
    Answer socialLogin(std::string_view body);
    Answer socialPicture(std::string_view userId, int size);

    // For the services that run beside the backend in one process, from any thread: the player
    // whose login gave that ticket, if it is valid (its use renews it, as a request's does), and
    // the player an online name of the card game stands for (empty when none or several; nullopt
    // when the database cannot tell).
    std::optional<std::string> playerOfTicket(std::string_view ticket);
    std::optional<std::string> playerOfOnlineName(std::string_view name);

    BackendClock& clock() { return clock_; }
    const BackendSettings& settings() const { return settings_; }

    // The error answer in the backend's form.
    static Answer error(int status, ErrorCode code, std::string_view message,
                        int64_t retryAfterMilliseconds = 0);

private:
    // The work's answer, or its failure in the backend's form.
    template <typename Work> Answer answered(Work&& work);
    // The same for work that runs as one change.
    template <typename Work> Answer transaction(Work&& work);
    // The player of the request's ticket; NotAuthenticated otherwise. In a change.
    std::string ticketPlayer(std::string_view authorization);
    // The same on a reader. A ticket due for renewal is left in `renewal`, for renewTicket once the
    // read is over: a change waited for inside a read would hold the read's snapshot, which a
    // restart of the database's log waits for.
    std::string ticketPlayer(Database& reader, std::string_view authorization, std::string& renewal);
    void renewTicket(const std::string& renewal);
    // The player of the request's ticket, read beside the writer and renewed after the read.
    std::string readTicketPlayer(std::string_view authorization);

    BackendSettings settings_;
    BackendClock clock_;
    Database db_;
    AnsweredKeys answered_;
    SocialDirectory social_;
    Accounts accounts_;
    PlayerData data_;
    Statistics statistics_;
    CloudScripts scripts_;
    TitleNews news_;
    OperationTable operations_;
    Writes writes_;
    Reads reads_;
};

} // namespace backend
