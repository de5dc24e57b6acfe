// The cloud copy of the profile: the throttled upload of the newest snapshot, and the download
// at login with its adopt-or-keep decision.

#include "Classes/Backend/PlayfabHelper.h"

#include "Classes/Backend/ReplyFields.h"
#include "Classes/Backend/RequestBody.h"
#include "Classes/Profile/DataBuffer.h"
#include "Classes/Profile/PlayerProfile.h"
#include "hostbridge/Platform.h"
#include "platform/engine/EventCenter.h"
#include "platform/engine/Log.h"

#include <fastlz.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <optional>

namespace {

constexpr uint32_t uploadInterval = 3;
constexpr int compressionLevel = 2;
constexpr uint32_t minimumCompressionBuffer = 66;
// The first guess of how far a copy expands; copies that expand further are tried again with
// ever larger buffers up to a fixed cap, so that a good copy is never thrown away.
constexpr size_t expansionGuess = 7;
constexpr size_t expansionCap = 64 * 1024 * 1024;
// The decoder may read a little past the end of malformed input.
constexpr size_t decoderSlack = 8;

constexpr std::array<const char*, 4> plainKeys{"UserExperience", "UserCoins", "UserGems", "UserLevel"};

std::string base64Encode(const unsigned char* bytes, size_t size) {
    std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1); // the terminating zero
    return text;
}

std::optional<std::vector<unsigned char>> base64Decode(const std::string& text) {
    std::vector<unsigned char> bytes(text.size() / 4 * 3 + 3);
    size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

// The decimal value of a plain record, or nullopt when it is missing or not a number.
template <typename Number>
std::optional<Number> decimal(const PlayfabHelper::UserData& data, const char* key) {
    const auto found = data.find(key);
    if (found == data.end()) {
        return std::nullopt;
    }
    const std::string& text = found->second;
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Expands a compressed copy; empty when it is not FastLZ data or expands beyond the cap.
std::vector<unsigned char> decompress(const std::vector<unsigned char>& packed) {
    std::vector<unsigned char> input(packed);
    input.resize(packed.size() + decoderSlack, 0);
    for (size_t room = packed.size() * expansionGuess; room > 0; room *= 2) {
        room = std::min(room, expansionCap);
        // Not cleared: the decoder writes every byte it returns, and a damaged copy goes through
        // every size up to the cap, where clearing alone would touch 128 MiB.
        const auto output = std::make_unique_for_overwrite<unsigned char[]>(room);
        const int size = fastlz_decompress(input.data(), static_cast<int>(packed.size()), output.get(),
                                           static_cast<int>(room));
        if (size > 0) {
            return {output.get(), output.get() + size};
        }
        if (room == expansionCap) {
            break;
        }
    }
    return {};
}

} // namespace

void PlayfabHelper::syncData(const DataBuffer* snapshot) {
    if (!syncEnabled || !snapshot) {
        return;
    }
    pendingUpload = std::make_unique<DataBuffer>(snapshot->getData(), snapshot->getSize());
    update();
}

void PlayfabHelper::update() {
    resendWhenDue();
    if (lastSyncTime + uploadInterval > static_cast<uint32_t>(Platform::unixTime())) {
        return;
    }
    upload();
}

bool PlayfabHelper::sendPendingUpload(std::chrono::milliseconds limit) {
    if (!client) {
        return false;
    }
    upload();
    return client->waitUntilSent(limit);
}

void PlayfabHelper::upload() {
    // While a login is answered its merge may still replace the profile, whose snapshot then
    // must not overwrite the account's copy.
    if (!syncEnabled || loginsInFlight > 0 || !pendingUpload || pendingUpload->getSize() == 0) {
        return;
    }
    PlayerProfile* profile = PlayerProfile::getInstance();
    const uint32_t n = pendingUpload->getSize();
    std::vector<unsigned char> packed(std::max(minimumCompressionBuffer, n + n / 10));
    const int m =
        fastlz_compress_level(compressionLevel, pendingUpload->getData(), static_cast<int>(n), packed.data());
    const std::string progress = m > 0 ? base64Encode(packed.data(), static_cast<size_t>(m)) : std::string();
    if (progress.empty()) {
        lastSyncTime = static_cast<uint32_t>(Platform::unixTime());
        return;
    }
    engine::logGame("Progress chunk size, before: {}, after: {}", n, progress.size());
    pendingUpload.reset();

    RequestBody body;
    body.object("Data", [&](RequestBody& data) {
        for (const char* key : plainKeys) {
            data.field(key, profile->getStringValue(key, ""));
        }
        data.field("progress", progress);
    });
    send("UpdateUserData", body.text(), [this](const Reply& reply) {
        if (reply.error == 0) {
            OnGeneralDataUpdated(reply);
        }
    });
    RequestBody script;
    script.field("FunctionName", "updatePlayerStats");
    send("ExecuteCloudScript", script.text(), reply_fields::logScriptResult);
    lastSyncTime = static_cast<uint32_t>(Platform::unixTime());
}

void PlayfabHelper::OnGeneralDataUpdated(const Reply& reply) {
    engine::logGame("UPDATED!");
    if (reply_fields::member(reply.result, "DataVersion")) {
        PlayerProfile::getInstance()->setDataVersion(
            reply_fields::unsignedNumber(reply.result, "DataVersion"));
    }
    PlayerProfile::getInstance()->Save(false);
}

void PlayfabHelper::onUserDataReceived(const UserData& data, uint32_t dataVersion, bool force) {
    syncEnabled = false;
    const auto progress = data.find("progress");
    remoteDataReceived = true;
    if (progress == data.end()) {
        syncEnabled = true;
        return;
    }
    const auto packed = base64Decode(progress->second);
    if (!packed) {
        engine::logGame("Base64 decode error for string: {{{}}}", progress->second);
        syncEnabled = true;
        return;
    }
    const std::vector<unsigned char> plain =
        packed->empty() ? std::vector<unsigned char>() : decompress(*packed);
    if (plain.empty()) {
        syncEnabled = true;
        return;
    }
    remoteData = std::make_unique<DataBuffer>(plain.data(), static_cast<unsigned int>(plain.size()));

    const auto coins = decimal<uint64_t>(data, "UserCoins");
    const auto experience = decimal<uint32_t>(data, "UserExperience");
    remoteInfo = {decimal<uint32_t>(data, "UserLevel").value_or(0), experience.value_or(0), coins.value_or(0),
                  dataVersion};
    remoteCoinsKnown = coins.has_value();
    remoteExperienceKnown = experience.has_value();
    ProcessSyncData(force);
}

void PlayfabHelper::ProcessSyncData(bool force) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (force) {
        ApplyRemoteData();
    } else if (remoteInfo.dataVersion <= profile->getDataVersion()) {
        syncEnabled = true;
    } else if (remoteInfo.experience < profile->getExperience()) {
        solveConflict(false);
    } else {
        ApplyRemoteData();
        syncEnabled = true;
    }
}

void PlayfabHelper::ApplyRemoteData() {
    if (!remoteData) {
        syncEnabled = true;
        return;
    }
    PlayerProfile* profile = PlayerProfile::getInstance();
    remoteData->reset();
    if (!profile->reinitWithData(remoteData.get())) {
        // A copy that ends early is not taken; the local profile overwrites it at the next save.
        engine::logGame("Backend: the cloud copy is damaged and was not taken");
        remoteData.reset();
        syncEnabled = true;
        return;
    }
    if (remoteCoinsKnown) {
        profile->setCoins(remoteInfo.coins);
    }
    if (remoteExperienceKnown) {
        profile->setExperience(remoteInfo.experience);
    }
    // The adopted copy is the account's version, so that an older copy does not win later.
    profile->setDataVersion(remoteInfo.dataVersion);
    profile->Save(false);
    remoteData.reset();
    engine::EventCenter::shared().dispatch("PROGRESS_UPDATED_REMOTELY");
    syncEnabled = true;
    pendingUpload.reset();
}

void PlayfabHelper::solveConflict(bool useRemote) {
    if (useRemote) {
        ApplyRemoteData();
    } else {
        remoteData.reset();
        syncEnabled = true;
    }
    conflictPending = false;
}

void PlayfabHelper::LoadRemoteData() {
    if (!loggedIn) {
        return;
    }
    RequestBody body;
    body.field("IfChangedFromDataVersion", int64_t{0});
    send("GetUserData", body.text(), [this](const Reply& reply) {
        if (reply.error == 0) {
            OnGeneralDataReceived(reply);
        }
    });
}

void PlayfabHelper::OnGeneralDataReceived(const Reply& reply) {
    engine::logGame("RECEIVED!");
    onUserDataReceived(reply_fields::userData(reply_fields::member(reply.result, "Data")),
                       reply_fields::unsignedNumber(reply.result, "DataVersion"), false);
}

void PlayfabHelper::OnGetUserDataFail(int) {
    engine::logGame("ERROR!");
}
