/*
 * Keeps the profile's state in two maps, plain values as text by key and named collections of item
 * texts, and turns numbers into that text and back. The typed setters all end in storeValue, which
 * is where a change of the coin or gem text is noticed and told to the balance watcher, under the
 * name that the outermost living Operation has set. Collections bypass that path, so changing them
 * tells nobody. Setters touch memory only.
 */
#include "Classes/Profile/PlayerProfile.h"

#include "Classes/Profile/DataBuffer.h"
#include "Classes/Profile/PosixSaveFileSystem.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <cstdlib>

namespace {
constexpr char kTimestampKey[] = "LASTUPDATE_TIMESTAMP";
constexpr char kDataVersionKey[] = "DataVersion";
// PlayerProfileProgression.cpp spells these two keys again. Both spellings must stay equal, or
// storeValue no longer recognises a balance and the watcher hears nothing.
constexpr char kCoinsKey[] = "UserCoins";
constexpr char kGemsKey[] = "UserGems";
} // namespace

PlayerProfile* PlayerProfile::getInstance() {
    static PlayerProfile instance;
    return &instance;
}

PlayerProfile::PlayerProfile()
    : files(std::make_shared<PosixSaveFileSystem>()) {}
// Memberwise: the copy shares the file-step object and takes the cloud callback along, while
// Watcher's own copy operations leave the target's watcher as it was.
PlayerProfile::PlayerProfile(const PlayerProfile& other) = default;
PlayerProfile& PlayerProfile::operator=(const PlayerProfile& other) = default;
PlayerProfile::~PlayerProfile() = default;

void PlayerProfile::setWritableDirectory(std::string directory) {
    // An empty directory stays empty, since a lone separator would point at the root.
    if (!directory.empty() && directory.back() != '/') {
        directory += '/';
    }
    writableDirectory = std::move(directory);
}

bool PlayerProfile::setSettings(ProfileSettings newSettings) {
    if (!newSettings.isCipherKeyValid()) {
        engine::logLine(
            engine::LogLevel::Error, "PlayerProfile",
            "The save file's cipher key must be 16 printable characters; the setting is ignored.");
        return false;
    }
    settings = std::move(newSettings);
    return true;
}

void PlayerProfile::setCloudSync(std::function<void(DataBuffer*)> handOver) {
    cloudSync = std::move(handOver);
}

void PlayerProfile::setFileSystem(std::shared_ptr<SaveFileSystem> fileSystem) {
    // Null brings back the POSIX steps, so files is never null.
    files = fileSystem ? std::move(fileSystem) : std::make_shared<PosixSaveFileSystem>();
}

void PlayerProfile::setBalanceWatcher(std::function<void(const BalanceChange&)> watcher) {
    balanceWatcher.notify = std::move(watcher);
}

// The pointer is kept, not the text, so the name must outlive the object, as a string literal
// does.
PlayerProfile::Operation::Operation(PlayerProfile& profile, const char* name)
    : profile(profile)
    , outer(profile.operation) {
    // The outermost name stands: the defaults that reinitWithData writes are told as its own.
    if (!outer) {
        profile.operation = name;
    }
}

PlayerProfile::Operation::~Operation() {
    // A nested object puts back the outer name it had left standing; the outermost puts back null,
    // and later plain setters are told as "value" again.
    profile.operation = outer;
}

void PlayerProfile::tellBalanceChange(const char* currency, const std::string& before,
                                      const std::string& after) const {
    // Texts are compared, not numbers: a first 0 over an absent balance goes from "" to "0" and is
    // told, while writing "500" over "500" is not.
    if (balanceWatcher.notify && before != after) {
        balanceWatcher.notify({currency, operation ? operation : "value", before, after});
    }
}

PlayerProfile::Balances PlayerProfile::balanceTexts() const {
    return {getStringValue(kCoinsKey, {}), getStringValue(kGemsKey, {})};
}

// The caller must take balanceTexts() before its change and pass it in here.
void PlayerProfile::tellBalanceChanges(const Balances& before) const {
    const Balances after = balanceTexts();
    tellBalanceChange("coins", before.coins, after.coins);
    tellBalanceChange("gems", before.gems, after.gems);
}

void PlayerProfile::storeValue(const std::string& key, std::string text) {
    if (!balanceWatcher.notify || (key != kCoinsKey && key != kGemsKey)) {
        values[key] = std::move(text);
        return;
    }
    // The new text is in place before the watcher runs, so a watcher that reads the balance sees
    // the new one.
    std::string& stored = values[key];
    const std::string before = stored;
    stored = std::move(text);
    tellBalanceChange(key == kCoinsKey ? "coins" : "gems", before, stored);
}

// The number parsers behave as the C library's atoi, atol and strtoull do, since saved files and
// cloud copies hold texts written and read that way: an unsigned 32-bit value of 2^31 or more is
// stored as negative text and comes back as the same bits.

void PlayerProfile::setUIntValue(const std::string& key, uint32_t value) {
    // 3,000,000,000 is stored as "-1294967296", and the cast in getUIntValue restores it.
    storeValue(key, fmt::format("{}", static_cast<int32_t>(value)));
}

uint32_t PlayerProfile::getUIntValue(const std::string& key, uint32_t defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end() || found->second.empty()) {
        return defaultValue;
    }
    // Text that does not start with a number gives 0, not the default.
    return static_cast<uint32_t>(std::strtol(found->second.c_str(), nullptr, 10));
}

void PlayerProfile::setLongValue(const std::string& key, int64_t value) {
    storeValue(key, fmt::format("{}", value));
}

int64_t PlayerProfile::getLongValue(const std::string& key, int64_t defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end() || found->second.empty()) {
        return defaultValue;
    }
    return std::strtol(found->second.c_str(), nullptr, 10);
}

void PlayerProfile::setULongLongValue(const std::string& key, uint64_t value) {
    storeValue(key, fmt::format("{}", value));
}

uint64_t PlayerProfile::getULongLong(const std::string& key, uint64_t defaultValue) const {
    const auto found = values.find(key);
    if (found == values.end() || found->second.empty()) {
        return defaultValue;
    }
    // A minus sign is accepted and wraps: "-1" reads as 2^64 - 1. Values written by setUIntValue
    // therefore need getUIntValue.
    return std::strtoull(found->second.c_str(), nullptr, 10);
}

void PlayerProfile::setStringValue(const std::string& key, std::string value) {
    storeValue(key, std::move(value));
}

std::string PlayerProfile::getStringValue(const std::string& key, const std::string& defaultValue) const {
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void PlayerProfile::addCollectionItem(const std::string& name, const std::string& key, std::string value) {
    collections[name][key] = std::move(value);
}

void PlayerProfile::removeCollectionItem(const std::string& name, const std::string& key) {
    const auto found = collections.find(name);
    if (found != collections.end()) {
        // A collection emptied this way remains as an empty entry; removeCollection drops it.
        found->second.erase(key);
    }
}

void PlayerProfile::removeCollection(const std::string& name) {
    collections.erase(name);
}

bool PlayerProfile::hasCollectionItem(const std::string& name, const std::string& key) const {
    const auto found = collections.find(name);
    return found != collections.end() && found->second.contains(key);
}

std::string PlayerProfile::getCollectionItem(const std::string& name, const std::string& key) const {
    const auto found = collections.find(name);
    if (found == collections.end()) {
        return {};
    }
    const auto item = found->second.find(key);
    return item == found->second.end() ? std::string{} : item->second;
}

PlayerProfile::Collection& PlayerProfile::getCollection(const std::string& name) {
    // The reference survives additions of other collections but not removeCollection of this name.
    return collections[name];
}

void PlayerProfile::setTimestamp(uint32_t unixSeconds) {
    setUIntValue(kTimestampKey, unixSeconds);
}

uint32_t PlayerProfile::getTimestamp() const {
    return getUIntValue(kTimestampKey, 0);
}

void PlayerProfile::setDataVersion(uint32_t version) {
    setUIntValue(kDataVersionKey, version);
}

uint32_t PlayerProfile::getDataVersion() const {
    return getUIntValue(kDataVersionKey, 0);
}
