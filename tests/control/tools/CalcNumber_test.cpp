// The calculator's number: exact integers and fractions, reals only from decimals, percent
// and pi, and refusal (the invalid value) where the exact type cannot hold a result.
#include <gtest/gtest.h>

#include <cstdint>

#include "control/tools/CalcNumber.h"

namespace {

using N = CCalcNumber;

N I(int64_t v) {
    return N::MakeInteger(v);
}
N R(double v) {
    return N::MakeReal(v);
}
// Builds a fraction as the exact quotient of two integers, so it goes through Divide's reduction:
// F(4, 6) gives 2/3 and F(6, 3) gives the integer 2, not a fraction.
N F(int64_t n, int64_t d) {
    return N::Divide(I(n), I(d));
}

// Checks a fraction as a mixed number with a separate sign: -1/2 is whole 0, numerator 1,
// denominator 2, sign -1. The kind is asserted first, so for any other kind the part checks are
// skipped.
void ExpectFraction(const N& v, int64_t whole, int64_t n, int64_t d, int sign = 1) {
    ASSERT_EQ(N::kFraction, v.kind);
    EXPECT_EQ(whole, v.whole);
    EXPECT_EQ(n, v.numerator);
    EXPECT_EQ(d, v.denominator);
    EXPECT_EQ(sign, v.sign);
}

// Worked: 1/3 + 1/6 = 2/6 + 1/6 = 3/6, reduced by the gcd 3 to 1/2. (1/3)×3 = 3/3 collapses to the
// integer 1. 1/2 − 1 keeps the size 1/2 and flips the sign.
TEST(CalcNumber, QuotientsOfIntegersStayExact) {
    ExpectFraction(F(7, 2), 3, 1, 2);
    ExpectFraction(F(4, 6), 0, 2, 3);
    const N six = F(6, 3);
    EXPECT_EQ(N::kInteger, six.kind);
    EXPECT_EQ(2, six.integer);
    ExpectFraction(N::Add(F(1, 3), F(1, 6)), 0, 1, 2);
    const N one = N::Multiply(F(1, 3), I(3));
    EXPECT_EQ(N::kInteger, one.kind);
    EXPECT_EQ(1, one.integer);
    ExpectFraction(N::Power(F(2, 3), 3), 0, 8, 27);
    ExpectFraction(N::Subtract(F(1, 2), I(1)), 0, 1, 2, -1);
}

// Two reals added stay real. A real met with an integer or fraction counts as a decimal fraction:
// 0.29 is 29/100, so 0.29×100 is exactly 29, and 0.29 + 1/2 = 29/100 + 50/100 = 79/100.
TEST(CalcNumber, RealsMeetExactValuesAsDecimalFractions) {
    const N sum = N::Add(R(0.1), R(0.2));
    EXPECT_EQ(N::kReal, sum.kind);
    EXPECT_EQ(CString(L"0.3"), N::FormatReal(sum.real));
    const N whole = N::Multiply(R(0.29), I(100));
    EXPECT_EQ(N::kInteger, whole.kind);
    EXPECT_EQ(29, whole.integer);
    const N five = N::Multiply(R(2.5), I(2));
    EXPECT_EQ(N::kInteger, five.kind);
    EXPECT_EQ(5, five.integer);
    ExpectFraction(N::Add(R(0.29), F(1, 2)), 0, 79, 100);
    ExpectFraction(N::Divide(R(0.5), I(2)), 0, 1, 4);
    const N two = N::Divide(R(0.5), R(0.25));
    EXPECT_EQ(N::kInteger, two.kind);  // a real quotient, whole, becomes an integer
}

// MakePi's value is 3.14, as 3.14 + 1 = 4.14 shows. Sums and products keep the pi kind even when
// the value is whole, as ×100 giving 314 shows.
TEST(CalcNumber, PiStaysARealThatIsNeverWhole) {
    const N pi = N::MakePi();
    EXPECT_EQ(N::kPiReal, pi.kind);
    const N sum = N::Add(pi, I(1));
    EXPECT_EQ(N::kPiReal, sum.kind);
    EXPECT_DOUBLE_EQ(4.14, sum.real);
    const N hundred = N::Multiply(pi, I(100));
    EXPECT_EQ(N::kPiReal, hundred.kind);
    EXPECT_EQ(CString(L"314"), N::FormatReal(hundred.real));
    const N twice = N::Multiply(pi, I(2));
    EXPECT_EQ(N::kPiReal, twice.kind);
    EXPECT_EQ(CString(L"6.28"), N::FormatReal(twice.real));
}

// In every case the scale is 10 raised to the number of digits after the point in FormatReal's
// six-decimal text. So 2/3 prints 0.666667 and has scale 1000000, while 0.0000001 prints 0 and has
// scale 1.
TEST(CalcNumber, TextFormsAndScales) {
    struct Case {
        double value;
        const wchar_t* text;
        int scale;
    } cases[] = {
        {3.14, L"3.14", 100},
        {5.0, L"5", 1},
        {100.0, L"100", 1},
        {0.0000001, L"0", 1},
        {2.0 / 3.0, L"0.666667", 1000000},
        {1e20, L"100000000000000000000", 1},
        {0.29, L"0.29", 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CString(c.text), N::FormatReal(c.value)) << c.value;
        EXPECT_EQ(c.scale, N::DecimalScale(c.value)) << c.value;
    }
    EXPECT_EQ(CString(L"-42"), N::FormatInteger(-42));
    EXPECT_EQ(CString(L"9223372036854775807"), N::FormatInteger(INT64_MAX));
}

TEST(CalcNumber, TestsAndComparison) {
    EXPECT_TRUE(N::IsZero(N::MakeFraction(0, 3, 0)));
    EXPECT_TRUE(N::IsZero(N::MakeFraction(0, 0, 5)));
    EXPECT_FALSE(N::IsZero(N::MakeFraction(0, 1, 5)));
    EXPECT_TRUE(N::IsZero(R(0.0)));
    EXPECT_TRUE(N::IsGreater(I(3), I(5)));
    EXPECT_FALSE(N::IsGreater(I(5), I(3)));
    EXPECT_FALSE(N::IsGreater(I(4), I(4)));
    EXPECT_EQ(6, N::Gcd(12, 18));
    EXPECT_EQ(5, N::Gcd(0, 5));
}

TEST(CalcNumber, PercentGivesReals) {
    const N half = N::Percent(I(50));
    EXPECT_EQ(N::kReal, half.kind);
    EXPECT_DOUBLE_EQ(0.5, half.real);
    EXPECT_DOUBLE_EQ(0.125, N::Percent(R(12.5)).real);
}

// Results the exact type cannot hold are refused, never wrapped or divided by zero.
TEST(CalcNumber, ResultsThatDoNotFitAreInvalid) {
    // INT64_MAX + 1 and INT64_MAX × 2 overflow, and INT64_MIN − 1 goes below the range.
    // 1/INT64_MAX + 1/(INT64_MAX−1) needs a common denominator near INT64_MAX squared.
    const N big = I(INT64_MAX);
    EXPECT_FALSE(N::Add(big, I(1)).IsValid());
    EXPECT_FALSE(N::Multiply(big, I(2)).IsValid());
    EXPECT_FALSE(N::Subtract(I(INT64_MIN), I(1)).IsValid());
    EXPECT_FALSE(N::Add(F(1, INT64_MAX), F(1, INT64_MAX - 1)).IsValid());
    // The six-decimal text of 0.00000001 is 0: no decimal fraction stands for it.
    EXPECT_FALSE(N::Divide(I(5), R(0.00000001)).IsValid());
    // 0.0000001 also prints as 0, so it has no decimal fraction to multiply 1/2 by, and 1e200 ×
    // 1e200 lies beyond the double range.
    EXPECT_FALSE(N::Multiply(R(0.0000001), F(1, 2)).IsValid());
    EXPECT_FALSE(N::Divide(F(1, 2), R(0.00000001)).IsValid());
    EXPECT_FALSE(N::Multiply(R(1e200), R(1e200)).IsValid());
    // A whole real beyond the integers stays a real.
    const N huge = N::Normalize(R(1e20));
    EXPECT_EQ(N::kReal, huge.kind);
    EXPECT_FALSE(N::Divide(I(1), I(0)).IsValid());
}

}  // namespace
