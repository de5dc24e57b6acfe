/*
 * Builds the login frame: it stamps the current UTC time, signs that stamp with the user, key and
 * version, and wraps the fields and signature in a JSON payload. The signature covers the
 * timestamp, so both must come from the same string; buildAuthRequest takes the time once and
 * passes it down. The secret only keys the HMAC and is not itself put in the payload.
 */
#include "realtime/Login.h"

#include "realtime/Json.h"

#include <cjson/cJSON.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <cstdio>
#include <iostream>

namespace Realtime {

std::atomic<int32_t> RECOVERY_ALLOWANCE_TIME{0};

std::string odataUtcDate(std::time_t when) {
    std::tm utc{};
    // gmtime_r fills the local struct instead of a shared static one, so threads can format times
    // concurrently.
    gmtime_r(&when, &utc);
    std::array<char, 64> text{};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 2024-03. The milliseconds
    // are a constant 000 because time_t is taken as whole seconds.
    std::snprintf(text.data(), text.size(), "%d-%02d-%02dT%d:%d:%d.000Z", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text.data();
}

std::string getODataUTCDateFilter() {
    return odataUtcDate(std::time(nullptr));
}

std::string percentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Without the unsigned cast, a byte above 0x7F could be negative and index outside hex.
        // The two bytes C3 A9 become "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

std::string loginSignature(std::string_view apiKey, std::string_view timeStamp, std::string_view user,
                           std::string_view version, std::string_view secretKey) {
    std::string signedText;
    // Names and values are joined with no separators, so their order and spelling are part of what
    // is signed.
    signedText.append("apiKey").append(apiKey).append("timeStamp").append(timeStamp);
    signedText.append("user").append(user).append("version").append(version);

    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestLength = 0;
    HMAC(EVP_sha1(), secretKey.data(), static_cast<int>(secretKey.size()),
         reinterpret_cast<const unsigned char*>(signedText.data()), signedText.size(), digest.data(),
         &digestLength);

    // Base64 needs 4 characters for every 3 bytes begun, plus the terminating zero that
    // EVP_EncodeBlock writes. A 20-byte SHA-1 digest gives 28 characters, the last a "=" that
    // becomes "%3D".
    std::array<unsigned char, 4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1> base64{};
    const int encoded = EVP_EncodeBlock(base64.data(), digest.data(), static_cast<int>(digestLength));
    return percentEncode(
        std::string_view(reinterpret_cast<const char*>(base64.data()), static_cast<size_t>(encoded)));
}

std::string loginPayload(std::string_view user, std::string_view apiKey, std::string_view secretKey,
                         std::string_view version, std::string_view timeStamp) {
    // cJSON needs zero-terminated text, which a string_view does not promise, hence the copies.
    const std::string key(apiKey);
    const std::string versionText(version);
    const std::string stamp(timeStamp);
    const std::string name(user);
    const std::string signature = loginSignature(apiKey, timeStamp, user, version, secretKey);
    JsonPtr object(cJSON_CreateObject());
    cJSON_AddItemToObject(object.get(), "apiKey", cJSON_CreateString(key.c_str()));
    cJSON_AddItemToObject(object.get(), "version", cJSON_CreateString(versionText.c_str()));
    cJSON_AddItemToObject(object.get(), "timeStamp", cJSON_CreateString(stamp.c_str()));
    cJSON_AddItemToObject(object.get(), "user", cJSON_CreateString(name.c_str()));
    cJSON_AddItemToObject(object.get(), "signature", cJSON_CreateString(signature.c_str()));
    cJSON_AddItemToObject(object.get(), "keepalive", cJSON_CreateNumber(LOGIN_KEEPALIVE_SECONDS));
    // Read when the payload is built, so a later change reaches the server only with the next
    // login.
    cJSON_AddItemToObject(object.get(), "recoverytime", cJSON_CreateNumber(RECOVERY_ALLOWANCE_TIME.load()));
    return printJson(object.get());
}

Bytes buildAuthRequest(std::string_view user, std::string_view apiKey, std::string_view secretKey,
                       std::string_view version) {
    return buildRequest(RequestCode::Login,
                        loginPayload(user, apiKey, secretKey, version, getODataUTCDateFilter()));
}

void realtimeTrace(std::string_view text) {
    std::cerr << "Realtime:" << getODataUTCDateFilter() << ":" << text << std::endl;
}

} // namespace Realtime
