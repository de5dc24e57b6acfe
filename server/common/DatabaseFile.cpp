/*
 * Only builds the message, without touching the file; the reason stands in parentheses after the
 * path.
 */
#include "server/common/DatabaseFile.h"

namespace server {

std::string unusableDatabase(const std::filesystem::path& file, std::string_view reason) {
    return "the database " + file.string() + " cannot be used (" + std::string(reason) +
           "); it was left as it is: restore it from a copy, or move it away to start afresh";
}

} // namespace server
