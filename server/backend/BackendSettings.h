#pragma once
// Values the backend shares with the game's settings, and its own limits. The game's settings
// file carries the same three identifiers; a deployment changes them in both places.

#include <cstddef>
#include <cstdint>
#include <string>

namespace backend {

struct BackendSettings {
    std::string titleId = "B7A3";
    std::string recoveryTemplateId = "5E1D9C0A7F3B2846";
    // The participants counter of the tournaments.
    std::string lazyPlayerId = "00000000000000AA";

    int64_t ticketLifetime = 24 * 3600;
    int64_t socialTokenLifetime = 30 * 24 * 3600;
    // The serialized profile grows with play; the rest of a request is small.
    size_t bodyLimit = 4 * 1024 * 1024;
    size_t progressLimit = 3 * 1024 * 1024;
    size_t plainValueLimit = 256;

    int64_t startingCoins = 20000;
    int64_t startingGems = 10;
};

} // namespace backend
