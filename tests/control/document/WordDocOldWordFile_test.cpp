// Word 6 and 95 files opened into word documents through the document's own open path:
// their runs keep their formats, their paragraphs their alignment, the page its size and
// margins, their table becomes a table object and their metafile picture a picture; a
// damaged older file is refused with the one message.
#include <gtest/gtest.h>
#include <string>
#include "control/base/FileUtil.h"
#include "control/base/Units.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/text/ElementCodes.h"
#include "control/text/InlineElement.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/exchange/OldWordFile.h"
#include "tests/support/TestFrame.h"

namespace {

using namespace exchange_test;

// Reads the page's whole text, from index 0 through GetCount(); the tests use a position found in
// it directly as an element index for GetAt.
CString PageText(CWordPage* page) {
    return page->GetText(0, page->GetCount());
}

// Each test gets a fresh temporary folder and a boxes recorder whose shown list collects the
// messages the document displays; tests expect it empty after a successful open and holding one
// entry after a refusal.
class WordDocOldWordFileTest : public ::testing::Test {
protected:
    CTempFolder folder;
    CBoxAnswers boxes;

    // Document turns the Word6 description's built stream into file bytes, which are written under
    // name in the temporary folder; the full path is returned for Open.
    std::wstring Save(const wchar_t* name, const std::string& doc) {
        const std::wstring path = folder.Path(name);
        const std::string bytes = Document(doc);
        WriteFileBytes(path, std::vector<BYTE>(bytes.begin(), bytes.end()));
        return path;
    }
};

}  // namespace

TEST_F(WordDocOldWordFileTest, AWordNinetyFiveFileOpensWithItsFormatsPageAndPicture) {
    Word6 w = FormattedDocument();
    CWordDoc doc;
    ASSERT_TRUE(doc.Open(Save(L"Lesson95.doc", w.Build()).c_str()));
    EXPECT_TRUE(boxes.shown.empty());
    // Besides opening, the file must have shown no message, and NeedsSaveAs shows it came in as an
    // import rather than as a document saved under its own name.
    EXPECT_TRUE(doc.NeedsSaveAs());
    CWordPage* page = doc.GetWordPage();
    const CString text = PageText(page);
    // Paragraph marks come out as \n, and Find returning 0 means the text begins with exactly
    // these five paragraphs, the last of them two CJK characters.
    ASSERT_EQ(text.Find(L"Plain Bold Italic Under Red Big\nCentred\nRight\nHeading\n\x4E2D\x6587\n"), 0)
        << text.str().c_str();

    // Expected format of each word: size in the page's units (240 for the body, 360 for the larger
    // run), flags compared only as zero or non-zero, and a colour of 0 meaning the colour goes
    // unchecked.
    struct Run {
        const wchar_t* word;
        int size, bold, italic, underline;
        COLORREF colour;
        const wchar_t* face;
    } runs[] = {
        {L"Plain", 240, 0, 0, 0, 0, L"Times New Roman"},
        {L"Bold", 240, 1, 0, 0, 0, L"Times New Roman"},
        {L"Italic", 240, 0, 1, 0, 0, L"Times New Roman"},
        {L"Under", 240, 0, 0, 1, 0, L"Times New Roman"},
        {L"Red", 240, 0, 0, 0, RGB(255, 0, 0), L"Times New Roman"},
        {L"Big", 360, 0, 0, 0, 0, L"Arial"},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(CString(r.word).str().c_str());
        // Find takes the first occurrence, so each word must not appear earlier in the text; all
        // six are distinct words of the first paragraph.
        const int at = text.Find(r.word);
        ASSERT_GE(at, 0);
        const CCharFormat& f = page->GetAt(at)->format;
        EXPECT_EQ(f.size, r.size);
        EXPECT_EQ(f.bold != 0, r.bold != 0);
        EXPECT_EQ(f.italic != 0, r.italic != 0);
        EXPECT_EQ(f.underline != 0, r.underline != 0);
        if (r.colour) EXPECT_EQ(f.colour, (uint32_t)r.colour);
        EXPECT_EQ(f.face, CString(r.face));
    }
    // Alignment 3 is what the centred paragraphs read as and 2 the right-aligned one; the checks
    // at Heading show that style properties reach paragraphs as well as runs.
    EXPECT_EQ(page->GetParaFormatAt(text.Find(L"Centred")).alignment, 3);
    EXPECT_EQ(page->GetParaFormatAt(text.Find(L"Right")).alignment, 2);
    EXPECT_EQ(page->GetParaFormatAt(text.Find(L"Heading")).alignment, 3) << "centred by its style";
    EXPECT_EQ(page->GetAt(text.Find(L"Heading"))->format.bold, 1) << "bold by its style";

    int width = 0, height = 0;
    doc.GetPageSize(width, height);
    // Sizes are compared after TwipsToMm, so 11906 and 16838 twips must land on the same
    // millimetre values the document reports, whatever rounding TwipsToMm applies.
    EXPECT_EQ(width, TwipsToMm(11906));
    EXPECT_EQ(height, TwipsToMm(16838));
    EXPECT_EQ(doc.GetMargins().left, TwipsToMm(1418));
    EXPECT_EQ(doc.GetMargins().bottom, TwipsToMm(1080));

    // Inline pictures are elements with kCodePicture among the text, so every element is scanned
    // rather than the object list.
    int pictures = 0;
    for (int i = 0; i < page->GetCount(); ++i)
        if (page->GetAt(i)->GetCode() == kCodePicture) ++pictures;
    EXPECT_EQ(pictures, 1) << "the metafile picture";

    // Drawn, the page shows the red run and the black text.
    DrawCanvas canvas(900, 1200);
    // Drawn at scale 1.0 through a clip large enough for the whole content; the colour counts are
    // only lower bounds on pixels of exactly that colour.
    page->DrawContent(canvas.dc(), 1.0, 0, 0, kDrawScreen, CRect(0, 0, 20000, 20000), 1);
    EXPECT_GT(canvas.Count(RGB(255, 0, 0)), 20) << "the red run";
    EXPECT_GT(canvas.Count(RGB(0, 0, 0)), 200) << "text";
}

// The text after a table goes on below it, in one column with the text before it: the
// table stands between the two paragraphs, as the file has them.
TEST_F(WordDocOldWordFileTest, TheTextAfterATableStandsBelowIt) {
    Word6 w;
    // Character positions: before\r ends at 7, A1 and its cell mark at 10, B1 and its mark at 13,
    // the row's extra mark at 14 and after\r at 20.
    w.text = std::string("before\r") +
             "A1\x07"
             "B1\x07\x07" +
             "after\r";
    const std::string in = Sprm(24, {1});
    // Each pair is the end position of a paragraph and its property bytes: the two cell paragraphs
    // take in, the row end at 14 takes OldRowEnd with three positions for the row's two cells, and
    // the paragraphs around the table take none.
    w.paragraphs = {{7, ""}, {10, in}, {13, in}, {14, OldRowEnd({0, 2000, 4000})}, {20, ""}};
    // One run with no properties covers all 20 characters.
    w.runs = {{20, ""}};
    CWordDoc doc;
    ASSERT_TRUE(doc.Open(Save(L"TableBetween.doc", w.Build()).c_str()));
    CWordPage* page = doc.GetWordPage();
    // The table is not text: it becomes the only element of the page's object list, and its bound
    // rectangle is compared with the layout of the characters around it.
    ASSERT_EQ(page->GetObjectList()->GetCount(), 1);
    CRect table;
    page->GetObjectList()->GetElement(0)->GetBoundRect(table);
    const CString text = PageText(page);
    const int before = text.Find(L"before"), after = text.Find(L"after");
    ASSERT_GE(before, 0);
    ASSERT_GE(after, 0) << text.str().c_str();
    // A character's y plus height is its bottom, so before must end at or above the table's top
    // and after must start at or below its bottom.
    EXPECT_LE(page->GetAt(before)->y + page->GetAt(before)->height, table.top) << "the text before stands above";
    EXPECT_GE(page->GetAt(after)->y, table.bottom) << "the text after stands below, not above the table";
}

TEST_F(WordDocOldWordFileTest, AWordSixTableBecomesATableObject) {
    Word6 w;
    w.nFib = 101;
    // Two rows of two cells, ending at 3, 6, 7 for the first and 10, 13, 14 for the second, then
    // after\r ending at 20, as the paragraph ends below list them.
    w.text = std::string(
                 "A1\x07"
                 "B1\x07\x07"
                 "A2\x07"
                 "B2\x07\x07") +
             "after\r";
    const std::string in = Sprm(24, {1});
    w.paragraphs = {{3, in},  {6, in},  {7, OldRowEnd({0, 2000, 4000})},
                    {10, in}, {13, in}, {14, OldRowEnd({0, 2000, 4000})},
                    {20, ""}};
    w.runs = {{20, ""}};
    CWordDoc doc;
    ASSERT_TRUE(doc.Open(Save(L"Table6.doc", w.Build()).c_str()));
    EXPECT_TRUE(boxes.shown.empty());
    CWordPage* page = doc.GetWordPage();
    // after\n must remain in the page text, so the text following the table is not taken into it.
    EXPECT_NE(PageText(page).Find(L"after\n"), -1) << PageText(page).str().c_str();
    CBoardElementList* objects = page->GetObjectList();
    ASSERT_EQ(objects->GetCount(), 1) << "the table";
    CTableElement* table = objects->GetElement(0)->GetTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount, 2);
    EXPECT_EQ(table->columnCount, 2);
    const wchar_t* cells[2][2] = {{L"A1", L"B1"}, {L"A2", L"B2"}};
    // Each cell holds only its own text, without the cell mark, checked row by row against the
    // expected grid.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            CTableCell* cell = table->GetCell(r, c);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->GetText(0, cell->GetCount()), CString(cells[r][c]));
        }
}

TEST_F(WordDocOldWordFileTest, ADamagedOlderFileIsRefusedWithTheMessage) {
    Word6 w = FormattedDocument();
    std::string doc = w.Build();
    Put32(doc, 0x1C, 0x7FFFFFFF);  // the text would end far beyond the stream
    CWordDoc word;
    const std::wstring path = Save(L"Broken95.doc", doc);
    // Open fails, exactly one message is shown naming the path with the fixed refusal text, and
    // the page is left empty.
    EXPECT_FALSE(word.Open(path.c_str()));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown.back(), CString((path + L" was protected, open failure.").c_str()));
    EXPECT_EQ(PageText(word.GetWordPage()), CString(L""));
}
