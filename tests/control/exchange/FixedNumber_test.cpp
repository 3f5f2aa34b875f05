/*
 * Checks that FormatFixed writes the requested decimals with a full stop, rounds halves away from
 * zero, and drops the sign of a result that rounds to zero.
 */
#include <gtest/gtest.h>
#include <clocale>
#include "control/exchange/FixedNumber.h"

TEST(FixedNumber, AlwaysAFullStopAndRoundedHalfAwayFromZero) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {457.2, 6, "457.200000"},
        {342.9, 6, "342.900000"},
        {457.2f, 4, "457.2000"},
        {1, 4, "1.0000"},
        {0, 4, "0.0000"},
        {-0.00004, 4, "0.0000"},
        {-12.34567, 4, "-12.3457"},
        {0.5, 0, "1"},
        {10.5, 2, "10.50"},
        {2.005, 1, "2.0"},
        {1e300, 2, "90000000000000000.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;

    // A locale with a decimal comma changes nothing.
    if (std::setlocale(LC_NUMERIC, "German_Germany.1252") || std::setlocale(LC_NUMERIC, "de-DE")) {
        // Runs only if one of the two locale names is accepted; afterwards the C locale is
        // restored for later tests.
        EXPECT_EQ(FormatFixed(457.2, 6), "457.200000");
        std::setlocale(LC_NUMERIC, "C");
    }
}
