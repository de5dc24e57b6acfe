#pragma once
// The profile's settings. The defaults are the values the settings file carries; the start-up
// hands over what the settings file says.

#include <array>
#include <string>

struct ProfileSettings {
    // Enciphers the save file: 16 printable characters, the same on every install, since a file
    // reads back only under the key that wrote it. Never logged.
    std::string cipherKey = "q7Lm#2vR9tWx!4Pz";
    // The game service's leaderboard of the score.
    std::string leaderboardId = "leaderboard_top_score";
    // The score achievements, one per threshold of 100, 500, 1,000, 5,000, 10,000, 50,000 and
    // 100,000 points, in that order.
    std::array<std::string, 7> achievementIds{
        "achievement_score_100",    "achievement_score_500",   "achievement_score_1000",
        "achievement_score_5000",   "achievement_score_10000", "achievement_score_50000",
        "achievement_score_100000",
    };

    // Whether the cipher key has the required form.
    bool isCipherKeyValid() const;
};
