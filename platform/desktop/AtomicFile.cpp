/*
 * Reads and replaces whole small text files. The writer ends the text with a newline and the
 * reader strips it again, so a stored value comes back as given, short of trailing line ends and
 * spaces of its own.
 */
#include "platform/desktop/AtomicFile.h"

#include <fstream>
#include <iterator>

namespace desktop {
namespace {
constexpr std::uintmax_t kLargestSmallFile = 4096;
}

std::optional<std::string> readSmallFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > kLargestSmallFile) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Tabs stay. A file of nothing but line ends gives an empty string, not nullopt.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view text) {
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    auto temporary = file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text << '\n';
        // Flushing first lets the check below see a failed write of buffered text; the block then
        // closes the stream before the rename.
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace desktop
