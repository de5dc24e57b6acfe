// The account and social identity, one-time flags, news read, the pending rewarded video,
// per-game statistics and the tournament entries.

#include "Classes/Profile/PlayerProfile.h"

#include <cstdlib>

namespace {
// These spellings are where the values live in the profile: a changed key would leave the old
// entry unread, and its getter would fall back to the default.
constexpr char kSignedInKey[] = "isAlreadySignin";
constexpr char kPageLikedKey[] = "FBPageLiked";
constexpr char kRatedKey[] = "userGivenRating";
// Joined in front of an id or a game name, so message "42" is kept under "MSG:42" and cannot
// collide with a plain key of the same name.
constexpr char kMessagePrefix[] = "MSG:";
constexpr char kRewardedPopupKey[] = "RewardedPopupScreen";
constexpr char kBetStatsPrefix[] = "STATS_TOTAL_BET_";
constexpr char kWinStatsPrefix[] = "STATS_TOTAL_WIN_";
constexpr char kWheelBonusKey[] = "WheelBonusTime";
constexpr char kTournamentsCollection[] = "tournaments";
} // namespace

// The identity getters pass an empty string as the default, so a caller cannot tell a text that
// was never set from one that was set to empty.
std::string PlayerProfile::getUserName() const {
    return getStringValue("UserName", {});
}
void PlayerProfile::setUserName(std::string name) {
    setStringValue("UserName", std::move(name));
}
std::string PlayerProfile::getEmail() const {
    return getStringValue("UserEmail", {});
}
void PlayerProfile::setEmail(std::string email) {
    setStringValue("UserEmail", std::move(email));
}
std::string PlayerProfile::getPlayfabID() const {
    return getStringValue("PlayfabID", {});
}
void PlayerProfile::setPlayfabID(std::string id) {
    setStringValue("PlayfabID", std::move(id));
}
std::string PlayerProfile::getFBUserID() const {
    return getStringValue("FBUserID", {});
}
void PlayerProfile::setFBUserID(std::string id) {
    setStringValue("FBUserID", std::move(id));
}
std::string PlayerProfile::getFBUserName() const {
    return getStringValue("FBUserName", {});
}
void PlayerProfile::setFBUserName(std::string name) {
    setStringValue("FBUserName", std::move(name));
}
std::string PlayerProfile::getFBUserEmail() const {
    return getStringValue("FBUserEmail", {});
}
void PlayerProfile::setFBUserEmail(std::string email) {
    setStringValue("FBUserEmail", std::move(email));
}
std::string PlayerProfile::getFBUserPictureURL() const {
    return getStringValue("FBUserPictureURL", {});
}
void PlayerProfile::setFBUserPictureURL(std::string url) {
    setStringValue("FBUserPictureURL", std::move(url));
}

// Signing in counts only the value 1; the two rewards count any value but 0.
bool PlayerProfile::isAlreadySignin() const {
    return getUIntValue(kSignedInKey, 0) == 1;
}
// Goes both ways: false writes 0 over an earlier 1, whereas the setters for the page like and the
// rating take no argument and can just set their flag.
void PlayerProfile::setAlreadySignin(bool signedIn) {
    setUIntValue(kSignedInKey, signedIn ? 1 : 0);
}
bool PlayerProfile::isFacebookPageLiked() const {
    return getUIntValue(kPageLikedKey, 0) != 0;
}
void PlayerProfile::setFacebookPageLiked() {
    setUIntValue(kPageLikedKey, 1);
}
bool PlayerProfile::isUserGivenRating() const {
    return getUIntValue(kRatedKey, 0) != 0;
}
void PlayerProfile::setUserGivenRating() {
    setUIntValue(kRatedKey, 1);
}

// Each message has an entry of its own, so marking one leaves the others alone, and marking it
// twice writes the same 1 again.
void PlayerProfile::setMessageRead(const std::string& messageId) {
    setUIntValue(kMessagePrefix + messageId, 1);
}

bool PlayerProfile::getMessageRead(const std::string& messageId) const {
    return getUIntValue(kMessagePrefix + messageId, 0) == 1;
}

uint32_t PlayerProfile::typeRewardedPopupScreen() const {
    return getUIntValue(kRewardedPopupKey, 0);
}

void PlayerProfile::setRewardedPopupScreen(int32_t type) {
    // -1, the slot machine's "cleared", reads back as 4,294,967,295: no offer.
    setUIntValue(kRewardedPopupKey, static_cast<uint32_t>(type));
}

// The running total is read, added to and written back in 64 bits: 4,000,000,000 plus a bet of
// 500,000,000 gives 4,500,000,000, which 32 bits could not hold. A game without an entry starts
// from 0.
void PlayerProfile::statsAddBetAmount(const std::string& game, uint32_t amount) {
    const std::string key = kBetStatsPrefix + game;
    setULongLongValue(key, getULongLong(key, 0) + amount);
}

void PlayerProfile::statsAddWinAmount(const std::string& game, uint32_t amount) {
    const std::string key = kWinStatsPrefix + game;
    setULongLongValue(key, getULongLong(key, 0) + amount);
}

uint64_t PlayerProfile::statsGetBetAmount(const std::string& game) const {
    return getULongLong(kBetStatsPrefix + game, 0);
}

uint64_t PlayerProfile::statsGetWinAmount(const std::string& game) const {
    return getULongLong(kWinStatsPrefix + game, 0);
}

uint32_t PlayerProfile::getWheelBonusTime() const {
    return getUIntValue(kWheelBonusKey, 0);
}

void PlayerProfile::setWheelBonusTime(uint32_t unixSeconds) {
    setUIntValue(kWheelBonusKey, unixSeconds);
}

// The entry's text is a version number, and it has to be lower than the given one: an entry of "3"
// gives true for version 4 and false for version 3.
bool PlayerProfile::isPreviousTournamentStarted(const std::string& tournamentId, uint32_t version) const {
    const std::string entered = getCollectionItem(kTournamentsCollection, tournamentId);
    // Without this check strtol would turn an empty text into 0, and a tournament without an entry
    // would count as started for each version from 1 up.
    if (entered.empty()) {
        return false;
    }
    return static_cast<uint32_t>(std::strtol(entered.c_str(), nullptr, 10)) < version;
}
