// Word documents in ".qiv" files: the body's layout fields, a document with text, a table,
// a picture and a stroke saved, reopened and saved again to the same bytes, and files that
// must not be trusted.
#include <gtest/gtest.h>
#include <algorithm>
#include "control/base/MediaList.h"
#include "control/base/LangBinding.h"
#include "control/base/MemDC.h"
#include "control/res/StringIds.h"
#include "control/document/QivFile.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/document/WordPageGeometry.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/PenStroke.h"
#include "control/objects/PictureObject.h"
#include "control/objects/TableObject.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/support/TestFrame.h"

namespace {

// A small BMP picture: 2 x 2 pixels, 24 bits.
std::vector<BYTE> SmallBitmap() {
    // Checks the ".qiv" file format of word documents. The tests look at the bytes of new files,
    // at files written, reopened and written again, and at old version-three files. Each test
    // writes through WriteFile, reads bytes back with ReadFileBytes, and finds fields by searching
    // for DefaultLayoutBlock, which rebuilds the layout bytes a default document writes. Damaged
    // files are made by cutting, flipping or patching real output. Each refusal must show exactly
    // one box and leave the open document's title, text, page and serialized state unchanged. Fill
    // builds the shared content: two paragraphs, a 2 by 2 table, an optional picture and one pen
    // stroke.
    RecordBuilder b;
    // The file header holds 70 as the total size (54 header bytes plus 16 pixel bytes) and 54 as
    // the pixel offset.
    b.u8('B').u8('M').u32(70).u32(0).u32(54);
    b.u32(40).i32(2).i32(2).i16(1).i16(24).u32(0).u32(16).i32(2835).i32(2835).u32(0).u32(0);
    // Each row holds a red pixel and a green pixel, stored blue-green-red, plus two zero bytes
    // that pad the row to eight.
    for (int row = 0; row < 2; ++row) b.u8(0).u8(0).u8(255).u8(0).u8(255).u8(0).u8(0).u8(0);
    return std::vector<BYTE>(b.bytes.begin(), b.bytes.end());
}

// The body's fields from the page size to the reserved strings, for a document whose
// layout and header are the defaults but for the given column count.
Bytes DefaultLayoutBlock(int columns = 1) {
    RecordBuilder b;
    // Page size 200 by 287, four margins of 20, the column count and then 1; the column count sits
    // at byte offset 24, which the clamping test patches.
    b.i32(200).i32(287).i32(20).i32(20).i32(20).i32(20).i32(columns).i32(1);
    b.str(L"Times New Roman").i32(180).u8(0).u8(0);
    b.str(L"").str(L"Times New Roman").i32(180).u8(0).u8(0);
    b.i32(0).i32(0xFFFFFF);
    for (int i = 0; i < 16; ++i) b.i32(0);
    for (int i = 0; i < 16; ++i) b.str(L"");
    return b.bytes;
}

size_t Find(const Bytes& haystack, const Bytes& needle) {
    auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
    // Returns the byte offset of the first match, or npos when the needle is absent or the
    // haystack is shorter.
    return it == haystack.end() ? std::string::npos : (size_t)(it - haystack.begin());
}

// The file with the UTF-16 text zeroed where it is stored.
Bytes Blanked(Bytes bytes, const CString& text) {
    Bytes needle;
    for (int i = 0; i < text.GetLength(); ++i) {
        // The needle is the text in UTF-16 little-endian, low byte first, as the file stores it.
        needle.push_back((uint8_t)(text[i] & 0xFF));
        needle.push_back((uint8_t)(text[i] >> 8));
    }
    size_t at = Find(bytes, needle);
    EXPECT_NE(at, std::string::npos) << "the name is stored";
    // Only the first occurrence is zeroed; when the text is absent, the failed expectation is
    // recorded and the bytes are returned unchanged.
    if (at != std::string::npos) std::fill(bytes.begin() + at, bytes.begin() + at + needle.size(), 0);
    return bytes;
}

class WordDocFileTest : public ::testing::Test {
protected:
    CTempFolder folder;
    CBoxAnswers boxes;

    // Text in two paragraphs, a table with a word in a cell, a picture (unless left out)
    // and a stroke.
    void Fill(CWordDoc& doc, bool withPicture = true) {
        CWordPage* page = doc.GetWordPage();
        // The CR LF pair becomes one paragraph mark, so the text read back has a single "\n"
        // there.
        page->InsertText(L"Lesson one\r\nThe 光 of the sun", page->GetCurrentCharFormat(), L"SimSun",
                         L"Times New Roman");
        CBoardElementList* list = page->GetObjectList();
        // The factory is asked for a table kind, and the cast must give a CTableObject or the fill
        // stops.
        auto* table = dynamic_cast<CTableObject*>(CreateBoardElement(kKindTable, list));
        ASSERT_NE(table, nullptr);
        auto* model = new CTableElement(&doc, table);
        const int32_t widths[2] = {1500, 1500};
        ASSERT_TRUE(model->Create(2, 2, widths));
        table->SetTable(model);
        table->x = 2000;
        table->y = 4000;
        // wrap 3 is checked after reopening, which proves the field is saved and read.
        table->wrap = 3;
        CTableCell* cell = model->GetCell(1, 1);
        cell->SetCaretPos(cell->GetStartPos());
        cell->InsertText(L"cell", cell->GetCurrentCharFormat(), L"SimSun", L"Arial");
        // Texts keep their caret in the file; one read back has it at the start.
        cell->SetCaretPos(cell->GetStartPos());
        table->FollowTableSize(1);
        list->Add(table);

        if (withPicture) {
            std::wstring path = folder.Path(L"photo.bmp");
            WriteFileBytes(path, SmallBitmap());
            auto* picture = new CPictureObject(&doc, list, path.c_str());
            picture->SetRect(6000, 6000, 8000, 7500);
            picture->FinishCreation();
            list->Add(picture);
        }

        auto stroke = CreatePenStroke(PenPencil, 4, 0x0000FF, 1, 1, 0, CString());
        // Ten points 100 units apart, whose y alternates between 9000 and 9050, each 30 later than
        // the one before.
        for (int i = 0; i < 10; ++i) stroke->AddPoint(CPointItem(3000 + i * 100, 9000 + (i % 2) * 50, i * 30));
        page->GetStrokes()->Add(std::move(stroke));
        page->BuildRegions();
        page->Relayout(1);
        // The caret is returned to the start for the same reason as the cell's, so a saved copy
        // and a reopened copy write the same bytes.
        page->SetCaretPos(page->GetStartPos());
    }
};

TEST_F(WordDocFileTest, NewDocumentWritesTheDefaultLayout) {
    CWordDoc doc;
    std::wstring path = folder.Path(L"New.qiv");
    ASSERT_TRUE(doc.WriteFile(path.c_str()));
    Bytes file = ReadFileBytes(path);
    ASSERT_GT(file.size(), (size_t)kQivHeaderSize);
    // The first 20 bytes are the magic, four zero bytes, version 4 at offset 16 and kind 1 at
    // offset 18, both little-endian.
    EXPECT_EQ(memcmp(file.data(), "ORVANTICA-GB\0\0\0\0\x04\x00\x01\x00", 20), 0) << "magic, version 4, kind 1";
    // Media (none), the formats the text uses, the palette, then the layout fields.
    uint32_t media = 0;
    int32_t formats = 0;
    memcpy(&media, file.data() + kQivHeaderSize, 4);
    memcpy(&formats, file.data() + kQivHeaderSize + 4, 4);
    EXPECT_EQ(media, 0u);
    EXPECT_GE(formats, 1) << "the closing mark's format";
    size_t at = Find(file, DefaultLayoutBlock());
    ASSERT_NE(at, std::string::npos);
    // The layout block must start after the header, the two 4-byte counts and 62 palette entries
    // of 4 bytes each.
    EXPECT_GT(at, (size_t)kQivHeaderSize + 8 + 62 * 4 - 1);
}

TEST_F(WordDocFileTest, TextTablePictureAndStrokeSaveReopenAndSaveToTheSameBytes) {
    CWordDoc doc;
    Fill(doc);
    std::wstring first = folder.Path(L"Lesson.qiv");
    ASSERT_TRUE(doc.WriteFile(first.c_str()));
    // A successful write clears the modified flag.
    EXPECT_FALSE(doc.IsModified());

    CWordDoc back;
    ASSERT_TRUE(back.Open(first.c_str()));
    // The title comes from the file name Lesson.qiv.
    EXPECT_EQ(back.GetTitle(), CString(L"Lesson"));
    EXPECT_FALSE(back.NeedsSaveAs());
    CWordPage* page = back.GetWordPage();
    EXPECT_EQ(page->GetText(0, page->GetCount()), CString(L"Lesson one\nThe 光 of the sun"));
    ASSERT_EQ(page->GetObjectList()->GetCount(), 2);
    EXPECT_TRUE(page->GetObjectList()->GetElement(0)->IsTable());
    EXPECT_EQ(page->GetObjectList()->GetElement(0)->wrap, 3);
    EXPECT_TRUE(page->GetObjectList()->GetElement(1)->IsPicture());
    EXPECT_EQ(page->GetStrokes()->GetCount(), 1);
    // The picture's file is embedded, so the reopened document holds one media entry.
    EXPECT_EQ(back.GetMediaList()->GetCount(), 1);
    // Compare the clamping test: four columns give four times kWordPageLimit regions, so more than
    // one column's worth means objects split regions.
    EXPECT_GT(page->GetRegionCount(), kWordPageLimit) << "the loaded objects cut the regions";

    std::wstring second = folder.Path(L"Again.qiv");
    ASSERT_TRUE(back.WriteFile(second.c_str()));
    // Every load gives an embedded file a new name of its own; the rest is the same.
    EXPECT_EQ(Blanked(ReadFileBytes(second), back.GetMediaList()->GetAt(0)->file.GetName()),
              Blanked(ReadFileBytes(first), doc.GetMediaList()->GetAt(0)->file.GetName()));
}

TEST_F(WordDocFileTest, AColumnCountOutsideOneToFourIsClampedWhenRead) {
    CWordDoc doc;
    std::wstring path = folder.Path(L"Columns.qiv");
    ASSERT_TRUE(doc.WriteFile(path.c_str()));
    Bytes file = ReadFileBytes(path);
    size_t at = Find(file, DefaultLayoutBlock());
    ASSERT_NE(at, std::string::npos);
    // Offset 24 is the seventh 4-byte field, the column count; its low byte becomes 9, and reading
    // clamps it to 4.
    file[at + 24] = 9;  // the column count
    WriteFileBytes(path, file);
    CWordDoc back;
    ASSERT_TRUE(back.Open(path.c_str()));
    EXPECT_EQ(back.GetColumnCount(), 4);
    EXPECT_EQ(back.GetWordPage()->GetRegionCount(), 4 * kWordPageLimit);
}

TEST_F(WordDocFileTest, DamagedFilesAreRefusedAndChangeNothing) {
    CWordDoc source;
    Fill(source);
    std::wstring path = folder.Path(L"Source.qiv");
    ASSERT_TRUE(source.WriteFile(path.c_str()));
    const Bytes good = ReadFileBytes(path);

    CWordDoc open;
    CWordPage* page = open.GetWordPage();
    page->InsertText(L"kept", page->GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
    const CString title = open.GetTitle();
    std::wstring bad = folder.Path(L"Bad.qiv");
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"header only", Bytes(good.begin(), good.begin() + kQivHeaderSize)},
        {"cut in the page record", Bytes(good.begin(), good.begin() + good.size() - 200)},
        {"last byte missing", Bytes(good.begin(), good.end() - 1)},
        {"a presentation",
         [&] {
             Bytes b = good;
             // Offset 18 is the kind, which is 1 for a word document, so 2 makes the file claim a
             // different kind.
             b[18] = 2;
             return b;
         }()},
        {"margins wider than the paper",
         [&] {
             Bytes b = good;
             // The pattern is 200, 287 and 20 as little-endian 4-byte values, the start of the
             // layout block; offset 8 is the first margin.
             size_t at = Find(b, Bytes{0xC8, 0, 0, 0, 0x1F, 0x01, 0, 0, 20, 0, 0, 0});
             // A margin of 190 beside the other margin of 20 adds up to 210, more than the page
             // width of 200.
             b[at + 8] = 190;
             return b;
         }()},
    };
    for (const Case& c : cases) {
        WriteFileBytes(bad, c.bytes);
        size_t shown = boxes.shown.size();
        EXPECT_FALSE(open.Open(bad.c_str())) << c.name;
        EXPECT_EQ(boxes.shown.size(), shown + 1) << c.name << ": the refusal is reported";
        EXPECT_EQ(page->GetText(0, page->GetCount()), CString(L"kept")) << c.name;
        EXPECT_EQ(open.GetTitle(), title) << c.name;
        // A refused file must not replace the page object, so the pointer taken before the loop
        // stays valid.
        EXPECT_EQ(open.GetWordPage(), page) << c.name;
    }
}

}  // namespace

namespace {

// A word file of version 3: older character formats and marks, no stroke list in the page.
Bytes VersionThreeWordFile() {
    RecordBuilder b;
    // Magic, four zero bytes, version 3 at offset 16, kind 1 at offset 18, and 77 as the document
    // id that the test reads back.
    b.raw("ORVANTICA-GB", 12).u8(0).u8(0).u8(0).u8(0).u8(3).u8(0).i16(1).i16(77);
    for (int i = 0; i < 16 + 64; ++i) b.u8(0);
    // Media count and format count are both zero; then 62 palette entries, as in a current file.
    b.u32(0).i32(0);
    for (int i = 0; i < 62; ++i) b.i32(0xFFFFFF);
    b.append(DefaultLayoutBlock());
    const wchar_t* row = L"row-of-an-old-file";
    // The page's text: an older character format, paragraph format, caret and anchor.
    b.str(L"SimSun").str(L"Arial").i16(210).u8(0).u8(0).u8(0).u8(0).u32(0x80000001u).u8(0).u8(0).u8(0);
    for (int i = 0; i < 5; ++i) b.i32(0);
    b.u8(4).u8(2).i32(0).i32(0).i32(0);
    b.i32(0).str(row).i32(0).str(row);
    b.str(row).u8(0).i32(1);
    b.raw("\x11\xFF", 2).i32(0).str(L"old-mark").u8(4).u8(2).i32(0).i32(0).i32(0);
    // One zero for the object count, and no stroke list follows in this version.
    b.u32(0);  // objects, and no strokes
    for (int i = 0; i < 16; ++i) b.i32(0);
    for (int i = 0; i < 16; ++i) b.str(L"");
    return b.bytes;
}

TEST_F(WordDocFileTest, VersionThreeFilesHaveNoStrokesAndSaveAsVersionFour) {
    std::wstring path = folder.Path(L"Old.qiv");
    WriteFileBytes(path, VersionThreeWordFile());
    CWordDoc doc;
    ASSERT_TRUE(doc.Open(path.c_str()));
    EXPECT_EQ(doc.GetFileVersion(), 3);
    EXPECT_EQ(doc.GetWordPage()->GetCount(), 1);
    EXPECT_EQ(doc.GetWordPage()->GetStrokes()->GetCount(), 0);
    EXPECT_EQ(doc.GetDocumentId(), 77);
    std::wstring saved = folder.Path(L"Saved.qiv");
    ASSERT_TRUE(doc.WriteFile(saved.c_str()));
    EXPECT_EQ(doc.GetFileVersion(), 4);
    Bytes file = ReadFileBytes(saved);
    // Writing upgrades the file to version 4, both in the document and in byte 16 of the saved
    // file.
    EXPECT_EQ(file[16], 4);
    CWordDoc back;
    ASSERT_TRUE(back.Open(saved.c_str()));
    EXPECT_EQ(back.GetWordPage()->GetCount(), 1);
}

}  // namespace

namespace {

struct WordState {
    Bytes file;
    CString title;
    CString path;
    BOOL modified = FALSE;
    // The defaulted comparison checks all four fields, so a refused open must leave the serialized
    // bytes as well as the title, path and flag unchanged.
    bool operator==(const WordState&) const = default;
};

WordState StateOf(CWordDoc& doc) {
    WordState s;
    // Serializes the document into memory through a CArchive, which does not depend on any file on
    // disk.
    s.file = StoredBytes([&](CArchive& ar) { doc.Serialize(ar); });
    s.title = doc.GetTitle();
    s.path = doc.GetPathName();
    s.modified = doc.IsModified();
    return s;
}

TEST_F(WordDocFileTest, EveryTruncationAndEveryFlippedByteIsHandled) {
    CWordDoc source;
    Fill(source, false);
    std::wstring good = folder.Path(L"good.qiv");
    ASSERT_TRUE(source.WriteFile(good.c_str()));
    const Bytes sound = ReadFileBytes(good);
    std::wstring path = folder.Path(L"cut.qiv");

    CWordDoc doc;
    doc.GetWordPage()->InsertText(L"kept", CCharFormat(), L"SimSun", L"Times New Roman");
    doc.SetModifiedFlag();
    const WordState before = StateOf(doc);
    // Every proper prefix, from zero bytes up to one short of the whole file, must be refused with
    // one box; the same document is reused, so any leaked change would surface in a later length.
    for (size_t length = 0; length < sound.size(); ++length) {
        WriteFileBytes(path, Bytes(sound.begin(), sound.begin() + length));
        boxes.shown.clear();
        ASSERT_FALSE(doc.Open(path.c_str())) << length;
        ASSERT_EQ(boxes.shown.size(), 1u) << length;
        ASSERT_TRUE(StateOf(doc) == before) << length;
    }

    int opened = 0, refused = 0;
    for (size_t at = 0; at < sound.size(); ++at) {
        Bytes bytes = sound;
        // Inverts one byte at a time; each damaged file goes to a fresh document, compared with
        // its own state before the open.
        bytes[at] ^= 0xFF;
        WriteFileBytes(path, bytes);
        CWordDoc target;
        const WordState was = StateOf(target);
        boxes.shown.clear();
        if (target.Open(path.c_str())) {
            ++opened;
            // Text whose damaged indents or spacing leave it no room is said to overflow.
            for (const CString& text : boxes.shown)
                EXPECT_EQ(text, CString(LoadLangString(IDS_OVERFLOW_WARNING))) << at;
            EXPECT_LE(boxes.shown.size(), 1u) << at;
            ASSERT_NE(target.GetWordPage(), nullptr) << at;
            ASSERT_GE(target.GetWordPage()->GetCount(), 1) << at;
            CMemDC dc(50, 50, 0xFFFFFF);
            // Drawing the opened page at a small scale makes any damaged layout that was accepted
            // run through the drawing code too.
            target.GetWordPage()->DrawContent(&dc, 0.01, 0, 0, kDrawScreen, CRect(0, 0, 12000, 20000), 1);
        } else {
            ++refused;
            ASSERT_EQ(boxes.shown.size(), 1u) << at;
            ASSERT_TRUE(StateOf(target) == was) << at;
        }
    }
    // The damage must sometimes be accepted and sometimes refused, so both branches above are
    // exercised.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
