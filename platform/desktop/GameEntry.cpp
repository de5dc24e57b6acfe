/*
 * Chooses the game's folders from the environment and the file system: its data folder and the
 * folder its program runs from.
 */
#include "platform/desktop/GameEntry.h"

#include <cstdlib>
#include <unistd.h>

namespace desktop {

std::filesystem::path defaultDataDirectory() {
    // A variable set to an empty string counts as unset, so the next choice applies.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "brassmarigol";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "brassmarigol";
    }
    return std::filesystem::current_path() / "brassmarigol-data";
}

std::filesystem::path programDirectory() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

} // namespace desktop
