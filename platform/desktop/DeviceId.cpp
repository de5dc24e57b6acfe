#include "platform/desktop/DeviceId.h"

#include "platform/desktop/AtomicFile.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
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

std::optional<std::string> storedDeviceId(const std::filesystem::path& file) {
    auto stored = readSmallFile(file);
    return stored && isDeviceId(*stored) ? stored : std::nullopt;
}

// Writes the id where it is missing or damaged; false when a copy could not be written.
bool keep(const std::filesystem::path& file, const std::optional<std::string>& stored,
          const std::string& id) {
    return stored == id || writeFileAtomically(file, id);
}

} // namespace

std::string readOrCreateDeviceId(const std::filesystem::path& directory) {
    const auto file = directory / kDeviceIdFile;
    const auto copy = directory / kDeviceIdCopyFile;
    const auto stored = storedDeviceId(file);
    const auto kept = storedDeviceId(copy);
    std::string id;
    if (stored) {
        id = *stored;
    } else if (kept) {
        engine::logInfo("The device id file was damaged or missing; it is written again from its copy");
        id = *kept;
    } else {
        id = newDeviceId();
    }
    const bool fileKept = keep(file, stored, id);
    const bool copyKept = keep(copy, kept, id);
    if (!fileKept || !copyKept) {
        engine::logDebugTag("DesktopHost", "the device id could not be stored twice; it lasts for this run");
    }
    return id;
}

bool storeDeviceId(const std::filesystem::path& directory, const std::string& id) {
    const bool fileKept = writeFileAtomically(directory / kDeviceIdFile, id);
    return writeFileAtomically(directory / kDeviceIdCopyFile, id) && fileKept;
}

} // namespace desktop
