// Opening files into word documents: plain text in UTF-16 or code page 936 cut into runs,
// Word files and damaged RTF refused with one message; and the header and page number
// of each printed page.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include "control/base/FileUtil.h"
#include "control/base/MemDC.h"
#include "control/base/Units.h"
#include "control/document/PlainTextImport.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/support/TestFrame.h"
#include "tests/support/ThreadTime.h"

namespace {

using ByteText = std::vector<uint8_t>;

// A run of n copies of one byte, used for padding and long lines.
ByteText Ascii(size_t n, char c) {
    return ByteText(n, (uint8_t)c);
}
// a is taken by value, so both operands stay unchanged for the caller and cases can be built
// inline.
ByteText operator+(ByteText a, const ByteText& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Little-endian UTF-16, low byte first, with the FF FE byte-order mark in front unless mark is
// false; each wchar_t becomes exactly two bytes, so Utf16(L"AB") gives FF FE 41 00 42 00.
ByteText Utf16(const std::wstring& s, bool mark = true) {
    ByteText b;
    if (mark) b = {0xFF, 0xFE};
    for (wchar_t c : s) {
        b.push_back((uint8_t)(c & 0xFF));
        b.push_back((uint8_t)(c >> 8));
    }
    return b;
}
// Joins the runs in order, so a case's text is compared no matter where SplitPlainText cut it.
CString Joined(const std::vector<CString>& runs) {
    CString all;
    for (const CString& r : runs) all += r;
    return all;
}

TEST(PlainTextImportTest, RunsOfBothEncodings) {
    const ByteText zhong = {0xD6, 0xD0};  // 中 in code page 936
    // Each case gives the input bytes, the text the runs join to and how many runs must come back;
    // empty input or a lone mark yields no run at all, NUL units and NUL bytes are dropped, and a
    // trailing odd UTF-16 byte is ignored.
    struct Case {
        const char* name;
        ByteText bytes;
        std::wstring text;
        size_t runs;
    } cases[] = {
        {"empty file", {}, L"", 0},
        {"only the byte-order mark", {0xFF, 0xFE}, L"", 0},
        {"UTF-16 lines", Utf16(L"AB\r\nC"), L"AB\r\nC", 1},
        {"UTF-16 with a NUL unit", Utf16(std::wstring(L"a\0b", 3)), L"ab", 1},
        {"UTF-16 with an odd last byte", Utf16(L"ab") + ByteText{0x41}, L"ab", 1},
        {"code page 936", ByteText{'x', ' '} + zhong + ByteText{0xCE, 0xC4}, L"x 中文", 1},
        {"a NUL byte ends nothing", ByteText{'a', 'b', 0, 'c', 'd'}, L"abcd", 1},
        {"long ASCII", Ascii(25000, 'a'), std::wstring(25000, L'a'), 3},
        {"UTF-16 long", Utf16(std::wstring(10201, L'q')), std::wstring(10201, L'q'), 1},
        {"UTF-16 longer", Utf16(std::wstring(10202, L'q')), std::wstring(10202, L'q'), 2},
    };
    // The long cases fix the run sizes: 25,000 ASCII bytes need three runs, and 10,201 UTF-16
    // characters still fit in one while 10,202 need a second.
    for (const Case& c : cases) {
        auto runs = SplitPlainText(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(Joined(runs), CString(c.text.c_str())) << c.name;
        EXPECT_EQ(runs.size(), c.runs) << c.name;
    }
}

// Pads from kTextRunLimit - 2 to kTextRunLimit + 1 move a two-byte code page 936 character, a CR
// LF pair and a UTF-16 CR LF across each possible run boundary.
TEST(PlainTextImportTest, NoRunBoundarySplitsAPairOrALineEnd) {
    const ByteText zhong = {0xD6, 0xD0};
    for (size_t pad : {kTextRunLimit - 2, kTextRunLimit - 1, kTextRunLimit, kTextRunLimit + 1}) {
        SCOPED_TRACE(pad);
        // The length pad + 5 is the pad, the two bytes of the character and the three b's; the
        // joined text must decode the character once, and no run may hold U+FFFD.
        auto runs = SplitPlainText((Ascii(pad, 'a') + zhong + Ascii(3, 'b')).data(), pad + 5);
        EXPECT_EQ(Joined(runs), CString((std::wstring(pad, L'a') + L"中bbb").c_str()));
        for (const CString& r : runs) EXPECT_EQ(r.Find(L'\xFFFD'), -1) << "a lead byte alone in a run";
        ByteText lines = Ascii(pad, 'a') + ByteText{'\r', '\n', 'b'};
        runs = SplitPlainText(lines.data(), lines.size());
        // A run ending in a bare CR would mean the CR and its LF went to different runs.
        for (const CString& r : runs) EXPECT_NE(r.Right(1), CString(L"\r")) << "CR without its LF";
        // The same check for UTF-16: pad characters of two bytes each after the two-byte mark,
        // then CR LF and b.
        ByteText wide = Utf16(std::wstring(pad, L'a') + L"\r\nb");
        runs = SplitPlainText(wide.data(), wide.size());
        for (const CString& r : runs) EXPECT_NE(r.Right(1), CString(L"\r")) << "UTF-16 CR without its LF";
    }
}

// Shares a temporary folder and the recorded messages across a test's cases; shown grows through a
// test, so cases compare against the count taken before each Open.
class WordDocOpenTest : public ::testing::Test {
protected:
    CTempFolder folder;
    CBoxAnswers boxes;

    std::wstring Write(const wchar_t* name, const ByteText& bytes) {
        std::wstring path = folder.Path(name);
        WriteFileBytes(path, std::vector<BYTE>(bytes.begin(), bytes.end()));
        return path;
    }
    // The page's whole text, paragraph ends appearing as \n.
    static CString Text(CWordDoc& doc) {
        CWordPage* page = doc.GetWordPage();
        return page->GetText(0, page->GetCount());
    }
};

TEST_F(WordDocOpenTest, PlainTextOpensAsAnUntitledImport) {
    struct Case {
        const wchar_t* name;
        ByteText bytes;
        const wchar_t* text;
    } cases[] = {
        {L"Unicode.txt", Utf16(L"Line one\r\nLine two"), L"Line one\nLine two"},
        {L"Chinese.TXT", ByteText{0xD6, 0xD0, 0xCE, 0xC4, '\r', '\n', 'o', 'k'}, L"中文\nok"},
        {L"Mark.txt", ByteText{0xFF, 0xFE}, L""},
        {L"Empty.txt", ByteText{}, L""},
    };
    // Both encodings come in with CR LF turned into a single \n, and an empty file or a lone mark
    // opens as an empty document rather than being refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWordDoc doc;
        ASSERT_TRUE(doc.Open(Write(c.name, c.bytes).c_str()));
        EXPECT_EQ(Text(doc), CString(c.text));
        EXPECT_TRUE(doc.NeedsSaveAs()) << "an import is saved under a new name";
        // Opened text counts as unmodified, has nothing to undo and leaves the caret at the start,
        // so the import looks freshly opened except that it needs Save As.
        EXPECT_FALSE(doc.IsModified());
        EXPECT_FALSE(doc.GetWordPage()->CanUndo()) << "no undo step for the import";
        EXPECT_EQ(doc.GetWordPage()->GetCaretPos().index, 0);
    }
    // No case may show any message.
    EXPECT_TRUE(boxes.shown.empty());
}

// A file of one long line opens, draws, saves and opens again in time that grows with the
// line, not with its square: the same line at four times the length may take at most eight
// times as long.
TEST_F(WordDocOpenTest, ALongLineOpensInTimeProportionalToItsLength) {
    // Measures processor time of the calling thread around one step, so time spent by other
    // processes weighs less than on a wall clock.
    auto seconds = [&](const std::function<void()>& step) {
        const double start = ThreadSeconds();
        step();
        return ThreadSeconds() - start;
    };
    struct Times {
        double open = 0, all = 0;
    };
    // Builds a line of five-byte pieces, two code page 936 characters and one ASCII letter each,
    // and times the open alone and then the whole cycle of open, draw, save as .qiv, reopen and
    // draw.
    auto measure = [&](size_t pieces) {
        // Chinese and Latin characters without a line end: 3 characters a piece.
        ByteText line;
        for (size_t i = 0; i < pieces; ++i) line.insert(line.end(), {0xD6, 0xD0, 0xCE, 0xC4, 'a'});
        const std::wstring path = Write(L"Line.txt", line);
        const std::wstring saved = folder.Path(L"Line.qiv");
        Times t;
        CWordDoc doc, back;
        CMemDC dc(300, 300, 0xFFFFFF);
        t.open = seconds([&] { EXPECT_TRUE(doc.Open(path.c_str())); });
        t.all = t.open + seconds([&] {
                    doc.GetWordPage()->DrawContent(&dc, 0.02, 0, 0, kDrawScreen, CRect(0, 0, 15000, 15000), 1);
                    EXPECT_TRUE(doc.WriteFile(saved.c_str()));
                    EXPECT_TRUE(back.Open(saved.c_str()));
                    back.GetWordPage()->DrawContent(&dc, 0.02, 0, 0, kDrawScreen, CRect(0, 0, 15000, 15000), 1);
                });
        // The reopened copy must hold every character, 3 per piece, so a fast but lossy round trip
        // fails.
        EXPECT_EQ(Text(back).GetLength(), (int)(pieces * 3));
        return t;
    };
    measure(500);  // the first open pays for fonts and caches
    // Processor time, the better of two runs, the two sizes taking turns: what a busy
    // machine does beside the test counts the least.
    Times once{1e9, 1e9}, four{1e9, 1e9};
    // Two rounds, each measuring 16,000 pieces then 64,000, keep the smallest open and total time
    // of each size.
    for (int i = 0; i < 2; ++i)
        for (auto [pieces, best] : {std::pair<size_t, Times*>{16000, &once}, {64000, &four}}) {
            const Times t = measure(pieces);
            best->open = std::min(best->open, t.open);
            best->all = std::min(best->all, t.all);
        }
    std::printf(
        "a line of 48,000 characters (processor time): open %.3f s, all %.3f s; of 192,000: open %.3f s, "
        "all %.3f s\n",
        once.open, once.all, four.open, four.all);
    // A linear cost gives about four times the time and a quadratic one sixteen; the bound of
    // eight plus 0.05 s of slack sits between, so with once.open at 0.1 s four.open must stay
    // under 0.85 s.
    EXPECT_LT(four.open, 8 * once.open + 0.05);
    EXPECT_LT(four.all, 8 * once.all + 0.05);
}

TEST_F(WordDocOpenTest, WordAndDamagedFilesAreRefusedAndChangeNothing) {
    struct Case {
        const wchar_t* name;
        ByteText bytes;
    } cases[] = {
        {L"Deep.rtf", ByteText(3000, '{')},
        {L"BadHex.rtf", ByteText{'{', '\\', 'r', 't', 'f', '1', '\\', '\'', 'z', 'z', '}'}},
        {L"Word.doc", ByteText{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}},
        {L"Tiny.doc", ByteText{'{', '\\'}},
        {L"Other.xyz", ByteText{'x'}},
    };
    // Cases are an RTF of 3,000 opening braces, an RTF whose hex escape has non-hex digits, eight
    // header bytes alone under Word.doc, a two-byte .doc and an unknown extension; each must fail,
    // add one message, leave the page empty and keep the new document's title and empty path name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWordDoc doc;
        const CString title = doc.GetTitle();
        size_t shown = boxes.shown.size();
        EXPECT_FALSE(doc.Open(Write(c.name, c.bytes).c_str()));
        EXPECT_EQ(boxes.shown.size(), shown + 1) << "the refusal is reported";
        EXPECT_EQ(Text(doc), CString(L""));
        EXPECT_EQ(doc.GetTitle(), title);
        EXPECT_TRUE(doc.GetPathName().IsEmpty());
    }
    CWordDoc doc;
    // A path that does not exist is refused too; 6 is the five cases plus this one, so no refusal
    // shows a second message.
    EXPECT_FALSE(doc.Open(folder.Path(L"Missing.txt").c_str()));
    EXPECT_EQ(boxes.shown.size(), 6u) << "one message per refusal";
}

// Each reader refuses its damaged file with one message and leaves an edited document
// byte for byte as it was: Word, RTF (also under a ".doc" name), plain text and ".qiv".
TEST_F(WordDocOpenTest, ARefusedFileOfEveryReaderLeavesAnEditedDocumentAsItWas) {
    // An empty document is saved and only the first half of its bytes kept, so the .qiv reader
    // meets a truncated file.
    ByteText qiv;
    {
        CWordDoc source;
        const std::wstring good = folder.Path(L"Good.qiv");
        ASSERT_TRUE(source.WriteFile(good.c_str()));
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadWholeFile(good.c_str(), bytes, 1 << 20));
        qiv.assign(bytes.begin(), bytes.begin() + bytes.size() / 2);
    }
    struct Case {
        const wchar_t* name;
        ByteText bytes;
        bool exists;
    } cases[] = {
        {L"Word.doc", ByteText{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}, true},
        {L"Deep.rtf", ByteText(3000, '{'), true},
        {L"Rtf.doc", ByteText{'{', '\\', 'r', 't', 'f', '1', '\\', '\'', 'z', 'z', '}'}, true},
        {L"Gone.txt", {}, false},
        {L"Cut.qiv", qiv, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gone.txt is never written, so its path names a missing file.
        const std::wstring path = c.exists ? Write(c.name, c.bytes) : folder.Path(c.name);
        CWordDoc doc;
        CWordPage* page = doc.GetWordPage();
        // The document is edited and marked modified before each Open, so a refusal that reset or
        // half-loaded it would show in the stored bytes.
        page->InsertText(L"Edited\r\nby hand", page->GetCurrentCharFormat(), L"SimSun", L"Arial");
        doc.SetModifiedFlag();
        // Serializing into memory gives a byte-exact snapshot to compare after the failed Open.
        const Bytes before = StoredBytes([&](CArchive& ar) { doc.Serialize(ar); });
        const size_t shown = boxes.shown.size();
        EXPECT_FALSE(doc.Open(path.c_str()));
        EXPECT_EQ(boxes.shown.size(), shown + 1);
        EXPECT_EQ(StoredBytes([&](CArchive& ar) { doc.Serialize(ar); }), before);
        // The modified flag and the empty path name also stay, so the unsaved edits are still
        // treated as unsaved.
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(doc.GetPathName().IsEmpty());
    }
}

// Page indices start at 0, so index 1 prints Page 2; style 2 skips index 0 until pageNumberOnFirst
// is set, and for style 1 only the digit is checked.
TEST(WordDocHeaderTest, PageNumberAndHeaderRules) {
    CWordDoc doc;
    EXPECT_EQ(doc.GetPageNumberText(0), CString(L"")) << "style 0 draws no number";
    doc.pageNumberStyle = 2;
    EXPECT_EQ(doc.GetPageNumberText(0), CString(L"")) << "not on the first page";
    EXPECT_EQ(doc.GetPageNumberText(1), CString(L"Page 2"));
    doc.pageNumberOnFirst = 1;
    EXPECT_EQ(doc.GetPageNumberText(0), CString(L"Page 1"));
    doc.pageNumberStyle = 1;
    EXPECT_NE(doc.GetPageNumberText(0).Find(L"1"), -1) << "the language module's page format";

    // A header is drawn only with a non-zero headerRule, and on page index 0 only when
    // headerOnFirst is also set.
    doc.headerText = L"Chapter";
    EXPECT_FALSE(doc.DrawsHeaderOn(1)) << "a header text without a rule is never drawn";
    doc.headerRule = 1;
    EXPECT_FALSE(doc.DrawsHeaderOn(0));
    EXPECT_TRUE(doc.DrawsHeaderOn(1));
    doc.headerOnFirst = 1;
    EXPECT_TRUE(doc.DrawsHeaderOn(0));
}

// For rules 0, 1 and 2, draws page 0's header on a white canvas and counts black pixels in one
// column above top: none for 0, one thin line for 1, a thin and a thick line for 2.
TEST(WordDocHeaderTest, RulesAreDrawnAboveTheTextArea) {
    CBoxAnswers boxes;
    for (uint8_t rule : {0, 1, 2}) {
        SCOPED_TRACE(rule);
        CWordDoc doc;
        doc.headerRule = rule;
        doc.headerOnFirst = 1;
        CMemDC dc(900, 300, 0xFFFFFF);
        doc.DrawHeaderAndPageNumber(&dc, 0, 1.0, 0, 0);
        // All positions go through TwipsToPixels at scale 1.0, so the checks follow the canvas's
        // resolution; y0, 52 twips above top, is the row the rule must blacken.
        const int top = TwipsToPixels(&dc, 1.0, 1333);
        const int y0 = top - TwipsToPixels(&dc, 1.0, 52);
        const int x = TwipsToPixels(&dc, 1.0, 3000);
        int dark = 0;
        for (int y = 0; y < top; ++y)
            if (dc.GetPixel(x, y) == 0) ++dark;
        EXPECT_EQ(dc.GetPixel(x, y0) == 0, rule != 0);
        // The widths have floors of 1 pixel for the thin line and 2 for the thick one, and the
        // expected dark count is built from them.
        const int thin = std::max(1, ScaleLineWidth(&dc, 1.0, 2));
        const int thick = std::max(2, ScaleLineWidth(&dc, 1.0, 4));
        EXPECT_EQ(dark, rule == 0 ? 0 : rule == 1 ? thin : thin + thick);
        if (rule == 2) {
            // For the double rule, the row 2 * thin above y0 must be black while the row thin
            // above it is not.
            EXPECT_EQ(dc.GetPixel(x, y0 - 2 * thin), 0u);
            EXPECT_NE(dc.GetPixel(x, y0 - thin), 0u) << "a gap between the two lines";
        }
    }
}

}  // namespace
