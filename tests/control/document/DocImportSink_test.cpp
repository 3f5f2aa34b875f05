// The import sink: table limits, picture sizes, the insertion point of a paste, page
// set-up only for whole-file imports, and opening ".rtf" files into word documents.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "control/base/FileUtil.h"
#include "control/base/MediaList.h"
#include "control/base/Units.h"
#include "control/document/DocImportSink.h"
#include "control/document/PagePlacement.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/text/ElementCodes.h"
#include "control/text/HyperlinkElement.h"
#include "control/text/InlineElement.h"
#include "control/text/ParaMark.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "control/text/TextFrame.h"
#include "tests/support/TestFrame.h"
#include "tests/support/ThreadTime.h"

namespace {

// A 2 x 1 pixel 24-bit bitmap file.
std::vector<BYTE> TinyBitmap() {
    const BYTE head[] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                         2,   0,   0,  0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0,  0, 8, 0};
    // A zero-filled buffer of the whole file length; only the header bytes are copied in, so
    // everything after them stays zero.
    std::vector<BYTE> b(62, 0);
    for (size_t i = 0; i < sizeof head; ++i) b[i] = head[i];
    return b;
}

// Copies the RTF string one char to one BYTE, unchanged.
std::vector<BYTE> BytesOf(const std::string& s) {
    return std::vector<BYTE>(s.begin(), s.end());
}

// The page's whole text, paragraph breaks included, as the tests compare it.
CString Text(CWordPage* page) {
    return page->GetText(0, page->GetCount());
}

}  // namespace

// ImportBeginTable refuses 60 rows, 40 columns, a single cell and zero rows, but accepts 59 x 39,
// 1 x 2 and 2 x 1; each accepted table adds exactly one object to the page.
TEST(DocImportSinkTest, TableLimits) {
    struct Case {
        int rows, columns;
        bool accepted;
    } cases[] = {{60, 2, false}, {2, 40, false}, {1, 1, false}, {0, 3, false},
                 {59, 39, true}, {1, 2, true},   {2, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
        CWordDoc doc;
        CDocImportSink sink(&doc, doc.GetWordPage(), 0, CDocImportSink::kFileImport);
        EXPECT_EQ(sink.ImportBeginTable(c.rows, c.columns, nullptr), c.accepted);
        // ImportEndTable is called after a refusal too, and must then add nothing.
        sink.ImportEndTable();
        EXPECT_EQ(doc.GetWordPage()->GetObjectList()->GetCount(), c.accepted ? 1 : 0);
    }
}

// After a paragraph format, the character format returns to Times New Roman with no bold, italic
// or underline, but the size 480 stays; the paragraph takes alignment 3 and left indent 200.
TEST(DocImportSinkTest, ParagraphFormatResetsTheCharacterFormatButItsSize) {
    CWordDoc doc;
    CDocImportSink sink(&doc, doc.GetWordPage(), 0, CDocImportSink::kFileImport);
    sink.ImportSetCharFormat(L"Arial", 480, 1, 1, 2, RGB(255, 0, 0));
    sink.ImportSetParagraphFormat(100, 200, 300, 3);
    EXPECT_EQ(sink.GetCharFormat().face, CString(L"Times New Roman"));
    EXPECT_EQ(sink.GetCharFormat().size, 480);
    EXPECT_EQ(sink.GetCharFormat().bold + sink.GetCharFormat().italic + sink.GetCharFormat().underline, 0);
    EXPECT_EQ(sink.GetParaFormat().alignment, 3);
    EXPECT_EQ(sink.GetParaFormat().lineSpacing, 4);
    EXPECT_EQ(sink.GetParaFormat().leftIndent, 200);
}

// Given 1440 x 720 with both scale arguments 1000, the picture is placed at 1584 x 792, a tenth
// larger each way: 1440 * 1.1 = 1584 and 720 * 1.1 = 792.
TEST(DocImportSinkTest, ScaledPictureIsATenthLarger) {
    CTempFolder folder;
    CWordDoc doc;
    CDocImportSink sink(&doc, doc.GetWordPage(), 0, CDocImportSink::kFileImport);
    const std::wstring path = folder.Path(L"pic.bmp");
    WriteFileBytes(path, TinyBitmap());
    sink.ImportInsertPicture(path.c_str(), 0, 1440, 720, 1000, 1000);
    CInlineElement* e = doc.GetWordPage()->GetAt(0);
    ASSERT_EQ(e->GetCode(), kCodePicture);
    EXPECT_EQ(e->width, 1584);
    EXPECT_EQ(e->height, 792);
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << "the sink deletes the file it took";
}

// The readers write pictures to the program's own temporary names and the sink deletes
// each file once placed: the document's media store keeps a copy of its own, so the
// document saves and reopens with the picture, inline or floating.
TEST(DocImportSinkTest, ImportedPicturesSaveAndReopenAfterTheirTemporaryFilesAreGone) {
    // Every text left in boxes.shown becomes a failure at the end, so a message box during the
    // save or reopen fails the test.
    CTempFolder folder;
    CBoxAnswers boxes;
    for (bool floating : {false, true}) {
        SCOPED_TRACE(floating ? "floating" : "inline");
        CWordDoc doc;
        {
            CDocImportSink sink(&doc, doc.GetWordPage(), 0, CDocImportSink::kFileImport);
            // The name follows the readers' temporary pattern in the temporary folder, and a new
            // GUID keeps runs from colliding.
            const CString path = GetTempDir() + L"\\QivImg" + NewGuidString() + L".bmp";
            WriteFileBytes(std::wstring(path.GetString()), TinyBitmap());
            if (floating)
                sink.ImportInsertFloatingPicture(path, 1440, 720, 2, 0);
            else
                sink.ImportInsertPicture(path, 0, 1440, 720, 1000, 1000);
            EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES) << "the sink deletes the file it took";
        }
        // Once the sink is gone, the media list holds one entry whose file still exists: the
        // document's own copy.
        ASSERT_EQ(doc.GetMediaList()->GetCount(), 1);
        EXPECT_TRUE(FileExists(doc.GetMediaList()->GetAt(0)->GetFilePath()));
        const std::wstring saved = folder.Path(L"Imported.qiv");
        ASSERT_TRUE(doc.WriteFile(saved.c_str()));
        CWordDoc back;
        // If the open fails, the first message box text, if any, is shown as the failure message.
        ASSERT_TRUE(back.Open(saved.c_str())) << (boxes.shown.empty() ? L"" : boxes.shown[0].GetString());
        if (floating)
            EXPECT_EQ(back.GetWordPage()->GetObjectList()->GetCount(), 1);
        else
            EXPECT_EQ(back.GetWordPage()->GetAt(0)->GetCode(), kCodePicture);
        ASSERT_EQ(back.GetMediaList()->GetCount(), 1);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadWholeFile(back.GetMediaList()->GetAt(0)->GetFilePath(), bytes, 1 << 20));
        // The reopened media file must hold exactly the original bytes.
        EXPECT_EQ(bytes, TinyBitmap());
    }
    for (const CString& text : boxes.shown) ADD_FAILURE() << text.GetString();
}

// Pasting "abc" and a paragraph break at index 5 of "Hello world" gives "Helloabc\n world", and
// caret and anchor both end at 5 + 4 = 9, after the inserted text.
TEST(DocImportSinkTest, PasteEndsWithCaretAndAnchorAfterTheInsertedText) {
    CWordDoc doc;
    CWordPage* page = doc.GetWordPage();
    int i = 0;
    page->InsertText(i, L"Hello world", CCharFormat(), L"SimSun", L"Times New Roman");
    page->SetSelection(CTextPos(5, page->GetPath()), CTextPos(5, page->GetPath()));
    int w = 0, h = 0;
    doc.GetPageSize(w, h);
    // The data sets a paper width and a left margin, and a paste must apply neither: the left
    // margin stays 20, not the 5000 the data gives.
    const std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\margl5000\\paperw5000 abc\\par}";
    // Passing the page makes the data go in at its selection.
    EXPECT_EQ(ImportRtfData(&doc, rtf.data(), rtf.size(), page), 1);
    CTextPos caret, anchor;
    page->GetSelection(caret, anchor);
    EXPECT_EQ(caret.index, 9);
    EXPECT_EQ(anchor.index, 9);
    EXPECT_EQ(Text(page), CString(L"Helloabc\n world"));
    int w2 = 0, h2 = 0;
    doc.GetPageSize(w2, h2);
    EXPECT_EQ(w2, w) << "a paste keeps the page set-up";
    EXPECT_EQ(doc.GetMargins().left, 20);
}

// Writes RTF strings into a temporary folder to open them, with boxes at hand for checking message
// boxes shown while opening.
class RtfOpenTest : public ::testing::Test {
protected:
    CTempFolder folder;
    CBoxAnswers boxes;

    // Returns the full path so the test can open the file it just wrote.
    std::wstring Write(const wchar_t* name, const std::string& rtf) {
        std::wstring path = folder.Path(name);
        WriteFileBytes(path, BytesOf(rtf));
        return path;
    }
};

// \qc gives alignment 3 and \ql gives 1, \fs32 becomes size 320, and \cf1 picks red from the
// colour table; \cf9 and \f77 name no table entry, yet x and y still arrive as text.
TEST_F(RtfOpenTest, ParagraphsRunsAlignmentsAndPageSetUp) {
    CWordDoc doc;
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}\\paperw11906\\paperh16838\\margl1134\\margr1134"
        "\\pard\\qc\\li0\\f1\\fs32 Title\\par\\pard\\ql\\li0\\f0\\fs24 Plain {\\b bold}{\\cf1 red}\\cf9 x\\f77 y\\par}";
    ASSERT_TRUE(doc.Open(Write(L"Letter.rtf", rtf).c_str()));
    EXPECT_TRUE(boxes.shown.empty());
    CWordPage* page = doc.GetWordPage();
    // Runs join directly: "Plain " keeps its space, and "bold", "red", "x" and "y" follow with
    // none between them.
    EXPECT_EQ(Text(page), CString(L"Title\nPlain boldredxy\n"));
    EXPECT_EQ(page->GetParaFormatAt(0).alignment, 3);
    EXPECT_EQ(page->GetParaFormatAt(7).alignment, 1);
    EXPECT_EQ(page->GetAt(0)->format.size, 320);
    // Find gives the index of the first letter, so bold - 1 is the space before it and bold + 4 is
    // the r of "red".
    const int bold = Text(page).Find(L"bold");
    EXPECT_EQ(page->GetAt(bold)->format.bold, 1);
    EXPECT_EQ(page->GetAt(bold - 1)->format.bold, 0);
    EXPECT_EQ(page->GetAt(bold + 4)->format.colour, (uint32_t)RGB(255, 0, 0));
    int w = 0, h = 0;
    doc.GetPageSize(w, h);
    EXPECT_EQ(w, TwipsToMm(11906));
    EXPECT_EQ(doc.GetMargins().left, TwipsToMm(1134));
    // An opened .rtf counts as unmodified, but it must be saved under a new name.
    EXPECT_TRUE(doc.NeedsSaveAs());
    EXPECT_FALSE(doc.IsModified());
}

// A two-by-two table becomes one table object and its cell text stays out of the page text; a
// one-cell table is kept as plain text.
TEST_F(RtfOpenTest, TablesBecomeObjectsAndOversizedOnesText) {
    CWordDoc doc;
    const std::string rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}Before\\par"
        "\\trowd\\cellx2000\\cellx4000\\intbl A1\\cell B1\\cell\\row"
        "\\trowd\\cellx2000\\cellx4000\\intbl A2\\cell B2\\cell\\row"
        "\\pard After\\par}";
    ASSERT_TRUE(doc.Open(Write(L"Table.rtf", rtf).c_str()));
    CWordPage* page = doc.GetWordPage();
    ASSERT_EQ(page->GetObjectList()->GetCount(), 1);
    CBoardElement* table = page->GetObjectList()->GetElement(0);
    ASSERT_NE(table->GetTable(), nullptr);
    EXPECT_EQ(table->GetTable()->rowCount, 2);
    EXPECT_EQ(table->GetTable()->columnCount, 2);
    EXPECT_EQ(Text(page), CString(L"Before\nAfter\n")) << "cell text stays in the table";
    CTableCell* a1 = table->GetTable()->GetCell(0, 0);
    CTableCell* b2 = table->GetTable()->GetCell(1, 1);
    EXPECT_EQ(a1->GetText(0, a1->GetCount()), CString(L"A1"));
    EXPECT_EQ(b2->GetText(0, b2->GetCount()), CString(L"B2"));
    CRect bounds;
    table->GetBoundRect(bounds);
    // A top greater than the y of index 0 places the table below the first line.
    EXPECT_GT(bounds.top, page->GetAt(0)->y) << "the table stands below the text before it";

    CWordDoc single;
    ASSERT_TRUE(single.Open(
        Write(L"Single.rtf", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\trowd\\cellx2000\\intbl Solo\\cell\\row}").c_str()));
    EXPECT_EQ(single.GetWordPage()->GetObjectList()->GetCount(), 0) << "a single cell is no table";
    EXPECT_NE(Text(single.GetWordPage()).Find(L"Solo"), -1);
}

// A file of many tables: each table is placed below the text before it, and the whole opens
// in time that grows with the file, not with the tables times the text (four times the
// file may take at most eight times as long).
TEST_F(RtfOpenTest, AFileOfManyTablesOpensInTimeProportionalToItsLength) {
    // Builds an RTF of blocks, each 30 paragraphs of text followed by a 2 x 2 table in its own
    // group, then ends with "End".
    auto file = [](int blocks) {
        std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}";
        for (int b = 0; b < blocks; ++b) {
            for (int p = 0; p < 30; ++p)
                rtf += "Block " + std::to_string(b) + " has words enough to fill a line of its page and more.\\par";
            rtf +=
                "{\\trowd\\cellx2000\\cellx4000\\intbl A\\cell B\\cell\\row"
                "\\trowd\\lastrow\\cellx2000\\cellx4000\\intbl C\\cell D\\cell\\row}\\pard ";
        }
        return rtf + "End\\par}";
    };
    // Opens a file of the given number of blocks, checks one table per block below its block's
    // text, and returns the processor time of Open alone.
    auto open = [&](int blocks) {
        const std::wstring path = Write(L"Tables.rtf", file(blocks));
        CWordDoc doc;
        const double start = ThreadSeconds();
        EXPECT_TRUE(doc.Open(path.c_str()));
        const double end = ThreadSeconds();
        CWordPage* page = doc.GetWordPage();
        EXPECT_EQ(page->GetObjectList()->GetCount(), blocks);
        // Each table below the last line of its block and above the next block.
        const CString text = Text(page);
        for (int b = 0; b < page->GetObjectList()->GetCount(); ++b) {
            CRect bounds;
            page->GetObjectList()->GetElement(b)->GetBoundRect(bounds);
            const std::string next = b + 1 < blocks ? "Block " + std::to_string(b + 1) + " has" : "End";
            // Find - 1 is the paragraph break before the next block, so Find - 2 is the full stop
            // on this block's last line, whose y the table must lie below.
            const int lastLine = text.Find(CString(next.c_str())) - 2;
            EXPECT_GT(lastLine, 0) << next;
            if (lastLine > 0) EXPECT_GT(bounds.top, page->GetAt(lastLine)->y) << "table " << b;
        }
        return end - start;
    };
    open(2);  // the first open pays for fonts and caches
    // Processor time, the better of two runs, the two sizes taking turns: what a busy
    // machine does beside the test counts the least.
    double once = 1e9, four = 1e9;
    for (int i = 0; i < 2; ++i) {
        once = std::min(once, open(25));
        four = std::min(four, open(100));
    }
    std::printf("a file of 25 tables opens in %.3f s of processor time, of 100 in %.3f s\n", once, four);
    // Four times the file may take at most eight times the time plus 0.05 s, so a cost that grows
    // with the square, sixteen times, fails, while tiny timings are not judged on noise.
    EXPECT_LT(four, 8 * once + 0.05);
}

namespace {

// Counts what the temporary-folder pattern matches; only the difference between two counts is
// used, and a failed search counts 0.
int TempFileCount() {
    int count = 0;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((GetTempDir() + L"*").GetString(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do ++count;
    while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

}  // namespace

// The bitmap bytes go into a \pict group as hex. The whole file gives a picture at index 7, after
// "Before ", and a file cut off inside the hex is refused with an empty page. Neither open may
// leave a temporary file, and exactly one message box, the refusal's, may appear.
TEST_F(RtfOpenTest, PicturesArriveAndLeaveNoTemporaryFiles) {
    std::string hex;
    for (BYTE b : TinyBitmap()) {
        char two[3];
        // Two hex digits plus the terminating null need three chars.
        snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    const std::string head = "{\\rtf1{\\fonttbl{\\f0 Arial;}}Before {\\pict\\pngblip ";
    const int before = TempFileCount();
    {
        CWordDoc doc;
        ASSERT_TRUE(doc.Open(Write(L"Picture.rtf", head + hex + "}After\\par}").c_str()));
        CWordPage* page = doc.GetWordPage();
        EXPECT_EQ(page->GetAt(7)->GetCode(), kCodePicture);
        EXPECT_EQ(Text(page).Left(7), CString(L"Before "));
        // Cut off inside the picture: refused, and its file goes too.
        CWordDoc cut;
        EXPECT_FALSE(cut.Open(Write(L"Cut.rtf", head + hex.substr(0, 20)).c_str()));
        EXPECT_EQ(Text(cut.GetWordPage()), CString(L""));
    }
    EXPECT_EQ(TempFileCount(), before);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

// Font sizes, indents, paper sizes and margins far out of range or negative must still open, with
// every size positive and a text area of positive width and height.
TEST_F(RtfOpenTest, AbsurdSizesAndIndentsStillOpen) {
    const char* cases[] = {
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs99999 Big\\par\\fs-5 small\\par}",
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\li999999999\\ri999999999 Wide\\par\\fi-99999999 Hang\\par}",
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\paperw-5\\paperh99999999\\margl99999999\\margt-400 Paper\\par}",
    };
    for (const char* rtf : cases) {
        SCOPED_TRACE(rtf);
        CWordDoc doc;
        ASSERT_TRUE(doc.Open(Write(L"Absurd.rtf", rtf).c_str()));
        CWordPage* page = doc.GetWordPage();
        // More than 4 elements shows the text arrived.
        EXPECT_GT(page->GetCount(), 4);
        for (int i = 0; i < page->GetCount(); ++i) EXPECT_GT(page->GetAt(i)->format.size, 0);
        CSize area;
        page->GetTextAreaSize(area);
        EXPECT_GT(area.cx, 0);
        EXPECT_GT(area.cy, 0);
    }
}

// A link and a date field of an RTF file become elements of the text, in the text's
// format, inside table cells too; the link's display box holds the shown text.
TEST_F(RtfOpenTest, FieldsBecomeLinksAndDateFields) {
    // The HYPERLINK field becomes one element at index 4, after "See ", holding the address and
    // showing the field's result in that result's format. The DATE field becomes one element at
    // 13, in the bold, size 240 format of its result.
    CWordDoc doc;
    const std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue255;}\\f0\\fs24 "
        "See {\\field{\\*\\fldinst HYPERLINK \"http://example.com/lesson\" }{\\fldrslt {\\cf1\\ul the lesson}}}."
        "\\par Today {\\field{\\*\\fldinst  DATE \\\\@\"M/d/yy\" }{\\fldrslt {\\b 12/12/26}}}\\par "
        "\\trowd\\cellx2000\\cellx4000\\pard\\intbl {\\field{\\*\\fldinst HYPERLINK http://a.b/}{\\fldrslt cell}}"
        "\\cell x\\cell\\row\\pard After\\par}";
    ASSERT_TRUE(doc.Open(Write(L"Fields.rtf", rtf).c_str()));
    CWordPage* page = doc.GetWordPage();
    ASSERT_GT(page->GetCount(), 12);
    ASSERT_EQ(page->GetAt(4)->GetCode(), kCodeHyperlink);
    auto* link = static_cast<CHyperlinkElement*>(page->GetAt(4));
    EXPECT_EQ(link->address, CString(L"http://example.com/lesson"));
    EXPECT_EQ(link->linkType, kLinkTypeWeb);
    EXPECT_EQ(link->GetDisplayText(), CString(L"the lesson"));
    EXPECT_EQ(link->GetDisplayBox()->GetAt(0)->format.underline, 1);
    EXPECT_EQ(link->GetDisplayBox()->GetAt(0)->format.colour, (uint32_t)RGB(0, 0, 255));
    // Right after the link come "." and the break, so the shown text took one position, not one
    // per letter.
    EXPECT_EQ(page->GetText(5, 7), CString(L".\n"));
    ASSERT_EQ(page->GetAt(13)->GetCode(), kCodeDateField);
    EXPECT_EQ(page->GetAt(13)->format.bold, 1) << "the format the field's text was shown in";
    EXPECT_EQ(page->GetAt(13)->format.size, 240);
    EXPECT_TRUE(IsBreakCode(page->GetAt(14)->m_kind)) << "the date text is not imported besides the field";
    // The one-row, two-cell table is one object, and its first cell starts with a link whose
    // address is unquoted in the field.
    ASSERT_EQ(page->GetObjectList()->GetCount(), 1);
    CTableElement* table = page->GetObjectList()->GetElement(0)->GetTable();
    ASSERT_NE(table, nullptr);
    CTableCell* cell = table->GetCell(0, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_GT(cell->GetCount(), 0);
    ASSERT_EQ(cell->GetAt(0)->GetCode(), kCodeHyperlink);
    EXPECT_EQ(static_cast<CHyperlinkElement*>(cell->GetAt(0))->GetDisplayText(), CString(L"cell"));
    EXPECT_TRUE(boxes.shown.empty());
}

// A paste into the word page's own text places a table below the text at the insertion
// point, and a second table of the same paste below the first and below the text between
// them; both are centred in the text area.
TEST(DocImportSinkTest, PastedTablesStandBelowTheTextAndBelowEachOther) {
    // Puts the caret after "Intro", then pastes A, a table, B, another table and C.
    CWordDoc doc;
    CWordPage* page = doc.GetWordPage();
    int i = 0;
    page->InsertText(i, L"Intro", CCharFormat(), L"SimSun", L"Times New Roman");
    page->SetSelection(CTextPos(5, page->GetPath()), CTextPos(5, page->GetPath()));
    // As word processors write them: the text after a table in a group of its own.
    const std::string table =
        "\\trowd\\cellx1500\\cellx3000\\pard\\intbl a\\cell b\\cell\\row"
        "\\trowd\\cellx1500\\cellx3000\\pard\\intbl c\\cell d\\cell\\row\\pard ";
    const std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 A\\par " + table + "{B}\\par " + table + "{C}}";
    ASSERT_EQ(ImportRtfData(&doc, rtf.data(), rtf.size(), page), 1);
    CBoardElementList* objects = page->GetObjectList();
    ASSERT_EQ(objects->GetCount(), 2);
    CRect first, second, text;
    objects->GetElement(0)->GetBoundRect(first);
    objects->GetElement(1)->GetBoundRect(second);
    page->GetPageTextRect(text, 0);
    // Index 7 is B in "IntroA\nB", on the line after the first table's insertion point.
    EXPECT_GE(first.top, page->GetAt(7)->y + kImportObjectGap) << "below the text at the caret";
    EXPECT_GE(second.top, first.bottom) << "never over the first table";
    const int b = Text(page).Find(L"B");
    ASSERT_GT(b, 0);
    EXPECT_GE(second.top, page->GetAt(b)->y + page->GetAt(b)->height + kImportObjectGap)
        << "below the text between the tables";
    // Centred in the text area to within one unit of rounding.
    EXPECT_NEAR(first.CenterPoint().x, text.CenterPoint().x, 1);
    EXPECT_EQ(Text(page).Left(10), CString(L"IntroA\nB\nC"));
}

// A floating picture pasted into another text of a word document (a text box or a cell)
// keeps its own size and stands at the text area's left edge, below the page's caret line.
TEST(DocImportSinkTest, AFloatingPicturePastedIntoATextBoxOfAWordPageStandsBelowTheCaretLine) {
    // The caret at index 7 of "Intro\nMore" is on the second line; a floating picture pasted into
    // a separate text box goes onto the page's object list.
    CTempFolder folder;
    CWordDoc doc;
    CWordPage* page = doc.GetWordPage();
    int i = 0;
    page->InsertText(i, L"Intro\nMore", CCharFormat(), L"SimSun", L"Times New Roman");
    page->SetSelection(CTextPos(7, page->GetPath()), CTextPos(7, page->GetPath()));
    // Regions and layout are built so the caret line has a position to measure.
    page->BuildRegions();
    page->Relayout(1);
    CTextFrame box(&doc, nullptr, kKindTextBoxParagraph, 2000, 1000, kAlignJustify);
    const std::wstring path = folder.Path(L"pic.bmp");
    WriteFileBytes(path, TinyBitmap());
    {
        CDocImportSink sink(&doc, &box, 0, CDocImportSink::kPaste);
        // The 5000 x 5000 given here is ignored: the picture takes its own 2 x 1 pixels at 15
        // units each, 30 x 15.
        sink.ImportInsertFloatingPicture(path.c_str(), 5000, 5000, 2, 0);
    }
    ASSERT_EQ(page->GetObjectList()->GetCount(), 1);
    CBoardElement* picture = page->GetObjectList()->GetElement(0);
    CRect text;
    page->GetPageTextRect(text, 0);
    EXPECT_EQ(picture->x, text.left + kWordObjectIndent);
    EXPECT_EQ(picture->y, page->GetCaretLineBottom() + kNewObjectGap);
    EXPECT_GT(page->GetCaretLineBottom(), page->GetAt(0)->y + page->GetAt(0)->height) << "the second line's";
    EXPECT_EQ(CSize(picture->cx, picture->cy), CSize(2 * 15, 15)) << "its own size, not the one the file gave";
    EXPECT_EQ(picture->wrap, 2);
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << "the sink deletes the file it took";
}
