// The cloud copy of the profile as the login's download hands it to the merge: the plain records
// and the "progress" copy, Base64 of FastLZ of the profile's serialization. An input is four lines,
// "UserCoins", "UserExperience", "UserLevel" and the data version, then the copy: with the first
// byte's bit 0 set the rest is the "progress" text itself, otherwise the plain serialization, which
// the target packs as the upload does (every text that is not a packed copy makes the download try
// its growing buffers up to the cap, so the fuzzer reaches the merge mostly through this way).
// Bit 1 forces the merge, as the conflict popup's choice does.

#include "Classes/Backend/PlayfabHelper.h"
#include "Classes/Profile/DataBuffer.h"
#include "Classes/Profile/PlayerProfile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fastlz.h>
#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<unsigned char> stateOf(const PlayerProfile& profile) {
    DataBuffer buffer;
    profile.serialize(buffer);
    return {buffer.getData(), buffer.getData() + buffer.getSize()};
}

std::string base64(std::string_view bytes) {
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);
    return text;
}

// As the upload packs a copy.
std::string packed(std::string_view plain) {
    // The upload never packs an empty snapshot, and the packer may not be given one.
    if (plain.empty()) {
        return {};
    }
    std::string bytes(std::max<size_t>(66, plain.size() + plain.size() / 10), '\0');
    const int size = fastlz_compress_level(2, plain.data(), static_cast<int>(plain.size()), bytes.data());
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    return bytes;
}

std::string_view takeLine(std::string_view& text) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    fuzzing::prepareEnvironment();
    const bool textCopy = (data[0] & 1) != 0;
    const bool force = (data[0] & 2) != 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

    PlayfabHelper::UserData records;
    for (const char* key : {"UserCoins", "UserExperience", "UserLevel"}) {
        records[key] = std::string(takeLine(rest));
    }
    const std::string_view versionText = takeLine(rest);
    uint32_t version = 0;
    std::from_chars(versionText.data(), versionText.data() + versionText.size(), version);
    records["progress"] = textCopy ? std::string(rest) : base64(packed(rest));

    // The local profile: a player some way into the game, with one earlier copy adopted.
    auto files = std::make_shared<fuzzing::MemoryFiles>();
    PlayerProfile& profile = *PlayerProfile::getInstance();
    profile = PlayerProfile();
    profile.setSettings(fuzzing::gameProfileSettings());
    profile.setFileSystem(files);
    profile.setWritableDirectory("/profile/");
    profile.Load("profile.dat");
    profile.setExperience(5000);
    profile.setDataVersion(2);
    const std::vector<unsigned char> before = stateOf(profile);

    PlayfabHelper& backend = *PlayfabHelper::getInstance();
    backend.resetForTests();
    backend.onUserDataReceived(records, version, force);
    fuzzing::check(backend.isSyncEnabled() || backend.hasConflict(),
                   "the merge ends with the upload on or a choice");
    if (backend.hasConflict()) {
        backend.solveConflict(true);
    }

    // Taken or not, the profile is whole: it serializes, and what it saved loads back.
    const std::vector<unsigned char> after = stateOf(profile);
    if (after != before) {
        PlayerProfile reloaded;
        reloaded.setSettings(fuzzing::gameProfileSettings());
        reloaded.setFileSystem(files);
        reloaded.setWritableDirectory("/profile/");
        reloaded.Load("profile.dat");
        fuzzing::check(stateOf(reloaded) == after, "an adopted copy is saved as it was taken");
    }
    return 0;
}
