// Conversions between UTF-16 and code page 936 (simplified Chinese GBK), for the RTF
// writer, the dictionaries, older character codes and number parsing. Results are owned
// strings of any length, always terminated.
#pragma once
#include <windows.h>
#include <string>
#include "platform/String.h"

constexpr UINT kCodePage936 = 936;

// The text in code page 936 bytes (characters without a form become the system's default
// character).
std::string WideToCp936(const wchar_t* text);
// The bytes up to their terminating zero as UTF-16 (precomposed).
CString Cp936ToWide(const char* bytes);

// The UTF-16 unit of a double-byte code given as (lead byte << 8) | trail byte; 0 when
// nothing converts.
wchar_t DbcsToWideChar(WORD code);
// The code page 936 bytes of one UTF-16 unit as (first byte << 8) | second byte; a
// single-byte character comes back as (byte << 8).
WORD WideCharToDbcs(wchar_t ch);

// The leading number of the text, as the C library's atoi / atof read it after the text
// is converted to code page 936; 0 when there is none.
int AtoiCp936(const wchar_t* text);
double AtofCp936(const wchar_t* text);
