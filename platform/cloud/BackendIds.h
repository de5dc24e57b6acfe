#pragma once
// The identifiers that the game and its backend share. A deployment that changes one changes it
// here, for both.

#include <string_view>

namespace cloud {

inline constexpr std::string_view titleId = "B7A3";
inline constexpr std::string_view recoveryTemplateId = "5E1D9C0A7F3B2846";
// The participants counter of the tournaments.
inline constexpr std::string_view lazyPlayerId = "00000000000000AA";

} // namespace cloud
