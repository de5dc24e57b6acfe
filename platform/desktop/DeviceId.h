#pragma once
// The desktop's device id: a random id made on first use and kept in the writable directory, so
// that it stays the same for one directory and differs between two. Two players on one machine
// with two data folders are two devices to the backend.

#include <filesystem>
#include <string>

namespace desktop {

// The name of the file in the writable directory.
inline constexpr const char* kDeviceIdFile = "device-id";

// The stored id, or a new one (16 lower-case hex digits) that is stored first. A file that holds
// anything else is replaced. When nothing can be stored the new id still serves this run.
std::string readOrCreateDeviceId(const std::filesystem::path& directory);

} // namespace desktop
