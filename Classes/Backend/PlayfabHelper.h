#pragma once
// The game's one wrapper over the backend: logins and links, the server clock, the cloud copy
// of the profile and its merge, and the data services (currency, friends, news, scripts, push).
// Everything runs on the main thread; requests go through the backend client, whose answers
// arrive there later.

#include "platform/cloud/BackendClient.h"
#include "platform/cloud/BackendIds.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DataBuffer;

class PlayfabHelper {
public:
    // Informed of every login the wrapper completes or fails while it exists.
    class PlayfabSignListener {
    public:
        PlayfabSignListener();
        virtual ~PlayfabSignListener();
        PlayfabSignListener(const PlayfabSignListener&) = delete;
        PlayfabSignListener& operator=(const PlayfabSignListener&) = delete;
        virtual void OnLoginSuccess(bool) = 0;
        virtual void OnLoginFail(unsigned int code) = 0;
    };

    struct SaveDataInfo {
        uint32_t level = 0;
        uint32_t experience = 0;
        uint64_t coins = 0;
        uint32_t dataVersion = 0;
    };

    struct FriendInfo {
        std::string name;
        std::string facebookId;
        std::string playFabId;
        int32_t level = 0;
        int64_t funds = 0;
        // 0 invitation sent, 1 gift to collect, 2 friend.
        int32_t friendState = 2;
    };

    struct TitleNewsItem {
        uint32_t timestamp = 0;
        bool flag = false;
        std::string newsId;
        std::string title;
        std::string text;
        std::string author;
    };

    struct ForeignPlayerChanges {
        ForeignPlayerChanges(std::string playFabId, int32_t coins)
            : playFabId(std::move(playFabId))
            , coins(coins) {}
        std::string playFabId;
        int32_t coins;
    };

    // One prize tier of a tournament: every place from `from` to `to` (1-based) wins `prize` coins.
    struct RankRewardType {
        RankRewardType(uint32_t from, uint32_t to, uint64_t prize)
            : from(from)
            , to(to)
            , prize(prize) {}
        bool isSinglePlace() const { return from == to; }
        uint32_t from;
        uint32_t to;
        uint64_t prize;
    };

    // One leaderboard entry as the game uses it; `position` counts from 0.
    struct PlayerTournamentInfo {
        std::string displayName;
        std::string playFabId;
        std::string facebookId;
        int32_t position = 0;
        int64_t statValue = 0;
    };

    // A finished period in which the player placed, waiting for its popup to be answered.
    struct TournamentResult {
        std::string tournamentId;
        uint32_t version = 0;
        uint32_t place = 0;
        uint64_t prize = 0;
        std::string title;
    };

    using LeaderboardDone = std::function<void(int error, const std::vector<PlayerTournamentInfo>& entries,
                                               uint32_t nextReset, uint32_t version)>;
    // Settles a result: true, and the joined mark cleared (not yet saved), only the first time.
    using SettleResult = std::function<bool()>;
    // Shows a result to the player; the tournament screens fill this in. Once the player has
    // answered, the presenter settles the result and, for a claim, credits the prize with the same
    // save. While the presenter holds `settle` the result is not asked for again; dropping it
    // unsettled (the popup left with its scene) leaves the result to the next check.
    using ResultPresenter = std::function<void(const TournamentResult& result, SettleResult settle)>;

    // The backend's address and the identifiers it shares with the game.
    struct Settings {
        std::string serverUrl = "http://127.0.0.1:12347";
        std::string titleId{cloud::titleId};
        std::string recoveryTemplateId{cloud::recoveryTemplateId};
        std::string lazyPlayer{cloud::lazyPlayerId};
        std::chrono::milliseconds timeout = cloud::BackendClient::defaultTimeout;
        // Answers in place of the backend's HTTP when set (a test scripts the answers).
        cloud::BackendClient::Exchange exchange;
    };

    // A user-data record: key to value.
    using UserData = std::map<std::string, std::string>;

    // The code a login gets when there is nothing to log in with (no device id, no token).
    static constexpr int32_t MissingCredentials = 6;

    static PlayfabHelper* getInstance();
    static std::vector<PlayfabSignListener*> listeners;
    static std::string lazyPlayer;

    // Start-up: where the backend is, and how answers reach the main thread. Until then no
    // request is sent.
    void configure(const Settings& settings, cloud::BackendClient::Post post);
    // Drops the client, answering what is still queued; for the end of a test.
    void disconnect();

    // Logins, links and the clock.
    void LoginWithDeviceID();
    void LoginWithFacebook(const std::string& accessToken);
    void LoginWithEmail(const std::string& email, const std::string& password);
    void LoginWithPlayFab(const std::string& username, const std::string& password);
    void LoginWithGameCenter();
    void LinkWithDeviceID();
    void LinkWithFacebook(const std::string& accessToken, std::function<void(int)> done);
    void RegisterUserPassword(const std::string& email, const std::string& password,
                              const std::string& username, std::function<void(int)> done);
    void SetDisplayName(const std::string& name);
    void SendRecoveryEmail(const std::string& email, std::function<void(int)> done);
    void SyncTime();
    void informListenersSignSuccess(bool value);
    void informListenersSignFail(unsigned int code);
    void onGameCenterLoggedIn();
    void onGameCenterLoggedOut();

    // The cloud copy.
    void syncData(const DataBuffer* snapshot);
    void update();
    // Closing the game or leaving it for the background: the newest snapshot is uploaded now,
    // however soon after the last upload, and the call waits at most that long until the backend
    // has answered everything sent, so that the cloud holds what the screen showed. False when
    // the wait ran out or there is no backend.
    bool sendPendingUpload(std::chrono::milliseconds limit);
    void onUserDataReceived(const UserData& data, uint32_t dataVersion, bool force);
    void ProcessSyncData(bool force);
    void ApplyRemoteData();
    void solveConflict(bool useRemote);
    void LoadRemoteData();
    SaveDataInfo getRemoteDataInfo() const { return remoteInfo; }
    bool hasConflict() const { return conflictPending; }
    void OnGetUserDataFail(int error);

    // Data services.
    void MoveVirtualCurrency(const std::map<std::string, int32_t>& balances);
    void LoadFriends(std::function<void(int)> done);
    const std::vector<FriendInfo>& GetFriends() const { return friends; }
    void LoadTitleNews(std::function<void(int)> done);
    const std::vector<TitleNewsItem>& GetLoadedNews() const { return news; }
    void addCoins2AnotherPlayers(const std::vector<ForeignPlayerChanges>& changes);
    void registerPushNotificationToken(const std::string& token);
    void registerPushToken();

    // Tournaments: prize rules, scores, leaderboards and the results of finished periods.
    static std::vector<RankRewardType> getTournamentRewardsTable(uint32_t pool);
    static uint64_t getTournamentPrize(uint32_t place, const std::string& tournamentId);
    static std::string getTournamentTheme(const std::string& tournamentId);
    static std::string getTournamentTitle(const std::string& tournamentId);
    void SendStats(const std::string& statistic, uint32_t points, std::function<void(int)> done);
    void GetStats(const std::string& statistic, std::function<void(int, uint32_t, uint32_t)> done);
    void GetLeaderboard(const std::string& statistic, uint32_t start, uint32_t maxCount,
                        LeaderboardDone done);
    // Also takes the result of a finished period that the player joined.
    void GetLeaderboardAround(const std::string& statistic, const std::string& playerId,
                              LeaderboardDone done);
    void FetchTournamentReward(const std::string& tournamentId, uint32_t currentVersion);
    void InitLazyPlayer(const std::string& playerId, const std::string& tournamentId);
    void setTournamentResultPresenter(ResultPresenter presenter) { resultPresenter = std::move(presenter); }

    bool isLoggedIn() const { return loggedIn; }
    // The ticket of the last login, empty before one; the user service beside the backend takes
    // it as proof of whose game registers an online name.
    std::string sessionTicket() const { return client ? client->ticket() : std::string(); }
    bool isSyncEnabled() const { return syncEnabled; }
    bool hasPendingUpload() const { return pendingUpload != nullptr; }

    // A fresh wrapper: the tests start each case from the state of a new process.
    void resetForTests();

private:
    PlayfabHelper();
    ~PlayfabHelper();

    using Reply = cloud::BackendReply;
    // Sends a request; a continuation may be empty.
    void send(const std::string& operation, std::string body, std::function<void(const Reply&)> done = {});
    void sendLogin(const std::string& operation, std::string body);
    void failLogin(int32_t code, const std::string& report);
    void OnLoginSuccess(const Reply& reply);
    void OnLoginFail(const Reply& reply, bool login);
    void OnTimeSync(const Reply& reply);
    // Sends the newest snapshot when syncing allows it, whatever the pacing.
    void upload();
    void OnGeneralDataUpdated(const Reply& reply);
    void OnGeneralDataReceived(const Reply& reply);
    void repairWrappedBalances();
    // `hold` keeps the tournament's result from being asked for again while it lives.
    // Changes stored in the profile until the backend has answered them (the currency moved in at
    // a login, tournament points); see PlayfabHelperUnacknowledged.cpp.
    void sendUnacknowledged(const std::string& operation, std::string body, uint32_t openUntil,
                            std::function<void(const Reply&)> done = {});
    void resendUnacknowledged();
    void resendWhenDue();
    bool hasUnacknowledgedMove(const std::string& currency) const;
    void sendStored(const std::string& key, const std::string& operation, std::string body,
                    std::function<void(const Reply&)> done = {});
    void onStoredAnswer(const std::string& key, const Reply& reply);
    void onFinishedStanding(const std::string& tournamentId, uint32_t joinedVersion, const Reply& reply,
                            std::shared_ptr<void> hold);

    bool loggedIn = false;
    bool remoteDataReceived = false;
    bool syncEnabled = false;
    bool conflictPending = false;
    bool linkDeviceAfterLogin = false;
    uint32_t lastSyncTime = 0;
    std::string pushToken;
    std::unique_ptr<DataBuffer> pendingUpload;
    std::unique_ptr<DataBuffer> remoteData;
    SaveDataInfo remoteInfo;
    std::vector<TitleNewsItem> news;
    std::vector<FriendInfo> friends;

    // Logins sent and not yet merged: no upload goes out meanwhile, so that a snapshot of the
    // profile a login is about to replace never overwrites the account's copy.
    int32_t loginsInFlight = 0;
    // Whether the downloaded plain values were numbers; only those replace the copy's own.
    bool remoteCoinsKnown = false;
    bool remoteExperienceKnown = false;

    // Tournaments whose finished period is being asked for or shown; shared with the guards that
    // release an entry when its request fails or its popup goes unanswered.
    std::shared_ptr<std::set<std::string>> resultsInFlight = std::make_shared<std::set<std::string>>();
    ResultPresenter resultPresenter;

    // Keys of the stored changes sent and not yet answered, and when they were last sent again.
    std::set<std::string> unacknowledgedInFlight;
    uint32_t lastResendTime = 0;

    Settings settings;
    cloud::BackendClient::Post post;
    std::unique_ptr<cloud::BackendClient> client;
};
