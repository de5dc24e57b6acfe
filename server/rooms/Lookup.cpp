/*
 * Answers with the address only after comparing keys in constant time.
 */
#include "server/rooms/Lookup.h"

#include "server/rooms/Json.h"

#include <openssl/crypto.h>

namespace rooms {

LookupReply lookupReply(std::string_view givenApiKey, std::string_view apiKey, std::string_view address) {
    // The lengths must agree first, as CRYPTO_memcmp reads apiKey.size() bytes from both buffers.
    const bool known = givenApiKey.size() == apiKey.size() &&
                       CRYPTO_memcmp(givenApiKey.data(), apiKey.data(), apiKey.size()) == 0;
    if (!known) {
        return {403, JsonOut().number("code", 403).text("message", "unknown api key").str()};
    }
    return {200, JsonOut().text("address", address).str()};
}

} // namespace rooms
