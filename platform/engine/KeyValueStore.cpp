/*
 * Holds settings as text in a map that is filled from the file on first access and written back
 * whole by flush. Integers and booleans are stored through setString and parsed again when read.
 * The accessors call load first, and loaded_ makes the later calls cheap; changed_ tells flush
 * whether there is anything to write.
 */
#include "platform/engine/KeyValueStore.h"

#include "platform/engine/Storage.h"

#include <charconv>
#include <sstream>

namespace engine {
namespace {
// One "key<TAB>value" a line; tabs, line breaks and backslashes are escaped.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept. Before a character other
        // than t, n or r the backslash is dropped, which also turns a doubled one back into one.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char c = text[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}
} // namespace

KeyValueStore& KeyValueStore::shared() {
    static KeyValueStore store;
    return store;
}

void KeyValueStore::load() {
    if (loaded_) {
        return;
    }
    // Set before the read, so a missing file is not looked for again at each access.
    loaded_ = true;
    values_.clear();
    auto text = Storage::readText(Storage::writablePath() + FileName);
    if (!text) {
        return;
    }
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        // Tabs inside a key are escaped, so the first raw tab ends the key. Lines without one are
        // skipped.
        size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;
        }
        values_[unescape(line.substr(0, tab))] = unescape(line.substr(tab + 1));
    }
}

void KeyValueStore::reload() {
    loaded_ = false;
    // Changes not yet flushed are dropped here too.
    changed_ = false;
    values_.clear();
}

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) {
    load();
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

int64_t KeyValueStore::getInteger(const std::string& key, int64_t fallback) {
    load();
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    int64_t value = 0;
    const std::string& text = it->second;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits: "12" gives 12, while "12x", an empty text or an
    // overflow gives the fallback.
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) {
    load();
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    return it->second == "true" ? true : it->second == "false" ? false : fallback;
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    load();
    // Inserts only when the key is new. An equal value leaves changed_ alone, so setting it again
    // causes no write.
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted && it->second == value) {
        return;
    }
    it->second = value;
    changed_ = true;
}

void KeyValueStore::setInteger(const std::string& key, int64_t value) {
    setString(key, std::to_string(value));
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    setString(key, value ? "true" : "false");
}

bool KeyValueStore::has(const std::string& key) {
    load();
    return values_.count(key) != 0;
}

void KeyValueStore::remove(const std::string& key) {
    load();
    if (values_.erase(key) != 0) {
        changed_ = true;
    }
}

bool KeyValueStore::flush() {
    if (!changed_) {
        return true;
    }
    std::string text;
    for (const auto& [key, value] : values_) {
        text += escape(key) + '\t' + escape(value) + '\n';
    }
    if (!Storage::writeText(Storage::writablePath() + FileName, text)) {
        return false;
    }
    // Cleared only after a successful write, so a later flush tries again.
    changed_ = false;
    return true;
}

} // namespace engine
