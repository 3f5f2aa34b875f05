/*
 * Rounds the magnitude, scaled by 10^decimals, to whole units, then writes the integer part and a
 * zero-padded fraction from those units. A minus sign is added only when some unit remains.
 */
#include "control/exchange/FixedNumber.h"

#include <cmath>
#include <cstdint>

std::string FormatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    if (!std::isfinite(value)) value = 0;
    uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    double scaled = std::fabs(value) * static_cast<double>(scale);
    // Beyond what 64 bits hold the writers have no use for decimals.
    if (scaled > 9.0e18) scaled = 9.0e18;
    // floor(x + 0.5) on the magnitude rounds halves away from zero: 0.125 with 2 decimals scales
    // to 12.5, which rounds to 13 and prints "0.13".
    uint64_t units = static_cast<uint64_t>(std::floor(scaled + 0.5));
    std::string text = std::to_string(units / scale);
    if (decimals > 0) {
        std::string fraction = std::to_string(units % scale);
        text += '.';
        // Pads the fraction with leading zeros: 5 units with 3 decimals gives fraction "5",
        // written as "005".
        text.append(static_cast<size_t>(decimals) - fraction.size(), '0');
        text += fraction;
    }
    if (value < 0 && units != 0) text.insert(text.begin(), '-');
    return text;
}
