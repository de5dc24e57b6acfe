#pragma once
// Argon2id password hashes and their checks for every service of the server. Each one takes
// 64 MiB and a good fraction of a second of a core, so only a few run at once in the whole
// process; the others wait their turn for a while and are then refused as busy.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct HashLimits {
    // Hashes and checks at once; with 64 MiB each, three keep the server well under 300 MB.
    int concurrent = 3;
    // How long a request waits for its turn before it is refused.
    std::chrono::milliseconds wait{10000};
};

// Sets the limits for the process; before serving.

enum class PasswordCheck { Match, Mismatch, Busy };

// The hash to store, or nullopt when the server is too busy (or out of memory) to make one.
std::optional<std::string> hashPassword(std::string_view password);

// Checks a password against a stored hash. Without one (no such account) it checks against a
// hash of no password at all, so that an unknown name costs the same time as a wrong password,
// and answers Mismatch.
PasswordCheck checkPassword(const std::optional<std::string>& storedHash, std::string_view password);

} // namespace server
