/*
 * Computes the signature a login should carry and compares it with the one given. The labelled
 * fields are joined into one message, which goes through HMAC-SHA1, Base64 and percent-encoding in
 * turn. signatureMatches compares exact bytes, so the given text must still be percent-encoded.
 */
#include "server/rooms/LoginCheck.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>

namespace rooms {

namespace {

std::string encodePercent(const unsigned char* bytes, size_t count) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        const unsigned char c = bytes[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Base64 can contain '+', '/' and '='. For '=', byte 0x3D, the two halves 3 and 13
            // give %3D.
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0xF];
        }
    }
    return out;
}

} // namespace

std::string expectedSignature(std::string_view apiKey, std::string_view timeStamp, std::string_view user,
                              std::string_view version, std::string_view secretKey) {
    std::string message = "apiKey";
    message.append(apiKey).append("timeStamp").append(timeStamp).append("user").append(user);
    message.append("version").append(version);
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int macLength = 0;
    HMAC(EVP_sha1(), secretKey.data(), static_cast<int>(secretKey.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac.data(), &macLength);
    // The 20 bytes of a SHA-1 MAC become 28 characters, and EVP_EncodeBlock adds a NUL that its
    // returned length leaves out.
    std::array<unsigned char, 64> base64{};
    const int length = EVP_EncodeBlock(base64.data(), mac.data(), static_cast<int>(macLength));
    return encodePercent(base64.data(), static_cast<size_t>(length));
}

bool signatureMatches(std::string_view given, std::string_view expected) {
    // The sizes are compared first because CRYPTO_memcmp reads the same count from both; its
    // running time does not depend on where they differ.
    return given.size() == expected.size() && CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

} // namespace rooms
