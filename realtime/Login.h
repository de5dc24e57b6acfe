#pragma once
// The signed login request and its timestamp.

#include "realtime/Frames.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace Realtime {

// Seconds a dropped session is kept by the server; sent in the login. Below 1 a loss is final.
extern std::atomic<int32_t> RECOVERY_ALLOWANCE_TIME;

// The keepalive interval, in seconds, that the login announces.
constexpr int LOGIN_KEEPALIVE_SECONDS = 6;

// UTC as the service writes it: the date padded, the time not ("2024-03-05T7:4:9.000Z").
std::string odataUtcDate(std::time_t when);
std::string getODataUTCDateFilter();

std::string percentEncode(std::string_view text);
// HMAC-SHA1 of "apiKey<key>timeStamp<ts>user<user>version<version>" under the secret, in Base64,
// percent-encoded.
std::string loginSignature(std::string_view apiKey, std::string_view timeStamp, std::string_view user,
                           std::string_view version, std::string_view secretKey);

// The login payload for the given timestamp; the frame below stamps the current time.
std::string loginPayload(std::string_view user, std::string_view apiKey, std::string_view secretKey,
                         std::string_view version, std::string_view timeStamp);
Bytes buildAuthRequest(std::string_view user, std::string_view apiKey, std::string_view secretKey,
                       std::string_view version);

// One trace line on standard output: "Realtime:<timestamp>:<text>".
void realtimeTrace(std::string_view text);

} // namespace Realtime
