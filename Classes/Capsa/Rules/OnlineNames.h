#pragma once
// How the online game names its players and the fixed texts its clients signal each other with.
// A player's one name everywhere online is the Base64 of his plain name; names and markers are
// compared byte for byte.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class PlayerProfile;

namespace capsa {

// Between the social-network name and the backend player id in the plain name.
inline constexpr std::string_view FacebookSeparator = "@fbuser#!$";

inline constexpr std::string_view PingUserMarker = "#@monitor_user@#";
inline constexpr std::string_view PingTimeMarker = "#@monitor_time@#";
inline constexpr std::string_view KickMarker = "#@kickout@#";
inline constexpr std::string_view InvitationMarker = "#@inv@#";
inline constexpr std::string_view InvitationStakeMarker = "#@deposite@#";
inline constexpr std::string_view AcceptMarker = "#@acp@#";
inline constexpr std::string_view RejectMarker = "#@rjt@#";
inline constexpr std::string_view ChatPictureMarker = "#chatemoji";

// The plain name: the social-network name, the separator and the backend id for a player with a
// connected account, else his own user name.
std::string plainUserName(bool hasFacebook, const std::string& facebookName, const std::string& playerId,
                          const std::string& userName);
// The same from the profile: a stored social-network user id means a connected account.
std::string plainUserName(const PlayerProfile& profile);
// The Base64 of the plain name's bytes up to its first zero byte.
std::string onlineUserName(std::string_view plainName);
// The decoded name, cut before the separator. A name that is not Base64 is shown as it came.
std::string displayUserName(std::string_view onlineName);

// Standard Base64 with padding.
std::string base64Encode(std::string_view bytes);
std::optional<std::string> base64Decode(std::string_view text);

// A name made safe to stand as one file name in a folder: letters, digits, '-' and '_' stay, every
// other byte becomes '%' and two upper-case hex digits (Base64's '/' would open a folder).
std::string fileSafeName(std::string_view name);

std::string pingText(const std::string& onlineName, int64_t unixTime);
bool isPing(std::string_view text);
// The sending time of a ping, clamped to 32 bits; nullopt when the text is no ping.
std::optional<int32_t> pingTime(std::string_view text);

struct Invitation {
    std::string roomId;
    uint32_t stake = 0;
};
// The stake is the room's unit when it bets coins, else 0.
std::string invitationText(const std::string& roomId, uint32_t stake);
// Nullopt when the text is no invitation; a negative stake reads as 0, a huge one as the largest.
std::optional<Invitation> parseInvitation(std::string_view text);

std::string chatPictureText(const std::string& picturePath);
// The picture path of a room-chat picture message; nullopt for ordinary chat.
std::optional<std::string> chatPicturePath(std::string_view text);

} // namespace capsa
