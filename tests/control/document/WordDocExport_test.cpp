// The exports of word documents: the RTF frame and paper line, objects placed between the
// paragraphs by position, the round trip through the RTF reader, and the HTML file with
// its picture folder.
#include <gtest/gtest.h>
#include <string>
#include "control/base/FileUtil.h"
#include "control/base/Units.h"
#include "control/document/PageClipboard.h"
#include "control/document/DocImportSink.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/objects/PictureObject.h"
#include "control/objects/TableObject.h"
#include "control/text/ElementCodes.h"
#include "control/text/ElementFactory.h"
#include "control/text/HyperlinkElement.h"
#include "control/text/InlineElement.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/support/TestFrame.h"

namespace {

// Checks how word documents are exported. ExportDoc writes RTF, which tests read back as raw bytes
// and search for its frame, paper line, page breaks and the order of text and objects. Other tests
// reopen that RTF with Open and compare text, formats and object positions. ExportHtml and
// ExportPdf are judged by the files they write and the pictures they leave or remove. Every
// document is filled by Fill, which imports RTF as a paste and lays the page out before any test
// reads element positions. The fixture owns a temporary folder and a CBoxAnswers whose shown list
// records message boxes, so a test can demand that nothing, or exactly one thing, was reported.
std::string AsText(const std::vector<BYTE>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

CString Text(CWordDoc& doc) {
    // Reads every element from 0 to GetCount(); paragraph ends come back as single line feeds,
    // which the round-trip and peer tests rely on when they search the text.
    CWordPage* page = doc.GetWordPage();
    return page->GetText(0, page->GetCount());
}

// Fills the document from RTF as a paste into its page.
void Fill(CWordDoc& doc, const std::string& rtf) {
    CWordPage* page = doc.GetWordPage();
    // Because Fill returns void, a failed ASSERT here only leaves Fill, not the calling test, so
    // later checks in that test still run on a half-filled document.
    ASSERT_EQ(ImportRtfData(&doc, rtf.data(), rtf.size(), page), 1);
    // Regions and layout are rebuilt after the import so each element's x and y are set before
    // tests place objects against them.
    page->BuildRegions();
    page->Relayout(1);
}

}  // namespace

class WordDocExportTest : public ::testing::Test {
protected:
    CTempFolder folder;
    CBoxAnswers boxes;
};

TEST_F(WordDocExportTest, RtfFrameAndPaperLine) {
    CWordDoc doc;
    const std::wstring path = folder.Path(L"New.doc");
    ASSERT_TRUE(doc.ExportDoc(path.c_str()));
    const std::string rtf = AsText(ReadFileBytes(path));
    // rfind with start 0 only matches at the very beginning, so this checks the exact opening
    // control words and the CR LF that ends the first line.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052\r\n", 0), 0u);
    EXPECT_NE(rtf.find("\\paperw11338\\paperh16270\\margl1133\\margr1133\\margt1133\\margb1133\\gutter0"),
              std::string::npos);
    // The last three bytes must be the closing brace and a CR LF, so nothing may trail the RTF
    // group.
    EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\n') {
            // Each line feed in the file must follow a carriage return; a bare line feed anywhere
            // stops the test at its offset.
            ASSERT_EQ(rtf[i - 1], '\r') << "every line ends in CR LF, at " << i;
        }
    }
}

TEST_F(WordDocExportTest, ExportedRtfOpensWithTheSameParagraphsAndFormats) {
    CWordDoc doc;
    Fill(doc,
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue255;}"
         "\\pard\\qc\\li0 Centred {\\b bold}\\par\\pard\\qr\\li0 {\\cf1 blue} {\\i it}\\par Last \\{x\\}\\par}");
    const CString before = Text(doc);
    const std::wstring path = folder.Path(L"Trip.doc");
    ASSERT_TRUE(doc.ExportDoc(path.c_str()));

    CWordDoc again;
    ASSERT_TRUE(again.Open(path.c_str()));
    EXPECT_EQ(Text(again), before);
    CWordPage* page = again.GetWordPage();
    // Positions are taken from the text before export; because the reopened text is expected to
    // match, the same indices address the same characters in the reopened page.
    const int bold = before.Find(L"bold");
    const int blue = before.Find(L"blue");
    const int it = before.Find(L"it");
    EXPECT_EQ(page->GetAt(bold)->format.bold, 1);
    // The space before "bold" stays plain, which shows that the \b group did not spread to its
    // left.
    EXPECT_EQ(page->GetAt(bold - 1)->format.bold, 0);
    EXPECT_EQ(page->GetAt(blue)->format.colour, (uint32_t)RGB(0, 0, 255));
    EXPECT_EQ(page->GetAt(it)->format.italic, 1);
    EXPECT_EQ(page->GetAt(0)->format.face, CString(L"Arial"));
    // The \qc paragraph reads back as alignment 3 and the \qr paragraph as 2.
    EXPECT_EQ(page->GetParaFormatAt(0).alignment, 3);
    EXPECT_EQ(page->GetParaFormatAt(blue).alignment, 2);
    int w = 0, h = 0;
    again.GetPageSize(w, h);
    EXPECT_EQ(w, 200) << "the paper size comes back";
    EXPECT_EQ(again.GetMargins().left, 20);
    // No message box may appear during export or reopening.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WordDocExportTest, APageBreakGoesOutAsAPageBreak) {
    CWordDoc doc;
    Fill(doc, "{\\rtf1{\\fonttbl{\\f0 Arial;}}Before\\par After\\par}");
    CWordPage* page = doc.GetWordPage();
    // Index 6 is just after "Before" (six characters), so the page break sits before that
    // paragraph's end mark.
    page->InsertAt(6, CreateTextElement(kCodePageBreak, page));
    page->Relayout(1);
    const std::wstring path = folder.Path(L"Break.doc");
    ASSERT_TRUE(doc.ExportDoc(path.c_str()));
    const std::string rtf = AsText(ReadFileBytes(path));
    const size_t before = rtf.find("Before"), pageBreak = rtf.find("\\page\r\n"), after = rtf.find("After");
    ASSERT_NE(pageBreak, std::string::npos);
    EXPECT_LT(before, pageBreak);
    EXPECT_LT(pageBreak, after);
    // The first \par after "Before" and the first after \page are the same mark, so no paragraph
    // end is written between the text and the break.
    EXPECT_EQ(rtf.find("\\par", before), rtf.find("\\par", pageBreak)) << "the break is no paragraph end";
}

// A copy of the text of a word document carries the document's margins on its paper line.
TEST_F(WordDocExportTest, ACopyOfTheTextCarriesTheDocumentsMargins) {
    CTestFrame frame;
    CWordDoc doc;
    doc.SetHost(&frame);
    Fill(doc, "{\\rtf1{\\fonttbl{\\f0 Arial;}}Margins\\par}");
    // CRect takes left, top, right and bottom, so the margins are left 30, top 15, right 25 and
    // bottom 10, in the order the expected line below tests.
    doc.SetMargins(CRect(30, 15, 25, 10));
    CWordPage* page = doc.GetWordPage();
    // Selects characters 0 to 4, "Marg", which is what the check on the copied text looks for.
    page->SetSelection(CTextPos(0, page->GetPath()), CTextPos(4, page->GetPath()));
    ASSERT_TRUE(page->CanCopy());
    page->Copy();
    std::string rtf;
    ASSERT_TRUE(::OpenClipboard(frame.GetSafeHwnd()));
    // The RTF format is registered by its name; GlobalLock gives the NUL-terminated bytes, which
    // are copied before the handle is unlocked and the clipboard closed.
    if (HANDLE data = ::GetClipboardData(::RegisterClipboardFormatW(kRtfClipboardFormat))) {
        rtf.assign(static_cast<const char*>(::GlobalLock(data)));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    // Built with MmToTwips, so the check follows that conversion instead of fixed twip numbers.
    const std::string line = "\\margl" + std::to_string(MmToTwips(30)) + "\\margr" + std::to_string(MmToTwips(25)) +
                             "\\margt" + std::to_string(MmToTwips(15)) + "\\margb" + std::to_string(MmToTwips(10)) +
                             "\\gutter0";
    EXPECT_NE(rtf.find(line), std::string::npos) << rtf.substr(0, 400);
    EXPECT_NE(rtf.find("Marg"), std::string::npos);
    doc.SetHost(nullptr);
}

TEST_F(WordDocExportTest, ObjectsAreWrittenWhereTheyStandInTheText) {
    CWordDoc doc;
    Fill(doc, "{\\rtf1{\\fonttbl{\\f0 Arial;}}Alpha\\par Omega\\par}");
    CWordPage* page = doc.GetWordPage();
    auto table = new CTableObject(&doc, page->GetObjectList());
    ASSERT_TRUE(table->CreateTable(2, 2));
    CRect b;
    table->GetBoundRect(b);
    // Where Omega stands now: the text below the table moves down beside it.
    const CInlineElement* omega = page->GetAt(6);
    // Moves the table so its top-left corner lands 500 units right of Omega and level with Omega's
    // top.
    table->Offset(omega->x + 500 - b.left, omega->y - b.top);
    page->GetObjectList()->Add(table);
    page->BuildRegions();
    page->Relayout(1);

    const std::wstring path = folder.Path(L"Objects.doc");
    ASSERT_TRUE(doc.ExportDoc(path.c_str()));
    const std::string rtf = AsText(ReadFileBytes(path));
    const size_t a = rtf.find("Alpha"), t = rtf.find("\\trowd"), o = rtf.find("Omega");
    ASSERT_NE(t, std::string::npos);
    EXPECT_LT(a, t) << "the table stands lower than Alpha";
    EXPECT_LT(t, o) << "and above Omega";

    // Moved below all text, it follows the text.
    table->Offset(0, page->GetContentBottom() + 2000);
    page->BuildRegions();
    page->Relayout(1);
    ASSERT_TRUE(doc.ExportDoc(path.c_str()));
    const std::string after = AsText(ReadFileBytes(path));
    // With the table lower than all text, its first row must come after "Omega" in the file.
    EXPECT_GT(after.find("\\trowd"), after.find("Omega"));
}

// A lesson written as RTF and opened again keeps its picture between the two paragraphs it
// stood between, where it stood: the heading after it stays below it, and the sentence
// after that is not split around it; a table after a bulleted item stays between the item
// and the words after it.
TEST_F(WordDocExportTest, APictureBetweenParagraphsStaysThereThroughRtf) {
    CWordDoc doc;
    Fill(doc,
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs32 Heading\\par\\fs20 The first paragraph.\\par\\fs32 Next "
         "heading\\par\\fs20 A sentence after the picture, long enough to take a line of its own.\\par\\bullet  An "
         "item\\par Closing words.\\par}");
    CWordPage* page = doc.GetWordPage();
    const std::wstring picturePath = folder.Path(L"picture.bmp");
    // A 40 by 30 bitmap is written to disk so the picture object can load it from a path.
    const picfiles::Bytes bmp = picfiles::Bmp24(40, 30);
    WriteFileBytes(picturePath, std::vector<BYTE>(bmp.begin(), bmp.end()));
    auto* picture = new CPictureObject(&doc, page->GetObjectList(), picturePath.c_str());
    CRect text;
    page->GetPageTextRect(text, 0);
    const int next = Text(doc).Find(L"Next");
    ASSERT_GE(next, 0);
    // The picture's top is set to the top of "Next heading", and layout then pushes that heading
    // down below it.
    const int top = page->GetAt(next)->y;
    picture->SetRect(text.left + 1500, top, text.left + 4500, top + 2250);
    page->GetObjectList()->Add(picture);
    page->BuildRegions();
    page->Relayout(1);
    // A table between the item and the closing words.
    auto* table = new CTableObject(&doc, page->GetObjectList());
    ASSERT_TRUE(table->CreateTable(2, 2));
    const int closing = Text(doc).Find(L"Closing");
    ASSERT_GE(closing, 0);
    CRect tb;
    table->GetBoundRect(tb);
    // Aligns the table's top with the top of "Closing words", 500 units in from the text's left
    // edge.
    table->Offset(text.left + 500 - tb.left, page->GetAt(closing)->y - tb.top);
    page->GetObjectList()->Add(table);
    page->BuildRegions();
    page->Relayout(1);

    // Where everything stands, in a document and in the same document read back.
    struct Places {
        CRect picture, table;
        int firstBottom, headingTop, sentenceTop, itemBottom, closingTop;
    };
    auto placesOf = [](CWordDoc& d, Places& p) {
        CWordPage* pg = d.GetWordPage();
        CBoardElementList* objects = pg->GetObjectList();
        // Both documents must hold exactly the picture and the table; each bound rectangle goes to
        // the matching field by IsTable.
        ASSERT_EQ(objects->GetCount(), 2);
        for (int i = 0; i < 2; ++i)
            objects->GetElement(i)->GetBoundRect(objects->GetElement(i)->IsTable() ? p.table : p.picture);
        const CString all = pg->GetText(0, pg->GetCount());
        const int first = all.Find(L"paragraph."), heading = all.Find(L"Next"), sentence = all.Find(L"A sentence"),
                  item = all.Find(L"item"), closing = all.Find(L"Closing");
        ASSERT_TRUE(first >= 0 && heading >= 0 && sentence >= 0 && item >= 0 && closing >= 0) << all.str().c_str();
        p.firstBottom = pg->GetAt(first)->y + pg->GetAt(first)->height;
        p.headingTop = pg->GetAt(heading)->y;
        // Starts from a very large value so the loop below keeps the smallest y found.
        p.sentenceTop = 1 << 30;
        // Takes the highest line from the sentence up to "item", so any piece of the sentence
        // wrapped beside the picture would raise sentenceTop above the picture's bottom.
        for (int i = sentence; i < item; ++i) p.sentenceTop = std::min(p.sentenceTop, (int)pg->GetAt(i)->y);
        p.itemBottom = pg->GetAt(item)->y + pg->GetAt(item)->height;
        p.closingTop = pg->GetAt(closing)->y;
    };
    Places before;
    placesOf(doc, before);
    // These checks confirm the layout before export, so any failure after reopening points at the
    // RTF round trip.
    ASSERT_GE(before.headingTop, before.picture.bottom) << "the picture stands between the paragraphs";
    ASSERT_GE(before.closingTop, before.table.bottom) << "the table stands between the item and the closing words";

    const std::wstring path = folder.Path(L"Lesson.rtf");
    ASSERT_TRUE(doc.ExportDoc(path.c_str()));
    CWordDoc back;
    ASSERT_TRUE(back.Open(path.c_str()));
    Places after;
    placesOf(back, after);
    EXPECT_EQ(after.picture.Width(), before.picture.Width());
    EXPECT_EQ(after.picture.Height(), before.picture.Height());
    // Across the page the picture may shift by up to 15 units, while its width and height must
    // match exactly.
    EXPECT_NEAR(after.picture.left, before.picture.left, 15) << "the picture where it stood across the page";
    EXPECT_LE(after.firstBottom, after.picture.top) << "the first paragraph above the picture";
    EXPECT_GE(after.headingTop, after.picture.bottom) << "the heading below the picture, not beside it";
    EXPECT_GE(after.sentenceTop, after.picture.bottom) << "the sentence after it whole below it";
    EXPECT_EQ(after.table.Width(), before.table.Width());
    EXPECT_LE(after.itemBottom, after.table.top) << "the item above the table";
    EXPECT_GE(after.closingTop, after.table.bottom) << "the closing words below the table";
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WordDocExportTest, HtmlFileAndFolder) {
    CWordDoc doc;
    Fill(doc, "{\\rtf1{\\fonttbl{\\f0 Arial;}}Hello <world>\\par}");
    const std::wstring path = folder.Path(L"Page.htm");
    ::CreateDirectoryW(folder.Path(L"Page.files").c_str(), nullptr);
    // A leftover picture from an earlier export sits in the folder that the export is expected to
    // clear.
    WriteFileBytes(folder.Path(L"Page.files\\Page00000007.jpg"), {1, 2, 3});
    ASSERT_TRUE(doc.ExportHtml(path.c_str(), L"Page"));
    const std::vector<BYTE> bytes = ReadFileBytes(path);
    ASSERT_GE(bytes.size(), 2u);
    // The file starts with the UTF-16 little-endian byte order mark FF FE; the rest is read as
    // wide characters, two bytes each.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    const std::wstring html((const wchar_t*)(bytes.data() + 2), (bytes.size() - 2) / 2);
    EXPECT_EQ(html.rfind(L"<!DOCTYPE HTML PUBLIC", 0), 0u);
    EXPECT_NE(html.find(L"<TITLE>Page</TITLE>"), std::wstring::npos);
    EXPECT_NE(html.find(L"Hello"), std::wstring::npos);
    // The angle brackets of the text must be escaped as entities.
    EXPECT_NE(html.find(L"&lt;world&gt;"), std::wstring::npos);
    EXPECT_EQ(html.find(L"\r\n"), std::wstring::npos) << "bare line feeds";
    // Sixteen characters: "</BODY>" and "</HTML>" of seven each, each followed by one line feed.
    EXPECT_EQ(html.substr(html.size() - 16), L"</BODY>\n</HTML>\n");
    EXPECT_NE(GetFileAttributesW(folder.Path(L"Page.files").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(folder.Path(L"Page.files\\Page00000007.jpg").c_str()), INVALID_FILE_ATTRIBUTES)
        << "a picture of an earlier export goes";

    const size_t shown = boxes.shown.size();
    // A name without an extension must fail, write no file and show exactly one box.
    EXPECT_FALSE(doc.ExportHtml(L"NoExtension", L"NoExtension"));
    EXPECT_EQ(GetFileAttributesW(L"NoExtension"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(boxes.shown.size(), shown + 1) << "a path without an extension is reported";
}

// The files the word processor checks after this program (tests/control/document/
// CMakeLists.txt): the exported RTF under bin/renders/document and the paragraphs it must
// read from it, as UTF-8 lines.
TEST_F(WordDocExportTest, ExportForTheWordProcessor) {
    CWordDoc doc;
    Fill(doc,
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}"
         "First paragraph\\par Second, {\\b bold} and {\\cf1 red}\\par Chinese \\u20013?\\u25991?\\par "
         "Braces \\{ \\} and \\\\\\par}");
    ::CreateDirectoryW(L"renders", nullptr);
    ::CreateDirectoryW(L"renders\\document", nullptr);
    // The relative path puts the file in the working directory's renders folder, where the later
    // check looks.
    ASSERT_TRUE(doc.ExportDoc(L"renders\\document\\peer.rtf"));
    const std::string expected =
        "First paragraph\nSecond, bold and red\nChinese \xE4\xB8\xAD\xE6\x96\x87\nBraces { } and \\\n";
    WriteFileBytes(L"renders\\document\\peer.txt", std::vector<BYTE>(expected.begin(), expected.end()));
}

// A 48 x 32 pixel bitmap file in pure red (24 bits a pixel, rows of 144 bytes).
std::vector<BYTE> RedBitmap() {
    const int width = 48, height = 32, stride = width * 3;
    // A 54-byte header (14 for the file, 40 for the info block) followed by 32 rows of 144 bytes,
    // 4662 bytes in all.
    std::vector<BYTE> b(54 + stride * height, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = (BYTE)(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    // Little-endian fields: file size at 2, pixel offset at 10, info size at 14, and width and
    // height at 18 and 22.
    put32(2, (uint32_t)b.size());
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    b[26] = 1;
    b[28] = 24;
    // Pixels are stored blue, green, red, so setting every third byte from offset 56 to 0xFF makes
    // the whole bitmap red.
    for (size_t i = 54; i + 2 < b.size(); i += 3) b[i + 2] = 0xFF;
    return b;
}

// The lesson the web browser shows after this program (tests/control/document/
// CMakeLists.txt): a title, a paragraph, a table and a red picture, exported as HTML under
// bin/renders/document with its picture folder.
TEST_F(WordDocExportTest, ExportForTheBrowser) {
    CWordDoc doc;
    Fill(doc,
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs36 Lesson title\\par\\fs24 Fractions & \"parts\"\\par "
         "\\trowd\\cellx2000\\cellx4000\\pard\\intbl half\\cell 1/2\\cell\\row"
         "\\trowd\\cellx2000\\cellx4000\\pard\\intbl third\\cell 1/3\\cell\\row\\pard Picture:\\par}");
    CWordPage* page = doc.GetWordPage();
    const std::wstring red = folder.Path(L"red.bmp");
    WriteFileBytes(red, RedBitmap());
    {
        // Inserts at GetCount() - 1, before the page's final element, and the block ends the
        // sink's life before the page is laid out.
        CDocImportSink sink(&doc, page, page->GetCount() - 1, CDocImportSink::kPaste);
        sink.ImportInsertPicture(red.c_str(), 0, 0, 0, 0, 0);
    }
    page->BuildRegions();
    page->Relayout(1);
    ::CreateDirectoryW(L"renders", nullptr);
    ::CreateDirectoryW(L"renders\\document", nullptr);
    ASSERT_TRUE(doc.ExportHtml(L"renders\\document\\lesson.htm", L"lesson"));
    WIN32_FIND_DATAW found{};
    // At least one .jpg must appear in lesson.files after the export.
    HANDLE search = FindFirstFileW(L"renders\\document\\lesson.files\\*.jpg", &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << "the table and the picture are pictures in the folder";
    FindClose(search);
}

// Runs after the word processor wrote a small document as RTF; skips without it.
TEST(WordDocPeerTest, OpensWhatTheWordProcessorWrote) {
    const wchar_t* path = L"renders\\document\\from_writer.rtf";
    // When the peer file has not been written, the test is skipped rather than failed.
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no word processor";
    CBoxAnswers boxes;
    CWordDoc doc;
    ASSERT_TRUE(doc.Open(path));
    const CString text = Text(doc);
    EXPECT_NE(text.Find(L"Made by Writer\nSecond line"), -1) << text.GetString();
    const int bold = text.Find(L"Writer");
    ASSERT_GE(bold, 0);
    EXPECT_EQ(doc.GetWordPage()->GetAt(bold)->format.bold, 1);
    // bold - 2 is the "y" of "by", which must stay plain while "Writer" is bold.
    EXPECT_EQ(doc.GetWordPage()->GetAt(bold - 2)->format.bold, 0);
    // Its link comes in as a link to the same address showing the same text.
    const CHyperlinkElement* link = nullptr;
    // Stops at the first element whose code is kCodeHyperlink.
    for (int i = 0; i < doc.GetWordPage()->GetCount() && !link; ++i)
        if (doc.GetWordPage()->GetAt(i)->GetCode() == kCodeHyperlink)
            link = static_cast<const CHyperlinkElement*>(doc.GetWordPage()->GetAt(i));
    ASSERT_NE(link, nullptr) << text.GetString();
    EXPECT_EQ(link->address, CString(L"http://example.com/lesson"));
    EXPECT_EQ(link->GetDisplayText(), CString(L"the lesson"));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WordDocExportTest, PdfHasOnePagePerPrintedPageAndLeavesNoPictures) {
    CWordDoc doc;
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}";
    // Eighty paragraphs, enough to need at least two printed pages, as the next assertion demands.
    for (int i = 0; i < 80; ++i) rtf += "A line of text\\par ";
    Fill(doc, rtf + "}");
    const int pages = doc.GetWordPage()->GetPageCount();
    ASSERT_GE(pages, 2);
    const std::wstring path = folder.Path(L"Lesson.pdf");
    ASSERT_TRUE(doc.ExportPdf(path.c_str(), L"Lesson"));
    const std::string pdf = AsText(ReadFileBytes(path));
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    // The PDF's /Count entry must equal the page count the word page reports.
    EXPECT_NE(pdf.find("/Count " + std::to_string(pages)), std::string::npos);
    WIN32_FIND_DATAW found{};
    // Searches the temporary folder for any "Lesson*.jpg" left behind by the PDF export.
    HANDLE search = FindFirstFileW((GetTempDir() + L"Lesson*.jpg").GetString(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "no picture left in the temporary folder";
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
}
