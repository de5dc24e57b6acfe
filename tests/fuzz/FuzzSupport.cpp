/*
 * Stands in for the disk and the device while a fuzz target runs. File contents sit in one map
 * keyed by path, and a write handle is an index into a list of opened paths. The host is shared by
 * all inputs of a process, while each MemoryFiles starts empty.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "hostbridge/Settings.h"
#include "platform/engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzzing {

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken invariant: %s\n", what);
        std::abort();
    }
}

SaveFileSystem::ReadStatus MemoryFiles::readAll(const std::string& path, std::vector<unsigned char>& bytes) {
    const auto found = files.find(path);
    if (found == files.end()) {
        return ReadStatus::Missing;
    }
    bytes = found->second;
    return ReadStatus::Ok;
}

// Handles are never reused, as closing does nothing: two opens of one path give 0, then 1, and the
// second empties what the first wrote.
int MemoryFiles::openForWrite(const std::string& path) {
    files[path].clear();
    handles.push_back(path);
    return static_cast<int>(handles.size() - 1);
}

bool MemoryFiles::write(int handle, std::span<const unsigned char> bytes) {
    if (handle < 0 || static_cast<size_t>(handle) >= handles.size()) {
        return false;
    }
    // Looked up by path on each write, so a handle keeps no pointer into the map that a rename or
    // remove could leave dangling.
    auto& file = files[handles[static_cast<size_t>(handle)]];
    file.insert(file.end(), bytes.begin(), bytes.end());
    return true;
}

bool MemoryFiles::rename(const std::string& from, const std::string& to) {
    const auto found = files.find(from);
    if (found == files.end()) {
        return false;
    }
    // Replaces any file already at the target; inserting into a std::map leaves `found` valid.
    files[to] = std::move(found->second);
    files.erase(from);
    return true;
}

bool MemoryFiles::remove(const std::string& path) {
    return files.erase(path) > 0;
}

std::optional<engine::HostValue> FixedHost::callStatic(std::string_view classPath, std::string_view method,
                                                       std::string_view, std::span<const engine::HostValue>) {
    if (classPath != "com/loomfeather/tools/Platform") {
        return std::nullopt;
    }
    if (method == "unixTime") {
        // Read at call time, so a target may change `now` between inputs.
        return engine::HostValue{now};
    }
    if (method == "getDeviceID") {
        return engine::HostValue{std::string("fuzz-device")};
    }
    if (method == "getDeviceName" || method == "getOSversion") {
        return engine::HostValue{std::string("fuzz")};
    }
    return std::nullopt;
}

ProfileSettings gameProfileSettings() {
    ProfileSettings settings;
    settings.cipherKey = hostbridge::Settings{}.profileCipherKey;
    return settings;
}

FixedHost& prepareEnvironment() {
    // The static's initializer runs once; later calls return the same host, with `now` as last
    // set.
    static const std::shared_ptr<FixedHost> host = [] {
        auto made = std::make_shared<FixedHost>();
        engine::installHost(made);
        engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
        return made;
    }();
    return *host;
}

} // namespace fuzzing
