/*
 * Implements the calculator value's construction, conversions, text formatting and arithmetic.
 * Add, Subtract, Multiply and Divide all go through Combine. Combine rejects invalid operands and
 * folds fractions into improper form. It then picks double arithmetic for pi or mixed integer and
 * real operands, checked int64 arithmetic for integers, or exact numerator/denominator arithmetic
 * otherwise. Results pass through RealResult, which turns an out-of-range real into the invalid
 * value, or through Normalize, which reduces fractions to mixed form or integers. All real text
 * comes from one six-decimal printf whose separator is forced to a point.
 */
#include "control/tools/CalcNumber.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The real the pi key brings in; any result involving it keeps kind kPiReal (see Combine).
constexpr double kCalculatorPi = 3.14;
// Reals beyond this would write more digits than a result text holds.
constexpr double kRealLimit = 1e240;
// The largest magnitude that converts to int64 without leaving its range.
constexpr double kInt64Limit = 9.2e18;

enum class Op { kAdd, kSubtract, kMultiply, kDivide };

// The real with six decimals, the decimal separator always a point whatever the C locale.
std::string SixDecimals(double value) {
    // Any real below kRealLimit prints at most 240 integer digits plus sign, point and six
    // decimals, so its text fits in these 400 chars.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    // Every character that is not a digit or '-' becomes '.', so a comma printed as the locale's
    // separator reads as a point.
    std::string text = buffer;
    for (char& c : text)
        if (c != '-' && (c < '0' || c > '9')) c = '.';
    return text;
}

// The six-decimal text without trailing zeros (the point protects the zeros before it).
std::string TrimmedDecimals(double value) {
    // Trailing zeros stop at the point: 2.5 gives "2.500000", then "2.5"; 3.0 gives "3." with its
    // point kept.
    std::string text = SixDecimals(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

bool CheckedAdd(int64_t a, int64_t b, int64_t& out) {
    return !__builtin_add_overflow(a, b, &out);
}
bool CheckedSub(int64_t a, int64_t b, int64_t& out) {
    return !__builtin_sub_overflow(a, b, &out);
}
bool CheckedMul(int64_t a, int64_t b, int64_t& out) {
    return !__builtin_mul_overflow(a, b, &out);
}

// Non-finite values and those beyond kInt64Limit are refused before llround, so llround only sees
// magnitudes within int64; halves round away from zero, so 2.5 gives 3.
bool RoundToInt64(double value, int64_t& out) {
    if (!std::isfinite(value) || std::fabs(value) > kInt64Limit) return false;
    out = std::llround(value);
    return true;
}

// An exact operand as numerator and denominator: an integer i is i / 1, a fraction in
// improper form num / den, a real r the decimal fraction t / s its six-decimal text shows.
// False when a real is too small for that text (it would become 0) or too large for t.
bool ToExact(const CCalcNumber& v, int64_t& n, int64_t& d) {
    switch (v.kind) {
    case CCalcNumber::kInteger:
        n = v.integer;
        d = 1;
        return true;
    case CCalcNumber::kFraction:
        n = v.numerator;
        d = v.denominator;
        return d != 0;
    // Example: 0.125 prints as "0.125", so d is 1000 and n is 125. A real such as 1e-7 prints as
    // "0.000000", so d is 1 and n is 0, and the nonzero test below refuses it.
    case CCalcNumber::kReal: {
        d = CCalcNumber::DecimalScale(v.real);
        if (!RoundToInt64(v.real * (double)d, n)) return false;
        return n != 0 || v.real == 0.0;
    }
    default: return false;
    }
}

// The kind is overwritten so a pi result stays kPiReal; a non-finite or too large result becomes
// the invalid value.
CCalcNumber RealResult(double value, uint16_t kind) {
    CCalcNumber r = CCalcNumber::MakeReal(value);
    r.kind = kind;
    return r.IsValid() ? r : CCalcNumber();
}

// A zero divisor yields an infinity or NaN, which RealResult then rejects.
double ApplyReal(Op op, double a, double b) {
    switch (op) {
    case Op::kAdd: return a + b;
    case Op::kSubtract: return a - b;
    case Op::kMultiply: return a * b;
    case Op::kDivide: return a / b;
    }
    return 0.0;
}

CCalcNumber FractionResult(int64_t n, int64_t d) {
    CCalcNumber r;
    r.kind = CCalcNumber::kFraction;
    r.numerator = n;
    r.denominator = d;
    return CCalcNumber::Normalize(r);
}

// The arithmetic tables: integers stay integers (a quotient becomes a fraction); a real
// meets an integer or a real as a real, except in a quotient with an integer; everything
// else is computed on exact fractions.
CCalcNumber Combine(CCalcNumber a, CCalcNumber b, Op op) {
    if (!a.IsValid() || !b.IsValid()) return CCalcNumber();
    // The whole part and the sign move into the numerator, so -2 1/3 becomes -7/3. This can
    // overflow, which is why validity is checked again.
    a = CCalcNumber::ToImproper(a);
    b = CCalcNumber::ToImproper(b);
    if (!a.IsValid() || !b.IsValid()) return CCalcNumber();
    // A pi operand makes the result a kPiReal double even against a fraction: pi + 1/2 gives 3.64.
    if (a.kind == CCalcNumber::kPiReal || b.kind == CCalcNumber::kPiReal)
        return RealResult(ApplyReal(op, CCalcNumber::ToReal(a), CCalcNumber::ToReal(b)), CCalcNumber::kPiReal);
    const bool integers = a.kind == CCalcNumber::kInteger && b.kind == CCalcNumber::kInteger;
    if (integers && op != Op::kDivide) {
        int64_t r = 0;
        const bool ok = op == Op::kAdd        ? CheckedAdd(a.integer, b.integer, r)
                        : op == Op::kSubtract ? CheckedSub(a.integer, b.integer, r)
                                              : CheckedMul(a.integer, b.integer, r);
        return ok ? CCalcNumber::MakeInteger(r) : CCalcNumber();
    }
    const bool noFraction = a.kind != CCalcNumber::kFraction && b.kind != CCalcNumber::kFraction;
    const bool bothReal = a.kind == CCalcNumber::kReal && b.kind == CCalcNumber::kReal;
    // Integer with real, or real with real, is computed as a double; for a quotient this holds
    // only when both are reals. Normalize then turns a result with no decimals left, such as 2.5 +
    // 0.5, into the integer 3.
    if (noFraction && (op != Op::kDivide || bothReal))
        return CCalcNumber::Normalize(
            RealResult(ApplyReal(op, CCalcNumber::ToReal(a), CCalcNumber::ToReal(b)), CCalcNumber::kReal));
    // Exact pairs cover the rest: 7 ÷ 2 becomes 7/1 and 2/1, so n = 7·1 = 7 and d = 1·2 = 2,
    // normalised to 3 1/2.
    int64_t an = 0, ad = 1, bn = 0, bd = 1;
    if (!ToExact(a, an, ad) || !ToExact(b, bn, bd)) return CCalcNumber();
    int64_t n = 0, d = 0, x = 0, y = 0;
    bool ok = true;
    switch (op) {
    case Op::kAdd:
    case Op::kSubtract:
        ok = CheckedMul(an, bd, x) && CheckedMul(ad, bn, y) && CheckedMul(ad, bd, d) &&
             (op == Op::kAdd ? CheckedAdd(x, y, n) : CheckedSub(x, y, n));
        break;
    case Op::kMultiply: ok = CheckedMul(an, bn, n) && CheckedMul(ad, bd, d); break;
    case Op::kDivide: ok = CheckedMul(an, bd, n) && CheckedMul(ad, bn, d); break;
    }
    // d is 0 only for a zero divisor (ad·bn with bn 0), so division by zero gives the invalid
    // value.
    if (!ok || d == 0) return CCalcNumber();
    return FractionResult(n, d);
}

}  // namespace

CCalcNumber CCalcNumber::MakeInteger(int64_t value) {
    CCalcNumber v;
    v.kind = kInteger;
    v.integer = value;
    return v;
}

CCalcNumber CCalcNumber::MakeReal(double value) {
    CCalcNumber v;
    v.kind = kReal;
    v.real = value;
    return v;
}

CCalcNumber CCalcNumber::MakePi() {
    CCalcNumber v = MakeReal(kCalculatorPi);
    v.kind = kPiReal;
    return v;
}

CCalcNumber CCalcNumber::MakeFraction(int64_t whole, int64_t numerator, int64_t denominator) {
    CCalcNumber v;
    v.kind = kFraction;
    v.whole = whole;
    v.numerator = numerator;
    v.denominator = denominator;
    v.sign = 1;
    return v;
}

// wcsncpy leaves the text unterminated when the path fills the count, so the last unit is set to
// zero here.
void CCalcNumber::SetSource(const CString& path, int first, int last) {
    firstIndex = first;
    lastIndex = last;
    wcsncpy(rowPath, path.GetString(), kPathLength - 1);
    rowPath[kPathLength - 1] = 0;
}

// kInvalid and unknown kinds are invalid; a fraction needs only a nonzero denominator.
bool CCalcNumber::IsValid() const {
    switch (kind) {
    case kInteger: return true;
    case kReal:
    case kPiReal: return std::isfinite(real) && std::fabs(real) < kRealLimit;
    case kFraction: return denominator != 0;
    default: return false;
    }
}

double CCalcNumber::ToReal(const CCalcNumber& v) {
    switch (v.kind) {
    case kInteger: return (double)v.integer;
    case kReal:
    case kPiReal: return v.real;
    case kFraction: return v.denominator ? (double)v.whole + (double)v.numerator / (double)v.denominator : 0.0;
    default: return 0.0;
    }
}

// Example: sign -1, whole 2 and 1/3 give (2·3 + 1)·(-1) = -7, so -7/3 with whole 0. Any overflow
// gives the invalid value.
CCalcNumber CCalcNumber::ToImproper(CCalcNumber v) {
    if (v.kind != kFraction) return v;
    int64_t product = 0, sum = 0;
    if (!CheckedMul(v.whole, v.denominator, product) || !CheckedAdd(product, v.numerator, sum) ||
        !CheckedMul(sum, (int64_t)v.sign, v.numerator))
        return CCalcNumber();
    v.whole = 0;
    return v;
}

CCalcNumber CCalcNumber::Normalize(CCalcNumber v) {
    // A real whose six-decimal text has no decimals becomes an integer: 2.0000001 prints as
    // "2.000000", scale 1, so the integer 2.
    if (v.kind == kReal) {
        int64_t rounded = 0;
        if (DecimalScale(v.real) == 1 && RoundToInt64(v.real, rounded)) return MakeInteger(rounded);
        return v;
    }
    if (v.kind != kFraction) return v;
    // INT64_MIN is refused because Abs cannot negate it. A zero numerator counts as positive, so
    // 0/-5 ends as the integer 0.
    if (v.denominator == 0 || v.numerator == INT64_MIN || v.denominator == INT64_MIN) return CCalcNumber();
    const bool negative = v.numerator != 0 && ((v.numerator < 0) != (v.denominator < 0));
    v.sign = negative ? -1 : 1;
    const int64_t n = Abs(v.numerator);
    const int64_t d = Abs(v.denominator);
    // Example: -7/3 gives sign -1, whole 2 and remainder 1/3. 6/4 gives whole 1 and 2/4, which the
    // gcd 2 reduces to 1/2.
    v.whole = n / d;
    v.numerator = n % d;
    v.denominator = d;
    if (v.numerator == 0) return MakeInteger(v.sign * v.whole);
    const int64_t g = Gcd(v.numerator, d);
    v.numerator /= g;
    v.denominator /= g;
    return v;
}

// 3.0 trims to "3.", and the trailing point is dropped here, giving "3".
CString CCalcNumber::FormatReal(double value) {
    std::string text = TrimmedDecimals(value);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return CString(text.c_str());
}

CString CCalcNumber::FormatInteger(int64_t value) {
    wchar_t buffer[32];
    swprintf(buffer, 32, L"%lld", (long long)value);
    return CString(buffer);
}

// Counts the digits left after the point: 0.125 gives 1000, and 2.0 gives 1. At most six remain,
// so the scale is at most 1000000.
int CCalcNumber::DecimalScale(double value) {
    const std::string text = TrimmedDecimals(value);
    const size_t point = text.find('.');
    if (point == std::string::npos) return 1;
    int scale = 1;
    for (size_t i = point + 1; i < text.size(); ++i) scale *= 10;
    return scale;
}

// Euclid's algorithm on magnitudes, swapping first so |a| >= |b|. Gcd(2, 4) swaps to (4, 2);
// remainder 0 gives (2, 0), so the result is 2.
int64_t CCalcNumber::Gcd(int64_t a, int64_t b) {
    for (;;) {
        if (Abs(a) < Abs(b)) {
            const int64_t t = a;
            a = b;
            b = t;
        }
        if (b == 0) return a;
        const int64_t r = Abs(a % b);
        a = b;
        b = r;
    }
}

int64_t CCalcNumber::Abs(int64_t value) {
    return value < 0 ? -value : value;
}

bool CCalcNumber::IsZero(const CCalcNumber& v) {
    switch (v.kind) {
    case kInteger: return v.integer == 0;
    case kReal:
    case kPiReal: return v.real == 0.0;
    case kFraction: return v.denominator == 0 || (v.whole == 0 && v.numerator == 0);
    default: return false;
    }
}

bool CCalcNumber::IsGreater(const CCalcNumber& a, const CCalcNumber& b) {
    return ToReal(b) > ToReal(a);
}

CCalcNumber CCalcNumber::Add(CCalcNumber a, CCalcNumber b) {
    return Combine(a, b, Op::kAdd);
}
CCalcNumber CCalcNumber::Subtract(CCalcNumber a, CCalcNumber b) {
    return Combine(a, b, Op::kSubtract);
}
CCalcNumber CCalcNumber::Multiply(CCalcNumber a, CCalcNumber b) {
    return Combine(a, b, Op::kMultiply);
}
CCalcNumber CCalcNumber::Divide(CCalcNumber a, CCalcNumber b) {
    return Combine(a, b, Op::kDivide);
}

// Example: 2, 1, 4 gives 1/4, then 2/1 + 1/4 = 9/4, normalised to 2 1/4. A zero d makes the
// quotient invalid, and so the sum.
CCalcNumber CCalcNumber::AddFraction(int64_t whole, CCalcNumber n, CCalcNumber d) {
    return Add(MakeInteger(whole), Divide(n, d));
}

CCalcNumber CCalcNumber::Percent(CCalcNumber v) {
    switch (v.kind) {
    case kInteger: return MakeReal((double)v.integer * 0.01);
    case kReal:
    case kPiReal: return RealResult(v.real * 0.01, v.kind);
    // ToReal ignores the sign field, so the factor puts it back: a negative 1 1/2 gives -0.015.
    case kFraction: return MakeReal(ToReal(v) * (v.sign < 0 ? -0.01 : 0.01));
    default: return CCalcNumber();
    }
}

// Each product goes through Combine, so an overflow in either step gives the invalid value.
CCalcNumber CCalcNumber::Power(CCalcNumber v, int e) {
    const CCalcNumber square = Multiply(v, v);
    return e == 3 ? Multiply(v, square) : square;
}
