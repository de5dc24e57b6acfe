/*
 * Fills the player card from a profile or from JSON text, and writes it back as JSON. The number
 * types narrow on the way in: profile values through saturated, JSON numbers through jsonInt32, so
 * both end as 32-bit values. The name is touched by none of these paths and must be set
 * separately.
 */
#include "Classes/Capsa/Rules/CapsaPlayer.h"

#include "Classes/Capsa/Rules/CapsaJson.h"
#include "Classes/Profile/PlayerProfile.h"

#include <algorithm>
#include <limits>

namespace {

// The comparison is made in 64 bits, before narrowing, so 3000000000 becomes 2147483647 instead of
// wrapping to a negative number.
int32_t saturated(uint64_t value) {
    return static_cast<int32_t>(std::min<uint64_t>(value, std::numeric_limits<int32_t>::max()));
}

} // namespace

void CapsaPlayer::init(const PlayerProfile& profile) {
    init(profile.getLevel(), profile.getCoins(), profile.getFBUserPictureURL());
}

void CapsaPlayer::init(uint64_t level, uint64_t coins, const std::string& url) {
    m_level = saturated(level);
    m_gold = saturated(coins);
    m_url = url;
}

std::string CapsaPlayer::toJSONString() const {
    capsa::Json card(cJSON_CreateObject());
    cJSON_AddNumberToObject(card.get(), "level", m_level);
    cJSON_AddNumberToObject(card.get(), "gold", m_gold);
    cJSON_AddStringToObject(card.get(), "url", m_url.c_str());
    return capsa::printJson(card.get());
}

void CapsaPlayer::fromJSONString(const std::string& text) {
    const capsa::Json card(cJSON_Parse(text.c_str()));
    // Text that does not parse gives a null item, which fails this test as well.
    if (!cJSON_IsObject(card.get())) {
        return;
    }
    // Each member is judged alone: a level given as text keeps the old level, while a valid gold
    // beside it is still taken.
    if (const std::optional<int32_t> level =
            capsa::jsonInt32(cJSON_GetObjectItemCaseSensitive(card.get(), "level"))) {
        m_level = *level;
    }
    if (const std::optional<int32_t> gold =
            capsa::jsonInt32(cJSON_GetObjectItemCaseSensitive(card.get(), "gold"))) {
        m_gold = *gold;
    }
    const cJSON* url = cJSON_GetObjectItemCaseSensitive(card.get(), "url");
    if (cJSON_IsString(url)) {
        // Copies the text, which belongs to the parsed card and is freed with it on return.
        m_url = url->valuestring;
    }
}
