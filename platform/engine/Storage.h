#pragma once
// Files: tested, read, written, renamed and removed. Resource paths are sought in the resource
// folder and in its "HD" folder (beside the program unless set at start); an absolute path is
// taken as it is. The writable directory always ends in a separator. Writes go through a
// replaceable function, so that a test can fail any one of them.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Storage {
public:
    using Bytes = std::vector<uint8_t>;
    using WriteFunction = std::function<bool(const std::string& path, std::span<const uint8_t> bytes)>;

    // The folder holding the resources; "HD" inside it is searched too.
    static void setResourceRoot(const std::string& folder);
    static const std::string& resourceRoot();
    // Ends in a separator; created when missing.
    static void setWritablePath(const std::string& folder);
    static const std::string& writablePath();

    // The file a resource path names: absolute as given, else found under the resource folders;
    // empty when not found.
    static std::string fullPathFor(const std::string& path);
    static bool exists(const std::string& path);
    static bool isAbsolute(const std::string& path);

    // Reads a resource or absolute path; nullopt when missing or unreadable.
    static std::optional<Bytes> read(const std::string& path);
    static std::optional<std::string> readText(const std::string& path);
    // Writes the whole file at once (through a temporary file and a rename).
    static bool write(const std::string& path, std::span<const uint8_t> bytes);
    static bool writeText(const std::string& path, const std::string& text);
    static bool rename(const std::string& from, const std::string& to);
    static bool remove(const std::string& path);
    static bool createDirectory(const std::string& path);

    // Replaces how files are written (empty restores the real writer).
    static void setWriteFunction(WriteFunction write);
    // The real writer.
    static bool writeFile(const std::string& path, std::span<const uint8_t> bytes);
};

} // namespace engine
