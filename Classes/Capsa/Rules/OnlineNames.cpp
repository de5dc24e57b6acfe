/*
 * Builds and takes apart the texts that online clients exchange. A plain name passes through
 * Base64 on its way out and is decoded and cut at the separator for display. Pings, invitations
 * and chat pictures are plain strings that begin with a fixed marker, and each reader tests that
 * marker first and returns nullopt if it is absent. Numbers inside these texts go through the
 * clamping readers, so an odd value still gives a number in range.
 */
#include "Classes/Capsa/Rules/OnlineNames.h"

#include "Classes/Capsa/Rules/DecimalText.h"
#include "Classes/Profile/PlayerProfile.h"

#include <array>
#include <limits>

namespace capsa {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char Padding = '=';
constexpr int32_t NotInAlphabet = -1;

// Inverts the alphabet: the entry for 'A' is 0 and the one for '/' is 63. Lookups must cast to
// unsigned char, since a plain char may be negative and would index outside the table.
std::array<int32_t, 256> decodingTable() {
    std::array<int32_t, 256> table{};
    table.fill(NotInAlphabet);
    for (size_t at = 0; at < Alphabet.size(); ++at) {
        table[static_cast<unsigned char>(Alphabet[at])] = static_cast<int32_t>(at);
    }
    return table;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    // Each round packs up to three bytes into 24 bits and emits four letters of six bits. The two
    // bytes "Ab" form 0x416200, whose groups 16, 22 and 8 give "QWI", and one padding sign fills
    // the block.
    for (size_t at = 0; at < bytes.size(); at += 3) {
        const size_t left = bytes.size() - at;
        uint32_t block = static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 16;
        if (left > 1) {
            block |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
        }
        if (left > 2) {
            block |= static_cast<unsigned char>(bytes[at + 2]);
        }
        out += Alphabet[(block >> 18) & 63];
        out += Alphabet[(block >> 12) & 63];
        out += left > 1 ? Alphabet[(block >> 6) & 63] : Padding;
        out += left > 2 ? Alphabet[block & 63] : Padding;
    }
    return out;
}

// Reverses base64Encode and refuses the whole text on the first bad letter, so no partial result
// gets out. Empty text is valid and decodes to an empty string, which differs from nullopt.
std::optional<std::string> base64Decode(std::string_view text) {
    static const std::array<int32_t, 256> table = decodingTable();
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        uint32_t block = 0;
        size_t padded = 0;
        for (size_t offset = 0; offset < 4; ++offset) {
            const char letter = text[at + offset];
            // Padding may only close the last block, in its last one or two places.
            if (letter == Padding && last && offset >= 2) {
                ++padded;
                // The shift keeps the letters already read in their places, so the byte extraction
                // below works the same for padded blocks: "QWI=" still forms 0x416200 and yields
                // two bytes.
                block <<= 6;
                continue;
            }
            const int32_t value = table[static_cast<unsigned char>(letter)];
            // A letter after a padding sign is refused too, as in "QQ=A".
            if (value == NotInAlphabet || padded > 0) {
                return std::nullopt;
            }
            block = (block << 6) | static_cast<uint32_t>(value);
        }
        out += static_cast<char>((block >> 16) & 0xFF);
        if (padded < 2) {
            out += static_cast<char>((block >> 8) & 0xFF);
        }
        if (padded < 1) {
            out += static_cast<char>(block & 0xFF);
        }
    }
    return out;
}

std::string plainUserName(bool hasFacebook, const std::string& facebookName, const std::string& playerId,
                          const std::string& userName) {
    if (hasFacebook) {
        return facebookName + std::string(FacebookSeparator) + playerId;
    }
    return userName;
}

std::string plainUserName(const PlayerProfile& profile) {
    return plainUserName(!profile.getFBUserID().empty(), profile.getFBUserName(), profile.getPlayfabID(),
                         profile.getUserName());
}

std::string onlineUserName(std::string_view plainName) {
    // Without a zero byte, find returns npos and substr keeps the whole name.
    return base64Encode(plainName.substr(0, plainName.find('\0')));
}

std::string displayUserName(std::string_view onlineName) {
    const std::optional<std::string> plain = base64Decode(onlineName);
    if (!plain) {
        return std::string(onlineName);
    }
    return plain->substr(0, plain->find(FacebookSeparator));
}

// The percent sign is escaped as well, so two different names never give the same result. For
// example, "a/b" becomes "a%2Fb" and "a%2Fb" becomes "a%252Fb".
std::string fileSafeName(std::string_view name) {
    constexpr std::string_view Hex = "0123456789ABCDEF";
    std::string out;
    for (char letter : name) {
        const auto byte = static_cast<unsigned char>(letter);
        const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '_';
        if (kept) {
            out += letter;
        } else {
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        }
    }
    return out;
}

std::string pingText(const std::string& onlineName, int64_t unixTime) {
    return std::string(PingUserMarker) + onlineName + std::string(PingTimeMarker) + std::to_string(unixTime);
}

bool isPing(std::string_view text) {
    return startsWith(text, PingUserMarker);
}

std::optional<int32_t> pingTime(std::string_view text) {
    if (!isPing(text)) {
        return std::nullopt;
    }
    // The first time marker is the right one as long as the name is Base64, whose alphabet has no
    // '#'.
    const size_t marker = text.find(PingTimeMarker);
    if (marker == std::string_view::npos) {
        return std::nullopt;
    }
    // If no digits follow the marker, the time reads as 0 rather than nullopt.
    return readInt32(text.substr(marker + PingTimeMarker.size()));
}

std::string invitationText(const std::string& roomId, uint32_t stake) {
    return std::string(InvitationMarker) + roomId + std::string(InvitationStakeMarker) +
           std::to_string(stake);
}

// The text "#@inv@#ABCDEFGHIJ#@deposite@#500" gives room "ABCDEFGHIJ" and stake 500. Only the two
// markers are required: the room id is taken as it stands, whatever its length, and a stake
// without digits reads as 0.
std::optional<Invitation> parseInvitation(std::string_view text) {
    if (!startsWith(text, InvitationMarker)) {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(InvitationMarker.size());
    const size_t marker = rest.find(InvitationStakeMarker);
    if (marker == std::string_view::npos) {
        return std::nullopt;
    }
    return Invitation{std::string(rest.substr(0, marker)),
                      readUInt32(rest.substr(marker + InvitationStakeMarker.size()))};
}

std::string chatPictureText(const std::string& picturePath) {
    return std::string(ChatPictureMarker) + picturePath;
}

std::optional<std::string> chatPicturePath(std::string_view text) {
    if (!startsWith(text, ChatPictureMarker)) {
        return std::nullopt;
    }
    // What follows the marker is returned unchanged and may be empty.
    return std::string(text.substr(ChatPictureMarker.size()));
}

} // namespace capsa
