#pragma once
// The failure of an operation: the HTTP status and the numeric code the client sees in
// {"code", "message"}. Handlers throw it; the service turns it into the answer and rolls back.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace backend {

// The codes the game tells apart keep the numbers the game knows; the rest are ours.
enum class ErrorCode : int32_t {
    InvalidParams = 1000,
    AccountNotFound = 1001,
    InvalidEmailAddress = 1005,
    EmailAddressNotAvailable = 1006,
    InvalidUsername = 1007,
    InvalidPassword = 1008,
    UsernameNotAvailable = 1009,
    AccountAlreadyLinked = 1011,
    LinkedAccountAlreadyClaimed = 1012,
    InvalidSocialToken = 1013,
    InsufficientFunds = 1059,
    NotAuthenticated = 1074,
    UnknownOperation = 1090,
    BodyTooLarge = 1091,
    InternalError = 1123,
    InvalidEmailOrPassword = 1142,
    NoContactEmailAddress = 1325,
    TooManyAttempts = 1200,
    ServerBusy = 1201,
    TooManyMails = 1202,
    DeviceAlreadyLinked = 1203,
    PointsBeyondPlay = 1204,
    QuotaExceeded = 1205,
};

class BackendError : public std::runtime_error {
public:
    BackendError(int status, ErrorCode code, const std::string& message, int64_t retryAfterMilliseconds = 0)
        : std::runtime_error(message)
        , status_(status)
        , code_(code)
        , retryAfter_(retryAfterMilliseconds) {}

    int status() const { return status_; }
    ErrorCode code() const { return code_; }
    // For a refusal that passes with time: how long until the same request may succeed; else 0.
    int64_t retryAfterMilliseconds() const { return retryAfter_; }

private:
    int status_;
    ErrorCode code_;
    int64_t retryAfter_;
};

// The common case: a request the caller can mend.
inline BackendError badRequest(ErrorCode code, const std::string& message) {
    return BackendError(400, code, message);
}

} // namespace backend
