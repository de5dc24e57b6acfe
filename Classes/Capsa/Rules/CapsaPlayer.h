#pragma once
// The player card of the online game: what the other players see of a player (level, coins and
// picture). Each client publishes its own as the custom data of its realtime user and reads the
// others' from theirs.

#include <cstdint>
#include <string>

class PlayerProfile;

class CapsaPlayer {
public:
    // Takes level, coins and picture address from the profile; the name stays.
    void init(const PlayerProfile& profile);
    // The same from the values themselves. Both numbers saturate at the largest 32-bit value,
    // so that a rich player is never shown in debt.
    void init(uint64_t level, uint64_t coins, const std::string& url);

    // {"level": n, "gold": n, "url": text}, formatted; the name is not part of it.
    std::string toJSONString() const;
    // Takes each member that is present and of its type; any other text changes nothing.
    void fromJSONString(const std::string& text);

    std::string m_name;
    int32_t m_level = 0;
    int32_t m_gold = 0;
    std::string m_url;
};
