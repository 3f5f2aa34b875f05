// Word 6/95/97 documents through the import glue into a recording sink: documents built
// byte by byte (piece tables with 8-bit and 16-bit pieces, Word 6 text, damaged and
// encrypted files), the list-number and field-name rules, and documents that the office
// suite wrote.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>
#include "control/base/FileUtil.h"
#include "control/exchange/ImportSink.h"
#include "control/exchange/RtfReader.h"
#include "control/exchange/WordImport.h"
#include "tests/control/exchange/CompoundWriter.h"
#include "tests/control/exchange/ExchangeFiles.h"
#include "tests/control/exchange/WordSink.h"

namespace {

using namespace exchange_test;

struct TestPiece {
    std::wstring text;
    bool eightBit = true;
    uint16_t prm = 0;  // odd: (index << 1) | 1 of a property list of the piece table
};

// A Word 97 document: a file information block, the pieces' text from 0x400 on (the last
// piece first, as a fast save leaves its additions), and a table stream with the piece
// table (and, when given, one page of paragraph properties for the first piece).
struct Word97 {
    std::vector<TestPiece> pieces;
    uint16_t flags = 0x0200 | 0x0004;  // the "1Table" stream, complex
    int32_t ccpFtn = 0;

    // Paragraph properties of the first piece (8-bit): per paragraph the position one past
    // its mark and its property list; they go into one property page.
    std::vector<std::pair<int32_t, std::string>> paragraphs;
    // Property lists that pieces name.
    std::vector<std::string> pieceProperties;
    // The list table and the list overrides, as they stand in the table stream.
    std::string lists, overrides;
    // The font table's names, when given.
    std::vector<std::wstring> fonts;
    // The style sheet, when given, as it stands in the table stream.
    std::string styles;

    std::string doc, table;

    std::vector<Node> Build() {
        doc.assign(0x400, '\0');
        Put16(doc, 0, 0xA5EC);
        Put16(doc, 2, 0xC1);
        Put16(doc, 0x0A, flags);
        Put16(doc, 32, 14);
        Put16(doc, 62, 22);
        Put16(doc, 0x98, 93);
        std::vector<uint32_t> offsets(pieces.size());
        int32_t total = 0;
        for (size_t k = pieces.size(); k-- > 0;) {
            const TestPiece& p = pieces[k];
            offsets[k] = (uint32_t)doc.size();
            for (wchar_t c : p.text) {
                doc += (char)(c & 0xFF);
                if (!p.eightBit) doc += (char)(c >> 8);
            }
            total += (int32_t)p.text.size();
        }
        Put32(doc, 0x4C, (uint32_t)(total - ccpFtn));
        Put32(doc, 0x50, (uint32_t)ccpFtn);
        // The piece table lists the pieces in text order.
        std::string plc;
        int32_t cp = 0;
        for (size_t i = 0; i <= pieces.size(); ++i) {
            Put32(plc, plc.size(), (uint32_t)cp);
            if (i < pieces.size()) cp += (int32_t)pieces[i].text.size();
        }
        for (size_t i = 0; i < pieces.size(); ++i) {
            const uint32_t fc = pieces[i].eightBit ? (offsets[i] * 2) | 0x40000000 : offsets[i];
            const size_t at = plc.size();
            Put16(plc, at, 0);
            Put32(plc, at + 2, fc);
            Put16(plc, at + 6, pieces[i].prm);
        }
        table.clear();
        for (const std::string& grpprl : pieceProperties) {
            table += '\x01';
            Put16(table, table.size(), (uint16_t)grpprl.size());
            table += grpprl;
        }
        table += '\x02';
        Put32(table, table.size(), (uint32_t)plc.size());
        table += plc;
        Put32(doc, 0x1A2, 0);
        Put32(doc, 0x1A6, (uint32_t)table.size());
        if (!paragraphs.empty()) {
            // One 512-byte page after the text: the offsets, the entries, the lists at its end.
            doc.resize((doc.size() + 511) / 512 * 512 + 512, '\0');
            const size_t page = doc.size() - 512;
            const uint8_t count = (uint8_t)paragraphs.size();
            size_t free = 511;
            Put32(doc, page, offsets[0]);
            for (size_t i = 0; i < paragraphs.size(); ++i) {
                Put32(doc, page + 4 * (i + 1), offsets[0] + (uint32_t)paragraphs[i].first);
                const std::string papx = std::string(2, '\0') + paragraphs[i].second;  // style 0
                const size_t bytes = papx.size() + (papx.size() % 2 ? 1 : 2);
                free = (free - bytes) & ~size_t(1);
                doc[page + free] = (char)((papx.size() + 1) / 2 + (papx.size() % 2 ? 0 : 0));
                if (papx.size() % 2 == 0) {
                    doc[page + free] = 0;
                    doc[page + free + 1] = (char)(papx.size() / 2);
                    std::memcpy(&doc[page + free + 2], papx.data(), papx.size());
                } else {
                    doc[page + free] = (char)((papx.size() + 1) / 2);
                    std::memcpy(&doc[page + free + 1], papx.data(), papx.size());
                }
                doc[page + 4 * (count + 1) + 13 * i] = (char)(free / 2);
            }
            doc[page + 511] = (char)count;
            const size_t bte = table.size();
            Put32(table, bte, offsets[0]);
            Put32(table, bte + 4, offsets[0] + (uint32_t)paragraphs.back().first);
            Put32(table, bte + 8, (uint32_t)(page / 512));
            Put32(doc, 0x9A + 13 * 8, (uint32_t)bte);
            Put32(doc, 0x9A + 13 * 8 + 4, 12);
        }
        if (!fonts.empty()) {
            std::string sttb;
            Put16(sttb, 0, (uint16_t)fonts.size());
            Put16(sttb, 2, 0);
            for (const std::wstring& name : fonts) {
                std::string ffn(39, '\0');
                for (wchar_t c : name + L'\0') Put16(ffn, ffn.size(), (uint16_t)c);
                sttb += (char)ffn.size();
                sttb += ffn;
            }
            Put32(doc, 0x9A + 15 * 8, (uint32_t)table.size());
            Put32(doc, 0x9A + 15 * 8 + 4, (uint32_t)sttb.size());
            table += sttb;
        }
        if (!styles.empty()) {
            Put32(doc, 0x9A + 1 * 8, (uint32_t)table.size());
            Put32(doc, 0x9A + 1 * 8 + 4, (uint32_t)styles.size());
            table += styles;
        }
        if (!lists.empty()) {
            Put32(doc, 0x9A + 73 * 8, (uint32_t)table.size());
            Put32(doc, 0x9A + 73 * 8 + 4, (uint32_t)lists.size());
            table += lists;
            Put32(doc, 0x9A + 74 * 8, (uint32_t)table.size());
            Put32(doc, 0x9A + 74 * 8 + 4, (uint32_t)overrides.size());
            table += overrides;
        }
        return Nodes();
    }

    std::vector<Node> Nodes() const {
        Node root{L"Root Entry", kCfbRoot};
        root.child = 1;
        Node d{L"WordDocument", kCfbStream, doc};
        d.right = 2;
        Node t{L"1Table", kCfbStream, table};
        return {root, d, t};
    }
};

class WordImportTest : public ::testing::Test {
protected:
    Folder folder;

    std::wstring Save(const std::wstring& name, const std::string& bytes) {
        const std::wstring path = folder / name.c_str();
        WriteAll(path, bytes);
        return path;
    }

    WordOpenResult Import(const std::string& bytes, CWordSink& sink) {
        return ImportWordDocument(sink, Save(L"file.doc", bytes).c_str());
    }
};

}  // namespace

TEST_F(WordImportTest, PiecesOfBothWidthsGiveTheTextInPositionOrder) {
    Word97 w;
    w.pieces = {{L"Hello ", true}, {L"\x4E2D\x6587 world\r", false}, {L"Caf\xE9 \x93quoted\x94\r", true}};
    CWordSink sink;
    ASSERT_EQ(Import(Write(w.Build()).bytes, sink), WordOpenResult::ok);
    EXPECT_EQ(sink.text, "Hello <4E2D><6587> world|Caf<00E9> <201C>quoted<201D>|");
    EXPECT_EQ(sink.setup, "12240 15840 1800 1800 1440 1440") << "a file without sections takes the defaults";
    ASSERT_EQ(sink.paragraphs.size(), 2u);
    EXPECT_EQ(sink.paragraphs[0], "0 0 0 1");
}

TEST_F(WordImportTest, AFastSavedPieceCarriesItsOwnProperties) {
    Word97 w;
    // Bold, italic and 14 points on the second piece, through the piece table's own list.
    w.pieceProperties = {std::string("\x35\x08\x01\x36\x08\x01\x43\x4A\x1C\x00", 10)};
    w.pieces = {{L"plain ", true}, {L"strong", false, 1}, {L" plain\r", true}};
    CWordSink sink;
    ASSERT_EQ(Import(Write(w.Build()).bytes, sink), WordOpenResult::ok);
    ASSERT_EQ(sink.runs.size(), 3u);
    EXPECT_EQ(sink.runs[0], "[ 200 000 80000001]plain ") << "ten points without a style sheet";
    EXPECT_EQ(sink.runs[1], "[ 280 110 80000001]strong");
    EXPECT_EQ(sink.runs[2], "[ 200 000 80000001] plain");
}

// A fast save may also name one property in the piece itself: its older one-byte code and
// a one-byte operand.
TEST_F(WordImportTest, APieceNamingOnePropertyKeepsIt) {
    const struct {
        uint8_t code, operand;
        const char* run;
    } cases[] = {
        {0x55, 1, "[ 200 100 80000001]piece"},         // bold
        {0x56, 1, "[ 200 010 80000001]piece"},         // italic
        {0x5E, 1, "[ 200 001 80000001]piece"},         // single underline
        {0x62, 6, "[ 200 000 0000FF]piece"},           // red
        {0x63, 40, "[ 200 000 80000001]plain piece"},  // a size needs two bytes: no such modifier
    };
    for (const auto& c : cases) {
        Word97 w;
        w.pieces = {{L"plain ", true}, {L"piece", true, (uint16_t)((c.operand << 8) | (c.code << 1))}, {L"\r", true}};
        CWordSink sink;
        ASSERT_EQ(Import(Write(w.Build()).bytes, sink), WordOpenResult::ok);
        std::string run;
        for (const std::string& r : sink.runs)
            if (r.find("piece") != std::string::npos) run = r;
        EXPECT_EQ(run, c.run) << (int)c.code;
    }
}

// A character chosen from a symbol font stands in the text as a special "(": a Symbol
// font µ comes in as the Greek letter, a Wingdings character as that font's glyph, a degree
// sign as the degree sign.
TEST_F(WordImportTest, SymbolFontCharactersComeInAsTheirCharacters) {
    Word97 w;
    w.fonts = {L"Times New Roman", L"Symbol", L"Wingdings"};
    auto symbol = [](uint16_t font, uint16_t code) {
        std::string grpprl("\x55\x08\x01\x09\x6A", 5);
        Put16(grpprl, grpprl.size(), font);
        Put16(grpprl, grpprl.size(), code);
        return grpprl;
    };
    // Some writers give the symbol without the special-character flag: it is the symbol
    // all the same, not a "(".
    auto unflagged = [&](uint16_t font, uint16_t code) { return symbol(font, code).substr(3); };
    w.pieceProperties = {symbol(1, 0xF06D), symbol(2, 0xF04A), unflagged(1, 0xF0B0)};
    w.pieces = {{L"5 ", true},  {L"(", true, 1}, {L"m ", true}, {L"(", true, 3},
                {L" 20", true}, {L"(", true, 5}, {L"\r", true}};
    CWordSink sink;
    ASSERT_EQ(Import(Write(w.Build()).bytes, sink), WordOpenResult::ok);
    EXPECT_EQ(sink.text, "5 <03BC>m <F04A> 20<00B0>|");
    bool wingdings = false;
    for (const std::string& run : sink.runs)
        if (run.find("<F04A>") != std::string::npos) wingdings = run.rfind("[Wingdings ", 0) == 0;
    EXPECT_TRUE(wingdings) << "the glyph in its own face";
}

TEST_F(WordImportTest, MarksFieldsAndBreaks) {
    struct Case {
        const char* name;
        std::wstring text;
        std::string expected;
    } cases[] = {
        {"line and page breaks end paragraphs",
         L"a\x0B"
         L"b\x0C"
         L"c\r",
         "a|b|c|"},
        {"control characters are dropped",
         L"a\x01\x05\x0E\x1F"
         L"b\r",
         "ab|"},
        {"a hyperlink shows its result", L"x\x13 HYPERLINK \"http://a.example/\" \x14Home\x15y\r",
         "x[link http://a.example/ Home]y|"},
        {"a link inside the document is text", L"\x13 HYPERLINK \\l \"here\"\x14There\x15\r", "There|"},
        {"TIME is a date field",
         L"\x13 TIME \\@ \"HH:mm\" \x14"
         L"12:00\x15\r",
         "[date]|"},
        {"TIMES is no TIME",
         L"\x13 TIMES \x14"
         L"5\x15.\r",
         ".|"},
        {"PAGEREF's number is dropped",
         L"p\x13 PAGEREF _Ref1 \\h \x14"
         L"3\x15q\r",
         "pq|"},
        {"nested fields",
         L"\x13 IF \x13 TIME \x14"
         L"1\x15 \x14r\x15s\r",
         "[date]s|"},
        {"an open field at the end",
         L"a\x13 TIME \x14"
         L"12:00\r",
         "a|"},
        {"a separator without a field",
         L"a\x14"
         L"b\x15"
         L"c\r",
         "abc|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Word97 w;
        w.pieces = {{c.text, false}};
        CWordSink sink;
        ASSERT_EQ(Import(Write(w.Build()).bytes, sink), WordOpenResult::ok);
        EXPECT_EQ(sink.text, c.expected);
    }
}

namespace {

// Property lists of table paragraphs: in a table; a row end with its cell boundaries.
std::string InTable() {
    return std::string("\x16\x24\x01", 3);
}
std::string RowEnd(std::vector<int16_t> boundaries) {
    std::string def;
    def += (char)(boundaries.size() - 1);
    for (int16_t b : boundaries) def.append(reinterpret_cast<const char*>(&b), 2);
    def.append(20 * (boundaries.size() - 1), '\0');
    std::string sprm = InTable() + std::string("\x17\x24\x01", 3) + std::string("\x08\xD6", 2);
    const uint16_t cb = (uint16_t)(def.size() + 1);
    sprm.append(reinterpret_cast<const char*>(&cb), 2);
    return sprm + def;
}

}  // namespace

TEST_F(WordImportTest, RowsOfDifferentBoundariesMakeOneGridWithMergedCells) {
    Word97 w;
    // Row 0: two cells over 0-2000-4000; row 1: three over 0-1000-3000-4000.
    w.pieces = {
        {L"a\x07"
         L"b\x07\x07"
         L"c\x07"
         L"d\x07"
         L"e\x07\x07"
         L"after\r",
         true}};
    w.paragraphs = {{2, InTable()}, {4, InTable()},  {5, RowEnd({0, 2000, 4000})},        {7, InTable()},
                    {9, InTable()}, {11, InTable()}, {12, RowEnd({0, 1000, 3000, 4000})}, {18, std::string()}};
    CWordSink sink;
    ASSERT_EQ(Import(Write(w.Build()).bytes, sink), WordOpenResult::ok);
    EXPECT_EQ(sink.text,
              "[table 2x4 1000 1000 1000 1000][merge 0 0101][0,0 1 16 0]a[0,2 1 16 0]b"
              "[merge 1 0010][1,0 1 16 0]c[1,1 1 16 0]d[1,3 1 16 0]e[end]after|");

    // Cells without their row end are plain paragraphs.
    Word97 open;
    open.pieces = {
        {L"a\x07"
         L"b\x07"
         L"c\r",
         true}};
    open.paragraphs = {{2, InTable()}, {4, InTable()}, {6, std::string()}};
    CWordSink plain;
    ASSERT_EQ(Import(Write(open.Build()).bytes, plain), WordOpenResult::ok);
    EXPECT_EQ(plain.text, "a|b|c|");
}

TEST_F(WordImportTest, WordSixTextAndChineseWordNinetyFive) {
    // A plain Word 6/95 file: the text lies between the first and last text offsets.
    for (uint16_t nFib : {101, 104}) {
        SCOPED_TRACE(nFib);
        std::string doc(0x300, '\0');
        Put16(doc, 0, 0xA5DC);
        Put16(doc, 2, nFib);
        const std::string text = std::string("Ab ") + "\xD6\xD0" + "\r";
        Put32(doc, 0x18, 0x300);
        Put32(doc, 0x1C, 0x300 + (uint32_t)text.size());
        Put32(doc, 0x34, (uint32_t)text.size());
        doc += text;
        Node root{L"Root Entry", kCfbRoot};
        root.child = 1;
        CWordSink sink;
        ASSERT_EQ(Import(Write({root, Node{L"WordDocument", kCfbStream, doc}}).bytes, sink), WordOpenResult::ok);
        if (nFib == 104)
            EXPECT_EQ(sink.text, "Ab <4E2D>|") << "Word 95 text pairs its code page 936 bytes";
        else
            EXPECT_EQ(sink.text, "Ab <00D6><00D0>|");
    }

    // A fast-saved Word 6 file: its piece table lies in the document stream, its pieces are
    // 8-bit text at plain byte offsets, here out of order.
    std::string doc(0x300, '\0');
    Put16(doc, 0, 0xA5DC);
    Put16(doc, 2, 101);
    Put16(doc, 0x0A, 0x0004);
    doc += "second\rfirst ";
    Put32(doc, 0x34, 13);
    std::string clx = "\x02";
    Put32(clx, 1, 4 * 3 + 8 * 2);
    for (uint32_t cp : {0u, 6u, 13u}) Put32(clx, clx.size(), cp);
    for (uint32_t fc : {0x307u, 0x300u}) {
        const size_t at = clx.size();
        Put16(clx, at, 0);
        Put32(clx, at + 2, fc);
        Put16(clx, at + 6, 0);
    }
    Put32(doc, 0x160, (uint32_t)doc.size());
    Put32(doc, 0x164, (uint32_t)clx.size());
    doc += clx;
    Node root{L"Root Entry", kCfbRoot};
    root.child = 1;
    CWordSink sink;
    ASSERT_EQ(Import(Write({root, Node{L"WordDocument", kCfbStream, doc}}).bytes, sink), WordOpenResult::ok);
    EXPECT_EQ(sink.text, "first second|");
}

TEST_F(WordImportTest, DamagedAndEncryptedFilesEndCleanly) {
    Word97 good;
    good.pieces = {{L"Text\r", true}};
    const std::vector<Node> nodes = good.Build();

    auto withDoc = [&](auto change) {
        Word97 w = good;
        change(w.doc, w.table);
        return Write(w.Nodes()).bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        WordOpenResult result;
    } cases[] = {
        {"not a compound file", "plain text", WordOpenResult::cannotOpen},
        {"truncated compound file", Write(nodes).bytes.substr(0, 700), WordOpenResult::cannotOpen},
        {"encrypted", withDoc([](std::string& d, std::string&) { Put16(d, 0x0A, 0x0200 | 0x0100); }),
         WordOpenResult::encrypted},
        {"obfuscated", withDoc([](std::string& d, std::string&) { Put16(d, 0x0A, 0x0200 | 0x8000); }),
         WordOpenResult::encrypted},
        {"unknown identifier", withDoc([](std::string& d, std::string&) { Put16(d, 0, 0x1234); }),
         WordOpenResult::cannotOpen},
        {"older generation", withDoc([](std::string& d, std::string&) {
             Put16(d, 0, 0xA5DC);
             Put16(d, 2, 53);
         }),
         WordOpenResult::cannotOpen},
        {"piece table beyond its stream", withDoc([](std::string& d, std::string&) { Put32(d, 0x1A6, 0x7FFFFFF0); }),
         WordOpenResult::cannotOpen},
        {"piece table length not whole", withDoc([](std::string&, std::string& t) { Put32(t, 1, 15); }),
         WordOpenResult::cannotOpen},
        {"positions running backwards", withDoc([](std::string&, std::string& t) { Put32(t, 9, 0xFFFFFFF0); }),
         WordOpenResult::cannotOpen},
        {"unknown piece table entry", withDoc([](std::string&, std::string& t) { t[0] = 7; }),
         WordOpenResult::cannotOpen},
        {"huge field counts", withDoc([](std::string& d, std::string&) { Put16(d, 32, 0xFFFF); }),
         WordOpenResult::cannotOpen},
        {"cyclic sector chain",
         [] {
             Word97 big;
             big.pieces = {{std::wstring(6000, L'x') + L"\r", true}};
             Built b = Write(big.Build());
             b.SetFat(b.start[1] + 3, b.start[1]);
             return b.bytes;
         }(),
         WordOpenResult::cannotOpen},
        {"no document stream",
         [] {
             Node root{L"Root Entry", kCfbRoot};
             root.child = 1;
             return Write({root, Node{L"Other", kCfbStream, "x"}}).bytes;
         }(),
         WordOpenResult::cannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWordSink sink;
        EXPECT_EQ(Import(c.bytes, sink), c.result);
        EXPECT_TRUE(sink.text.empty()) << "a refused file reports nothing";
    }

    // Damage that leaves the text reachable gives what can be read.
    struct Partial {
        const char* name;
        std::string bytes;
        std::string text;
    } partial[] = {
        {"text beyond the stream",
         withDoc([](std::string& d, std::string& t) { Put32(t, 5 + 8 + 2, (0x400u * 2 + 0x100000) | 0x40000000); }),
         ""},
        {"main text longer than the pieces", withDoc([](std::string& d, std::string&) { Put32(d, 0x4C, 0x7FFFFFFF); }),
         "Text|"},
        {"footnote length negative", withDoc([](std::string& d, std::string&) { Put32(d, 0x50, 0x80000000); }),
         "Text|"},
        {"property tables far outside", withDoc([](std::string& d, std::string&) {
             for (int i = 0; i < 93; ++i)
                 if (i != 33) {
                     Put32(d, 0x9A + 8 * i, 0xFFFFFF00);
                     Put32(d, 0x9A + 8 * i + 4, 0x7FFFFFFF);
                 }
         }),
         "Text|"},
    };
    for (const Partial& c : partial) {
        SCOPED_TRACE(c.name);
        CWordSink sink;
        EXPECT_EQ(Import(c.bytes, sink), WordOpenResult::ok);
        EXPECT_EQ(sink.text, c.text);
    }
}

// A floating picture's wrap from its anchor: text above and below it only leaves none
// beside it, whatever side the anchor names; otherwise the side the anchor names, both
// for the largest side and for both.
TEST(WordFloatingWrap, FromTheAnchorsStyleAndSide) {
    auto flags = [](int style, int side) { return (uint16_t)((style << 5) | (side << 9)); };
    const struct {
        int style, side, wrap;
    } cases[] = {{1, 0, 0}, {1, 2, 0}, {2, 0, 3}, {2, 1, 1}, {2, 2, 2}, {2, 3, 3}, {4, 1, 1}, {3, 0, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(FloatingWrapOf(flags(c.style, c.side)), c.wrap) << "style " << c.style << " side " << c.side;
}

TEST(WordListNumbers, FormatsAndLevelTexts) {
    struct Case {
        int format, counter;
        const wchar_t* text;
    } cases[] = {
        {0, 0, L"1"},
        {0, 9, L"10"},
        {0, 150, L"99"},
        {1, 0, L"\x2160"},
        {1, 11, L"\x216B"},
        {1, 12, L"\x2169\x2162"},
        {1, 19, L"\x2169\x2169"},
        {1, 39, L"\x2169\x2169\x2169\x2169"},
        {2, 9, L"\x2179"},
        {2, 10, L"\x2179\x2170"},
        {3, 0, L"A"},
        {3, 25, L"Z"},
        {3, 40, L"["},
        {4, 1, L"b"},
        {11, 9, L"\x5341"},
        {11, 10, L"\x5341\x4E00"},
        {39, 20, L"\x4E8C\x5341\x4E00"},
        {39, 29, L"\x4E09\x5341"},
        {39, 2, L"\x4E09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + " " + std::to_string(c.counter));
        EXPECT_EQ(FormatListNumber(c.format, c.counter), CString(c.text));
    }

    struct Split {
        std::wstring text;
        const wchar_t* prefix;
        const wchar_t* suffix;
    } splits[] = {
        {std::wstring(L"\0.", 2), L"", L"."},
        {std::wstring(L"(\0)", 3), L"(", L")"},
        {std::wstring(L"\0.\1.", 4), L"", L"."},
        {std::wstring(L"Step \1", 6), L"Step ", L""},
        {L"none", L"none", L"."},
    };
    for (const Split& s : splits) {
        CString prefix, suffix;
        SplitListText(s.text, prefix, suffix);
        EXPECT_EQ(prefix, CString(s.prefix));
        EXPECT_EQ(suffix, CString(s.suffix));
    }

    EXPECT_EQ(FindFieldName(L"hyperlink"), 3);
    EXPECT_EQ(FindFieldName(L"TIMES"), 0);
    EXPECT_EQ(FindFieldName(L"\\@"), 2);
    EXPECT_EQ(FindFieldName(L"DateiName"), 10);
    EXPECT_FALSE(FieldNameEquals(L"TIME", L"TIM"));
    EXPECT_EQ(WordProtectedText(L"C:\\a.doc"), CString(L"C:\\a.doc was protected, open failure."));
}

// Documents that the office suite converted into Word 97 form; the folder (relative to the
// test program's) is named by TAVLIX_WORD_PEER, which the CTest entry that runs the
// conversion sets.
class WordPeerTest : public ::testing::Test {
protected:
    bool Read(const wchar_t* name, CWordSink& sink) {
        const char* folder = std::getenv("TAVLIX_WORD_PEER");
        if (!folder || !*folder) return false;
        std::wstring path = std::wstring((LPCWSTR)GetProgramDir()) + L"\\";
        for (const char* c = folder; *c; ++c) path += *c == '/' ? L'\\' : (wchar_t)*c;
        path += L"\\";
        path += name;
        EXPECT_EQ(ImportWordDocument(sink, path.c_str()), WordOpenResult::ok) << Utf8(path.c_str());
        return true;
    }
};

TEST_F(WordPeerTest, TextRunsAlignmentsTablesAndPictures) {
    CWordSink sink;
    if (!Read(L"lesson.doc", sink)) GTEST_SKIP() << "no peer files (TAVLIX_WORD_PEER)";
    EXPECT_EQ(sink.text,
              "Plain first|Bold Italic Under Red Big|Centred|Right|"
              "[table 2x3 2120 2048 1831][merge 0 000][0,0 1 32 0]A1[0,1 1 32 0]B1[0,2 1 32 0]C1"
              "[merge 1 010][1,0 1 32 0]A2 wide[1,2 1 32 0]C2[end]"
              "Picture [picture] after|Caf<00E9> <4E2D><6587>|");
    // Runs: face, size, bold/italic/underline, colour; the suite's default face varies.
    ASSERT_GE(sink.runs.size(), 10u);
    const std::string face = sink.runs[0].substr(1, sink.runs[0].find(" 240 ") - 1);
    const std::string plain = "[" + face + " 240 000 80000001]";
    EXPECT_EQ(sink.runs[0], plain + "Plain first");
    EXPECT_EQ(sink.runs[1], "[" + face + " 240 100 80000001]Bold");
    EXPECT_EQ(sink.runs[3], "[" + face + " 240 010 80000001]Italic");
    EXPECT_EQ(sink.runs[5], "[" + face + " 240 001 80000001]Under");
    EXPECT_EQ(sink.runs[7], "[" + face + " 240 000 0000FF]Red");
    EXPECT_EQ(sink.runs[9], "[Courier New 360 000 80000001]Big");
    ASSERT_EQ(sink.paragraphs.size(), 6u);
    const char* alignments[] = {"1", "1", "3", "2", "1", "1"};  // left, left, centred, right
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(sink.paragraphs[i].back(), alignments[i][0]) << i;
    // A4 with the suite's margins.
    EXPECT_EQ(sink.setup.substr(0, 11), "11906 16838");
    ASSERT_EQ(sink.pictures.size(), 1u);
    EXPECT_EQ(sink.pictures[0], ".png 600 300 1000 1000") << "40 x 20 pixels at 96 dots an inch";
    EXPECT_EQ(sink.pictureBytes[0].substr(1, 3), "PNG");
}

TEST_F(WordPeerTest, ListsFootnotesLinksAndFloatingPictures) {
    CWordSink sink;
    if (!Read(L"notes.doc", sink)) GTEST_SKIP() << "no peer files (TAVLIX_WORD_PEER)";
    // Numbered lists (one inside another, the outer one going on after it), Roman and
    // bulleted lists; the link's result as its text; the footnote's
    // reference numbered in the text and again, from 1, where the footnote text begins; the
    // floating picture where its anchor stands; a cell spanning two rows, aligned to the
    // bottom, with the lower cell continuing it.
    EXPECT_EQ(sink.text,
              "Indented|1.  One|2.  Two|1.  Inner|2.  Next|3.  Three|<2160>.  Roman|<25CF>  Dot|See [link "
              "http://example.com/ Home] now|"
              "Note(1) here|[floating]Float text|"
              "[table 3x2 2471 2028][merge 0 00][0,0 1 64 0]Tall[0,1 1 32 0]R1"
              "[merge 1 00][1,0 1 64 1][1,1 1 32 0]R2[merge 2 00][2,0 1 32 0]L3[2,1 1 32 0]R3[end]|"
              "(1)The note||");
    ASSERT_GE(sink.paragraphs.size(), 2u);
    EXPECT_EQ(sink.paragraphs[0], "2160 1440 0 1") << "left indent 1 inch, first line half an inch more";
    bool smallReference = false;
    for (const std::string& r : sink.runs)
        if (r.find(" 158 ") != std::string::npos && r.substr(r.size() - 3) == "(1)") smallReference = true;
    EXPECT_TRUE(smallReference) << "footnote references at size 158";
    ASSERT_EQ(sink.pictures.size(), 1u);
    EXPECT_EQ(sink.pictures[0].substr(0, 24), "floating .png 599 299 2 ") << "its anchor's size and right-side wrap";
}

// Headings the suite writes with outline numbering that shows nothing keep their text
// alone, and a picture between them stays in its own paragraph.
TEST_F(WordPeerTest, HeadingsWithoutNumbersAndAPictureBetweenThem) {
    CWordSink sink;
    if (!Read(L"headings.doc", sink)) GTEST_SKIP() << "no peer files (TAVLIX_WORD_PEER)";
    EXPECT_EQ(sink.text, "Intro|Before [picture] after|Details|Body text|");
}

TEST_F(WordPeerTest, ARefusedTableFlowsAsParagraphs) {
    CWordSink sink;
    sink.acceptTables = false;
    if (!Read(L"lesson.doc", sink)) GTEST_SKIP() << "no peer files (TAVLIX_WORD_PEER)";
    EXPECT_NE(sink.text.find("Right|[table 2x3 2120 2048 1831]A1|B1|C1|A2 wide|C2|Picture "), std::string::npos)
        << sink.text;
}

// The office suite's own documents (tests/control/exchange/peer/words/*.fodt: headings
// through styles and by size, lists of each kind, restarted and nested, lists in cells,
// tables, fields, marks, footnotes beside headers, footers, a text box and a comment, several
// scripts), written by the suite as Word 97 and as RTF files, and RTF files of six code pages
// (peer/words/*.rtf), come in with the suite's words in order. The suite's words are its
// plain-text reading of each document, with the footnotes after the text, where both imports
// place them; headers, footers, comments and text boxes are stories that neither import
// takes, and the suite's plain text leaves them out too. The suite's reading of the documents
// themselves is the measure because its readings of its own files misnumber lists (nested RTF
// lists come back flat). Two words stay apart in the Word files: a DATE field's date, which
// the Word import drops like every field result but a link's and TIME's, and a restarted list
// whose second item the suite writes back into the list it interrupted (its own reading of
// the .doc shows the same "4." as the import). TAVLIX_WORDS_PEER names the folder of the
// files, with the suite's readings under suite/.
TEST(WordPeerWordsTest, DocAndRtfComeInWithTheSuitesWordsInOrder) {
    const char* name = std::getenv("TAVLIX_WORDS_PEER");
    if (!name || !*name) GTEST_SKIP() << "no peer files (TAVLIX_WORDS_PEER)";
    std::wstring dir = std::wstring((LPCWSTR)GetProgramDir()) + L"\\";
    for (const char* c = name; *c; ++c) dir += *c == '/' ? L'\\' : (wchar_t)*c;
    for (const wchar_t* format : {L"doc", L"rtf"}) {
        std::vector<std::wstring> files;
        WIN32_FIND_DATAW data;
        HANDLE h = ::FindFirstFileW((dir + L"\\*." + format).c_str(), &data);
        if (h != INVALID_HANDLE_VALUE) {
            do files.push_back(data.cFileName);
            while (::FindNextFileW(h, &data));
            ::FindClose(h);
        }
        ASSERT_GE(files.size(), 5u) << "the peer files";
        std::vector<double> ratios;
        for (const std::wstring& file : files) {
            const std::wstring stem = file.substr(0, file.size() - 4);
            SCOPED_TRACE(Utf8(file.c_str()));
            const suite_words::Words theirs = suite_words::DocumentWords(ReadAll(dir + L"\\suite\\" + stem + L".txt"),
                                                                         ReadAll(dir + L"\\suite\\" + stem + L".fodt"));
            ASSERT_FALSE(theirs.empty()) << "the suite's reading";
            CWordSink sink;
            const std::wstring path = dir + L"\\" + file;
            if (format == std::wstring(L"doc")) {
                ASSERT_EQ(ImportWordDocument(sink, path.c_str()), WordOpenResult::ok);
            } else {
                CRtfReader reader(sink);
                ASSERT_EQ(reader.ParseFile(path.c_str()), 1);
            }
            suite_words::Words ours;
            suite_words::AppendDocumentWords(ours, sink.reading);
            ratios.push_back(suite_words::InOrderRatio(ours, theirs));
            std::printf("%ls: %.3f\n", file.c_str(), ratios.back());
            if (ratios.back() < 1.0) {
                std::wstring a, b;
                for (const auto& w : ours) a += w + L" ";
                for (const auto& w : theirs) b += w + L" ";
                std::printf("  ours:  %s\n  suite: %s\n", Utf8(a.c_str()).c_str(), Utf8(b.c_str()).c_str());
            }
        }
        double mean = 0;
        for (double r : ratios) mean += r / ratios.size();
        std::printf("%ls: median %.3f, mean %.3f\n", format, suite_words::Median(ratios), mean);
        EXPECT_GE(suite_words::Median(ratios), 0.99) << Utf8(format);
        EXPECT_GE(mean, 0.97) << Utf8(format);
    }
}

namespace {

size_t CountTempFiles() {
    size_t n = 0;
    WIN32_FIND_DATAW data;
    HANDLE h = ::FindFirstFileW((std::wstring((LPCWSTR)GetTempDir()) + L"*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++n;
    } while (::FindNextFileW(h, &data));
    ::FindClose(h);
    return n;
}

}  // namespace

// Seeded damage of the peer's files: bytes changed anywhere, files cut short. Every import
// ends, and leaves no temporary file behind.
TEST_F(WordPeerTest, DamagedCopiesEndCleanly) {
    CWordSink probe;
    if (!Read(L"lesson.doc", probe)) GTEST_SKIP() << "no peer files (TAVLIX_WORD_PEER)";
    const char* folderName = std::getenv("TAVLIX_WORD_PEER");
    std::wstring base = std::wstring((LPCWSTR)GetProgramDir()) + L"\\";
    for (const char* c = folderName; *c; ++c) base += *c == '/' ? L'\\' : (wchar_t)*c;
    Folder folder;
    const std::wstring target = folder / L"damaged.doc";
    WriteAll(target, "");
    const size_t before = CountTempFiles();
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    int read = 0;
    for (const wchar_t* name : {L"\\lesson.doc", L"\\notes.doc"}) {
        const std::string original = ReadAll(base + name);
        ASSERT_FALSE(original.empty());
        for (int round = 0; round < 300; ++round) {
            std::string bytes = original;
            if (round % 10 == 9) {
                bytes.resize(next() % bytes.size());
            } else {
                const int changes = 1 + (int)(next() % 8);
                for (int k = 0; k < changes; ++k) {
                    // Mostly inside the streams, sometimes in the container's header.
                    const size_t at = round % 5 == 0 ? next() % 512 : 512 + next() % (bytes.size() - 512);
                    bytes[at] = (char)(next() & 0xFF);
                }
            }
            WriteAll(target, bytes);
            CWordSink sink;
            if (ImportWordDocument(sink, target.c_str()) == WordOpenResult::ok) ++read;
        }
    }
    EXPECT_GT(read, 0) << "many damaged copies still give their text";
    EXPECT_EQ(CountTempFiles(), before) << "no temporary file stays behind";
}

// One list of nine levels (the first three given as number format and level text, the
// others decimal) and its override, which the paragraphs name; a numbered paragraph's
// property list at a level.
void AddOneList(Word97& w, int32_t id, const std::pair<uint8_t, std::wstring> (&levels)[3]) {
    std::string& lst = w.lists;
    Put16(lst, 0, 1);
    Put32(lst, 2, (uint32_t)id);
    lst.resize(2 + 28, '\0');
    for (int l = 0; l < 9; ++l) {
        std::string lvl(28, '\0');
        Put32(lvl, 0, 1);
        const std::wstring text = l < 3 ? levels[l].second : std::wstring(1, (wchar_t)l);
        lvl[4] = (char)(l < 3 ? levels[l].first : 0);
        Put16(lvl, 28, (uint16_t)text.size());
        for (wchar_t c : text) Put16(lvl, lvl.size(), (uint16_t)c);
        lst += lvl;
    }
    Put32(w.overrides, 0, 1);
    Put32(w.overrides, 4, (uint32_t)id);
    w.overrides.resize(4 + 16, '\0');
}
std::string ListItem(uint8_t level, uint8_t override = 1) {
    return std::string("\x0B\x46", 2) + std::string(1, (char) override) + std::string(1, '\0') +
           std::string("\x0A\x26", 2) + std::string(1, (char)level);
}

TEST_F(WordImportTest, ListLevelsThatShowNoNumberGiveOnlyTheirText) {
    // Headings linked to an outline list: level 1 of the format "none", level 2 a text
    // without a place for a number, level 3 decimal.
    Word97 w;
    const std::pair<uint8_t, std::wstring> levels[] = {
        {255, std::wstring(L"\0", 1)}, {0, L"\x00A7"}, {0, std::wstring(L"\2)", 2)}};
    AddOneList(w, 9, levels);
    w.pieces = {{L"Intro\rMark\rStep\rNext\r", true}};
    w.paragraphs = {{6, ListItem(0)}, {11, ListItem(1)}, {16, ListItem(2)}, {21, ListItem(0)}};
    CWordSink sink;
    ASSERT_EQ(Import(Write(w.Build()).bytes, sink), WordOpenResult::ok);
    EXPECT_EQ(sink.text, "Intro|<00A7>  Mark|1)  Step|Next|");
}

// A list restarted the way Word restarts one: a second override of the same list that
// gives its first level a start number of its own. Its paragraphs count apart from those of
// the first override, which go on where they stopped; each number text is its level text
// with the numbers in their places, "1.1." with its last full stop.
// A dropped capital stands in a paragraph of its own in front of the rest of its word.
TEST_F(WordImportTest, ADroppedCapitalJoinsItsWord) {
    Word97 w;
    w.pieces = {{L"O\rnce upon\r", true}};
    w.paragraphs = {{2, std::string("\x2C\x44\x11\x00", 4)}, {12, ""}};
    CWordSink sink;
    ASSERT_EQ(Import(Write(w.Build()).bytes, sink), WordOpenResult::ok);
    EXPECT_EQ(sink.text, "Once upon|");
}

// A style sheet of paragraph styles, each with its name, its base (0x0FFF for none) and the
// property list of its characters.
std::string StyleSheet(const std::vector<std::tuple<std::wstring, uint16_t, std::string>>& styles) {
    std::string stsh;
    Put16(stsh, 0, 18);
    Put16(stsh, 2, (uint16_t)styles.size());
    Put16(stsh, 4, 10);  // the fixed part of each style
    stsh.resize(2 + 18, '\0');
    for (const auto& [name, base, chpx] : styles) {
        std::string style(10, '\0');
        Put16(style, 2, (uint16_t)(1 | base << 4));  // a paragraph style
        Put16(style, 4, 2);                          // two property lists
        Put16(style, 10, (uint16_t)name.size());
        for (wchar_t c : name + L'\0') Put16(style, style.size(), (uint16_t)c);
        if (style.size() % 2) style += '\0';
        Put16(style, style.size(), 2);  // the paragraphs': the style's own number only
        Put16(style, style.size(), 0);
        Put16(style, style.size(), (uint16_t)chpx.size());
        style += chpx;
        if (style.size() % 2) style += '\0';
        Put16(stsh, stsh.size(), (uint16_t)style.size());
        stsh += style;
    }
    return stsh;
}

// A title whose size and weight come only from the style its style is based on.
// A bullet or number takes the format of its paragraph's text, not that of the paragraph
// before it: after a large title the first bullet is as small as its item.
TEST_F(WordImportTest, ABulletHasTheSizeOfItsItem) {
    Word97 w;
    const std::pair<uint8_t, std::wstring> levels[] = {{23, L"\xF0B7"}, {0, std::wstring(L"\1.", 2)}, {0, L""}};
    AddOneList(w, 5, levels);
    // The items in the Normal style of 10 points, the title in a style of 24 points.
    w.styles = StyleSheet({{L"Normal", 0x0FFF, std::string("\x43\x4A\x14\x00", 4)},
                           {L"Title", 0x0FFF, std::string("\x43\x4A\x30\x00", 4)}});
    w.pieces = {{L"Title\rDot\rTwo\r", true}};
    w.paragraphs = {{6, std::string("\x00\x46\x01\x00", 4)}, {10, ListItem(0)}, {14, ListItem(1)}};
    CWordSink sink;
    ASSERT_EQ(Import(Write(w.Build()).bytes, sink), WordOpenResult::ok);
    EXPECT_EQ(sink.text, "Title|<25CF>  Dot|1.  Two|");
    std::string bulletRun, titleRun;
    for (const std::string& run : sink.runs) {
        if (run.find("<25CF>") != std::string::npos) bulletRun = run;
        if (run.find("Title") != std::string::npos) titleRun = run;
    }
    EXPECT_NE(bulletRun.find("<25CF>  Dot"), std::string::npos) << bulletRun << " after " << titleRun;
    EXPECT_NE(bulletRun.find("1.  Two"), std::string::npos) << "the number, too, in its item's format: " << bulletRun;
}

TEST_F(WordImportTest, ATitleTakesItsSizeThroughTheStyleChain) {
    Word97 w;
    const std::string big = std::string("\x43\x4A\x24\x00", 4) + std::string("\x35\x08\x01", 3);  // 18 points, bold
    w.styles = StyleSheet({{L"Title", 1, ""}, {L"Heading", 0x0FFF, big}});
    w.pieces = {{L"Title words\r", true}};
    w.paragraphs = {{12, ""}};
    CWordSink sink;
    ASSERT_EQ(Import(Write(w.Build()).bytes, sink), WordOpenResult::ok);
    ASSERT_FALSE(sink.runs.empty());
    EXPECT_EQ(sink.runs[0], "[ 360 100 80000001]Title words");
}

TEST_F(WordImportTest, ARestartedListCountsApartAndNumbersFollowTheLevelText) {
    Word97 w;
    const std::pair<uint8_t, std::wstring> levels[] = {
        {0, std::wstring(L"\0.", 2)}, {0, std::wstring(L"\0.\1.", 4)}, {4, std::wstring(L"\2)", 2)}};
    AddOneList(w, 7, levels);
    // A second override of list 7, changing one level: level 0 starts at 5.
    Put32(w.overrides, 0, 2);
    std::string second(16, '\0');
    Put32(second, 0, 7);
    second[12] = 1;
    w.overrides.insert(4 + 16, second);
    std::string data(8, '\0');  // each override's data: the first changes nothing; the second's level 0:
    Put32(data, 8, 5);
    Put32(data, 12, 0x10);  // level 0, start number given
    w.overrides += data;
    w.pieces = {{L"One\rSub\rDeep\rAgain\rNext\rTwo\r", true}};
    w.paragraphs = {{4, ListItem(0)},     {8, ListItem(1)},     {13, ListItem(2)},
                    {19, ListItem(0, 2)}, {24, ListItem(0, 2)}, {28, ListItem(0)}};
    CWordSink sink;
    ASSERT_EQ(Import(Write(w.Build()).bytes, sink), WordOpenResult::ok);
    EXPECT_EQ(sink.text, "1.  One|1.1.  Sub|a)  Deep|5.  Again|6.  Next|2.  Two|");
}

TEST_F(WordImportTest, ChainedListNumbersShowTheLevelsAboveAsTheyWere) {
    // One list of three levels: "1.", "1.1" (the level above's number, then its own) and
    // "(a)" (its own number only).
    Word97 w;
    const std::pair<uint8_t, std::wstring> levels[] = {
        {0, std::wstring(L"\0.", 2)}, {0, std::wstring(L"\0.\1", 3)}, {4, std::wstring(L"(\2)", 3)}};
    AddOneList(w, 7, levels);
    w.pieces = {{L"One\rSub\rSub\rTwo\rSub\rDeep\r", true}};
    w.paragraphs = {{4, ListItem(0)},  {8, ListItem(1)},  {12, ListItem(1)},
                    {16, ListItem(0)}, {20, ListItem(1)}, {25, ListItem(2)}};
    CWordSink sink;
    ASSERT_EQ(Import(Write(w.Build()).bytes, sink), WordOpenResult::ok);
    EXPECT_EQ(sink.text, "1.  One|1.1  Sub|1.2  Sub|2.  Two|2.1  Sub|(a)  Deep|");
}
