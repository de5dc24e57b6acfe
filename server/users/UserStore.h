#pragma once
// The user service's storage: one SQLite database file of its own (users.sqlite in the data folder)
// holding the accounts, their tickets and their files, and the service's own keys. Every call is
// safe from any thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace users {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Account {
    int64_t id = 0;
    std::string name;
    std::string email;
};

struct StoredFile {
    int64_t accountId = 0;
    std::string userName;
    std::string fileName;
    std::string fileType;
    std::string description;
    std::string content;
};

class UserStore {
public:
    // Opens or creates the file; ":memory:" keeps everything in memory.
    explicit UserStore(const std::filesystem::path& file);
    ~UserStore();
    UserStore(const UserStore&) = delete;
    UserStore& operator=(const UserStore&) = delete;

    // The new account, or none when the name is taken (names compare byte for byte).
    // A key, when given, is kept with it for a day; a backend player, when given, is kept as the
    // one who registered it.
    std::optional<Account> createAccount(const std::string& name, const std::string& email,
                                         const std::string& passwordHash, const std::string& key = {},
                                         int64_t now = 0, const std::string& registrant = {});
    // The backend player who registered the account, empty when none proved it. Recording one
    // keeps an earlier one.
    std::string registrant(int64_t accountId);
    void recordRegistrant(int64_t accountId, const std::string& player);
    // The account that a sign-up with this idempotency key made, if it is still known.
    std::optional<Account> accountCreatedBy(const std::string& key);
    std::optional<Account> accountByName(const std::string& name);
    std::vector<Account> accounts();
    int64_t accountCount();

    // The service's own key of that name: the one stored, or the fresh one given, which is stored
    // when there is none yet.
    std::string serviceKey(const std::string& name, const std::string& fresh);
    // True the first time it is asked for the account: its room login key may be handed out then.
    bool handRoomKey(int64_t accountId);

    // Tickets are kept as digests only; each names one account until it expires. Adding one drops
    // those expired by now.
    void addTicket(const std::string& digest, int64_t accountId, int64_t expiresAt, int64_t now);
    std::optional<int64_t> ticketAccount(const std::string& digest, int64_t now);

    // Stores the file (in place of one of the same name) unless the account would then hold more
    // than that many files or bytes of them; false, storing nothing, then.
    bool putFile(const StoredFile& file, int64_t maxFiles, int64_t maxBytes);
    // True when there was such a file.
    bool removeFile(int64_t accountId, const std::string& fileName);
    std::vector<StoredFile> files(int64_t accountId, const std::string& fileName);
    std::optional<StoredFile> file(int64_t accountId, const std::string& fileName);

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };

    std::mutex mutex;
    std::unique_ptr<sqlite3, Closer> db;
};

} // namespace users
