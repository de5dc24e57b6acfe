#pragma once
// Keys, ids and addresses of the game. The built-in values work as they stand; a settings file
// (--config) overrides any subset of them. docs/settings.example.toml is written from the same
// defaults by settingsExample().
//
// Some values are secrets (the profile cipher key, the secret keys, the account password): nothing
// here logs a value, and an error message names the setting and its line, never what it holds.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hostbridge {

// Game-services achievements, unlocked as the leaderboard score reaches each threshold in turn.
inline constexpr std::array<int32_t, 7> kAchievementScores{100, 500, 1000, 5000, 10000, 50000, 100000};

struct Settings {
    // [server] The address of the local services; empty uses 127.0.0.1, or a server run inside.
    std::string serverAddress;

    // [profile] The key that enciphers the save file: 16 printable characters, the same on every
    // install, or saved files no longer open.
    std::string profileCipherKey = "674ylMzdUyjkCWKy";

    // [backend] Shared with the server: the title id (4 hex digits), the account-recovery mail
    // template (16 hex digits) and the account that counts tournament participants (a player id,
    // 16 upper-case hex digits).
    std::string titleId = "B7A3";
    std::string recoveryEmailTemplateId = "5E1D9C0A7F3B2846";
    std::string lazyPlayerId = "00000000000000AA";

    // [game_services] The top-score leaderboard and one achievement per entry of kAchievementScores.
    std::string leaderboardId = "leaderboard_top_coins";
    std::array<std::string, 7> achievementIds{"achievement_coins_100",   "achievement_coins_500",
                                              "achievement_coins_1000",  "achievement_coins_5000",
                                              "achievement_coins_10000", "achievement_coins_50000",
                                              "achievement_coins_100000"};

    // [store] Every product id is this prefix, a point and the product's suffix.
    std::string productPrefix = "com.wrenhaze.games.brassmarigol.emberhall";

    // [links] Opened by the popup menu's more-games entry, the social page buttons and the settings.
    std::string moreGamesAddress = "https://play.google.com/store/apps/developer?id=Wrenhaze+Games";
    std::string socialPageAddress = "https://www.facebook.com/BrassmarigolCasino";
    // The page that the shop's share for coins posts, and the privacy policy of the settings.
    std::string socialShareAddress = "https://www.facebook.com/BrassmarigolCasino/posts/welcome";
    std::string privacyPolicyAddress = "https://www.wrenhaze-games.example/brassmarigol/privacy";

    // [realtime] The room service's application key (sent in the lookup) and the secret that signs
    // the login.
    std::string realtimeApiKey = "b8b1ea873dd3d9905345023c907d9a95";
    std::string realtimeSecretKey = "3bba192286df7da0c56f78d1f2750a19";

    // [users] The user service's key pair and the password of the online accounts it creates.
    std::string userServiceApiKey = "b3f2ea5c3a909221876e014ae502fb46";
    std::string userServiceSecretKey = "d766a2a3cd48109b4d211474741e8fc2";
    std::string onlineAccountPassword = "UMIMzhXjt9lctxaG";

    friend bool operator==(const Settings&, const Settings&) = default;
};

struct SettingsLoad {
    // The defaults with every valid value of the file applied, also when other values had errors.
    Settings settings;
    // One line per problem: "<file>:<line>: <what is wrong>".
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
};

// Reads a settings file over the defaults. An unreadable file is an error of its own.
SettingsLoad loadSettings(const std::filesystem::path& file);

// The same from text; sourceName stands for the file in the messages.
SettingsLoad parseSettings(std::string_view text, std::string_view sourceName);

// A complete settings file with comments that holds the given values.
std::string settingsExample(const Settings& settings = {});

} // namespace hostbridge
