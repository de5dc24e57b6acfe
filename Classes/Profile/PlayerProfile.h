#pragma once
// The one store of the player's persistent state: plain values as text under text keys, and named
// collections of item texts. Typed accessors turn numbers into text and back. The store loads
// once at launch from its save file in the writable directory; Save writes the whole state back,
// handing the plain bytes to the cloud save when asked to. None of the operations saves by itself
// except activateVipSubscription: the caller saves.

#include "Classes/Profile/ProfileSettings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class DataBuffer;
class SaveFileSystem;

class PlayerProfile {
public:
    // Ordered byte-wise by key, which is the order of the serialization.
    using Collection = std::map<std::string, std::string>;

    // The process-wide profile, created empty on first use.
    static PlayerProfile* getInstance();

    PlayerProfile();
    // A snapshot of the whole state (the online game keeps one of the player).
    PlayerProfile(const PlayerProfile& other);
    PlayerProfile& operator=(const PlayerProfile& other);
    ~PlayerProfile();

    // Wiring done at start-up, before Load.
    // The engine's writable directory; a missing trailing separator is added.
    void setWritableDirectory(std::string directory);
    // Keeps the previous settings and returns false when the cipher key is not 16 printable
    // characters.
    bool setSettings(ProfileSettings settings);
    // Receives the plain serialization on every Save(true); the receiver copies what it keeps.
    void setCloudSync(std::function<void(DataBuffer*)> handOver);
    // Replaces the file steps (a test fails them one by one).
    void setFileSystem(std::shared_ptr<SaveFileSystem> fileSystem);

    // One change of the coin or gem balance: the currency ("coins" or "gems"), the operation that
    // made it ("addCoins", "deductGems", "setCoins", "reinitWithData", ...; "value" for a plain
    // setter given the balance's key) and the stored texts before and after.
    struct BalanceChange {
        std::string currency;
        std::string operation;
        std::string before;
        std::string after;
    };
    // Told of every change of either balance, so that a test can keep a ledger of them. A copy of
    // the profile does not take the watcher along.
    void setBalanceWatcher(std::function<void(const BalanceChange&)> watcher);

    // The save file and the serialization.
    // Reads the file of that name in the writable directory, or sets the defaults when there is
    // none. A file whose data ends early is renamed with ".damaged" appended and the defaults
    // are used, so that a cloud copy can take over.
    void Load(const std::string& fileName);
    // Serializes, stamps and writes the whole state through a temporary file and a rename;
    // false (logged) when the file could not be replaced. Does nothing before Load.
    bool Save(bool sync);
    // True from a failed save until one succeeds: the file on the disk is older than the state
    // (a full or read-only disk), whoever saved. The scene base writes again and tells the player.
    bool hasUnsavedChanges() const { return unsaved; }
    // Replaces the state from a serialization whose version byte is at the cursor. Data that
    // ends before its last section does is not taken: the state stays and the result is false.
    [[nodiscard]] bool reinitWithData(DataBuffer* buffer);
    // Writes the serialization of the state as it stands (version, values, collections). The
    // cloud's copy leaves out the collections that belong to this device.
    void serialize(DataBuffer& buffer, bool forCloud = false) const;
    // Collections that belong to this device's copy alone: they are written to the save file,
    // never to the cloud's copy, and adopting a cloud copy keeps them. The requests sent and not
    // yet acknowledged are one: another device must not send them again.
    static bool isDeviceLocal(const std::string& collection);
    static constexpr char unacknowledgedCollection[] = "unacknowledged";
    // Writes the starting values; empties nothing and touches no other key.
    void setDefaults();
    // The raw, still enciphered bytes of the save file; null when there is none.
    std::unique_ptr<DataBuffer> getDataFile() const;
    const std::string& getDataFilePath() const { return dataFile; }

    // Typed values. A getter gives its default when the key is absent or its text is empty.
    // Unsigned 32-bit numbers are stored as the text of their bits read as signed.
    void setUIntValue(const std::string& key, uint32_t value);
    uint32_t getUIntValue(const std::string& key, uint32_t defaultValue) const;
    void setLongValue(const std::string& key, int64_t value);
    int64_t getLongValue(const std::string& key, int64_t defaultValue) const;
    void setULongLongValue(const std::string& key, uint64_t value);
    uint64_t getULongLong(const std::string& key, uint64_t defaultValue) const;
    void setStringValue(const std::string& key, std::string value);
    // A stored empty text is returned as it is; the default only stands for an absent key.
    std::string getStringValue(const std::string& key, const std::string& defaultValue) const;

    // Collections.
    void addCollectionItem(const std::string& name, const std::string& key, std::string value);
    void removeCollectionItem(const std::string& name, const std::string& key);
    void removeCollection(const std::string& name);
    bool hasCollectionItem(const std::string& name, const std::string& key) const;
    // The empty text when the collection or the item is missing; creates nothing.
    std::string getCollectionItem(const std::string& name, const std::string& key) const;
    // Created empty when missing; callers may change it in place.
    Collection& getCollection(const std::string& name);

    void setTimestamp(uint32_t unixSeconds);
    uint32_t getTimestamp() const;
    // The backend's version of the last cloud copy uploaded or adopted.
    void setDataVersion(uint32_t version);
    uint32_t getDataVersion() const;

    // Coins and gems.
    uint64_t getCoins() const;
    void setCoins(uint64_t coins);
    // Also adds a tenth to the game-services score.
    void addCoins(uint64_t coins);
    // Deducts nothing when the amount exceeds the balance.
    void deductCoins(uint64_t coins);
    uint32_t getGems() const;
    void setGems(uint32_t gems);
    void addGems(uint64_t gems);
    void deductGems(uint64_t gems);

    // Levels and experience.
    uint32_t getLevel() const;
    void setLevel(int32_t level);
    void levelUp();
    uint32_t getExperience() const;
    void setExperience(uint32_t experience);
    // The total experience needed to stand at a level (level 0 counts as 1); saturates.
    static uint32_t experinceForLevel(uint32_t level);
    // The experience a stake of that many coins earns.
    static int32_t getExperienceForCoins(int32_t coins);
    int32_t getExperienceMultiplier() const;
    // Adds experience times the multiplier, and at most one level per call.
    void addExperience(int32_t experience);
    bool isExperienceEnoughForLevelUp(int32_t experience) const;
    // The share of the current level done, from 0 to 1.
    float getLevelProgress() const;

    // Subscriptions: VVIP wins over VIP.
    int32_t getLevelUpBonus() const;
    int32_t getDailyBonusMultiplier() const;
    int32_t getVipSubscriptionDaysRemains(bool vvip) const;
    bool isAnySubscriptionActive() const;
    // Extends the tier by that many days from its expiry, or from now when it has lapsed, and
    // saves with cloud sync.
    void activateVipSubscription(int32_t days, bool vvip);

    // The piggy bank, which stops growing at 2,147,483,647 coins.
    void addPiggyBankCoins(uint32_t coins);
    // The coins saved up; the bank is empty afterwards. The caller credits them.
    uint32_t breakPiggyBank();

    // The slot machine's progressive jackpot, from 800 up to 10,000.
    void generateRandomSlotsJackpot();
    uint32_t getSlotsJackpot() const;
    // Grows the jackpot; past 10,000 it starts again at a random value.
    void addSlotsJackpot(uint32_t coins);
    // The jackpot's value; a new random jackpot takes its place.
    uint32_t grabSlotsJackpot();

    // The game-services score: a tenth of every coin credit.
    void addLeaderboardScore(int64_t coins);
    int64_t getLeaderboardScore() const;
    void setLeaderboardScore(int64_t score);

    // The launch counter and the rate prompt's round counters (game index 0 to 4).
    int64_t getOpenCountApp() const;
    void setOpenCountApp(int64_t count);
    void addOpenCountApp(int64_t count);
    int64_t getShowRateWhenSpinning(int32_t game) const;
    void setShowRateWhenSpinning(int32_t game, int64_t count);
    void incrementWonCounter();

    // Account and social identity.
    std::string getUserName() const;
    void setUserName(std::string name);
    std::string getEmail() const;
    void setEmail(std::string email);
    std::string getPlayfabID() const;
    void setPlayfabID(std::string id);
    std::string getFBUserID() const;
    void setFBUserID(std::string id);
    std::string getFBUserName() const;
    void setFBUserName(std::string name);
    std::string getFBUserEmail() const;
    void setFBUserEmail(std::string email);
    std::string getFBUserPictureURL() const;
    void setFBUserPictureURL(std::string url);

    // One-time flags.
    bool isAlreadySignin() const;
    void setAlreadySignin(bool signedIn);
    bool isFacebookPageLiked() const;
    void setFacebookPageLiked();
    bool isUserGivenRating() const;
    void setUserGivenRating();

    // News messages already opened, by message id.
    void setMessageRead(const std::string& messageId);
    bool getMessageRead(const std::string& messageId) const;

    // The pending rewarded video: 0 none, 1 coins, 2 free spins offered, 3 free spins waiting.
    uint32_t typeRewardedPopupScreen() const;
    void setRewardedPopupScreen(int32_t type);

    // Totals staked and won per game key.
    void statsAddBetAmount(const std::string& game, uint32_t amount);
    void statsAddWinAmount(const std::string& game, uint32_t amount);
    uint64_t statsGetBetAmount(const std::string& game) const;
    uint64_t statsGetWinAmount(const std::string& game) const;

    uint32_t getWheelBonusTime() const;
    void setWheelBonusTime(uint32_t unixSeconds);
    // Whether a period of the tournament before this version was entered.
    bool isPreviousTournamentStarted(const std::string& tournamentId, uint32_t version) const;

private:
    // What a copy leaves behind: the watcher belongs to the one profile it was given to.
    struct Watcher {
        std::function<void(const BalanceChange&)> notify;
        Watcher() = default;
        Watcher(const Watcher&) {}
        Watcher& operator=(const Watcher&) { return *this; }
    };
    // Names the operation that the balance changes made meanwhile are told under.
    class Operation {
    public:
        Operation(PlayerProfile& profile, const char* name);
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

    private:
        PlayerProfile& profile;
        const char* outer;
    };

    struct Balances {
        std::string coins;
        std::string gems;
    };
    Balances balanceTexts() const;
    // Tells each balance that differs from what it was.
    void tellBalanceChanges(const Balances& before) const;
    bool readSerialization(DataBuffer* buffer);
    void storeValue(const std::string& key, std::string text);
    void tellBalanceChange(const char* currency, const std::string& before, const std::string& after) const;
    bool writeFile(const unsigned char* bytes, uint32_t count);
    void setAsideDamagedFile();
    uint32_t subscriptionExpiry(bool vvip) const;

    std::map<std::string, std::string> values;
    std::map<std::string, Collection> collections;
    std::string dataFile;
    uint8_t formatVersion = 4;
    bool unsaved = false;

    std::string writableDirectory;
    ProfileSettings settings;
    std::function<void(DataBuffer*)> cloudSync;
    std::shared_ptr<SaveFileSystem> files;
    Watcher balanceWatcher;
    const char* operation = nullptr;
};
