/*
 * Gives the engine static file functions: resource paths are resolved to real files, read whole
 * into memory, and written through a writer that can be swapped. The two folders and the swapped
 * writer live in one struct behind a mutex, and both folders are worked out on first request
 * unless set earlier. Reads go through fullPathFor, while write, rename, remove and
 * createDirectory use the path exactly as given, so a caller joins writablePath itself. Failures
 * come back as false, nullopt or an empty string.
 */
#include "platform/engine/Storage.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

namespace engine {
namespace {
namespace fs = std::filesystem;

// The result is never empty, which lets an empty folder string in Folders mean "not set yet".
// "data" becomes "data/", and "data/" stays as it is.
std::string withSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string programFolder() {
    char* base = SDL_GetBasePath();
    std::string folder = base ? base : "./";
    // SDL hands over ownership of the base path, so it is freed once copied; freeing null does
    // nothing.
    SDL_free(base);
    return withSeparator(folder);
}

std::string defaultWritable() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An XDG_DATA_HOME that is set but empty counts as unset. With HOME=/home/u and no
    // XDG_DATA_HOME, the result is /home/u/.local/share/brassmarigol/.
    std::string root = xdg && *xdg ? xdg : (home ? std::string(home) + "/.local/share" : ".");
    return withSeparator(root) + "brassmarigol/";
}

struct Folders {
    std::mutex mutex;
    std::string resources;
    std::string writable;
    Storage::WriteFunction write;
};

Folders& folders() {
    static Folders f;
    return f;
}
} // namespace

void Storage::setResourceRoot(const std::string& folder) {
    std::lock_guard lock(folders().mutex);
    folders().resources = withSeparator(folder);
}

const std::string& Storage::resourceRoot() {
    Folders& f = folders();
    std::lock_guard lock(f.mutex);
    if (f.resources.empty()) {
        f.resources = programFolder();
    }
    return f.resources;
}

void Storage::setWritablePath(const std::string& folder) {
    std::string path = withSeparator(folder);
    std::error_code error;
    // The error is dropped and the path stored regardless, so a folder that could not be created
    // shows up when something is written there.
    fs::create_directories(path, error);
    std::lock_guard lock(folders().mutex);
    folders().writable = path;
}

const std::string& Storage::writablePath() {
    Folders& f = folders();
    std::unique_lock lock(f.mutex);
    if (f.writable.empty()) {
        // setWritablePath takes this same non-recursive mutex, so holding it across the call would
        // deadlock.
        lock.unlock();
        setWritablePath(defaultWritable());
        lock.lock();
    }
    return f.writable;
}

bool Storage::isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

std::string Storage::fullPathFor(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    std::error_code error;
    if (isAbsolute(path)) {
        return fs::is_regular_file(path, error) ? path : std::string();
    }
    const std::string& root = resourceRoot();
    // The HD folder comes first, so its picture wins when both exist: "ui/a.png" is tried as root
    // + "HD/ui/a.png", then as root + "ui/a.png".
    for (const std::string& candidate : {root + "HD/" + path, root + path}) {
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

bool Storage::exists(const std::string& path) {
    return !fullPathFor(path).empty();
}

std::optional<Storage::Bytes> Storage::read(const std::string& path) {
    std::string full = fullPathFor(path);
    if (full.empty()) {
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // An empty file gives an empty vector, which callers can tell from the nullopt of a failed
    // read.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Storage::readText(const std::string& path) {
    auto bytes = read(path);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

bool Storage::writeFile(const std::string& path, std::span<const uint8_t> bytes) {
    if (path.empty()) {
        return false;
    }
    // Written beside and renamed over, so a failed write never leaves half a file.
    std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing pushes buffered bytes out now, so that a full disk is noticed by the check
        // below and not lost in the destructor. The enclosing block closes the stream before the
        // rename.
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

bool Storage::write(const std::string& path, std::span<const uint8_t> bytes) {
    WriteFunction write;
    {
        std::lock_guard lock(folders().mutex);
        // The function is copied under the lock and called after it is released, so a replacement
        // may itself call Storage functions that lock.
        write = folders().write;
    }
    return write ? write(path, bytes) : writeFile(path, bytes);
}

bool Storage::writeText(const std::string& path, const std::string& text) {
    return write(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool Storage::rename(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return !error;
}

bool Storage::remove(const std::string& path) {
    std::error_code error;
    // Removing something that does not exist returns false, though it is no error.
    return fs::remove(path, error) && !error;
}

bool Storage::createDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // Asking for the directory itself, and not whether one was made, makes an already existing
    // directory a success.
    return fs::is_directory(path, error);
}

void Storage::setWriteFunction(WriteFunction write) {
    std::lock_guard lock(folders().mutex);
    folders().write = std::move(write);
}

} // namespace engine
