// The one decimal reader: what it takes and what it refuses, for every
// reader of the player's files that goes through it.
#include "game/decimal.h"

#include <gtest/gtest.h>

namespace {

// A text with the limits it is read under, and the outcome; value is compared only where read is
// true.
struct Case {
    const char* text;
    size_t mostDigits;
    Minus minus;
    bool read;
    int64_t value;
};

TEST(Decimal, TakesDigitsAndAnAllowedMinusAndRefusesTheRest) {
    // The minus does not count towards mostDigits, so "-12" passes with 2, while leading zeros do,
    // so "007" is given 3. With 40 digits allowed, only the range of int64_t can refuse
    // 9223372036854775808, one more than INT64_MAX.
    const Case cases[] = {
        {"0", 2, Minus::Refused, true, 0},
        {"42", 2, Minus::Refused, true, 42},
        {"007", 3, Minus::Refused, true, 7},
        {"123", 2, Minus::Refused, false, 0},
        {"", 2, Minus::Refused, false, 0},
        {"-5", 2, Minus::Refused, false, 0},
        {"-5", 2, Minus::Allowed, true, -5},
        {"-12", 2, Minus::Allowed, true, -12},
        {"-", 2, Minus::Allowed, false, 0},
        {"--1", 3, Minus::Allowed, false, 0},
        {"+1", 2, Minus::Refused, false, 0},
        {"1a", 2, Minus::Refused, false, 0},
        {" 1", 2, Minus::Refused, false, 0},
        {"9223372036854775807", 40, Minus::Refused, true, INT64_MAX},
        {"9223372036854775808", 40, Minus::Refused, false, 0},
        {"99999999999999999999999", 40, Minus::Refused, false, 0},
    };
    for (const Case& c : cases) {
        // No row expects -99, so a parse that reports success without storing a number fails.
        int64_t value = -99;
        EXPECT_EQ(parseDecimal(c.text, c.mostDigits, value, c.minus), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

}  // namespace
