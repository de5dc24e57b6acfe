#pragma once
// The desktop host's few small files (device id, social login). A write goes to a temporary file
// that replaces the old one in one rename, so that a crash never leaves half a file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

// The file's text without trailing white space; nullopt when it cannot be read or is too large
// for one of our files.
std::optional<std::string> readSmallFile(const std::filesystem::path& file);

// Creates the folder when needed; false when the file could not be written.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view text);

} // namespace desktop
