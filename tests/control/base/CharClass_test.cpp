/*
 * Checks the character classification functions. CharRole returns 1 for each sampled character and
 * writes both a role code and a font kind. IsAccentedLatin accepts exactly 31 of the 65535
 * non-zero code units, and those are also the characters CharRole gives role 0xFF20 and kind 4.
 * IsAsciiLetter and IsCjkIdeograph are checked at the edges of their ranges.
 */
#include <gtest/gtest.h>

#include "control/base/CharClass.h"

namespace {

struct RoleCase {
    wchar_t ch;
    int role;
    int kind;
};

TEST(CharClass, RolesAndFontKinds) {
    // Several neighbouring pairs sit on boundaries where the answer changes, such as 0x4DFF and
    // 0x4E00, 0x0191 and 0x0192, and 0x25A0 and 0x25A1.
    const RoleCase cases[] = {
        {L' ', 0xFF13, 1},   {L'A', 0xFF14, 1},   {L'z', 0xFF14, 1},   {L'7', 0xFF17, 1},   {L'.', 0xFF18, 1},
        {L',', 0xFF15, 1},   {L'!', 0xFF15, 1},   {0x2122, 0xFF15, 1}, {L'(', 0xFF16, 1},   {0x00A5, 0xFF16, 1},
        {L'+', 0xFF22, 2},   {0x00D7, 0xFF22, 2}, {0x3002, 0xFF1E, 4}, {0x300A, 0xFF1D, 4}, {0x300B, 0xFF1E, 4},
        {0x201C, 0xFF1A, 4}, {0x2026, 0xFF1A, 4}, {0x4E2D, 0xFF1A, 4}, {0x01CE, 0xFF20, 4}, {0xE7C7, 0xFF20, 4},
        {0x2103, 0xFF23, 2}, {0x2031, 0xFF23, 2}, {0x3400, 0xFF14, 1}, {0x03B1, 0xFF14, 1}, {0x03A2, 0xFF14, 1},
        {0x0416, 0xFF14, 1}, {0xFF04, 0xFF1C, 4}, {0xFFE5, 0xFF1C, 4}, {0xFF05, 0xFF1B, 4}, {0xFF13, 0xFF17, 4},
        {0x3041, 0xFF1A, 4}, {0x2460, 0xFF1A, 4}, {0x2190, 0xFF22, 2}, {0x25A0, 0xFF1A, 4}, {0x25A1, 0xFF22, 2},
        {0x2605, 0xFF1A, 4}, {0x0009, 0xFF14, 1}, {0x0192, 0xFF14, 1}, {0x0191, 0xFF22, 2}, {0x27BF, 0xFF14, 1},
        {0x4DFF, 0xFF14, 1}, {0x4E00, 0xFF1A, 4}, {0xFF5E, 0xFF1A, 4}, {0xFF08, 0xFF1D, 4}, {0xFF1F, 0xFF1E, 4},
    };
    for (const auto& c : cases) {
        // Starting both outputs at -1 shows that CharRole writes each of them.
        int kind = -1, role = -1;
        EXPECT_EQ(CharRole(c.ch, kind, role), 1);
        EXPECT_EQ(role, c.role) << std::hex << "U+" << static_cast<int>(c.ch);
        EXPECT_EQ(kind, c.kind) << std::hex << "U+" << static_cast<int>(c.ch);
    }
}

TEST(CharClass, TheThirtyOnePinyinLetters) {
    // The literal holds 12 Latin-1 letters, 8 from Latin Extended-A, 8 caron and umlaut forms, two
    // IPA letters and one private-use code unit, 31 in all.
    const wchar_t pinyin[] = L"àáèéêìíòóùúüāēěīńňōūǎǐǒǔǖǘǚǜɑɡ\xE7C7";
    int count = 0;
    // Runs through every 16-bit code unit from 1 until wchar_t wraps back to 0, so the count
    // covers the whole range except 0.
    for (wchar_t ch = 1; ch != 0; ++ch) count += IsAccentedLatin(ch) ? 1 : 0;
    EXPECT_EQ(count, 31);
    for (const wchar_t* p = pinyin; *p; ++p) {
        EXPECT_TRUE(IsAccentedLatin(*p)) << std::hex << static_cast<int>(*p);
        int kind = 0, role = 0;
        CharRole(*p, kind, role);
        EXPECT_EQ(role, 0xFF20);
        EXPECT_EQ(kind, 4);
    }
    // Neither a plain letter nor U+00E2, which is accented but not in the set, is accepted.
    EXPECT_FALSE(IsAccentedLatin(L'a'));
    EXPECT_FALSE(IsAccentedLatin(0x00E2));
}

TEST(CharClass, LettersAndIdeographs) {
    EXPECT_TRUE(IsAsciiLetter(L'A'));
    EXPECT_TRUE(IsAsciiLetter(L'z'));
    EXPECT_FALSE(IsAsciiLetter(L'@'));
    EXPECT_FALSE(IsAsciiLetter(L'['));
    EXPECT_FALSE(IsAsciiLetter(0x00C0));
    EXPECT_FALSE(IsCjkIdeograph(0x4DFF));
    EXPECT_TRUE(IsCjkIdeograph(0x4E00));
    // U+4DFF is refused and both U+4E00 and U+FFFF are accepted, so the lower bound is 0x4E00 and
    // the top of the 16-bit range is included.
    EXPECT_TRUE(IsCjkIdeograph(0xFFFF));
}

}  // namespace
