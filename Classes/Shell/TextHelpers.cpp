/*
 * Turns numbers, times and names into display text and edits strings with plain standard-library
 * code. The functions keep no state between calls. The number helpers use integer arithmetic only,
 * so digits are cut and never rounded up. The trim functions and replace change the caller's
 * string in place, while the formatters return a new one.
 */
#include "Classes/Shell/TextHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>

namespace {
// The fraction digits after q: fewer as q grows, so that the text keeps about four digits.
int32_t fractionDigits(uint64_t q) {
    return q <= 9 ? 3 : (q <= 99 ? 2 : 1);
}

std::string shortened(uint64_t n, uint64_t unit, const char* suffix, bool withFraction) {
    const uint64_t q = n / unit;
    std::string text = std::to_string(q);
    if (withFraction) {
        const int32_t digits = fractionDigits(q);
        uint64_t divisor = unit;
        for (int32_t i = 0; i < digits; ++i) {
            divisor /= 10;
        }
        // For 12,345 in thousands, q is 12, two digits are wanted and the divisor falls from 1000
        // to 10, so 345 / 10 gives 34 and the text "12.34K".
        const uint64_t fraction = (n - q * unit) / divisor;
        // The fraction is padded with zeros to its full width: 1,050 gives "1.050K", where a bare
        // 50 would read as half a thousand. A fraction cut to zero is dropped, so 100,050 gives
        // "100K".
        if (fraction > 0) {
            text += fmt::format(".{:0{}}", fraction, digits);
        }
    }
    return text + suffix;
}

bool isSpace(char c) {
    // The cast matters because std::isspace is undefined for negative values, which the bytes of
    // non-ASCII text are where char is signed.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
} // namespace

std::string FormatWithCommas(uint64_t n) {
    // By hand: a stream with a grouping locale costs more than the balance label's whole frame.
    constexpr size_t Group = 3;
    const std::string digits = std::to_string(n);
    std::string text;
    text.reserve(digits.size() + digits.size() / Group);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is still to come: in 7654321 before
        // the 6 (six left) and before the 3 (three left). The test on i keeps one from leading a
        // number such as 123456.
        if (i > 0 && (digits.size() - i) % Group == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

std::string ShortenNumber(uint64_t n, bool withFraction) {
    if (n < 1000) {
        return std::to_string(n);
    }
    if (n < 1000000) {
        return shortened(n, 1000, "K", withFraction);
    }
    return shortened(n, 1000000, "M", withFraction);
}

std::string FormatRemainingTime(uint32_t seconds) {
    if (seconds >= 86400) {
        return fmt::format("{}d", seconds / 86400);
    }
    const uint32_t h = seconds / 3600;
    const uint32_t m = seconds % 3600 / 60;
    const uint32_t s = seconds % 60;
    std::vector<std::string> parts;
    if (h > 0) {
        parts.push_back(fmt::format("{:02}h", h));
    }
    if (h > 0 || m > 0) {
        parts.push_back(fmt::format("{:02}m", m));
    }
    // Below one minute this is the only part, so the list is never empty: 0 gives "00s", 599 gives
    // "09m 59s", 600 gives "10m" and 3600 gives "01h 00m".
    if (h == 0 && m < 10) {
        parts.push_back(fmt::format("{:02}s", s));
    }
    return fmt::format("{}", fmt::join(parts, " "));
}

std::string GetLocalDateString(uint32_t unixTime) {
    const std::time_t time = static_cast<std::time_t>(unixTime);
    std::tm local{};
    localtime_r(&time, &local);
    char buffer[80];
    const size_t length = std::strftime(buffer, sizeof buffer, "%F", &local);
    return std::string(buffer, length);
}

void split(const std::string& s, const std::string& delimiter, std::vector<std::string>& out) {
    if (s.empty()) {
        return;
    }
    // An empty delimiter is found at every position without moving start on, so the loop below
    // would never end.
    if (delimiter.empty()) {
        out.push_back(s);
        return;
    }
    size_t start = 0;
    while (true) {
        const size_t found = s.find(delimiter, start);
        // Empty pieces are kept: "a,,b," split at "," gives "a", "", "b" and "".
        out.push_back(s.substr(start, found == std::string::npos ? std::string::npos : found - start));
        if (found == std::string::npos) {
            return;
        }
        start = found + delimiter.size();
    }
}

std::string& ltrim(std::string& text) {
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), [](char c) { return !isSpace(c); }));
    return text;
}

std::string& rtrim(std::string& text) {
    // base() of the reverse iterator points just past the last character that is not a space; for
    // a text of spaces alone it is begin(), and everything is erased.
    text.erase(std::find_if(text.rbegin(), text.rend(), [](char c) { return !isSpace(c); }).base(),
               text.end());
    return text;
}

std::string& trim(std::string& text) {
    return ltrim(rtrim(text));
}

bool replace(std::string& text, const std::string& from, const std::string& to) {
    // An empty from is found at position 0, so to is then inserted at the front and the result is
    // true.
    const size_t found = text.find(from);
    if (found == std::string::npos) {
        return false;
    }
    text.replace(found, from.size(), to);
    return true;
}

bool isAscii(const char* text) {
    for (; *text; ++text) {
        // Where char is signed, bytes from 128 up are negative and would pass this test without
        // the cast.
        if (static_cast<unsigned char>(*text) >= 128) {
            return false;
        }
    }
    return true;
}

void getLocalString(const char* key, char* out, size_t outSize) {
    // With no room even for the terminator nothing is written; outSize - 1 below would wrap round
    // to a huge length.
    if (outSize == 0) {
        return;
    }
    const size_t length = std::min(std::strlen(key), outSize - 1);
    std::memcpy(out, key, length);
    out[length] = '\0';
}

engine::Ref<engine::Label> createLabelWithMultiString(const std::string& text, float fontSize) {
    engine::Ref<engine::Label> label =
        isAscii(text.c_str())
            ? engine::Label::createWithTTF(text, "fonts/Berlin.ttf", fontSize, {}, engine::TextAlign::Left,
                                           engine::VerticalAlign::Top)
            : engine::Label::createWithSystemFont(text, "arial", fontSize, {}, engine::TextAlign::Left,
                                                  engine::VerticalAlign::Top);
    return label;
}
