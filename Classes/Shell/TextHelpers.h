#pragma once
// Numbers and times as the player reads them, small string helpers, and the label for a name that
// may be typed in any script.

#include "platform/engine/Label.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// 7654321 gives "7,654,321".
std::string FormatWithCommas(uint64_t n);
// 1,234,567 gives "1.234M" with the fraction and "1M" without; nothing is rounded.
std::string ShortenNumber(uint64_t n, bool withFraction);
// Days alone ("3d") from a day on, else hours, minutes and, under ten minutes, seconds.
std::string FormatRemainingTime(uint32_t seconds);
// The local date as year-month-day.
std::string GetLocalDateString(uint32_t unixTime);

// Appends the pieces of s between the delimiters to out, keeping what out held.
void split(const std::string& s, const std::string& delimiter, std::vector<std::string>& out);
std::string& ltrim(std::string& text);
std::string& rtrim(std::string& text);
std::string& trim(std::string& text);
// Replaces the first occurrence of from; false when there is none.
bool replace(std::string& text, const std::string& from, const std::string& to);

bool isAscii(const char* text);
// There is no translation table: the key is the text. The copy is cut to fit the buffer and is
// always terminated.
void getLocalString(const char* key, char* out, size_t outSize);
// The game font for ASCII text, the system font for any other script.
engine::Ref<engine::Label> createLabelWithMultiString(const std::string& text, float fontSize);
