/*
 * Makes and checks password hashes with libsodium, letting a bounded number run at once.
 * hashPassword and checkPassword each hold a Turn while they work; its constructor waits for a
 * free place in the process-wide Turns and its destructor gives the place back on every return. A
 * turn that did not come in time ends as nullopt or Busy. setHashLimits changes the limits of the
 * same shared Turns.
 */
#include "server/common/PasswordHashes.h"

#include <sodium.h>

#include <array>
#include <condition_variable>
#include <mutex>

namespace server {

namespace {

// The turns of the hashes at once.
class Turns {
public:
    void set(const HashLimits& given) {
        std::lock_guard lock(mutex);
        limits = given;
        // A raised limit may let several waiters in at once, so all of them look again.
        ready.notify_all();
    }

    bool take() {
        std::unique_lock lock(mutex);
        if (!ready.wait_for(lock, limits.wait, [this] { return running < limits.concurrent; })) {
            return false;
        }
        ++running;
        return true;
    }

    void give() {
        {
            std::lock_guard lock(mutex);
            --running;
        }
        ready.notify_one();
    }

private:
    std::mutex mutex;
    std::condition_variable ready;
    HashLimits limits;
    int running = 0;
};

Turns& turns() {
    static Turns shared;
    return shared;
}

// Holds a turn for as long as it lives.
class Turn {
public:
    Turn()
        : held(turns().take()) {}
    ~Turn() {
        if (held) {
            turns().give();
        }
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    explicit operator bool() const { return held; }

private:
    bool held;
};

// The caller must hold a turn. Taking one here would make standInHash wait for a second turn
// inside checkPassword's own, in vain when the limit is one.
std::optional<std::string> hashWithinTurn(std::string_view password) {
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str(hash.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return std::nullopt;
    }
    return std::string(hash.data());
}

// A hash with the stored ones' cost, of a random password nobody knows, made at the first check.
const std::optional<std::string>& standInHash() {
    static const std::optional<std::string> hash = [] {
        std::array<unsigned char, 32> secret{};
        randombytes_buf(secret.data(), secret.size());
        return hashWithinTurn({reinterpret_cast<const char*>(secret.data()), secret.size()});
    }();
    return hash;
}

} // namespace

void setHashLimits(const HashLimits& limits) {
    turns().set(limits);
}

std::optional<std::string> hashPassword(std::string_view password) {
    if (sodium_init() < 0) {
        return std::nullopt;
    }
    const Turn turn;
    if (!turn) {
        return std::nullopt;
    }
    return hashWithinTurn(password);
}

PasswordCheck checkPassword(const std::optional<std::string>& storedHash, std::string_view password) {
    if (sodium_init() < 0) {
        return PasswordCheck::Busy;
    }
    const Turn turn;
    if (!turn) {
        return PasswordCheck::Busy;
    }
    // Made on every path, so that the first check of either kind pays for it alike.
    const std::optional<std::string>& standIn = standInHash();
    const std::optional<std::string>& against = storedHash ? storedHash : standIn;
    if (!against) {
        return PasswordCheck::Busy;
    }
    const bool matches = crypto_pwhash_str_verify(against->c_str(), password.data(), password.size()) == 0;
    return matches && storedHash ? PasswordCheck::Match : PasswordCheck::Mismatch;
}

} // namespace server
