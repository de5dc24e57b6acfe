#pragma once
// The desktop's device id: a random id made on first use and kept in the writable directory, so
// that it stays the same for one directory and differs between two. Two players on one machine
// with two data folders are two devices to the backend.

#include <filesystem>
#include <string>

namespace desktop {

// The name of the file in the writable directory, and of its second copy beside it.
inline constexpr const char* kDeviceIdFile = "device-id";
inline constexpr const char* kDeviceIdCopyFile = "device-id.copy";

// The stored id, or a new one (16 lower-case hex digits) that is stored first. The id is the key
// of the device's account, so it is kept twice: a file emptied or garbled is written again from
// the other, and only when neither holds an id is a new one made (and a new account with it).
// When nothing can be stored the id still serves this run.
std::string readOrCreateDeviceId(const std::filesystem::path& directory);
// Writes both files of the id again, for a folder removed while the game ran; false when they
// could not be written.
bool storeDeviceId(const std::filesystem::path& directory, const std::string& id);

} // namespace desktop
