#include "platform/desktop/DeviceId.h"

#include "platform/desktop/AtomicFile.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdlib.h>

namespace desktop {
namespace {

constexpr size_t kIdBytes = 8;

bool isDeviceId(std::string_view text) {
    return text.size() == 2 * kIdBytes && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Drawn from the system's random source directly: the game's draws may be fixed by a test, and
// two folders must still never share an id.
std::string newDeviceId() {
    std::array<unsigned char, kIdBytes> bytes{};
    ::arc4random_buf(bytes.data(), bytes.size());
    std::string id;
    for (unsigned char byte : bytes) {
        id += fmt::format("{:02x}", byte);
    }
    return id;
}

} // namespace

std::string readOrCreateDeviceId(const std::filesystem::path& directory) {
    const auto file = directory / kDeviceIdFile;
    if (auto stored = readSmallFile(file); stored && isDeviceId(*stored)) {
        return *stored;
    }
    std::string id = newDeviceId();
    if (!writeFileAtomically(file, id)) {
        engine::logDebugTag("DesktopHost", "the device id could not be stored; it lasts for this run");
    }
    return id;
}

} // namespace desktop
