// CString: a UTF-16 string with value semantics.
//
// Indexes and counts are in UTF-16 code units. Positions past the end are clamped by
// Mid/Left/Right and rejected (-1) by the finders. Comparisons with ==, != and < are
// exact and case-sensitive.
//
// Format and AppendFormat take printf-style formats in which %s and %c always mean a
// wide string and a wide character (%hs and %hc narrow), whatever the C runtime's own
// rule is. A CString argument may be passed for %s directly: it is turned into its
// character pointer before the call.
#pragma once
#include <windows.h>
#include <cstdarg>
#include <iosfwd>
#include <string>
#include <type_traits>

[[noreturn]] void AfxThrowInvalidArgException();  // platform/Exceptions.h

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(const wchar_t* psz) : m_str(psz ? psz : L"") {}
    CString(const wchar_t* pch, int count) : m_str(pch && count > 0 ? std::wstring(pch, count) : std::wstring()) {}
    CString(wchar_t ch, int repeat = 1) : m_str(repeat > 0 ? repeat : 0, ch) {}
    // Converts from the ANSI code page.
    CString(const char* psz);
    CString(const std::wstring& s) : m_str(s) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const wchar_t* psz) {
        m_str = psz ? psz : L"";
        return *this;
    }
    CString& operator=(wchar_t ch) {
        m_str.assign(1, ch);
        return *this;
    }
    CString& operator=(const char* psz) { return *this = CString(psz); }

    operator const wchar_t*() const { return m_str.c_str(); }
    const wchar_t* GetString() const { return m_str.c_str(); }
    const std::wstring& str() const { return m_str; }

    int GetLength() const { return (int)m_str.size(); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // An index outside the string throws CInvalidArgException.
    wchar_t GetAt(int index) const { return m_str[Check(index)]; }
    void SetAt(int index, wchar_t ch) { m_str[Check(index)] = ch; }
    wchar_t operator[](int index) const { return m_str[Check(index)]; }

    CString& operator+=(const CString& s) {
        m_str += s.m_str;
        return *this;
    }
    CString& operator+=(const wchar_t* psz) {
        if (psz) m_str += psz;
        return *this;
    }
    CString& operator+=(wchar_t ch) {
        m_str += ch;
        return *this;
    }
    void Append(const wchar_t* psz) { *this += psz; }
    void AppendChar(wchar_t ch) { m_str += ch; }

    friend CString operator+(const CString& a, const CString& b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, const wchar_t* b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const wchar_t* a, const CString& b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, wchar_t b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(wchar_t a, const CString& b) {
        CString r(a);
        r += b;
        return r;
    }

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
    friend bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
    friend bool operator!=(const wchar_t* a, const CString& b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

    // <0, 0, >0 by code unit value; null compares as empty.
    int Compare(const wchar_t* psz) const;
    // Compares with both sides folded to lower case by the system's case table.
    int CompareNoCase(const wchar_t* psz) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanExcluding(const wchar_t* charSet) const;

    // -1 when not found. A start beyond the end finds nothing.
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int FindOneOf(const wchar_t* charSet) const;
    int ReverseFind(wchar_t ch) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(wchar_t ch);
    CString& Trim(const wchar_t* targets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t ch);
    CString& TrimLeft(const wchar_t* targets);
    CString& TrimRight();
    CString& TrimRight(wchar_t ch);
    CString& TrimRight(const wchar_t* targets);

    // Return the number of replacements / removed characters.
    int Replace(wchar_t oldCh, wchar_t newCh);
    int Replace(const wchar_t* oldStr, const wchar_t* newStr);
    int Remove(wchar_t ch);
    // Return the new length. An index past the end appends; a negative one inserts at 0.
    int Insert(int index, wchar_t ch);
    int Insert(int index, const wchar_t* psz);
    int Delete(int index, int count = 1);

    // GetBuffer gives room for at least minLength units plus a terminator. After writing,
    // ReleaseBuffer sets the length (-1: up to the first NUL).
    wchar_t* GetBuffer(int minLength = 0);
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    template <class... Args>
    void Format(const wchar_t* format, Args&&... args) {
        m_str.clear();
        AppendFormatImpl(format, Pass(std::forward<Args>(args))...);
    }
    template <class... Args>
    void AppendFormat(const wchar_t* format, Args&&... args) {
        AppendFormatImpl(format, Pass(std::forward<Args>(args))...);
    }
    void FormatV(const wchar_t* format, va_list args);
    void AppendFormatV(const wchar_t* format, va_list args);

    // Loads the string from the string table of AfxGetResourceHandle(); FALSE (and the
    // string unchanged) when the id has no string there.
    BOOL LoadString(UINT id);
    BOOL LoadString(HINSTANCE module, UINT id);

private:
    size_t Check(int index) const {
        if (index < 0 || (size_t)index >= m_str.size()) AfxThrowInvalidArgException();
        return (size_t)index;
    }
    static const wchar_t* Pass(const CString& s) { return s.GetString(); }
    static const wchar_t* Pass(CString& s) { return s.GetString(); }
    static const wchar_t* Pass(CString&& s) { return s.GetString(); }
    template <class T>
    static T Pass(T&& v) {
        static_assert(std::is_trivially_copyable_v<std::decay_t<T>>, "only plain values and CString can be formatted");
        return v;
    }
    void AppendFormatImpl(const wchar_t* format, ...);

    std::wstring m_str;
};

// Converts UTF-16 to a narrow string in the given code page (ANSI by default).
std::string AfxToNarrow(const wchar_t* psz, UINT codePage = CP_ACP);

// Writes the text as quoted UTF-8, so that test failures show strings readably.
void PrintTo(const CString& s, std::ostream* os);
