// Decimal numbers for the writers' output, formatted the same on every machine: a full
// stop before the decimals whatever the user's locale, rounded half away from zero.
#pragma once
#include <string>

// value with exactly `decimals` digits after the point (0-9): 457.2 with 6 gives
// "457.200000", -0.00004 with 4 gives "0.0000".
std::string FormatFixed(double value, int decimals);
