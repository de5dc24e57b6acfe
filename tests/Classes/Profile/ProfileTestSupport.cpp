/*
 * Gives the profile's tests a world they control. ProfileTest::SetUp() installs the host, the log
 * sink and the random source, which the whole process shares, and TearDown() takes them out again
 * so that they do not reach the next test. Profiles from makeProfile() write into the fixture's
 * scratch folder, and stateOf() turns a profile into bytes that can be compared whole.
 * FailingFileSystem passes its calls to the real file steps except for the chosen one.
 */
#include "ProfileTestSupport.h"

#include "Classes/Profile/DataBuffer.h"
#include "hostbridge/Random.h"
#include "platform/engine/Log.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace profiletest {

std::optional<engine::HostValue> TestHost::callStatic(std::string_view classPath, std::string_view method,
                                                      std::string_view signature,
                                                      std::span<const engine::HostValue> args) {
    // All three must match; "()I" is the JNI form for no arguments and an int result. With now
    // empty the call goes unanswered.
    if (classPath == "com/loomfeather/tools/Platform" && method == "unixTime" && signature == "()I") {
        if (!now) {
            return std::nullopt;
        }
        return engine::HostValue{*now};
    }
    if (classPath == "com/app/manager/AndroidManager") {
        // Calls on this class are recorded whatever their method, and answered with an empty
        // value. The arguments are copied because the span only borrows them from the caller.
        managerCalls.push_back({std::string(method), {args.begin(), args.end()}});
        return engine::HostValue{};
    }
    return std::nullopt;
}

ScratchFolder::ScratchFolder() {
    // mkdtemp() replaces the six X in place, so the text must be writable and holds the real name
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "profile-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    root = pattern + "/";
}

ScratchFolder::~ScratchFolder() {
    // With an error code remove_all() reports instead of throwing, which a destructor must not do.
    // A test may also have removed the folder already.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

bool fileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, just like an empty file; use
    // fileExists() to tell them apart.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

SaveFileSystem::ReadStatus FailingFileSystem::readAll(const std::string& path,
                                                      std::vector<unsigned char>& bytes) {
    // The chosen step fails on each call, not only the first. As in the other steps, errno is set
    // the way a system call would, for code that reports the cause.
    if (failing == Step::Read) {
        errno = EIO;
        return ReadStatus::Failed;
    }
    return PosixSaveFileSystem::readAll(path, bytes);
}

int FailingFileSystem::openForWrite(const std::string& path) {
    if (failing == Step::Open) {
        errno = EACCES;
        return -1;
    }
    return PosixSaveFileSystem::openForWrite(path);
}

bool FailingFileSystem::write(int handle, std::span<const unsigned char> bytes) {
    if (failing == Step::Write) {
        // Of 10 bytes 5 reach the file. errno is set after the real write, which could change it.
        PosixSaveFileSystem::write(handle, bytes.first(bytes.size() / 2));
        errno = ENOSPC;
        return false;
    }
    return PosixSaveFileSystem::write(handle, bytes);
}

bool FailingFileSystem::sync(int handle) {
    if (failing == Step::Sync) {
        errno = EIO;
        return false;
    }
    return PosixSaveFileSystem::sync(handle);
}

bool FailingFileSystem::close(int handle) {
    if (failing == Step::Close) {
        // The handle is really closed, so no descriptor is left open; only the answer says
        // otherwise.
        PosixSaveFileSystem::close(handle);
        errno = EIO;
        return false;
    }
    return PosixSaveFileSystem::close(handle);
}

bool FailingFileSystem::rename(const std::string& from, const std::string& to) {
    if (failing == Step::Rename) {
        // Nothing is moved: both paths stay as they were.
        errno = EXDEV;
        return false;
    }
    return PosixSaveFileSystem::rename(from, to);
}

bool FailingFileSystem::remove(const std::string& path) {
    if (failing == Step::Remove) {
        errno = EACCES;
        return false;
    }
    return PosixSaveFileSystem::remove(path);
}

bool FailingFileSystem::syncDirectory(const std::string& path) {
    if (failing == Step::SyncDirectory) {
        errno = EIO;
        return false;
    }
    return PosixSaveFileSystem::syncDirectory(path);
}

void ProfileTest::SetUp() {
    engine::installHost(host);
    // The sink holds a pointer to this fixture, so TearDown() must remove it before the fixture
    // goes.
    engine::setLogSink([this](engine::LogLevel, std::string_view tag, std::string_view text) {
        logLines.push_back(std::string(tag) + ": " + std::string(text));
    });
    casino::setRandomSource([] { return 0xfffffffeu; });
}

void ProfileTest::TearDown() {
    casino::setRandomSource({});
    // Draws that a test queued but did not use would otherwise be served to the next test.
    casino::clearQueuedDraws();
    engine::setLogSink({});
    engine::installHost(nullptr);
}

std::unique_ptr<PlayerProfile> ProfileTest::makeProfile() const {
    auto profile = std::make_unique<PlayerProfile>();
    // Only the directory is set; a test that wants the saved state calls Load() itself.
    profile->setWritableDirectory(folder.path());
    return profile;
}

std::vector<unsigned char> ProfileTest::stateOf(const PlayerProfile& profile) {
    DataBuffer buffer;
    profile.serialize(buffer);
    return {buffer.getData(), buffer.getData() + buffer.getSize()};
}

std::vector<unsigned char> ProfileTest::defaultState() {
    PlayerProfile fresh;
    fresh.setDefaults();
    return stateOf(fresh);
}

bool ProfileTest::logged(std::string_view fragment) const {
    for (const auto& line : logLines) {
        // Each line is "tag: text", so a fragment may match in the tag as well.
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace profiletest
