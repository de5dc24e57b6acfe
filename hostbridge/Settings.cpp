/*
 * Reads a TOML settings file over the built-in defaults and writes a commented example file, both
 * driven by one static table of sections and fields. loadSettings() fetches the file's bytes for
 * parseSettings(), which parses the TOML and lets a Reader walk from root to section to field.
 * Each field names its destination by a member pointer, so the reading and writing code mentions
 * no setting by name. Problems are collected as lines in the result and the walk goes on, but a
 * syntax error ends the work before any value is applied.
 */
#include "hostbridge/Settings.h"

#include <fmt/format.h>

#include <toml++/toml.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace hostbridge {
namespace {

enum class Format { Text, Hex4, Hex16, UpperHex16, Printable16 };

// Exactly one of text and list is set. Reading and writing test text first and otherwise use list
// without a check, so an entry must not leave both null. The format is applied to text fields
// only.
struct Field {
    std::string_view key;
    std::string_view comment;
    std::string Settings::*text = nullptr;
    std::array<std::string, 7> Settings::*list = nullptr;
    Format format = Format::Text;
};

struct Section {
    std::string_view name;
    std::vector<Field> fields;
};

// The one description of the file: parsing, the messages and the example all follow it.
const std::vector<Section>& sections() {
    // Built on the first call and then shared. The order of the entries is also the order in which
    // the example is written.
    static const std::vector<Section> table{
        {"server",
         {{"address", "The address of the local services. Empty: 127.0.0.1, or a server run inside the game.",
           &Settings::serverAddress}}},
        {"profile",
         {{"cipher_key",
           "Enciphers the save file: 16 printable characters. Changing it makes saved files unreadable.",
           &Settings::profileCipherKey, nullptr, Format::Printable16}}},
        {"backend",
         {{"title_id", "Shared with the server: 4 hexadecimal digits.", &Settings::titleId, nullptr,
           Format::Hex4},
          {"recovery_email_template_id", "The account-recovery mail: 16 hexadecimal digits.",
           &Settings::recoveryEmailTemplateId, nullptr, Format::Hex16},
          {"lazy_player_id",
           "The account that counts tournament participants: 16 upper-case hexadecimal digits.",
           &Settings::lazyPlayerId, nullptr, Format::UpperHex16}}},
        {"game_services",
         {{"leaderboard_id", "The top-score leaderboard.", &Settings::leaderboardId},
          {"achievement_ids",
           "Seven achievements, unlocked at scores of 100, 500, 1000, 5000, 10000, 50000 and 100000.",
           nullptr, &Settings::achievementIds}}},
        {"store",
         {{"product_prefix", "Every product id is this prefix, a point and the product's suffix.",
           &Settings::productPrefix}}},
        {"links",
         {{"more_games", "The store's page of the maker's other games.", &Settings::moreGamesAddress},
          {"social_page", "The game's social page.", &Settings::socialPageAddress},
          {"social_share", "The page that the shop shares for coins.", &Settings::socialShareAddress},
          {"privacy_policy", "The privacy policy.", &Settings::privacyPolicyAddress}}},
        {"realtime",
         {{"api_key", "The room service's application key.", &Settings::realtimeApiKey},
          {"secret_key", "Signs the room service's login.", &Settings::realtimeSecretKey}}},
        {"users",
         {{"api_key", "The user service's key pair.", &Settings::userServiceApiKey},
          {"secret_key", "", &Settings::userServiceSecretKey},
          {"account_password", "The password of the online accounts that the user service creates.",
           &Settings::onlineAccountPassword}}},
    };
    return table;
}

bool isHex(char c, bool upperOnly) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (!upperOnly && c >= 'a' && c <= 'f');
}

bool allHex(std::string_view text, size_t length, bool upperOnly) {
    // The length must match exactly: as Hex4, "1f2e" passes while "1f2" and "01f2e" do not. "1f2e"
    // would fail an upper-case check on its letters.
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [upperOnly](char c) { return isHex(c, upperOnly); });
}

// Why a text does not fit the field, or empty when it does.
std::string_view formatProblem(Format format, std::string_view text) {
    switch (format) {
    case Format::Text:
        return {};
    case Format::Hex4:
        return allHex(text, 4, false) ? "" : "must be 4 hexadecimal digits";
    case Format::Hex16:
        return allHex(text, 16, false) ? "" : "must be 16 hexadecimal digits";
    case Format::UpperHex16:
        return allHex(text, 16, true) ? "" : "must be 16 upper-case hexadecimal digits";
    case Format::Printable16:
        // Counts bytes, not letters. A UTF-8 letter beyond ASCII consists of bytes outside 0x20 to
        // 0x7e, so it is refused whether char is signed or not.
        return text.size() == 16 &&
                       std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; })
                   ? ""
                   : "must be 16 printable characters";
    }
    return {};
}

// Walks a parsed document and applies its values. It holds a reference to the result and a view of
// the source name, so both must outlive it.
class Reader {
public:
    Reader(SettingsLoad& out, std::string_view sourceName)
        : out(out)
        , sourceName(sourceName) {}

    void error(const toml::source_region& where, std::string_view what) {
        out.errors.push_back(fmt::format("{}:{}: {}", sourceName, where.begin.line, what));
    }

    // A setting is assigned only after its type and form have passed, so a bad value leaves the
    // default in place and adds one error.
    void readField(const Section& section, const Field& field, const toml::node& node) {
        const std::string name = fmt::format("{}.{}", section.name, field.key);
        if (field.text) {
            const auto* value = node.as_string();
            if (!value) {
                error(node.source(), fmt::format("'{}' must be a text", name));
                return;
            }
            const std::string& text = value->get();
            if (auto problem = formatProblem(field.format, text); !problem.empty()) {
                error(node.source(), fmt::format("'{}' {}", name, problem));
                return;
            }
            out.settings.*field.text = text;
            return;
        }
        const auto* array = node.as_array();
        auto& list = out.settings.*field.list;
        if (!array || array->size() != list.size() ||
            !std::all_of(array->begin(), array->end(),
                         [](const toml::node& item) { return item.is_string(); })) {
            error(node.source(), fmt::format("'{}' must be a list of {} texts", name, list.size()));
            return;
        }
        // The check above has proved the size and that each item is a string, which is why the
        // pointers are used here without a test. A list of six texts was refused whole, so
        // defaults and file values never mix within the list.
        for (size_t i = 0; i < list.size(); ++i) {
            list[i] = array->get(i)->as_string()->get();
        }
    }

    // Goes through the keys of the file, not those of the table: a key left out is never visited
    // and keeps its default, while an unknown one is reported. A key given twice does not get this
    // far, as TOML forbids it and the parser fails.
    void readSection(const Section& section, const toml::table& table) {
        for (auto&& [key, node] : table) {
            const std::string_view name = key.str();
            auto field = std::find_if(section.fields.begin(), section.fields.end(),
                                      [name](const Field& f) { return f.key == name; });
            if (field == section.fields.end()) {
                error(key.source(), fmt::format("unknown key '{}.{}'", section.name, key.str()));
                continue;
            }
            readField(section, *field, node);
        }
    }

    // An unknown section, or one that is not a table, such as server = "x", costs one error and is
    // skipped; the other sections are still read.
    void readRoot(const toml::table& root) {
        for (auto&& [key, node] : root) {
            const std::string_view name = key.str();
            // sections() returns the same static table each time, so iterators from separate calls
            // can be compared.
            auto section = std::find_if(sections().begin(), sections().end(),
                                        [name](const Section& s) { return s.name == name; });
            if (section == sections().end()) {
                error(key.source(), fmt::format("unknown key '{}'", key.str()));
                continue;
            }
            const auto* table = node.as_table();
            if (!table) {
                error(key.source(), fmt::format("'{}' must be a table", key.str()));
                continue;
            }
            readSection(*section, *table);
        }
    }

private:
    SettingsLoad& out;
    std::string_view sourceName;
};

// A TOML basic string holding the text unchanged.
std::string tomlString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // character in the comparison below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            out += fmt::format("\\u{:04X}", byte);
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

SettingsLoad parseSettings(std::string_view text, std::string_view sourceName) {
    SettingsLoad out;
    toml::table root;
    try {
        root = toml::parse(text, sourceName);
    } catch (const toml::parse_error& failure) {
        // Settings are still the plain defaults here, because the Reader has not run.
        out.errors.push_back(
            fmt::format("{}:{}: {}", sourceName, failure.source().begin.line, failure.description()));
        return out;
    }
    Reader(out, sourceName).readRoot(root);
    return out;
}

SettingsLoad loadSettings(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail state of text, not of in, so it passes the check below and
    // yields the defaults without an error. A file that did not open leaves in false.
    if (in) {
        text << in.rdbuf();
    }
    if (!in) {
        SettingsLoad out;
        out.errors.push_back(fmt::format("{}: cannot be read", file.string()));
        return out;
    }
    return parseSettings(text.str(), file.string());
}

// Section and key names come from the table that the Reader searches, so what is written here is
// known when it is read back.
std::string settingsExample(const Settings& settings) {
    std::string out =
        "# Settings of the game, given with --config FILE. Every key may be left out: it then keeps\n"
        "# the built-in value shown here.\n";
    for (const Section& section : sections()) {
        out += fmt::format("\n[{}]\n", section.name);
        for (const Field& field : section.fields) {
            // An entry without a comment, such as users.secret_key, follows the previous key
            // directly and shares its comment.
            if (!field.comment.empty()) {
                out += fmt::format("# {}\n", field.comment);
            }
            if (field.text) {
                out += fmt::format("{} = {}\n", field.key, tomlString(settings.*field.text));
                continue;
            }
            out += fmt::format("{} = [\n", field.key);
            // The comma after the last item is valid in a TOML array.
            for (const std::string& item : settings.*field.list) {
                out += fmt::format("    {},\n", tomlString(item));
            }
            out += "]\n";
        }
    }
    return out;
}

} // namespace hostbridge
