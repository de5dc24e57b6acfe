// The save file: serialization, reading it back, the cipher and the safe replacement of the file.

#include "Classes/Profile/DataBuffer.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Profile/RC4.h"
#include "Classes/Profile/SaveFileSystem.h"
#include "hostbridge/Platform.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {
// The account password never enters the profile; a copy that still carries one loses it on reading.
constexpr char kPasswordKey[] = "UserPass";
constexpr char kTemporarySuffix[] = ".tmp";
constexpr char kDamagedSuffix[] = ".damaged";
constexpr char kLogTag[] = "PlayerProfile";

// Versions 0 and 1 hold nothing worth reading; 2 adds the values, 3 collections of item keys, 4
// collections of item keys with their texts.
constexpr uint8_t kFirstVersionWithValues = 2;
constexpr uint8_t kFirstVersionWithCollections = 3;
constexpr uint8_t kFirstVersionWithItemTexts = 4;

void logError(const std::string& text) {
    engine::logLine(engine::LogLevel::Error, kLogTag, text);
}

// Byte 0, the version, stays plain; the rest is enciphered from the start of the keystream.
void applyCipher(DataBuffer& buffer, const std::string& key) {
    if (buffer.getSize() > 1) {
        RC4 cipher(key.c_str());
        cipher.Encode(reinterpret_cast<char*>(buffer.getData() + 1), static_cast<int>(buffer.getSize() - 1));
    }
}

} // namespace

bool PlayerProfile::isDeviceLocal(const std::string& collection) {
    return collection == unacknowledgedCollection;
}

void PlayerProfile::serialize(DataBuffer& buffer, bool forCloud) const {
    buffer.writeByte(formatVersion);
    const bool holdsPassword = values.contains(kPasswordKey);
    buffer.writeInt(static_cast<uint32_t>(values.size() - (holdsPassword ? 1 : 0)));
    for (const auto& [key, text] : values) {
        if (key != kPasswordKey) {
            buffer.writeString(key);
            buffer.writeString(text);
        }
    }
    const auto left = [forCloud](const std::string& name) { return forCloud && isDeviceLocal(name); };
    buffer.writeInt(static_cast<uint32_t>(std::count_if(
        collections.begin(), collections.end(), [&](const auto& entry) { return !left(entry.first); })));
    for (const auto& [name, items] : collections) {
        if (left(name)) {
            continue;
        }
        buffer.writeString(name);
        buffer.writeInt(static_cast<uint32_t>(items.size()));
        for (const auto& [key, text] : items) {
            buffer.writeString(key);
            buffer.writeString(text);
        }
    }
}

bool PlayerProfile::reinitWithData(DataBuffer* buffer) {
    // The watcher hears of the balances once, as they stand before and after the whole change.
    const Operation named(*this, "reinitWithData");
    const Balances before = balanceTexts();
    auto watcher = std::move(balanceWatcher.notify);
    balanceWatcher.notify = nullptr;
    const bool taken = readSerialization(buffer);
    balanceWatcher.notify = std::move(watcher);
    tellBalanceChanges(before);
    return taken;
}

bool PlayerProfile::readSerialization(DataBuffer* buffer) {
    if (!buffer) {
        return false;
    }
    // Everything is read aside first, so that data which ends early changes nothing. Every pass
    // of a loop consumes bytes or finds the end, so a count larger than the data stops there.
    const uint8_t version = buffer->readByte();
    if (buffer->exhausted()) {
        return false;
    }
    if (version < kFirstVersionWithValues) {
        values.clear();
        setDefaults();
        return true;
    }
    std::map<std::string, std::string> readValues;
    const uint32_t valueCount = buffer->readUnsignedInt();
    for (uint32_t n = 0; n < valueCount && !buffer->exhausted(); ++n) {
        std::string key = buffer->readString();
        std::string text = buffer->readString();
        readValues.insert_or_assign(std::move(key), std::move(text));
    }
    std::map<std::string, Collection> readCollections;
    if (version >= kFirstVersionWithCollections) {
        const uint32_t collectionCount = buffer->readUnsignedInt();
        for (uint32_t c = 0; c < collectionCount && !buffer->exhausted(); ++c) {
            Collection& items = readCollections[buffer->readString()];
            items.clear();
            const uint32_t itemCount = buffer->readUnsignedInt();
            for (uint32_t n = 0; n < itemCount && !buffer->exhausted(); ++n) {
                std::string key = buffer->readString();
                std::string text =
                    version >= kFirstVersionWithItemTexts ? buffer->readString() : std::string{};
                items.insert_or_assign(std::move(key), std::move(text));
            }
        }
    }
    if (buffer->exhausted()) {
        return false;
    }
    readValues.erase(kPasswordKey);
    values = std::move(readValues);
    if (version >= kFirstVersionWithCollections) {
        // A cloud copy has none of this device's own collections: they stay as they are.
        for (auto& [name, items] : collections) {
            if (isDeviceLocal(name) && !readCollections.contains(name)) {
                readCollections.emplace(name, std::move(items));
            }
        }
        collections = std::move(readCollections);
    }
    return true;
}

void PlayerProfile::Load(const std::string& fileName) {
    if (writableDirectory.empty()) {
        logError("No writable directory was given; the profile lives in the working directory.");
    }
    dataFile = writableDirectory + fileName;
    std::vector<unsigned char> bytes;
    switch (files->readAll(dataFile, bytes)) {
    case SaveFileSystem::ReadStatus::Missing:
        setDefaults();
        return;
    case SaveFileSystem::ReadStatus::Failed:
        logError(fmt::format("The profile could not be read ({}); starting from the defaults.",
                             files->lastError()));
        setAsideDamagedFile();
        setDefaults();
        return;
    case SaveFileSystem::ReadStatus::Ok:
        break;
    }
    // An empty file has no version byte: nothing to decipher, nothing to keep.
    if (bytes.empty()) {
        setDefaults();
        return;
    }
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) {
        logError("The profile is too large to be one; starting from the defaults.");
        setAsideDamagedFile();
        setDefaults();
        return;
    }
    DataBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    applyCipher(buffer, settings.cipherKey);
    if (!reinitWithData(&buffer)) {
        logError("The profile ends in the middle of its data; starting from the defaults.");
        setAsideDamagedFile();
        setDefaults();
    }
}

void PlayerProfile::setAsideDamagedFile() {
    // Kept rather than overwritten by the next save, for whoever wants to look at it.
    if (!files->rename(dataFile, dataFile + kDamagedSuffix)) {
        logError(fmt::format("The damaged profile could not be set aside ({}).", files->lastError()));
    }
}

std::unique_ptr<DataBuffer> PlayerProfile::getDataFile() const {
    std::vector<unsigned char> bytes;
    if (dataFile.empty() || files->readAll(dataFile, bytes) != SaveFileSystem::ReadStatus::Ok ||
        bytes.size() > std::numeric_limits<uint32_t>::max()) {
        return nullptr;
    }
    return std::make_unique<DataBuffer>(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

bool PlayerProfile::Save(bool sync) {
    if (dataFile.empty()) {
        return false;
    }
    // The stamp is part of what is written.
    setTimestamp(static_cast<uint32_t>(Platform::unixTime()));
    DataBuffer buffer;
    serialize(buffer);
    if (sync && cloudSync) {
        const bool ownItems = std::any_of(collections.begin(), collections.end(),
                                          [](const auto& entry) { return isDeviceLocal(entry.first); });
        if (ownItems) {
            DataBuffer shared;
            serialize(shared, true);
            cloudSync(&shared);
        } else {
            cloudSync(&buffer);
        }
    }
    applyCipher(buffer, settings.cipherKey);
    unsaved = !writeFile(buffer.getData(), buffer.getSize());
    return !unsaved;
}

bool PlayerProfile::writeFile(const unsigned char* bytes, uint32_t count) {
    // A failure at any step leaves the old file as it was.
    const auto failure = writeReplacing(*files, dataFile, dataFile + kTemporarySuffix, {bytes, count});
    if (!failure) {
        return true;
    }
    if (failure->step == kFolderFlushStep) {
        logError(
            fmt::format("The profile was saved, but its folder could not be flushed ({}).", failure->reason));
    } else {
        logError(fmt::format("The profile was not saved: {} failed ({}).", failure->step, failure->reason));
    }
    return false;
}
