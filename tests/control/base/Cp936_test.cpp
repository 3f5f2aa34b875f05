/*
 * Tests the conversions between UTF-16 and code page 936. A single character maps to a WORD with
 * its lead byte high and its trail byte low, and a one-byte character keeps a zero low byte ('A'
 * gives 0x4100). Whole-text conversions return owned strings of any length. The number parsers
 * read digits through the same conversion.
 */
#include <gtest/gtest.h>

#include <string>

#include "control/base/Cp936.h"

namespace {

TEST(Cp936, SingleCharacterCodes) {
    struct Case {
        wchar_t ch;
        WORD code;
    } const cases[] = {
        {L'A', 0x4100},   {L'0', 0x3000},   {0x4E2D, 0xD6D0}, {0x3002, 0xA1A3},
        {0x00E0, 0xA8A4}, {0xFF0C, 0xA3AC}, {0x2264, 0xA1DC},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WideCharToDbcs(c.ch), c.code) << std::hex << static_cast<int>(c.ch);
        // Only two-byte codes are converted back; one-byte codes have a zero low byte and are
        // skipped.
        if (c.code & 0xFF) {  // double-byte codes come back
            EXPECT_EQ(DbcsToWideChar(c.code), c.ch) << std::hex << c.code;
        }
    }
    EXPECT_EQ(DbcsToWideChar(0xD6D0), 0x4E2D);
}

// Every GB 2312 ideograph converts to UTF-16 and back to the same two bytes.
TEST(Cp936, Gb2312IdeographsRoundTrip) {
    int checked = 0;
    // Leads 0xB0 to 0xF7 and trails 0xA1 to 0xFE give 72 x 94 = 6768 codes; less the 5 skipped in
    // row 0xD7, that leaves 6763.
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            WORD code = static_cast<WORD>((lead << 8) | trail);
            wchar_t ch = DbcsToWideChar(code);
            if (lead == 0xD7 && trail > 0xF9) continue;  // unassigned in GB 2312
            // Every ideograph in this block converts to U+4E00 or above.
            ASSERT_GE(ch, 0x4E00) << std::hex << code;
            ASSERT_EQ(WideCharToDbcs(ch), code) << std::hex << code;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 6763);
}

TEST(Cp936, TextConversionsAreOwnedAndUnbounded) {
    EXPECT_EQ(WideToCp936(L"a中b"), std::string("a\xD6\xD0"
                                                "b"));
    EXPECT_EQ(Cp936ToWide("a\xD6\xD0"
                          "b"),
              CString(L"a中b"));
    EXPECT_EQ(WideToCp936(L""), std::string());
    EXPECT_EQ(WideToCp936(nullptr), std::string());
    EXPECT_TRUE(Cp936ToWide(nullptr).IsEmpty());

    // Texts longer than any fixed buffer keep every character and their terminator.
    std::wstring longText;
    for (int i = 0; i < 3000; ++i) longText += (i % 2) ? L'中' : L'x';
    std::string bytes = WideToCp936(longText.c_str());
    // 1500 ASCII letters take one byte each and 1500 ideographs two each: 1500 + 3000 = 4500.
    EXPECT_EQ(bytes.size(), 4500u);
    // Reading the byte at index size() through c_str checks that the terminator is there.
    EXPECT_EQ(bytes.c_str()[bytes.size()], '\0');
    CString back = Cp936ToWide(bytes.c_str());
    EXPECT_EQ(back.GetLength(), 3000);
    EXPECT_EQ(back, CString(longText.c_str()));

    // The first returned text is not overwritten by a later call.
    std::string first = WideToCp936(L"一");
    std::string second = WideToCp936(L"二");
    // The first result still holds its own bytes after the second call.
    EXPECT_EQ(first, std::string("\xD2\xBB"));
    EXPECT_NE(first, second);
}

TEST(Cp936, NumbersFromText) {
    EXPECT_EQ(AtoiCp936(L"12ab"), 12);
    EXPECT_EQ(AtoiCp936(L"  -7"), -7);
    // A leading ideograph ends the number before any digit, so the result is 0.
    EXPECT_EQ(AtoiCp936(L"中12"), 0);
    EXPECT_EQ(AtoiCp936(L""), 0);
    EXPECT_DOUBLE_EQ(AtofCp936(L"3.5"), 3.5);
    EXPECT_DOUBLE_EQ(AtofCp936(L"2.25e2x"), 225.0);
    EXPECT_DOUBLE_EQ(AtofCp936(L"abc"), 0.0);
}

}  // namespace
