// Word 6 and 95 documents built byte by byte: their one-byte property codes, property
// pages, style sheet, font table, section, table rows, automatic numbering and metafile
// pictures come through the import glue into the recording sink as Word 97 documents' do;
// damaged older documents end cleanly.
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include "control/base/FileUtil.h"
#include "control/exchange/WordImport.h"
#include "tests/control/exchange/CompoundWriter.h"
#include "tests/control/exchange/ExchangeFiles.h"
#include "tests/control/exchange/OldWordFile.h"
#include "tests/control/exchange/WordSink.h"

namespace {

using namespace exchange_test;

class WordOldImportTest : public ::testing::Test {
protected:
    Folder folder;

    WordOpenResult Import(const std::string& doc, CWordSink& sink) {
        const std::wstring path = folder / L"old.doc";
        WriteAll(path, Document(doc));
        return ImportWordDocument(sink, path.c_str());
    }
};

}  // namespace

TEST_F(WordOldImportTest, RunsParagraphsStylesFontsSectionAndPicture) {
    for (uint16_t nFib : {101, 104}) {
        SCOPED_TRACE(nFib);
        Word6 w = FormattedDocument();
        w.nFib = nFib;
        CWordSink sink;
        ASSERT_EQ(Import(w.Build(), sink), WordOpenResult::ok);
        // The Chinese run's font has the Chinese character set: its code page decides, in
        // Word 6 files too.
        const std::string chinese = "<4E2D><6587>";
        EXPECT_EQ(sink.text, "Plain Bold Italic Under Red Big|Centred|Right|Heading|" + chinese + "|[picture]|");
        const std::vector<std::string> runs = {
            "[Times New Roman 240 000 80000001]Plain ",       "[Times New Roman 240 100 80000001]Bold ",
            "[Times New Roman 240 010 80000001]Italic ",      "[Times New Roman 240 001 80000001]Under ",
            "[Times New Roman 240 000 0000FF]Red ",           "[Arial 360 000 80000001]Big",
            "[Times New Roman 240 000 80000001]CentredRight", "[Times New Roman 240 100 80000001]Heading",
            "[<5B8B><4F53> 240 000 80000001]" + chinese,
        };
        EXPECT_EQ(sink.runs, runs);
        const std::vector<std::string> paragraphs = {"0 0 0 1", "1080 720 360 3", "0 0 0 2",
                                                     "0 0 0 3", "0 0 0 1",        "0 0 0 1"};
        EXPECT_EQ(sink.paragraphs, paragraphs)
            << "first line, left, right, alignment; the heading centred by its style";
        EXPECT_EQ(sink.setup, "11906 16838 1418 1134 1440 1080");
        ASSERT_EQ(sink.pictures.size(), 1u);
        EXPECT_EQ(sink.pictures[0], ".wmf 1440 720 1000 1000");
        const std::string& wmf = sink.pictureBytes[0];
        ASSERT_EQ(wmf.size(), 22u + 24u) << "the placeable header, then the metafile as stored";
        EXPECT_EQ(wmf.substr(0, 4), "\xD7\xCD\xC6\x9A");
        EXPECT_EQ((uint8_t)wmf[10] | ((uint8_t)wmf[11] << 8), 2540) << "the extent in hundredths of a millimetre";
        EXPECT_EQ((uint8_t)wmf[12] | ((uint8_t)wmf[13] << 8), 1270);
        uint16_t checksum = 0;
        for (int i = 0; i < 10; ++i) checksum ^= (uint16_t)((uint8_t)wmf[2 * i] | ((uint8_t)wmf[2 * i + 1] << 8));
        EXPECT_EQ((uint8_t)wmf[20] | ((uint8_t)wmf[21] << 8), checksum);
    }
}

TEST_F(WordOldImportTest, TablesAndNumberedParagraphs) {
    Word6 w;
    // Row 0: two cells over 0-2000-4000; row 1: three over 0-1000-3000-4000.
    w.text = std::string(
                 "a\x07"
                 "b\x07\x07"
                 "c\x07"
                 "d\x07"
                 "e\x07\x07") +
             "after\r";
    const std::string in = Sprm(24, {1});
    w.paragraphs = {{2, in}, {4, in},  {5, OldRowEnd({0, 2000, 4000})},        {7, in},
                    {9, in}, {11, in}, {12, OldRowEnd({0, 1000, 3000, 4000})}, {18, ""}};
    w.runs = {{18, ""}};
    CWordSink sink;
    ASSERT_EQ(Import(w.Build(), sink), WordOpenResult::ok);
    EXPECT_EQ(sink.text,
              "[table 2x4 1000 1000 1000 1000][merge 0 0101][0,0 1 16 0]a[0,2 1 16 0]b"
              "[merge 1 0010][1,0 1 16 0]c[1,1 1 16 0]d[1,3 1 16 0]e[end]after|");

    // Numbered paragraphs count on while they follow each other; a paragraph without a
    // number ends the run; bullets; outline levels of headings number across the document.
    Word6 lists;
    lists.text = "One\rTwo\rThree\rgap\rAgain\rMore\rDot\rChapter\rSection\rSection\rChapter\r";
    // The numbering comes with the paragraph's style, or with the paragraph itself.
    lists.styles.push_back({"List", 0, Numbered(10, 0, "", "."), ""});
    lists.styles.push_back({"Bullet", 0, Numbered(11, 23, "\xB7", ""), ""});
    lists.styles.push_back({"Heading 1", 0, Numbered(1, 0, "", "."), ""});
    lists.styles.push_back({"Heading 2", 0, Numbered(2, 4, "", ")"), ""});
    lists.paragraphs = {{4, "", 1},
                        {8, "", 1},
                        {14, "", 1},
                        {18, ""},
                        {24, Numbered(10, 1, "(", ")")},
                        {29, Numbered(10, 1, "(", ")", 2)},
                        {33, "", 2},
                        {41, "", 3},
                        {49, "", 4},
                        {57, "", 4},
                        {65, "", 3}};
    lists.runs = {{65, ""}};
    CWordSink numbers;
    ASSERT_EQ(Import(lists.Build(), numbers), WordOpenResult::ok);
    EXPECT_EQ(numbers.text,
              "1.  One|2.  Two|3.  Three|gap|(<2160>)  Again|(<2161>)  More|<25CF>  Dot|"
              "1.  Chapter|a)  Section|b)  Section|2.  Chapter|");
}

TEST_F(WordOldImportTest, DamagedOlderFilesEndCleanly) {
    const std::string plain = "Plain Bold Italic Under Red Big|Centred|Right|Heading|<4E2D><6587>|";
    struct Case {
        const char* name;
        std::function<void(Word6&)> before;               // changes before the build
        std::function<void(Word6&, std::string&)> after;  // changes to the built stream
        WordOpenResult result;
        std::string text;  // the text up to the picture's paragraph
    };
    auto none = [](Word6&) {};
    auto same = [](Word6&, std::string&) {};
    const Case cases[] = {
        {"run page number far outside", none, [](Word6& w, std::string& d) { Put16(d, w.chpBinsAt + 8, 0xFFFF); },
         WordOpenResult::ok, plain},
        {"paragraphs on the run page", none,
         [](Word6& w, std::string& d) { Put16(d, w.papBinsAt + 8, (uint16_t)(w.chpPage / 512)); }, WordOpenResult::ok,
         plain},
        {"bin tables longer than the stream", none,
         [](Word6&, std::string& d) {
             Put32(d, FcAt(12) + 4, 0x7FFFFFF0);
             Put32(d, FcAt(13), 0xFFFFFFF0);
         },
         WordOpenResult::ok, plain},
        {"stream cut inside the paragraph page", none, [](Word6& w, std::string& d) { d.resize(w.papPage + 100); },
         WordOpenResult::ok, plain},
        {"stream cut inside the run page", none, [](Word6& w, std::string& d) { d.resize(w.chpPage + 300); },
         WordOpenResult::ok, plain},
        {"run entries counted past the page", none, [](Word6& w, std::string& d) { d[w.chpPage + 511] = (char)200; },
         WordOpenResult::ok, plain},
        {"paragraph style out of range",
         [](Word6& w) {
             for (auto& p : w.paragraphs) p.istd = 700;
         },
         same, WordOpenResult::ok, plain},
        {"styles based on each other",
         [](Word6& w) {
             w.styles[0].base = 1;
             w.styles[1].base = 0;
         },
         same, WordOpenResult::ok, plain},
        {"style count beyond the style sheet", none, [](Word6& w, std::string& d) { Put16(d, w.stshAt + 2, 0xFFFF); },
         WordOpenResult::ok, plain},
        {"style lengths beyond the style sheet", none,
         [](Word6& w, std::string& d) { Put16(d, w.stshAt + 16, 0xFFF0); }, WordOpenResult::ok, plain},
        {"font table longer than its part", none, [](Word6& w, std::string& d) { Put16(d, w.fontsAt, 0xFFFF); },
         WordOpenResult::ok, plain},
        {"font entry running past the table", none, [](Word6& w, std::string& d) { d[w.fontsAt + 2] = (char)0xFF; },
         WordOpenResult::ok, plain},
        {"run naming a font not in the table", [](Word6& w) { w.runs[0].second = Sprm16(93, 300); }, same,
         WordOpenResult::ok, plain},
        {"operand cut at the list's end", [](Word6& w) { w.runs[1].second = Sprm(85, {1}) + "\x63\x18"; }, same,
         WordOpenResult::ok, plain},
        {"unknown property code",
         [](Word6& w) {
             w.paragraphs[1].grpprl = Sprm(250, {1, 2, 3});
         },
         same, WordOpenResult::ok, plain},
        {"long property lists over and over",
         [](Word6& w) {
             for (auto& r : w.runs) r.second = std::string(30, '\x55');
         },
         same, WordOpenResult::ok, plain},
        {"section offset outside", none, [](Word6& w, std::string& d) { Put32(d, w.sedAt + 10, 0xFFFFFFF0); },
         WordOpenResult::ok, plain},
        {"picture longer than the stream", none, [](Word6& w, std::string& d) { Put32(d, w.pictureAt, 0x7FFFFFFF); },
         WordOpenResult::ok, plain},
        {"picture that is no metafile", none, [](Word6& w, std::string& d) { Put16(d, w.pictureAt + 0x44, 7); },
         WordOpenResult::ok, plain},
        {"encrypted", [](Word6& w) { w.flags = 0x0100; }, same, WordOpenResult::encrypted, ""},
        {"text end before its start", none, [](Word6&, std::string& d) { Put32(d, 0x1C, 0x100); },
         WordOpenResult::cannotOpen, ""},
        {"text beyond the stream", none, [](Word6&, std::string& d) { Put32(d, 0x1C, 0x7FFFFFFF); },
         WordOpenResult::cannotOpen, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Word6 w = FormattedDocument();
        c.before(w);
        std::string doc = w.Build();
        c.after(w, doc);
        CWordSink sink;
        ASSERT_EQ(Import(doc, sink), c.result);
        EXPECT_EQ(sink.text.substr(0, c.text.size()), c.text);
    }

    // Table rows that claim more cells than their definition holds.
    Word6 w;
    w.text = std::string("a\x07\x07") + "b\r";
    std::string row = OldRowEnd({0, 2000});
    row[7] = (char)255;  // the cell count
    w.paragraphs = {{2, Sprm(24, {1})}, {3, row}, {5, ""}};
    w.runs = {{5, ""}};
    CWordSink sink;
    ASSERT_EQ(Import(w.Build(), sink), WordOpenResult::ok);
    EXPECT_NE(sink.text.find("b|"), std::string::npos) << sink.text;
}

TEST_F(WordOldImportTest, AFastSavedFileFormatsItsPieces) {
    // The pieces name their properties: one property in the piece itself (bold), or a list
    // of the piece table (the font, the size and the fonts of Latin and far-east text).
    Word6 w;
    w.flags = 0x0004;
    w.text = "plain bold big\r";
    w.paragraphs = {{15, ""}};
    w.Build();
    std::string clx = "\x01";
    const std::string grpprl = Sprm16(93, 0) + Sprm16(99, 36) + Sprm16(111, 1) + Sprm16(112, 2);
    Put16(clx, clx.size(), (uint16_t)grpprl.size());
    clx += grpprl;
    std::string plc;
    for (uint32_t cp : {0u, 6u, 10u, 15u}) Put32(plc, plc.size(), cp);
    const std::pair<uint32_t, uint16_t> pieces[] = {{0, 0}, {6, (uint16_t)((85 << 1) | (1 << 8))}, {10, 1}};
    for (const auto& [cp, prm] : pieces) {
        const size_t at = plc.size();
        Put16(plc, at, 0);
        Put32(plc, at + 2, kTextAt + cp);
        Put16(plc, at + 6, prm);
    }
    clx += '\x02';
    Put32(clx, clx.size(), (uint32_t)plc.size());
    clx += plc;
    size_t clxAt = 0;
    w.Part(33, clx, clxAt);
    CWordSink sink;
    ASSERT_EQ(Import(w.doc, sink), WordOpenResult::ok);
    EXPECT_EQ(sink.text, "plain bold big|");
    const std::vector<std::string> runs = {"[Times New Roman 240 000 80000001]plain ",
                                           "[Times New Roman 240 100 80000001]bold", "[Arial 360 000 80000001] big"};
    EXPECT_EQ(sink.runs, runs);
}

// Seeded damage of the hand-built older documents: bytes changed anywhere in the document
// stream, streams cut short. Every import ends, and leaves no temporary file behind.
TEST_F(WordOldImportTest, SeededDamageEndsCleanly) {
    Word6 formatted = FormattedDocument();
    Word6 table;
    table.text = std::string(
                     "a\x07"
                     "b\x07\x07") +
                 "c\r";
    table.paragraphs = {
        {2, Sprm(24, {1})}, {4, Sprm(24, {1})}, {5, OldRowEnd({0, 2000, 4000})}, {7, Numbered(10, 0, "", ".")}};
    table.runs = {{7, ""}};
    Word6 bitmap = FormattedDocument();
    bitmap.picture = OldPicture(99, 0x20, DeviceBitmap(4, 4, 12, 1, 24), std::string(48, '\x40'));
    const std::wstring tempFolder = (LPCWSTR)GetTempDir();
    auto countTemp = [&] {
        size_t n = 0;
        WIN32_FIND_DATAW data;
        HANDLE h = ::FindFirstFileW((tempFolder + L"*").c_str(), &data);
        if (h == INVALID_HANDLE_VALUE) return n;
        do {
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++n;
        } while (::FindNextFileW(h, &data));
        ::FindClose(h);
        return n;
    };
    const size_t before = countTemp();
    uint32_t seed = 4711;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    int read = 0;
    for (Word6* w : {&formatted, &table, &bitmap}) {
        const std::string original = w->Build();
        // The bitmap document's damage lands in its picture.
        const size_t from = w == &bitmap ? w->pictureAt : 0;
        for (int round = 0; round < 400; ++round) {
            std::string doc = original;
            if (round % 10 == 9) {
                doc.resize(next() % doc.size());
            } else {
                const int changes = 1 + (int)(next() % 6);
                for (int k = 0; k < changes; ++k) doc[from + next() % (doc.size() - from)] = (char)(next() & 0xFF);
            }
            CWordSink sink;
            if (Import(doc, sink) == WordOpenResult::ok) ++read;
        }
    }
    EXPECT_GT(read, 400) << "most damaged copies still give their text";
    EXPECT_EQ(countTemp(), before) << "no temporary file stays behind";
}

TEST_F(WordOldImportTest, WordNinetyFiveFieldsKeepTheirChineseText) {
    for (uint16_t nFib : {101, 104}) {
        SCOPED_TRACE(nFib);
        Word6 w;
        w.nFib = nFib;
        w.text = "\x13 HYPERLINK \"http://a.example/\" \x14\xD6\xD0\xCE\xC4\x15 \xD6\r";
        w.paragraphs = {{(uint32_t)w.text.size(), ""}};
        CWordSink sink;
        ASSERT_EQ(Import(w.Build(), sink), WordOpenResult::ok);
        if (nFib == 104)
            EXPECT_EQ(sink.text, "[link http://a.example/ <4E2D><6587>] |") << "a lone lead byte at the end is dropped";
        else
            EXPECT_EQ(sink.text, "[link http://a.example/ <00D6><00D0><00CE><00C4>] <00D6>|");
    }
}

TEST_F(WordOldImportTest, HeadingsWithoutTheirOwnFormTakeTheSectionsOutline) {
    // The section's outline numbering: level 1 upper Roman with a full stop, level 2 lower
    // letters in brackets, level 3 decimal after the numbers of the levels above; the
    // levels' characters follow one another.
    std::string olst(212, '\0');
    auto level = [&](int k, uint8_t nfc, uint8_t before, uint8_t end, bool previous = false) {
        olst[16 * k] = (char)nfc;
        olst[16 * k + 1] = (char)before;
        olst[16 * k + 2] = (char)end;
        olst[16 * k + 3] = previous ? 0x04 : 0;
        Put16(olst, 16 * k + 10, 1);
    };
    level(0, 1, 0, 1);
    level(1, 4, 1, 2);
    level(2, 0, 0, 0, true);
    std::memcpy(&olst[148], ".()", 3);
    Word6 w;
    w.text = "Chapter\rSection\rSection\rPart\rChapter\rPlain\r";
    w.sepx = std::string(1, (char)133) + std::string(1, (char)olst.size()) + olst + Sprm16(164, 11906);
    w.paragraphs = {{8, Sprm(13, {1})},  {16, Sprm(13, {2})}, {24, Sprm(13, {2})},
                    {29, Sprm(13, {3})}, {37, Sprm(13, {1})}, {43, ""}};
    CWordSink sink;
    ASSERT_EQ(Import(w.Build(), sink), WordOpenResult::ok);
    EXPECT_EQ(sink.text, "<2160>.  Chapter|(a)  Section|(b)  Section|<2160>.b.1  Part|<2161>.  Chapter|Plain|");
    EXPECT_EQ(sink.setup.substr(0, 6), "11906 ") << "the section's codes after the outline still count";
}

// Cells merged across a row keep their boundaries and say so in their flags: the row's
// merged columns join the first cell, which takes the merged cells' text.
TEST_F(WordOldImportTest, CellsMergedAcrossARowJoinTheFirst) {
    Word6 w;
    w.text = std::string(
                 "wide\x07"
                 "\x07"
                 "c\x07\x07"
                 "d\x07"
                 "e\x07"
                 "f\x07\x07") +
             "after\r";
    const std::string in = Sprm(24, {1});
    w.paragraphs = {{5, in},  {6, in},  {8, in},  {9, OldRowEnd({0, 1000, 2000, 3000}, {1, 2, 0})},
                    {11, in}, {13, in}, {15, in}, {16, OldRowEnd({0, 1000, 2000, 3000})},
                    {22, ""}};
    w.runs = {{22, ""}};
    CWordSink sink;
    ASSERT_EQ(Import(w.Build(), sink), WordOpenResult::ok);
    EXPECT_EQ(sink.text,
              "[table 2x3 1000 1000 1000][merge 0 010][0,0 1 16 0]wide[0,2 1 16 0]c"
              "[merge 1 000][1,0 1 16 0]d[1,1 1 16 0]e[1,2 1 16 0]f[end]after|");
}

TEST_F(WordOldImportTest, HeadingsOfASectionWithoutOutlineNumberingShowNoNumber) {
    Word6 w;
    w.text = "Chapter\rSection\rPlain\r";
    w.paragraphs = {{8, Sprm(13, {1})}, {16, Sprm(13, {2})}, {22, ""}};
    CWordSink sink;
    ASSERT_EQ(Import(w.Build(), sink), WordOpenResult::ok);
    EXPECT_EQ(sink.text, "Chapter|Section|Plain|");
}

// Older files' 8-bit text is read in the code page of the run's font's character set, else
// in that of the language the file declares; files that declare neither keep code page
// 936 (Word 95) or the Western one (Word 6).
TEST_F(WordOldImportTest, EightBitTextTakesTheCodePageOfItsFontOrOfTheFile) {
    struct Case {
        const char* what;
        uint16_t nFib, language;
        uint8_t charset;
        std::string text, expected;
    } cases[] = {
        {"Western by language", 104, 0x0409, 0, "Caf\xE9 \x93q\x94", "Caf<00E9> <201C>q<201D>"},
        {"Cyrillic by language", 104, 0x0419, 0, "\xCF\xF0\xE8", "<041F><0440><0438>"},
        {"Cyrillic by the font", 101, 0, 204, "\xCF\xF0\xE8", "<041F><0440><0438>"},
        {"Central European by the font", 104, 0x0409, 238, "\x8A\xE8", "<0160><010D>"},
        {"Greek by language", 101, 0x0408, 0, "\xE1\xE2", "<03B1><03B2>"},
        {"Chinese by language", 101, 0x0804, 0, "\xD6\xD0\xCE\xC4", "<4E2D><6587>"},
        {"Word 95 declaring nothing", 104, 0, 0, "\xD6\xD0", "<4E2D>"},
        {"Word 6 declaring nothing", 101, 0, 0, "\xD6\xD0", "<00D6><00D0>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Word6 w;
        w.nFib = c.nFib;
        w.fonts = {{c.charset, "Font"}};
        w.text = c.text + "\r";
        w.paragraphs = {{(uint32_t)w.text.size(), ""}};
        std::string doc = w.Build();
        Put16(doc, 6, c.language);
        CWordSink sink;
        ASSERT_EQ(Import(doc, sink), WordOpenResult::ok);
        EXPECT_EQ(sink.text, c.expected + "|");
    }
}

namespace {

// A packed 2 x 2 bitmap of 24 bits: red and blue above, green and white below (rows
// bottom up, each padded to four bytes; blue, green, red).
std::string PackedBitmap() {
    return PackedBitmap24(
        2, 2, std::string("\x00\xFF\x00\xFF\xFF\xFF\x00\x00", 8) + std::string("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8));
}

// The colour of a pixel of a saved bitmap file (rows bottom up unless the height is
// negative); white outside.
COLORREF BitmapPixel(const std::string& bmp, int x, int y) {
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        if (at + 4 <= bmp.size()) std::memcpy(&v, &bmp[at], 4);
        return v;
    };
    const int32_t width = (int32_t)u32(18), height = (int32_t)u32(22);
    const int bpp = (int)(u32(28) & 0xFFFF);
    if (bmp.substr(0, 2) != "BM" || (bpp != 24 && bpp != 32) || x >= width || y >= std::abs(height))
        return RGB(255, 255, 255);
    const size_t stride = ((size_t)width * bpp + 31) / 32 * 4;
    const size_t row = height > 0 ? (size_t)(height - 1 - y) : (size_t)y;
    const size_t at = u32(10) + row * stride + (size_t)x * (bpp / 8);
    if (at + 3 > bmp.size()) return RGB(255, 255, 255);
    return RGB((uint8_t)bmp[at + 2], (uint8_t)bmp[at + 1], (uint8_t)bmp[at]);
}

}  // namespace

TEST_F(WordOldImportTest, BitmapAndLinkedPicturesComeInAsBitmaps) {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), green = RGB(0, 255, 0), white = RGB(255, 255, 255),
                   black = RGB(0, 0, 0);
    const std::string bitmapFile = "BM" + std::string(12, '\0') + PackedBitmap();
    // Device rows top down: red and blue, then green and white (blue, green, red each).
    const std::string deviceRows =
        std::string("\x00\x00\xFF\xFF\x00\x00", 6) + std::string("\x00\xFF\x00\xFF\xFF\xFF", 6);
    struct Case {
        const char* name;
        std::string picture;
        int width, height;
        COLORREF topLeft, topRight, bottomLeft;
    };
    const Case cases[] = {
        {"packed bitmap", OldPicture(99, 0, "", PackedBitmap()), 2, 2, red, blue, green},
        {"bitmap with its file header", OldPicture(99, 0x20, "", bitmapFile), 2, 2, red, blue, green},
        {"linked picture keeping its bitmap", OldPicture(0x66, 0x20, "", PackedBitmap(), "C:\\pictures\\map.bmp"), 2, 2,
         red, blue, green},
        {"device bitmap of 24 bits", OldPicture(99, 0x20, DeviceBitmap(2, 2, 6, 1, 24), deviceRows), 2, 2, red, blue,
         green},
        {"device bitmap of one bit",
         OldPicture(99, 0x20, DeviceBitmap(8, 2, 2, 1, 1), std::string("\x00\x00\xFF\xFF", 4)), 8, 2, black, black,
         white},
    };
    // The formatted document with the picture in place of its metafile.
    auto importWith = [this](const std::string& picture, CWordSink& sink) {
        Word6 w = FormattedDocument();
        w.picture = picture;
        return Import(w.Build(), sink);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWordSink sink;
        ASSERT_EQ(importWith(c.picture, sink), WordOpenResult::ok);
        ASSERT_EQ(sink.pictures.size(), 1u);
        EXPECT_EQ(sink.pictures[0], ".bmp 1440 720 1000 1000");
        const std::string& bmp = sink.pictureBytes[0];
        uint32_t width = 0, height = 0;
        std::memcpy(&width, &bmp[18], 4);
        std::memcpy(&height, &bmp[22], 4);
        EXPECT_EQ((int)width, c.width);
        EXPECT_EQ(std::abs((int)height), c.height);
        EXPECT_EQ(BitmapPixel(bmp, 0, 0), c.topLeft);
        EXPECT_EQ(BitmapPixel(bmp, c.width - 1, 0), c.topRight);
        EXPECT_EQ(BitmapPixel(bmp, 0, c.height - 1), c.bottomLeft);
    }

    // A damaged bitmap drops that picture; the text around it stays.
    const Case damaged[] = {
        {"device rows cut short", OldPicture(99, 0x20, DeviceBitmap(2, 2, 6, 1, 24), deviceRows.substr(0, 8))},
        {"rows narrower than the width", OldPicture(99, 0x20, DeviceBitmap(64, 2, 2, 1, 24), std::string(400, '\0'))},
        {"device colours of 8 bits", OldPicture(99, 0x20, DeviceBitmap(2, 2, 2, 1, 8), std::string(4, '\0'))},
        {"two planes", OldPicture(99, 0x20, DeviceBitmap(2, 2, 6, 2, 24), deviceRows)},
        {"negative height", OldPicture(99, 0x20, DeviceBitmap(2, -2, 6, 1, 24), deviceRows)},
        {"bitmap header cut", OldPicture(99, 0, "", PackedBitmap().substr(0, 30))},
        {"bitmap wider than its rows",
         [] {
             std::string dib = PackedBitmap();
             Put32(dib, 4, 0x7FFFFFF);
             return OldPicture(99, 0, "", dib);
         }()},
        {"bitmap mark without data", OldPicture(99, 0x20, "", "")},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.name);
        CWordSink sink;
        ASSERT_EQ(importWith(c.picture, sink), WordOpenResult::ok);
        EXPECT_TRUE(sink.pictures.empty());
        EXPECT_EQ(sink.text, "Plain Bold Italic Under Red Big|Centred|Right|Heading|<4E2D><6587>||");
    }
}

TEST_F(WordOldImportTest, PropertyPagesTheTableDoesNotListFollowTheLastListed) {
    // The runs after the fourth lie on a second page that only the header counts; the
    // paragraphs' page is not listed at all and the header names it.
    Word6 w = FormattedDocument();
    w.runsOnFirstPage = 4;
    w.listAllPages = false;
    w.Build();
    const uint32_t at = (uint32_t)w.pictureAt;
    w.runs[9].second = Sprm(117, {1}) + Sprm(68, {4, (uint8_t)at, (uint8_t)(at >> 8), (uint8_t)(at >> 16), 0});
    CWordSink sink;
    ASSERT_EQ(Import(w.Build(), sink), WordOpenResult::ok);
    Word6 listed = FormattedDocument();
    CWordSink expected;
    ASSERT_EQ(Import(listed.Build(), expected), WordOpenResult::ok);
    EXPECT_EQ(sink.text, expected.text);
    EXPECT_EQ(sink.runs, expected.runs);
    EXPECT_EQ(sink.paragraphs, expected.paragraphs);
    EXPECT_EQ(sink.pictures, expected.pictures);

    // An unlisted page that is no property page, or that goes back, adds nothing: the runs
    // after the fourth (the picture mark among them) lose their properties, and the text
    // stays.
    for (int damage = 0; damage < 3; ++damage) {
        SCOPED_TRACE(damage);
        std::string doc = w.Build();
        const size_t second = w.chpPage + 512;
        if (damage == 0) doc[second + 511] = 0;            // no entries
        if (damage == 1) Put32(doc, second, kTextAt - 1);  // starts before the page listed
        if (damage == 2) Put16(doc, 0x18E, 0xFFFF);        // counts pages past the stream: both are read
        CWordSink damaged;
        ASSERT_EQ(Import(doc, damaged), WordOpenResult::ok);
        const std::string seen =
            damage == 2 ? expected.text : "Plain Bold Italic Under Red Big|Centred|Right|Heading|<4E2D><6587>||";
        EXPECT_EQ(damaged.text, seen);
    }
}
