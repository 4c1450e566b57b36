// The five formats with which the game prints currency, prices, rates and durations.
// They are only ever given non-negative values.
#pragma once
#include <cstdint>
#include <string>

#include "core/inline_text.h"

// Digits with "." between groups of three, counted from the right: 1234567 -> "1.234.567". Held
// inline (the counter draws it every frame): room for the 19 digits and 6 dots of the largest.
using DottedNumber = InlineText<25>;
DottedNumber intdots(std::int64_t v);
// Short text with K, M or B; truncates, never rounds: 2125 -> "2.1K".
std::string cost2kmb(double v);
// v rounded down to what cost2kmb shows: 2125 -> 2100. Prices are charged through this.
double kmbcost(double v);
// One decimal at most; a trailing ".0" is dropped: 0.83 -> "0.8", 1.96 -> "2".
std::string zoqformat(double v);
// Clock text from seconds: "05", "01:00", "1:01:01".
std::string time_smh(double v);
