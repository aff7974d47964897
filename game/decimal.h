// The one reader of a decimal number in the text that comes from outside
// (settings.txt, replays, pack.txt): an optional minus where the caller allows one, then at most
// `mostDigits` digits (leading zeros count), nothing else; a number past int64_t is refused rather
// than wrapped. The caller checks the range it accepts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class Minus { Refused, Allowed };

inline bool parseDecimal(std::string_view text, size_t mostDigits, int64_t& value,
                         Minus minus = Minus::Refused) {
    const bool negative = minus == Minus::Allowed && !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty() || text.size() > mostDigits) return false;
    int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        if (magnitude > (INT64_MAX - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}
