// The calculator's value: an exact integer or fraction, or a floating-point real where a
// decimal literal, a percentage or the pi key brought one in. A plain value of fixed size,
// copied whole; every operation takes its operands by value and returns a new value.
//
// A result that the exact type cannot hold (a 64-bit overflow, a real too small to turn
// into a decimal fraction, a real beyond the range the result line can write) is the
// invalid value (kind 0, IsValid false); the evaluator refuses it with an error line
// instead of showing a wrapped or lost value.
#pragma once
#include <windows.h>
#include <cstdint>
#include "platform/String.h"

class CCalcNumber {
public:
    enum Kind : uint16_t { kInvalid = 0, kInteger = 1, kReal = 2, kPiReal = 3, kFraction = 4 };
    static constexpr int kPathLength = 130;  // UTF-16 units of the row path, zero included

    uint16_t kind = kInvalid;
    int64_t integer = 0;
    double real = 0.0;
    // Kind 4. Improper form: whole 0, the numerator carries the sign. Normalised form:
    // sign +-1, whole >= 0, 0 < numerator < denominator, no common factor.
    int64_t whole = 0;
    int64_t numerator = 0;
    int64_t denominator = 0;
    int16_t sign = 1;
    // Where the value came from (the formula steps use them; operations leave them empty).
    int32_t firstIndex = -1;
    int32_t lastIndex = -1;
    wchar_t rowPath[kPathLength] = {};

    static CCalcNumber MakeInteger(int64_t value);
    static CCalcNumber MakeReal(double value);
    // Kind 3 with the real 3.14.
    static CCalcNumber MakePi();
    // Kind 4 exactly as given (not reduced): how a typed fraction or mixed number is shown.
    static CCalcNumber MakeFraction(int64_t whole, int64_t numerator, int64_t denominator);

    // The source fields; a path longer than the field is cut (paths are GUID strings).
    void SetSource(const CString& path, int first, int last);
    CString GetPath() const { return CString(rowPath); }

    bool IsValid() const;

    // Kind 1 the integer, kinds 2 and 3 the real, kind 4 whole + numerator / denominator
    // (the sign field is not applied).
    static double ToReal(const CCalcNumber& v);
    static CCalcNumber ToImproper(CCalcNumber v);
    static CCalcNumber Normalize(CCalcNumber v);

    // "%lf" with trailing zeros, then a trailing point, dropped. Locale-independent.
    static CString FormatReal(double value);
    static CString FormatInteger(int64_t value);
    // The power of ten that turns the real, as its six-decimal text shows it, into an
    // integer (1 when the text has no decimals left).
    static int DecimalScale(double value);
    static int64_t Gcd(int64_t a, int64_t b);
    static int64_t Abs(int64_t value);

    static bool IsZero(const CCalcNumber& v);
    // True when b is greater than a, compared as reals.
    static bool IsGreater(const CCalcNumber& a, const CCalcNumber& b);

    // Divide does not test for a zero divisor nor Subtract for a negative result: the
    // evaluator does both first. A result that does not fit is the invalid value.
    static CCalcNumber Add(CCalcNumber a, CCalcNumber b);
    static CCalcNumber Subtract(CCalcNumber a, CCalcNumber b);
    static CCalcNumber Multiply(CCalcNumber a, CCalcNumber b);
    static CCalcNumber Divide(CCalcNumber a, CCalcNumber b);
    // whole + n / d.
    static CCalcNumber AddFraction(int64_t whole, CCalcNumber n, CCalcNumber d);
    static CCalcNumber Percent(CCalcNumber v);
    // The square, or the cube when e is 3.
    static CCalcNumber Power(CCalcNumber v, int e);
};
