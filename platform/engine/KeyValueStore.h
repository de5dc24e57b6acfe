#pragma once
// A small store of text, integers and booleans by key, kept in a file in the writable directory.
// Reading a missing key gives the default. Changes are written by flush (and when the app leaves).

#include <cstdint>
#include <map>
#include <string>

namespace engine {

class KeyValueStore {
public:
    static constexpr const char* FileName = "settings.kv";

    static KeyValueStore& shared();

    std::string getString(const std::string& key, const std::string& fallback = "");
    int64_t getInteger(const std::string& key, int64_t fallback = 0);
    bool getBool(const std::string& key, bool fallback = false);
    void setString(const std::string& key, const std::string& value);
    void setInteger(const std::string& key, int64_t value);
    void setBool(const std::string& key, bool value);
    bool has(const std::string& key);
    void remove(const std::string& key);
    // Writes the store when it changed; false when the write failed (the changes stay pending).
    bool flush();
    // Forgets what was read, so that the next access reads the file again (a new writable path).
    void reload();

private:
    void load();
    std::map<std::string, std::string> values_;
    bool loaded_ = false;
    bool changed_ = false;
};

} // namespace engine
