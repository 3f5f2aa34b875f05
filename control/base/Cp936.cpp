/*
 * Converts between UTF-16 and code page 936 with the Windows conversion calls. Each string routine
 * first asks for the output size, then converts into a buffer of exactly that size. Numbers are
 * parsed by converting to 936 and reading the bytes with the C library.
 */
#include "control/base/Cp936.h"

#include <cstdlib>

std::string WideToCp936(const wchar_t* text) {
    if (!text || !*text) return std::string();
    int length = static_cast<int>(wcslen(text));
    // The length excludes the terminator, so neither the measured size nor the result holds a
    // trailing zero; the std::string adds its own.
    int needed = ::WideCharToMultiByte(kCodePage936, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return std::string();
    std::string bytes(static_cast<size_t>(needed), '\0');
    int written = ::WideCharToMultiByte(kCodePage936, 0, text, length, bytes.data(), needed, nullptr, nullptr);
    // If the second call fails, the result is an empty string rather than a buffer of zeros.
    bytes.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return bytes;
}

CString Cp936ToWide(const char* bytes) {
    if (!bytes || !*bytes) return CString();
    int length = static_cast<int>(strlen(bytes));
    int needed = ::MultiByteToWideChar(kCodePage936, MB_PRECOMPOSED, bytes, length, nullptr, 0);
    if (needed <= 0) return CString();
    std::wstring text(static_cast<size_t>(needed), L'\0');
    int written = ::MultiByteToWideChar(kCodePage936, MB_PRECOMPOSED, bytes, length, text.data(), needed);
    text.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return CString(text);
}

wchar_t DbcsToWideChar(WORD code) {
    // The lead byte goes first in memory: the code 0xB0A1 becomes the bytes B0 then A1.
    char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    wchar_t units[4] = {};
    int n = ::MultiByteToWideChar(kCodePage936, 0, bytes, 2, units, 4);
    return n > 0 ? units[0] : 0;
}

WORD WideCharToDbcs(wchar_t ch) {
    char bytes[4] = {};
    int n = ::WideCharToMultiByte(kCodePage936, 0, &ch, 1, bytes, 4, nullptr, nullptr);
    if (n <= 0) return 0;
    BYTE first = static_cast<BYTE>(bytes[0]);
    BYTE second = n > 1 ? static_cast<BYTE>(bytes[1]) : 0;
    return static_cast<WORD>((first << 8) | second);
}

int AtoiCp936(const wchar_t* text) {
    // The converted bytes live only until the statement ends, which is long enough for atoi to
    // read them.
    return std::atoi(WideToCp936(text).c_str());
}

double AtofCp936(const wchar_t* text) {
    return std::atof(WideToCp936(text).c_str());
}
