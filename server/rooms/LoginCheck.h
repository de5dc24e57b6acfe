#pragma once
// Checks a login's signature: HMAC-SHA1 under the secret key of
// "apiKey<key>timeStamp<ts>user<name>version<version>", Base64, then percent-encoded.

#include <string>
#include <string_view>

namespace rooms {

std::string expectedSignature(std::string_view apiKey, std::string_view timeStamp, std::string_view user,
                              std::string_view version, std::string_view secretKey);
bool signatureMatches(std::string_view given, std::string_view expected);

} // namespace rooms
