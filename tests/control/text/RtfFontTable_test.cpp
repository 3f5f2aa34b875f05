#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include "control/text/RtfTables.h"
#include "tests/support/WrittenText.h"

namespace {

std::string FontTable(const CRtfFontTable& fonts) {
    return WrittenText([&](FILE* file) { fonts.Write(file); });
}

}  // namespace

// A face holding RTF's delimiters would otherwise end the entry or the table early.
TEST(RtfFontTable, DelimitersInAFaceAreEscaped) {
    const struct {
        const wchar_t* face;
        bool latin;
        const char* line;
    } cases[] = {
        {L"Odd{Face};\\x", true, "{\\f0\\froman\\fprq2\\fcharset0 Odd\\'7bFace\\'7d\\'3b\\'5cx;}\n"},
        // U+4E57 is 0x81 0x5C in code page 936: its second byte looks like a backslash.
        {L"A\u4E57;", false, "{\\f0\\fnil\\fcharset134\\fprq2 A\\'81\\'5c\\'3b;}\n"},
        {L"\u5B8B\u4F53", false, "{\\f0\\fnil\\fcharset134\\fprq2 \xcb\xce\xcc\xe5;}\n"},
        {L"Plain Face", true, "{\\f0\\froman\\fprq2\\fcharset0 Plain Face;}\n"},
    };
    for (const auto& c : cases) {
        CRtfFontTable fonts;
        fonts.AddFont(c.face, c.latin);
        EXPECT_EQ(FontTable(fonts), std::string("{\\fonttbl\n") + c.line + "}\n");
    }
}
