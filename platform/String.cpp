/*
 * Implements CString's out-of-line members on a std::wstring, plus conversions between UTF-16 and
 * narrow code pages through the Windows API. Slicing, searching and trimming clamp or reject
 * positions instead of throwing, and editing members change m_str in place and return a count or
 * the new length. Formatting first passes the format through NormalizeFormat, then runs the MinGW
 * wide printf twice, once to measure and once to write. LoadString reads straight from a module's
 * string table resources.
 */
#include "platform/String.h"
#include "platform/Module.h"
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <ostream>
#include <vector>

namespace {

// Two calls are made: the first, with no buffer, returns the size needed including the terminating
// NUL, and the second fills the buffer. A result of 0 (failure) or 1 (only the NUL) gives an empty
// string, and the final resize drops the NUL.
std::wstring Widen(const char* psz, UINT codePage) {
    if (!psz || !*psz) return {};
    int n = MultiByteToWideChar(codePage, 0, psz, -1, nullptr, 0);
    if (n <= 1) return {};
    std::wstring out(n, L'\0');
    MultiByteToWideChar(codePage, 0, psz, -1, out.data(), n);
    out.resize(n - 1);
    return out;
}

// Digits count as modifiers so that sized forms such as %I64d keep their whole size prefix when
// copied through.
bool IsLengthModifier(wchar_t c) {
    return c == L'h' || c == L'l' || c == L'L' || c == L'I' || c == L'z' || c == L'j' || c == L't' || c == L'w' ||
           c == L'q' || (c >= L'0' && c <= L'9');
}

// Rewrites a format so that the C runtime's printf reads %s/%c as wide and %S/%C as
// narrow, as this framework defines them, by spelling out the width modifier.
std::wstring NormalizeFormat(const wchar_t* format) {
    std::wstring out;
    for (const wchar_t* p = format; *p;) {
        if (*p != L'%') {
            out += *p++;
            continue;
        }
        out += *p++;
        if (*p == L'%') {
            out += *p++;
            continue;
        }
        while (*p && wcschr(L"-+ #0", *p)) out += *p++;
        while (*p && (iswdigit(*p) || *p == L'*')) out += *p++;
        if (*p == L'.') {
            out += *p++;
            while (*p && (iswdigit(*p) || *p == L'*')) out += *p++;
        }
        std::wstring modifier;
        while (*p && IsLengthModifier(*p)) modifier += *p++;
        // A format that ends inside a specification keeps what was read and stops.
        if (!*p) {
            out += modifier;
            break;
        }
        // Example: %-5S copies the flags and width, collects no modifier and emits %-5hs. %ls and
        // %ws stay wide as %ls, and %hS becomes %hs. Any other conversion keeps its own modifier
        // unchanged.
        wchar_t conv = *p++;
        if (conv == L's' || conv == L'c' || conv == L'S' || conv == L'C') {
            bool narrow = modifier == L"h" || (modifier.empty() && (conv == L'S' || conv == L'C'));
            out += narrow ? L"h" : L"l";
            out += (wchar_t)towlower(conv);
        } else {
            out += modifier;
            out += conv;
        }
    }
    return out;
}

// A null or empty set matches nothing, so the set-based trims leave the string as it is.
bool InSet(wchar_t ch, const wchar_t* set) {
    return set && *set && wcschr(set, ch);
}

}  // namespace

CString::CString(const char* psz) : m_str(Widen(psz, CP_ACP)) {}

std::string AfxToNarrow(const wchar_t* psz, UINT codePage) {
    if (!psz || !*psz) return {};
    int n = WideCharToMultiByte(codePage, 0, psz, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string out(n, '\0');
    WideCharToMultiByte(codePage, 0, psz, -1, out.data(), n, nullptr, nullptr);
    out.resize(n - 1);
    return out;
}

void PrintTo(const CString& s, std::ostream* os) {
    *os << '"' << AfxToNarrow(s.GetString(), CP_UTF8) << '"';
}

// Null compares as empty, and the std::wstring result is reduced to -1, 0 or 1.
int CString::Compare(const wchar_t* psz) const {
    int r = m_str.compare(psz ? psz : L"");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// Works on copies, so neither operand is changed by the lowering.
int CString::CompareNoCase(const wchar_t* psz) const {
    std::wstring a = m_str, b = psz ? psz : L"";
    if (!a.empty()) CharLowerBuffW(a.data(), (DWORD)a.size());
    if (!b.empty()) CharLowerBuffW(b.data(), (DWORD)b.size());
    int r = a.compare(b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

// Both arguments are clamped rather than rejected. For "abcdef", Mid(4, 10) gets first 4 and count
// 2, giving "ef", while Mid(9, 1) gives an empty string.
CString CString::Mid(int first, int count) const {
    int len = GetLength();
    if (first < 0) first = 0;
    if (first > len) first = len;
    if (count < 0) count = 0;
    if (count > len - first) count = len - first;
    return CString(m_str.substr(first, count));
}

CString CString::Left(int count) const {
    return Mid(0, count);
}

// A count larger than the string returns all of it, and a negative count returns nothing.
CString CString::Right(int count) const {
    int len = GetLength();
    if (count < 0) count = 0;
    if (count > len) count = len;
    return CString(m_str.substr(len - count));
}

// Returns the prefix before the first character found in charSet, or the whole string when none
// occurs or the set is null or empty.
CString CString::SpanExcluding(const wchar_t* charSet) const {
    size_t n = charSet && *charSet ? m_str.find_first_of(charSet) : std::wstring::npos;
    return n == std::wstring::npos ? *this : CString(m_str.substr(0, n));
}

int CString::Find(wchar_t ch, int start) const {
    if (start < 0) start = 0;
    if (start >= GetLength()) return -1;
    size_t n = m_str.find(ch, start);
    return n == std::wstring::npos ? -1 : (int)n;
}

// Unlike the character form, start may equal the length, where only an empty sub is found.
int CString::Find(const wchar_t* sub, int start) const {
    if (!sub) return -1;
    if (start < 0) start = 0;
    if (start > GetLength()) return -1;
    size_t n = m_str.find(sub, start);
    return n == std::wstring::npos ? -1 : (int)n;
}

int CString::FindOneOf(const wchar_t* charSet) const {
    if (!charSet || !*charSet) return -1;
    size_t n = m_str.find_first_of(charSet);
    return n == std::wstring::npos ? -1 : (int)n;
}

int CString::ReverseFind(wchar_t ch) const {
    size_t n = m_str.rfind(ch);
    return n == std::wstring::npos ? -1 : (int)n;
}

CString& CString::MakeUpper() {
    if (!m_str.empty()) CharUpperBuffW(m_str.data(), (DWORD)m_str.size());
    return *this;
}

CString& CString::MakeLower() {
    if (!m_str.empty()) CharLowerBuffW(m_str.data(), (DWORD)m_str.size());
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

// Trims the right end first, which gives the same result as trimming the left end first.
CString& CString::Trim() {
    return TrimRight().TrimLeft();
}
CString& CString::Trim(wchar_t ch) {
    return TrimRight(ch).TrimLeft(ch);
}
CString& CString::Trim(const wchar_t* targets) {
    return TrimRight(targets).TrimLeft(targets);
}

// iswspace decides what counts as white space.
CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < m_str.size() && iswspace(m_str[i])) ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(wchar_t ch) {
    size_t i = 0;
    while (i < m_str.size() && m_str[i] == ch) ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(const wchar_t* targets) {
    size_t i = 0;
    while (i < m_str.size() && InSet(m_str[i], targets)) ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    size_t n = m_str.size();
    while (n > 0 && iswspace(m_str[n - 1])) --n;
    m_str.resize(n);
    return *this;
}

CString& CString::TrimRight(wchar_t ch) {
    size_t n = m_str.size();
    while (n > 0 && m_str[n - 1] == ch) --n;
    m_str.resize(n);
    return *this;
}

CString& CString::TrimRight(const wchar_t* targets) {
    size_t n = m_str.size();
    while (n > 0 && InSet(m_str[n - 1], targets)) --n;
    m_str.resize(n);
    return *this;
}

int CString::Replace(wchar_t oldCh, wchar_t newCh) {
    int count = 0;
    for (auto& c : m_str)
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    return count;
}

// Scans left to right for non-overlapping matches and never rescans inserted text: replacing "aa"
// with "b" in "aaa" matches once at 0, continues at 2 and yields "ba". m_str is replaced only when
// something matched, and a null newStr deletes the matches.
int CString::Replace(const wchar_t* oldStr, const wchar_t* newStr) {
    if (!oldStr || !*oldStr) return 0;
    std::wstring from = oldStr, to = newStr ? newStr : L"";
    int count = 0;
    std::wstring out;
    size_t pos = 0;
    for (size_t hit; (hit = m_str.find(from, pos)) != std::wstring::npos; pos = hit + from.size()) {
        out.append(m_str, pos, hit - pos);
        out += to;
        ++count;
    }
    if (count) {
        out.append(m_str, pos, std::wstring::npos);
        m_str.swap(out);
    }
    return count;
}

int CString::Remove(wchar_t ch) {
    size_t before = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return (int)(before - m_str.size());
}

// std::clamp keeps the index in 0..length, so positions past the end append and negative ones
// prepend.
int CString::Insert(int index, wchar_t ch) {
    index = std::clamp(index, 0, GetLength());
    m_str.insert((size_t)index, 1, ch);
    return GetLength();
}

int CString::Insert(int index, const wchar_t* psz) {
    index = std::clamp(index, 0, GetLength());
    if (psz) m_str.insert((size_t)index, psz);
    return GetLength();
}

// An index at or past the end, or a count of zero or less, changes nothing. std::wstring::erase
// shortens a count that runs past the end.
int CString::Delete(int index, int count) {
    if (index < 0) index = 0;
    if (index < GetLength() && count > 0) m_str.erase((size_t)index, (size_t)count);
    return GetLength();
}

// Only grows the string, padding it with NULs, so a smaller minLength keeps the current length.
// The pointer stays valid until m_str is next changed.
wchar_t* CString::GetBuffer(int minLength) {
    if (minLength > GetLength()) m_str.resize((size_t)minLength, L'\0');
    return m_str.data();
}

wchar_t* CString::GetBufferSetLength(int length) {
    m_str.resize(length > 0 ? (size_t)length : 0, L'\0');
    return m_str.data();
}

// -1 measures up to the first NUL written into the buffer. A length beyond the current size is cut
// back, so this call never grows the string.
void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) newLength = (int)wcslen(m_str.c_str());
    if (newLength > GetLength()) newLength = GetLength();
    m_str.resize((size_t)newLength);
}

void CString::FormatV(const wchar_t* format, va_list args) {
    m_str.clear();
    AppendFormatV(format, args);
}

// Each pass takes its own copy of args because a va_list can be walked only once. needed excludes
// the terminator, hence the +1. A null format, an empty result or a printf error appends nothing.
void CString::AppendFormatV(const wchar_t* format, va_list args) {
    if (!format) return;
    std::wstring fmt = NormalizeFormat(format);
    va_list probe;
    va_copy(probe, args);
    int needed = __mingw_vsnwprintf(nullptr, 0, fmt.c_str(), probe);
    va_end(probe);
    if (needed <= 0) return;
    std::vector<wchar_t> buf((size_t)needed + 1);
    va_list again;
    va_copy(again, args);
    int written = __mingw_vsnwprintf(buf.data(), buf.size(), fmt.c_str(), again);
    va_end(again);
    if (written > 0) m_str.append(buf.data(), std::min<size_t>((size_t)written, (size_t)needed));
}

void CString::AppendFormatImpl(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

BOOL CString::LoadString(UINT id) {
    return LoadString(AfxGetResourceHandle(), id);
}

BOOL CString::LoadString(HINSTANCE module, UINT id) {
    // A string table block holds sixteen counted strings; block n + 1 holds ids 16n..16n+15.
    HRSRC res = FindResourceW(module, MAKEINTRESOURCEW(id / 16 + 1), (LPCWSTR)RT_STRING);
    if (!res) return FALSE;
    HGLOBAL mem = LoadResource(module, res);
    DWORD size = SizeofResource(module, res);
    auto p = mem ? static_cast<const WORD*>(LockResource(mem)) : nullptr;
    if (!p) return FALSE;
    const WORD* end = p + size / sizeof(WORD);
    // Each entry is a length word followed by that many UTF-16 units, so skipping id % 16 entries
    // reaches the wanted one. For id 35 this means block 3 with three entries skipped. Running
    // past the resource's size returns FALSE.
    for (UINT i = 0; i < id % 16; ++i) {
        if (p >= end) return FALSE;
        p += 1 + *p;
    }
    // An empty entry, or one longer than what remains of the block, counts as missing and leaves
    // the string unchanged.
    if (p >= end || *p == 0 || *p > end - p - 1) return FALSE;
    m_str.assign(reinterpret_cast<const wchar_t*>(p + 1), *p);
    return TRUE;
}
