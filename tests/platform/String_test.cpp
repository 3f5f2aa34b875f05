/*
 * Checks the CString value type: construction from wide, narrow and null pointers, comparison,
 * slicing, searching, editing, direct buffer access, printf-style formatting and loading from the
 * module string table. Most tests are tables of cases, and each prints its inputs on failure.
 * Out-of-range positions and counts in Mid, Left, Right, Find, Insert and Delete are clamped
 * rather than rejected, while GetAt throws CInvalidArgException. The LoadString test also uses
 * CResourceSwitch to point the resource handle at another module for one scope.
 */
#include "platform/String.h"
#include "platform/Exceptions.h"
#include "platform/Module.h"
#include <gtest/gtest.h>
#include <climits>

namespace {

TEST(CStringTest, ConstructionAndConversion) {
    EXPECT_TRUE(CString().IsEmpty());
    // A null pointer, wide or narrow, gives an empty string.
    EXPECT_TRUE(CString((const wchar_t*)nullptr).IsEmpty());
    // The count limits the copy: 3 characters of "abcdef" give "abc".
    EXPECT_EQ(CString(L"abcdef", 3), L"abc");
    EXPECT_EQ(CString(L'x', 3), L"xxx");
    EXPECT_EQ(CString("plain"), L"plain");
    EXPECT_TRUE(CString((const char*)nullptr).IsEmpty());
    CString s = L"text";
    EXPECT_STREQ((const wchar_t*)s, L"text");
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(s[1], L'e');
    s.SetAt(0, L'n');
    EXPECT_EQ(s, L"next");
    // -1 and the length 4 both lie outside the valid indexes 0 to 3.
    for (int bad : {-1, 4}) {
        bool thrown = false;
        try {
            s.GetAt(bad);
        } catch (CException* e) {
            // Exceptions are thrown as pointers; the handler checks the runtime type and calls
            // Delete to free the object.
            thrown = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
            e->Delete();
        }
        EXPECT_TRUE(thrown) << bad;
    }
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    // Failing comparisons print the text.
    EXPECT_EQ(::testing::PrintToString(CString(L"页 a")), "\"页 a\"");
}

TEST(CStringTest, EqualityIsExactAndOrderIsByCodeUnit) {
    EXPECT_TRUE(CString(L"Abc") == L"Abc");
    EXPECT_FALSE(CString(L"Abc") == L"abc");
    EXPECT_TRUE(CString(L"Abc") != CString(L"abc"));
    EXPECT_TRUE(L"x" == CString(L"x"));
    // Ordering compares code units, so 'B' (0x42) sorts before 'a' (0x61).
    EXPECT_TRUE(CString(L"B") < CString(L"a"));
    // operator+ takes CString, wide literals and single wide characters in one chain.
    EXPECT_EQ(CString(L"a") + L"b" + L'c' + CString(L"d"), L"abcd");
    EXPECT_EQ(L"pre" + CString(L"fix"), L"prefix");
}

TEST(CStringTest, CompareAndCompareNoCase) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int cmp;
        int nocase;
    };
    // cmp is the plain Compare and nocase is CompareNoCase, both written as -1, 0 or 1. A null
    // right-hand side counts as empty, so "a" is greater. "Straße" and "STRASSE" differ under
    // both, since 'ß' is not expanded. "ÄÖÜ" and "äöü" differ only by case.
    const Case cases[] = {
        {L"abc", L"abc", 0, 0},   {L"abc", L"ABC", 1, 0}, {L"ABC", L"abd", -1, -1},      {L"", L"", 0, 0},
        {L"", L"a", -1, -1},      {L"a", nullptr, 1, 1},  {L"Straße", L"STRASSE", 1, 1}, {L"ÄÖÜ", L"äöü", -1, 0},
        {L"第一", L"第一", 0, 0},
    };
    for (const auto& c : cases) {
        CString a(c.a);
        // The ternary folds any sign into -1, 0 or 1: a negative result gives -1, and otherwise
        // the bool from "> 0" gives 1 or 0.
        EXPECT_EQ(a.Compare(c.b) < 0 ? -1 : a.Compare(c.b) > 0, c.cmp) << a.GetString();
        int nc = a.CompareNoCase(c.b);
        EXPECT_EQ(nc < 0 ? -1 : nc > 0, c.nocase) << a.GetString();
    }
}

TEST(CStringTest, MidLeftRightClampOutOfRange) {
    struct Case {
        int first;
        int count;
        const wchar_t* mid;
    };
    const CString s = L"abcdef";
    // A start past the end gives "" and a negative start counts from 0, so {-3, 2} gives "ab". A
    // negative count gives "", and a count of INT_MAX from 0 still yields the whole string.
    const Case cases[] = {
        {0, 3, L"abc"}, {2, 2, L"cd"},  {4, 10, L"ef"}, {6, 1, L""},
        {10, 2, L""},   {-3, 2, L"ab"}, {1, -1, L""},   {0, INT_MAX, L"abcdef"},
    };
    for (const auto& c : cases) EXPECT_EQ(s.Mid(c.first, c.count), c.mid) << c.first << "," << c.count;
    EXPECT_EQ(s.Mid(3), L"def");
    EXPECT_EQ(s.Mid(-1), L"abcdef");
    EXPECT_EQ(s.Left(2), L"ab");
    EXPECT_EQ(s.Left(99), L"abcdef");
    EXPECT_EQ(s.Left(-1), L"");
    EXPECT_EQ(s.Right(2), L"ef");
    EXPECT_EQ(s.Right(99), L"abcdef");
    EXPECT_EQ(s.Right(-5), L"");
    EXPECT_EQ(CString().Right(3), L"");
}

TEST(CStringTest, FindAndReverseFind) {
    const CString s = L"a.b.c";
    struct Case {
        const wchar_t* sub;
        int start;
        int want;
    };
    // The start is clamped, so -5 searches from 0 and finds the dot at 1, while 99 is past the end
    // and gives -1. An empty pattern is found at the start position itself, even at 5, the length.
    // A pattern longer than the string is never found.
    const Case cases[] = {
        {L".", 0, 1},   {L".", 2, 3}, {L".", 4, -1}, {L".", 99, -1}, {L".", -5, 1},
        {L"b.c", 0, 2}, {L"", 0, 0},  {L"", 5, 5},   {L"x", 0, -1},  {L"a.b.c.", 0, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(s.Find(c.sub, c.start), c.want) << c.sub << " from " << c.start;
    EXPECT_EQ(s.Find(L'c'), 4);
    EXPECT_EQ(s.Find(L'.', 5), -1);
    EXPECT_EQ(s.Find(L'a', 1), -1);
    // ReverseFind gives the last match, the dot at index 3.
    EXPECT_EQ(s.ReverseFind(L'.'), 3);
    EXPECT_EQ(s.ReverseFind(L'z'), -1);
    EXPECT_EQ(CString().ReverseFind(L'.'), -1);
    // FindOneOf returns the first position holding any listed character, here the backslash at 4.
    EXPECT_EQ(CString(L"path\\to\\file.ext").FindOneOf(L"\\/"), 4);
}

TEST(CStringTest, CaseTrimReplaceInsertDelete) {
    // Case mapping covers accented Latin letters and leaves the Chinese character as it is.
    CString s = L"mixed Case äö 中";
    s.MakeUpper();
    EXPECT_EQ(s, L"MIXED CASE ÄÖ 中");
    s.MakeLower();
    EXPECT_EQ(s, L"mixed case äö 中");
    CString e;
    EXPECT_EQ(e.MakeUpper(), L"");

    CString t = L" \t x y \r\n";
    // Each trim runs on a copy, so t stays the same for the next line. The default set is
    // whitespace, including tab, CR and LF.
    EXPECT_EQ(CString(t).Trim(), L"x y");
    EXPECT_EQ(CString(t).TrimLeft(), L"x y \r\n");
    EXPECT_EQ(CString(t).TrimRight(), L" \t x y");
    EXPECT_EQ(CString(L"--a-b--").Trim(L'-'), L"a-b");
    // A string argument is a set of characters. "&&x&" is made only of '&' and 'x', so nothing is
    // left.
    EXPECT_EQ(CString(L"&&x&").TrimLeft(L"&x"), L"");

    CString r = L"aXbXXc";
    // Returns the number of replacements: one single X and one pair give three, each becoming
    // "--".
    EXPECT_EQ(r.Replace(L"X", L"--"), 3);
    EXPECT_EQ(r, L"a--b----c");
    EXPECT_EQ(r.Replace(L"--", L""), 3);
    EXPECT_EQ(r, L"abc");
    // An empty pattern replaces nothing and returns 0.
    EXPECT_EQ(r.Replace(L"", L"z"), 0);
    EXPECT_EQ(r.Replace(L'b', L'B'), 1);
    EXPECT_EQ(r, L"aBc");
    CString m = L"&File &Open";
    EXPECT_EQ(m.Remove(L'&'), 2);
    EXPECT_EQ(m, L"File Open");

    CString i = L"ac";
    // Insert returns the new length. An index past the end appends, and a negative index inserts
    // at the front.
    EXPECT_EQ(i.Insert(1, L'b'), 3);
    EXPECT_EQ(i.Insert(99, L"de"), 5);
    EXPECT_EQ(i.Insert(-1, L">"), 6);
    EXPECT_EQ(i, L">abcde");
    EXPECT_EQ(i.Delete(0), 5);
    // From "abcde", index 3 with a count of 99 removes only "de". Deleting at 9, past the end,
    // changes nothing.
    EXPECT_EQ(i.Delete(3, 99), 3);
    EXPECT_EQ(i.Delete(9, 1), 3);
    EXPECT_EQ(i, L"abc");
}

TEST(CStringTest, GetBufferAndReleaseBuffer) {
    CString s = L"ab";
    // GetBuffer(10) gives room for 10 characters, enough for "longer" and its terminator.
    // ReleaseBuffer with no length measures up to the terminator.
    wchar_t* p = s.GetBuffer(10);
    wcscpy(p, L"longer");
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"longer");
    // 0 asks for no extra room and keeps the current text.
    p = s.GetBuffer(0);
    EXPECT_STREQ(p, L"longer");
    // An explicit length cuts the string to its first 3 characters.
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, L"lon");
    // GetBufferSetLength sets the length to 2 directly, so "lo" remains after the release.
    p = s.GetBufferSetLength(2);
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"lo");
}

TEST(CStringTest, FormatTreatsStringsAsWide) {
    struct Case {
        CString got;
        const wchar_t* want;
    };
    const CString name = L"页 Page";
    // Forwards any arguments to Format and returns the result, so each table row holds one call.
    auto fmt = [](auto... args) {
        CString s;
        s.Format(args...);
        return s;
    };
    // %s, %c and %ls take wide arguments, and a CString can be passed to %s directly; %hs and %S
    // take narrow strings. In the %*d row, width 4 for 7 and precision 2 for "abcdef" come from
    // the argument list.
    const Case cases[] = {
        {fmt(L"%s %d %08d %03d", L"abc", -5, 42, 7), L"abc -5 00000042 007"},
        {fmt(L"%s|%5s|%-4s|", name, L"ab", L"c"), L"页 Page|   ab|c   |"},
        {fmt(L"%c%c", L'中', L'x'), L"中x"},
        {fmt(L"%hs and %S", "narrow", "too"), L"narrow and too"},
        {fmt(L"%ls", L"explicit"), L"explicit"},
        {fmt(L"100%% %u %x %X", 5u, 255, 255), L"100% 5 ff FF"},
        {fmt(L"%.2f %g", 1.005, 0.5), L"1.00 0.5"},
        {fmt(L"%I64d %lld", (LONGLONG)-1234567890123LL, 9000000000LL), L"-1234567890123 9000000000"},
        {fmt(L"%*d|%.*s", 4, 7, 2, L"abcdef"), L"   7|ab"},
        {fmt(L"no args"), L"no args"},
        {fmt(L""), L""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.got.GetString();

    CString s = L"Page ";
    s.AppendFormat(L"%d / %s", 3, CString(L"9"));
    EXPECT_EQ(s, L"Page 3 / 9");
    CString big;
    // A 5000-character argument checks that long output comes back whole.
    big.Format(L"%s", CString(L'x', 5000));
    EXPECT_EQ(big.GetLength(), 5000);
}

TEST(CStringTest, LoadStringFromTheModuleStringTable) {
    // The test program carries a string table (String_test.rc).
    CString s = L"unchanged";
    // Each successful load replaces the previous text.
    EXPECT_TRUE(s.LoadString(61001));
    EXPECT_EQ(s, L"Invalidate %s");
    EXPECT_TRUE(s.LoadString(61015));
    EXPECT_EQ(s, L"第十五");
    EXPECT_TRUE(s.LoadString(61002));
    EXPECT_EQ(s, L"second");
    s = L"kept";
    EXPECT_FALSE(s.LoadString(61003));  // in a present block, but no string
    EXPECT_FALSE(s.LoadString(40000));  // no block at all
    // Failed loads leave the string as it was.
    EXPECT_EQ(s, L"kept");

    // A resource handle without a string table finds nothing; the switch puts the old one back.
    HINSTANCE own = AfxGetResourceHandle();
    {
        CResourceSwitch sw(GetModuleHandleW(L"kernel32.dll"));
        EXPECT_NE(AfxGetResourceHandle(), own);
        EXPECT_FALSE(s.LoadString(61001));
    }
    EXPECT_EQ(AfxGetResourceHandle(), own);
    EXPECT_TRUE(s.LoadString(61001));
}

}  // namespace
