/*
 * Checks what the RTF font and colour tables write into a file, and which control words their
 * references produce. Each test fills a table, then runs its writing calls through Written and
 * compares the file's bytes with the expected RTF text. Font indexes follow the order faces were
 * first added, and a repeated face is not added again. Colour indexes start at 1 because the table
 * always opens with an empty automatic entry.
 */
#include <gtest/gtest.h>
#include <string>
#include "control/exchange/RtfColorTable.h"
#include "control/exchange/RtfFontTable.h"
#include "tests/control/exchange/ExchangeFiles.h"

namespace {

using exchange_test::Folder;

// What the writing function puts into a file.
template <class Fn>
std::string Written(Fn write) {
    Folder folder;
    const std::wstring path = folder / L"table.rtf";
    // Binary mode keeps each "\n" as one byte, so the expected strings need no carriage returns.
    FILE* f = _wfopen(path.c_str(), L"wb");
    EXPECT_NE(f, nullptr);
    // The failed EXPECT is already recorded, and returning an empty string makes the comparison
    // fail instead of writing through a null FILE.
    if (!f) return {};
    write(f);
    std::fclose(f);
    return exchange_test::ReadAll(path);
}

}  // namespace

TEST(RtfFontTable, WritesOneLinePerFaceByFamily) {
    CRtfFontTable table;
    table.AddFont(L"Times New Roman", 1);
    table.AddFont(L"Arial", 1);
    table.AddFont(L"SimSun", 0);
    table.AddFont(L"Courier New", 1);
    table.AddFont(L"Arial Black", 1);
    table.AddFont(L"arial narrow", 1);  // the family test is case-sensitive
    // Seven calls but six faces: the repeated Arial is skipped.
    table.AddFont(L"Arial", 0);         // already there: keeps its Latin flag
    EXPECT_EQ(table.GetCount(), 6);
    // A face added with 0 gets \fnil\fcharset134, with the charset written before \fprq.
    EXPECT_EQ(Written([&](FILE* f) { table.Write(f); }),
              "{\\fonttbl\n"
              "{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}\n"
              "{\\f1\\fswiss\\fprq6\\fcharset0 Arial;}\n"
              "{\\f2\\fnil\\fcharset134\\fprq2 SimSun;}\n"
              "{\\f3\\fmodern\\fprq2\\fcharset0 Courier New;}\n"
              "{\\f4\\fswiss\\fprq6\\fcharset0 Arial Black;}\n"
              "{\\f5\\froman\\fprq2\\fcharset0 arial narrow;}\n"
              "}\n");
    EXPECT_EQ(Written([&](FILE* f) {
                  table.WriteFontRef(f, L"SimSun");
                  table.WriteFontRef(f, L"Courier New");
                  // A face not in the table, such as Verdana, falls back to \f0.
                  table.WriteFontRef(f, L"Verdana");
              }),
              "\\f2\\f3\\f0");
}

TEST(RtfFontTable, AChineseFaceIsWrittenInCodePage936AndDelimitersAreEscaped) {
    CRtfFontTable table;
    table.AddFont(L"\u5B8B\u4F53", 0);  // SimSun's own name
    table.AddFont(L"Odd{Face};\\x", 1);
    EXPECT_EQ(Written([&](FILE* f) { table.Write(f); }),
              "{\\fonttbl\n"
              "{\\f0\\fnil\\fcharset134\\fprq2 \xCB\xCE\xCC\xE5;}\n"
              "{\\f1\\froman\\fprq2\\fcharset0 Odd\\'7bFace\\'7d\\'3b\\'5cx;}\n"
              "}\n");
}

TEST(RtfFontTable, AnEmptyTableAndRemoveAll) {
    CRtfFontTable table;
    EXPECT_EQ(Written([&](FILE* f) { table.Write(f); }), "{\\fonttbl\n}\n");
    table.AddFont(L"Arial", 1);
    table.RemoveAll();
    EXPECT_EQ(table.GetCount(), 0);
    // Even an emptied table answers a reference with \f0.
    EXPECT_EQ(Written([&](FILE* f) { table.WriteFontRef(f, L"Arial"); }), "\\f0");
}

TEST(RtfColorTable, AutomaticEntryThenOneEntryPerColour) {
    CRtfColorTable table;
    EXPECT_EQ(Written([&](FILE* f) { table.Write(f); }), "{\\colortbl;}\n");
    table.AddColor(0);
    table.AddColor(0x0000FF);
    // The repeated black is skipped, so three colours remain.
    table.AddColor(0);
    // 0x0000FF is red 255, because RGB puts red in the lowest byte.
    table.AddColor(RGB(18, 52, 86));
    EXPECT_EQ(table.GetCount(), 3);
    EXPECT_EQ(Written([&](FILE* f) { table.Write(f); }),
              "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red18\\green52\\blue86;}\n");
    EXPECT_EQ(Written([&](FILE* f) {
                  table.WriteColorRef(f, 0);
                  table.WriteColorRef(f, 0x0000FF);
                  table.WriteColorRef(f, RGB(18, 52, 86));
                  // Each known colour is referenced by its index plus one, and an unknown colour
                  // gets \cf0.
                  table.WriteColorRef(f, 0x00FF00);
              }),
              "\\cf1\\cf2\\cf3\\cf0");
}
