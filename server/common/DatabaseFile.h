#pragma once
// The one message for a database file that a service cannot use: it names the file and says that
// the file was left as it is, so that its owner can restore it rather than lose it.

#include <filesystem>
#include <string>
#include <string_view>

namespace server {

std::string unusableDatabase(const std::filesystem::path& file, std::string_view reason);

} // namespace server
