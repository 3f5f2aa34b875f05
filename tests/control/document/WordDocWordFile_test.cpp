// Word 6/95/97 files opened into word documents through the document's own open path:
// what the office suite wrote comes in with its text, table object and picture; damaged and
// encrypted files are refused with one message and change nothing.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include "control/base/FileUtil.h"
#include "control/base/MediaList.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/objects/PictureObject.h"
#include "control/objects/TableObject.h"
#include "control/text/ElementCodes.h"
#include "control/text/HyperlinkElement.h"
#include "control/text/InlineElement.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/exchange/CompoundWriter.h"
#include "tests/support/TestFrame.h"

namespace {

// The whole text of the document's page, paragraph ends as \n.
CString WordPageText(CWordDoc& doc) {
    CWordPage* page = doc.GetWordPage();
    return page->GetText(0, page->GetCount());
}

// Counts the page's inline elements with one element code; objects in the object list are not
// included.
int CountCode(CWordPage* page, WORD code) {
    int n = 0;
    for (int i = 0; i < page->GetCount(); ++i)
        if (page->GetAt(i)->GetCode() == code) ++n;
    return n;
}

// A Word 97 file of one 8-bit piece holding the text; flags as given.
std::string WordFile(const std::string& text, uint16_t flags) {
    // A block of 0x400 zero bytes whose fields are set at fixed offsets; the text is appended
    // after it, so it starts at offset 0x400, and its length goes in at 0x4C.
    std::string doc(0x400, '\0');
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&doc[at], &v, 2); };
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&doc[at], &v, 4); };
    put16(0, 0xA5EC);
    put16(2, 0xC1);
    // flags fills the 16-bit field at 0x0A; the tests pass 0x0204 for a readable file and add
    // 0x0100 for the locked one.
    put16(0x0A, flags);
    put16(32, 14);
    put16(62, 22);
    put16(0x98, 93);
    put32(0x4C, (uint32_t)text.size());
    // The table stream is the byte 2, then a length of 16: the two 4-byte positions 0 and the text
    // size, and one 8-byte entry of 2 zero bytes, a 4-byte position and 2 more zero bytes.
    std::string table = "\x02";
    auto append32 = [&](uint32_t v) { table.append(reinterpret_cast<const char*>(&v), 4); };
    append32(4 + 4 + 8);
    append32(0);
    append32((uint32_t)text.size());
    table.append(2, '\0');
    // The entry's position is 0x400, where the text lies, stored doubled with the bit 0x40000000
    // added.
    append32((0x400u * 2) | 0x40000000);
    table.append(2, '\0');
    // The table's size, 1 + 4 + 16 = 21 bytes, goes in at 0x1A6.
    put32(0x1A6, (uint32_t)table.size());
    doc += text;
    using exchange_test::Node;
    // The two streams go into a compound file under the names WordDocument and 1Table, and its
    // bytes are returned.
    return exchange_test::Write({{L"Root Entry", kCfbRoot, "", -1, -1, 1},
                                 {L"WordDocument", kCfbStream, doc, -1, 2, -1},
                                 {L"1Table", kCfbStream, table, -1, -1, -1}})
        .bytes;
}

class WordDocWordFileTest : public ::testing::Test {
protected:
    CTempFolder folder;
    CBoxAnswers boxes;

    std::wstring Save(const wchar_t* name, const std::string& bytes) {
        const std::wstring path = folder.Path(name);
        WriteFileBytes(path, std::vector<BYTE>(bytes.begin(), bytes.end()));
        return path;
    }
};

}  // namespace

TEST_F(WordDocWordFileTest, AWordFileOpensAsAnUntitledImport) {
    CWordDoc doc;
    // Two paragraphs whose CR marks come out as \n.
    ASSERT_TRUE(doc.Open(Save(L"Lesson.doc", WordFile("First\rSecond\r", 0x0204)).c_str()));
    EXPECT_EQ(WordPageText(doc), CString(L"First\nSecond\n"));
    EXPECT_TRUE(doc.NeedsSaveAs()) << "an import is saved under a new name";
    // As with plain text: unmodified, nothing to undo, caret at the start and no message.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.GetWordPage()->CanUndo());
    EXPECT_EQ(doc.GetWordPage()->GetCaretPos().index, 0);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WordDocWordFileTest, EncryptedAndDamagedFilesAreRefusedWithTheMessage) {
    // Locked.doc differs from the good file only by the 0x0100 flag bit; Cut.doc keeps the first
    // half of a good file, Header.doc is eight header bytes alone and Empty.doc has no bytes.
    const std::string good = WordFile("Secret\r", 0x0204);
    struct Case {
        const wchar_t* name;
        std::string bytes;
    } cases[] = {
        {L"Locked.doc", WordFile("Secret\r", 0x0204 | 0x0100)},
        {L"Cut.doc", good.substr(0, good.size() / 2)},
        {L"Header.doc", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)},
        {L"Empty.doc", std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.name).c_str());
        CWordDoc doc;
        const CString title = doc.GetTitle();
        const std::wstring path = Save(c.name, c.bytes);
        const size_t shown = boxes.shown.size();
        EXPECT_FALSE(doc.Open(path.c_str()));
        ASSERT_EQ(boxes.shown.size(), shown + 1);
        // Every case, locked or damaged, gets the same text after the path, and the document keeps
        // its empty page, title and path name.
        EXPECT_EQ(boxes.shown.back(), CString((path + L" was protected, open failure.").c_str()));
        EXPECT_EQ(WordPageText(doc), CString(L""));
        EXPECT_EQ(doc.GetTitle(), title);
        EXPECT_TRUE(doc.GetPathName().IsEmpty());
    }
}

// The office suite's Word 97 files (made by the exchange tests' conversion step, in the
// folder that TAVLIX_WORD_PEER names relative to the test program's folder); empty without.
std::wstring PeerFile(const wchar_t* name) {
    // With the variable unset or empty the result is empty, and the tests that use it skip.
    const char* folderName = std::getenv("TAVLIX_WORD_PEER");
    if (!folderName || !*folderName) return std::wstring();
    std::wstring path = std::wstring((LPCWSTR)GetProgramDir()) + L"\\";
    // Each byte of the variable is widened to one wchar_t, with / turned into \, so a/b becomes
    // a\b under the program's folder.
    for (const char* c = folderName; *c; ++c) path += *c == '/' ? L'\\' : (wchar_t)*c;
    return path + L"\\" + name;
}

TEST_F(WordDocWordFileTest, WhatTheOfficeSuiteWroteOpensWithItsTableAndPicture) {
    const std::wstring path = PeerFile(L"lesson.doc");
    if (path.empty()) GTEST_SKIP() << "no peer files (TAVLIX_WORD_PEER)";
    CWordDoc doc;
    ASSERT_TRUE(doc.Open(path.c_str()));
    EXPECT_TRUE(boxes.shown.empty());
    const CString text = WordPageText(doc);
    // The text must begin with these four paragraphs; the mixed Latin and CJK paragraph may be
    // anywhere after them.
    EXPECT_EQ(text.Find(L"Plain first\nBold Italic Under Red Big\nCentred\nRight\n"), 0) << text.str().c_str();
    EXPECT_NE(text.Find(L"Caf\xE9 \x4E2D\x6587"), -1);
    CWordPage* page = doc.GetWordPage();
    EXPECT_EQ(CountCode(page, kCodePicture), 1) << "the inline picture";
    int w = 0, h = 0;
    doc.GetPageSize(w, h);
    EXPECT_EQ(w, 210) << "A4 in millimetres";
    EXPECT_EQ(h, 297);

    CBoardElementList* objects = page->GetObjectList();
    // The table comes in as the page's one object, two rows of three columns; row 1 holds A2 wide
    // at column 0 and C2 at column 2.
    ASSERT_EQ(objects->GetCount(), 1) << "the table";
    CTableElement* table = objects->GetElement(0)->GetTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount, 2);
    EXPECT_EQ(table->columnCount, 3);
    EXPECT_EQ(table->GetCell(0, 1)->GetText(0, table->GetCell(0, 1)->GetCount()), CString(L"B1"));
    CTableCell* wide = table->GetCell(1, 0);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetText(0, wide->GetCount()), CString(L"A2 wide"));
    EXPECT_EQ(table->GetCell(1, 2)->GetText(0, table->GetCell(1, 2)->GetCount()), CString(L"C2"));

    // Drawn, the page shows the red picture (40 x 20 pixels, widened by a tenth) and the
    // table's text.
    DrawCanvas canvas(900, 1200);
    page->DrawContent(canvas.dc(), 1.0, 0, 0, kDrawScreen, CRect(0, 0, 20000, 20000), 1);
    // More than 40 * 20 = 800 red pixels, at least the picture's own area, since it is widened
    // when drawn.
    EXPECT_GT(canvas.Count(RGB(255, 0, 0)), 40 * 20) << "the picture's red";
    EXPECT_GT(canvas.Count(RGB(0, 0, 0)), 200) << "text";
}

TEST_F(WordDocWordFileTest, WhatTheOfficeSuiteWroteOpensWithItsLinkFootnoteAndFloatingPicture) {
    const std::wstring path = PeerFile(L"notes.doc");
    if (path.empty()) GTEST_SKIP() << "no peer files (TAVLIX_WORD_PEER)";
    CWordDoc doc;
    ASSERT_TRUE(doc.Open(path.c_str()));
    EXPECT_TRUE(boxes.shown.empty());
    CWordPage* page = doc.GetWordPage();
    const CString text = WordPageText(doc);
    // The footnote reference appears in the text as (1), and the note's text follows with the same
    // mark.
    EXPECT_NE(text.Find(L"Note(1) here\n"), -1) << text.str().c_str();
    EXPECT_NE(text.Find(L"(1)The note"), -1);
    // Takes the first element whose code is kCodeHyperlink; its address and displayed text are
    // then checked.
    CHyperlinkElement* link = nullptr;
    for (int i = 0; i < page->GetCount() && !link; ++i)
        if (page->GetAt(i)->GetCode() == kCodeHyperlink) link = static_cast<CHyperlinkElement*>(page->GetAt(i));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->address, CString(L"http://example.com/"));
    EXPECT_EQ(link->GetDisplayText(), CString(L"Home"));
    int pictures = 0;
    // The floating picture is a CPictureObject in the object list, not an inline element.
    CBoardElementList* objects = page->GetObjectList();
    for (int i = 0; i < objects->GetCount(); ++i)
        if (auto* picture = dynamic_cast<CPictureObject*>(objects->GetElement(i))) {
            ++pictures;
            EXPECT_EQ(picture->wrap, 2) << "text on its right";
        }
    EXPECT_EQ(pictures, 1) << "the floating picture";
}

// The office suite's files with an inline and a floating picture save, reopen with their
// pictures and text, and save again to the same document.
TEST_F(WordDocWordFileTest, WhatTheOfficeSuiteWroteSavesAndReopensWithItsPictures) {
    // GTEST_SKIP returns from the whole test; PeerFile depends only on the variable, so either
    // both files are checked or neither.
    for (const wchar_t* name : {L"lesson.doc", L"notes.doc"}) {
        SCOPED_TRACE(std::wstring(name));
        const std::wstring path = PeerFile(name);
        if (path.empty()) GTEST_SKIP() << "no peer files (TAVLIX_WORD_PEER)";
        CWordDoc doc;
        ASSERT_TRUE(doc.Open(path.c_str()));
        CWordPage* page = doc.GetWordPage();
        const int inlinePictures = CountCode(page, kCodePicture);
        int floating = 0;
        for (int i = 0; i < page->GetObjectList()->GetCount(); ++i)
            if (dynamic_cast<CPictureObject*>(page->GetObjectList()->GetElement(i))) ++floating;
        // Each file has exactly one picture, inline or floating, which is why the media list must
        // hold one entry after the reopen.
        ASSERT_EQ(inlinePictures + floating, 1);
        const std::wstring saved = folder.Path(L"Saved.qiv");
        ASSERT_TRUE(doc.WriteFile(saved.c_str()));
        // On failure, the first message shown is printed.
        EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? L"" : boxes.shown[0].GetString());

        CWordDoc back;
        ASSERT_TRUE(back.Open(saved.c_str()));
        CWordPage* again = back.GetWordPage();
        // The reopened document must match the opened one in text, inline pictures and object
        // count.
        EXPECT_EQ(WordPageText(back), WordPageText(doc));
        EXPECT_EQ(CountCode(again, kCodePicture), inlinePictures);
        EXPECT_EQ(again->GetObjectList()->GetCount(), page->GetObjectList()->GetCount());
        ASSERT_EQ(back.GetMediaList()->GetCount(), 1);
        std::vector<uint8_t> first, second;
        // Both documents' media entries point at files; their bytes must be equal, so the picture
        // survives the save unchanged.
        ASSERT_TRUE(ReadWholeFile(doc.GetMediaList()->GetAt(0)->GetFilePath(), first, 1 << 24));
        ASSERT_TRUE(ReadWholeFile(back.GetMediaList()->GetAt(0)->GetFilePath(), second, 1 << 24));
        EXPECT_EQ(first, second) << "the picture's bytes";
        // Saving the reopened copy again must also succeed.
        EXPECT_TRUE(back.WriteFile(folder.Path(L"Again.qiv").c_str()));
    }
}
