#pragma once
// Result codes of the room client. Values not named here come from the server and are passed on.

#include <cstdint>

namespace Realtime {

using ResultCode = int32_t;

constexpr ResultCode RESULT_OK = 0;
constexpr ResultCode RESULT_LOGIN_REFUSED = 1;
constexpr ResultCode RESULT_BAD_CALL = 4;
constexpr ResultCode RESULT_NOT_CONNECTED = 5;
constexpr ResultCode RESULT_TOO_LARGE = 7;
constexpr ResultCode RESULT_RECOVERED = 8;
constexpr ResultCode RESULT_LOST_RECOVERABLE = 9;

// Passed with RESULT_LOGIN_REFUSED when the server lookup failed.
constexpr int32_t REASON_LOOKUP_FAILED = 22;

} // namespace Realtime
