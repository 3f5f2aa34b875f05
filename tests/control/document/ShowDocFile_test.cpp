// Presentations in ".qiv" files: the exact bytes of a new presentation, what survives a
// save and a load, older files, and files that must not be trusted.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include "control/base/MediaList.h"
#include "control/document/ScreenDoc.h"
#include "control/document/QivFile.h"
#include "control/document/ShowDoc.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/objects/TextBoxObject.h"
#include "control/shapes/chemistry/InstrumentPicture.h"
#include "control/text/CharElement.h"
#include "control/text/TextFrame.h"
#include "control/text/TextLinks.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/support/TestFrame.h"
#include "tests/support/TextBoxes.h"

namespace {

// A new one-page presentation is the 506 bytes before the first page plus one 252-byte page
// record.
constexpr size_t kNewPresentationSize = 758;
// The header is 102 bytes. After it come the media and format counts (8), two tables of 31 i32
// (248), four i32 (16), sixteen i32 (64), sixteen empty strings of 4 bytes (64) and the page count
// at 502. The sum is 102 + 8 + 248 + 16 + 64 + 64 + 4 = 506.
constexpr size_t kFirstPageOffset = 506;  // header 102 + the body's tables
// A version 3 legacy field goes at kFirstPageOffset + page * kPageRecordSize + 92.
constexpr size_t kPageNameEnd = 76 + 16;  // id and "Page n" within a page record
// A record is the 92 bytes of id and name, six i32 or empty-string fields (24), the object and
// stroke counts (8), four i32 (16), twelve i32 (48) and sixteen empty strings (64).
constexpr size_t kPageRecordSize = 252;

// The file of a new presentation with one page, as the format lays it out.
Bytes ExpectedNewPresentation(int16_t documentId, const wchar_t* pageId) {
    // The document id and page id differ for each new document, so they are passed in. Every other
    // byte is fixed.
    RecordBuilder b;
    // The header: magic padded with four zeros, version 4, a zero byte, kind 2 and the id.
    b.raw("ORVANTICA-GB", 12).u8(0).u8(0).u8(0).u8(0).u8(4).u8(0).i16(2).i16(documentId);
    for (int i = 0; i < 16 + 64; ++i) b.u8(0);
    b.u32(0);  // media in use
    b.i32(0);  // character formats
    for (int i = 0; i < 31; ++i) b.i32(0xFFFFFF);
    for (int i = 0; i < 31; ++i) b.i32(0);
    b.i32(180).i32(135).i32(0).i32(0xFFFFFF);  // page size, automatic colours
    for (int i = 0; i < 16; ++i) b.i32(0);
    for (int i = 0; i < 16; ++i) b.str(L"");
    b.i32(1);  // pages
    // The only page: its id and default name, then the fields a new page starts with. The reopen
    // test reads back 0 and 1000 among these.
    b.str(pageId).str(L"Page 1").i32(0).str(L"").i32(0).i32(1000).str(L"").i32(0);
    b.u32(0).u32(0);  // objects, strokes
    b.i32(0).i32(0).i32(0xFFFFFF).i32(0xFFFFFF);
    for (int i = 0; i < 12; ++i) b.i32(0);
    for (int i = 0; i < 16; ++i) b.str(L"");
    return b.bytes;
}

// Everything a failed open must leave as it was.
struct DocState {
    // The stored body of the document, so any change that Serialize writes also changes these
    // bytes.
    Bytes file;
    CString title;
    CString path;
    int pages = 0;
    int current = -1;
    BOOL modified = FALSE;
    // Defaulted equality compares all six members, so one comparison checks a whole state.
    bool operator==(const DocState&) const = default;
};

DocState StateOf(CShowDoc& doc) {
    DocState s;
    s.file = StoredBytes([&](CArchive& ar) { doc.Serialize(ar); });
    s.title = doc.GetTitle();
    s.path = doc.GetPathName();
    s.pages = doc.GetPageCount();
    s.current = doc.GetCurrentPageIndex();
    s.modified = doc.IsModified();
    return s;
}

// A document that is open and edited, to see that failed opens leave it alone.
void MakeDistinct(CShowDoc& doc) {
    // A second page, renamed and recoloured, plus the modified flag, so a failed open that
    // overwrote anything would differ from the snapshot.
    doc.InsertPageAfterCurrent();
    doc.GetCurrentShowPage()->SetName(L"Kept");
    doc.GetCurrentShowPage()->colour1 = 0x336699;
    doc.SetModifiedFlag();
}

// A small BMP picture: 2 x 2 pixels, 24 bits.
std::vector<BYTE> SmallBitmap() {
    // A 70-byte file: a 14-byte file header, a 40-byte info header, then two rows of 8 bytes (two
    // 3-byte pixels, padded to a 4-byte row).
    RecordBuilder b;
    b.u8('B').u8('M').u32(70).u32(0).u32(54);
    b.u32(40).i32(2).i32(2).i16(1).i16(24).u32(0).u32(16).i32(2835).i32(2835).u32(0).u32(0);
    for (int row = 0; row < 2; ++row) b.u8(0).u8(0).u8(255).u8(0).u8(255).u8(0).u8(0).u8(0);
    return std::vector<BYTE>(b.bytes.begin(), b.bytes.end());
}

// A character whose format the registration pass of a save does not see, as a kind of
// element that forgot to register its format would be; it is stored as any character is.
class CUnregisteredChar : public CCharElement {
public:
    // Copies the kind code, character and format of the element it replaces, so the skipped
    // registration is the only difference.
    CUnregisteredChar(CDocContext* document, CDocElement* parent, const CCharElement& like)
        : CCharElement(document, parent) {
        m_kind = like.GetCode();
        ch = like.ch;
        format = like.format;
    }
    // Does nothing, so the registration pass of a save never enters this character's format in the
    // list.
    void RegisterFormat(int) override {}
};

class ShowDocFileTest : public ::testing::Test {
protected:
    // Each test gets a fresh folder; boxes records every message box so a test can count them.
    CTempFolder folder;
    CBoxAnswers boxes;
};

TEST_F(ShowDocFileTest, NewPresentationIsWrittenByteForByte) {
    CShowDoc doc;
    std::wstring path = folder.Path(L"Talk.qiv");
    ASSERT_TRUE(doc.WriteFile(path.c_str()));
    Bytes bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), kNewPresentationSize);
    // Compared in full against the layout above, with this document's id and page id filled in.
    EXPECT_EQ(bytes, ExpectedNewPresentation(doc.GetDocumentId(), doc.GetShowPage(0)->GetId()));
    EXPECT_TRUE(boxes.shown.empty());

    CShowDoc back;
    // The reopened document must hold the page defaults that the expected bytes contain, and take
    // its title from the file name.
    ASSERT_TRUE(back.Open(path.c_str()));
    ASSERT_EQ(back.GetPageCount(), 1);
    CShowPage* page = back.GetCurrentShowPage();
    ASSERT_EQ(page, back.GetShowPage(0));
    EXPECT_EQ(page->GetId(), doc.GetShowPage(0)->GetId());
    EXPECT_EQ(page->GetName(), CString(L"Page 1"));
    EXPECT_EQ(page->backgroundKind, 0);
    EXPECT_TRUE(page->backgroundKey.IsEmpty());
    EXPECT_EQ(page->valueA, 0);
    EXPECT_EQ(page->valueB, 1000);
    EXPECT_EQ(page->colour1, 0xFFFFFF);
    EXPECT_EQ(page->colour2, 0xFFFFFF);
    EXPECT_EQ(back.GetDocumentId(), doc.GetDocumentId());
    EXPECT_EQ(back.GetTitle(), CString(L"Talk"));
    EXPECT_FALSE(back.NeedsSaveAs());
    EXPECT_FALSE(back.IsModified());

    // Saved again, the file is the same, byte for byte.
    std::wstring again = folder.Path(L"Again.qiv");
    ASSERT_TRUE(back.WriteFile(again.c_str()));
    // A load followed by a write gives the same 758 bytes, so the round trip neither loses nor
    // adds anything.
    EXPECT_EQ(ReadFileBytes(again), bytes);
}

TEST_F(ShowDocFileTest, PagesKeepIdsNamesBackgroundsAndColours) {
    std::wstring picture = folder.Path(L"photo.bmp");
    WriteFileBytes(picture, SmallBitmap());
    CShowDoc doc;
    // Three pages in all. Page 0 gets every scalar field; page 1 gets a non-ASCII name and a
    // picture background named by its media key; page 2 gets another negative background kind.
    doc.InsertPageAfterCurrent();
    doc.InsertPageAfterCurrent();
    CShowPage* p0 = doc.GetShowPage(0);
    p0->SetName(L"Intro");
    p0->backgroundKind = 5;
    p0->gradientFlag = 1;
    p0->gradientKind = 6;
    p0->colour1 = 0x123456;
    p0->colour2 = 0x654321;
    p0->valueA = 7;
    p0->valueB = 8;
    p0->valueC = 9;
    CShowPage* p1 = doc.GetShowPage(1);
    p1->SetName(L"照片");
    p1->backgroundKind = -1;
    // Adding the file enters it in the media list and returns its key. The page refers to the
    // picture only through that key.
    p1->backgroundKey = doc.GetMediaList()->Add(picture.c_str(), true);
    ASSERT_FALSE(p1->backgroundKey.IsEmpty());
    CShowPage* p2 = doc.GetShowPage(2);
    p2->backgroundKind = -2;
    p2->colour1 = 0x00FF00;
    doc.SetPageSize(200, 150);
    std::wstring path = folder.Path(L"Lesson.qiv");
    ASSERT_TRUE(doc.WriteFile(path.c_str()));

    CShowDoc back;
    ASSERT_TRUE(back.Open(path.c_str()));
    ASSERT_EQ(back.GetPageCount(), 3);
    int w = 0, h = 0;
    back.GetPageSize(w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 150);
    for (int i = 0; i < 3; ++i) {
        CShowPage* a = doc.GetShowPage(i);
        CShowPage* b = back.GetShowPage(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(b->GetId(), a->GetId());
        EXPECT_EQ(b->GetName(), a->GetName());
        EXPECT_EQ(b->backgroundKind, a->backgroundKind);
        EXPECT_EQ(b->backgroundKey, a->backgroundKey);
        EXPECT_EQ(b->gradientFlag, a->gradientFlag);
        EXPECT_EQ(b->gradientKind, a->gradientKind);
        EXPECT_EQ(b->colour1, a->colour1);
        EXPECT_EQ(b->colour2, a->colour2);
        EXPECT_EQ(b->valueA, a->valueA);
        EXPECT_EQ(b->valueB, a->valueB);
        EXPECT_EQ(b->valueC, a->valueC);
    }
    // The picture came back as a file of its own with the same bytes.
    CString copy = back.GetMediaList()->GetFilePath(p1->backgroundKey);
    ASSERT_FALSE(copy.IsEmpty());
    // The reopened document keeps a copy of its own, not the original path.
    EXPECT_NE(copy, CString(picture.c_str()));
    EXPECT_EQ(ReadFileBytes((LPCWSTR)copy), SmallBitmap());
}

TEST_F(ShowDocFileTest, OnlyMediaThatPagesUseAreWritten) {
    std::wstring picture = folder.Path(L"photo.bmp");
    WriteFileBytes(picture, SmallBitmap());
    // The media count is the first u32 after the 102-byte header.
    auto mediaCount = [](const std::vector<BYTE>& file) {
        uint32_t n = 0;
        memcpy(&n, file.data() + kQivHeaderSize, 4);
        return n;
    };
    CShowDoc doc;
    doc.InsertPageAfterCurrent();
    CString key = doc.GetMediaList()->Add(picture.c_str(), true);
    // Both pages point at one key, so the writer must collect the used media without repeats.
    for (int i = 0; i < 2; ++i) {
        doc.GetShowPage(i)->backgroundKind = -1;
        doc.GetShowPage(i)->backgroundKey = key;
    }
    std::wstring path = folder.Path(L"media.qiv");
    ASSERT_TRUE(doc.WriteFile(path.c_str()));
    EXPECT_EQ(mediaCount(ReadFileBytes(path)), 1u) << "a picture on two pages is written once";

    for (int i = 0; i < 2; ++i) {
        doc.GetShowPage(i)->backgroundKind = 0;
        doc.GetShowPage(i)->backgroundKey.Empty();
    }
    ASSERT_TRUE(doc.WriteFile(path.c_str()));
    EXPECT_EQ(mediaCount(ReadFileBytes(path)), 0u) << "a picture no page uses is dropped";
    // With no media, the file is the new-presentation size plus one more page record: 758 + 252 =
    // 1010.
    EXPECT_EQ(ReadFileBytes(path).size(), kNewPresentationSize + kPageRecordSize);
}

// The pages are written straight into the file after the format list; a format met only
// while they are written still reaches that list, on every page that holds it, and the
// file reads back whole.
TEST_F(ShowDocFileTest, FormatsMetOnlyWhileThePagesAreWrittenReachTheFile) {
    // The colours differ by page (kMarked on page 0, kMarked + 1 on page 1), so each page holds a
    // format of its own that no registration finds.
    constexpr uint32_t kMarked = 0x2040C0;
    CShowDoc doc;
    doc.InsertPageAfterCurrent();
    for (int i = 0; i < 2; ++i) {
        CBoardElementList* list = doc.GetShowPage(i)->GetObjectList();
        auto* box = dynamic_cast<CTextBoxObject*>(CreateBoardElement(kKindTextBox, list));
        ASSERT_NE(box, nullptr);
        CTextFrame* text = SetUpTextBox(box, 1000, 1000, 6000, 3000);
        // The caret goes to the start, so the three letters make up the whole text.
        text->SetCaretPos(text->GetStartPos());
        text->InsertText(L"abc", text->GetCurrentCharFormat(), L"SimSun", L"Arial");
        list->Add(box);
        // The middle letter becomes one of a new colour that no registration finds.
        int at = -1;
        // Scans for the 'b' element; the loop stops at the first match.
        for (int k = 0; k < text->GetCount() && at < 0; ++k)
            if (auto* c = dynamic_cast<CCharElement*>(text->GetAt(k)); c && c->ch == L'b') at = k;
        ASSERT_GE(at, 0);
        auto* old = static_cast<CCharElement*>(text->GetAt(at));
        // The copy is built from old while old still exists. old is deleted only after ReplaceAt
        // has put the copy in its place.
        auto* marked = new CUnregisteredChar(&doc, text, *old);
        marked->format.colour = kMarked + i;
        text->ReplaceAt(at, marked);
        delete old;
    }
    const std::wstring path = folder.Path(L"formats.qiv");
    ASSERT_TRUE(doc.WriteFile(path.c_str()));

    CShowDoc back;
    ASSERT_TRUE(back.Open(path.c_str()));
    ASSERT_EQ(back.GetPageCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // After the load, the text box must be the page's first element.
        auto* box = dynamic_cast<CTextBoxObject*>(back.GetShowPage(i)->GetObjectList()->GetElement(0));
        ASSERT_NE(box, nullptr) << "page " << i;
        std::wstring letters;
        uint32_t colourOfB = 0, colourOfA = 0;
        for (int k = 0; k < box->GetText()->GetCount(); ++k) {
            auto* c = dynamic_cast<CCharElement*>(box->GetText()->GetAt(k));
            // Elements that are not characters, and characters with code 0, are skipped, so only
            // the letters are compared.
            if (!c || !c->ch) continue;
            letters += c->ch;
            if (c->ch == L'b') colourOfB = (uint32_t)c->format.colour;
            if (c->ch == L'a') colourOfA = (uint32_t)c->format.colour;
        }
        EXPECT_EQ(letters, L"abc") << "page " << i;
        EXPECT_EQ(colourOfB, kMarked + i) << "page " << i;
        // 'a' keeps its ordinary format, so the marked colour did not spread to its neighbour.
        EXPECT_NE(colourOfA, kMarked + i) << "page " << i;
    }
    // Written again with every format registered, the file holds the same formats.
    EXPECT_EQ(back.GetCharFormatList()->GetCount(), doc.GetCharFormatList()->GetCount());
    EXPECT_TRUE(boxes.shown.empty());
}

// A lesson holding an apparatus picture carries the picture in its file and opens with it,
// beside the other teaching shapes.
TEST_F(ShowDocFileTest, ApparatusPicturesTravelWithTheLesson) {
    CShowDoc doc;
    CBoardElementList* list = doc.GetCurrentShowPage()->GetObjectList();
    // The first two ids are the same, so the two instrument pictures share one media item.
    for (UINT16 id : {0x1c08, 0x1c08, 0x1d06, 0x1d0e}) {
        auto* shape = dynamic_cast<CShapeElement*>(CreatePresetShape(id, list));
        ASSERT_NE(shape, nullptr);
        // Two points and a rectangle give each shape a size before it is added.
        shape->points.Add(0, 0);
        shape->points.Add(900, 1500);
        shape->SetRect(600, 600, 1500, 2100);
        list->Add(shape);
    }
    auto* picture = dynamic_cast<CShapeInstrumentPicture*>(list->GetElement(0));
    ASSERT_NE(picture, nullptr);
    // The picture's bytes as the control holds them, to compare with what the reopened lesson
    // holds.
    const Bytes art = ReadFileBytes((LPCWSTR)doc.GetMediaList()->GetFilePath(picture->mediaKey));
    ASSERT_GT(art.size(), 22u);
    const std::wstring path = folder.Path(L"lab.qiv");
    ASSERT_TRUE(doc.WriteFile(path.c_str()));
    uint32_t media = 0;
    memcpy(&media, ReadFileBytes(path).data() + kQivHeaderSize, 4);
    EXPECT_EQ(media, 1u) << "the picture, once for both shapes";

    CShowDoc back;
    ASSERT_TRUE(back.Open(path.c_str()));
    CBoardElementList* read = back.GetCurrentShowPage()->GetObjectList();
    ASSERT_EQ(read->GetCount(), 4);
    // Element 1 is the second picture, which used the same media key.
    auto* reopened = dynamic_cast<CShapeInstrumentPicture*>(read->GetElement(1));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(ReadFileBytes((LPCWSTR)back.GetMediaList()->GetFilePath(reopened->mediaKey)), art);
    EXPECT_EQ(back.GetMediaList()->GetCount(), 1) << "the file's copy and the control's are one item";
    // The last shape keeps its id through the round trip.
    EXPECT_EQ(read->GetElement(3)->GetShapeId(), 0x1d0e);
}

TEST_F(ShowDocFileTest, HeaderBytesTheProgramDoesNotInterpretSurviveAResave) {
    CShowDoc doc;
    std::wstring path = folder.Path(L"a.qiv");
    ASSERT_TRUE(doc.WriteFile(path.c_str()));
    std::vector<BYTE> bytes = ReadFileBytes(path);
    bytes[13] = 0x5A;  // after the magic's NUL
    bytes[15] = 0xA5;
    // Bytes 22 to 37 follow the kind and id and are not used by the program.
    for (int i = 22; i < 38; ++i) bytes[i] = (BYTE)(i * 7);
    WriteFileBytes(path, bytes);

    CShowDoc back;
    ASSERT_TRUE(back.Open(path.c_str()));
    std::wstring again = folder.Path(L"b.qiv");
    ASSERT_TRUE(back.WriteFile(again.c_str()));
    // The resave must write the altered bytes back unchanged.
    EXPECT_EQ(ReadFileBytes(again), bytes);
}

TEST_F(ShowDocFileTest, VersionThreeFilesLoadAndSaveAsVersionFour) {
    CShowDoc doc;
    doc.InsertPageAfterCurrent();
    doc.GetShowPage(1)->colour1 = 0x0000FF;
    std::wstring path = folder.Path(L"v4.qiv");
    ASSERT_TRUE(doc.WriteFile(path.c_str()));
    std::vector<BYTE> v4 = ReadFileBytes(path);

    // The older form: version 3 and a legacy i32 after each page name.
    std::vector<BYTE> v3 = v4;
    // Offset 16 is the version byte.
    v3[16] = 3;
    // Inserting from the last page back keeps each earlier offset valid, because an insertion only
    // moves the bytes after it.
    for (int page = 1; page >= 0; --page) {
        size_t at = kFirstPageOffset + page * kPageRecordSize + kPageNameEnd;
        const BYTE legacy[4] = {0x44, 0x33, 0x22, 0x11};
        v3.insert(v3.begin() + at, legacy, legacy + 4);
    }
    std::wstring old = folder.Path(L"v3.qiv");
    WriteFileBytes(old, v3);

    CShowDoc back;
    ASSERT_TRUE(back.Open(old.c_str()));
    // The version read is reported until the next write.
    EXPECT_EQ(back.GetFileVersion(), 3);
    ASSERT_EQ(back.GetPageCount(), 2);
    EXPECT_EQ(back.GetShowPage(1)->colour1, 0x0000FF);
    // The name after the inserted field reads correctly, so the four legacy bytes were consumed as
    // a field.
    EXPECT_EQ(back.GetShowPage(1)->GetName(), CString(L"Page 2"));
    std::wstring saved = folder.Path(L"resaved.qiv");
    ASSERT_TRUE(back.WriteFile(saved.c_str()));
    EXPECT_EQ(back.GetFileVersion(), 4);
    // The resaved file drops the legacy field and matches the version 4 bytes exactly.
    EXPECT_EQ(ReadFileBytes(saved), v4);
}

TEST_F(ShowDocFileTest, VersionFiveFilesReadExactlyAsVersionFour) {
    CShowDoc doc;
    doc.InsertPageAfterCurrent();
    doc.GetShowPage(1)->colour1 = 0x00FF00;
    std::wstring path = folder.Path(L"v4.qiv");
    ASSERT_TRUE(doc.WriteFile(path.c_str()));
    std::vector<BYTE> v4 = ReadFileBytes(path);

    std::vector<BYTE> v5 = v4;
    // Only the version byte changes; the layout stays that of version 4.
    v5[16] = 5;
    std::wstring newer = folder.Path(L"v5.qiv");
    WriteFileBytes(newer, v5);

    CShowDoc back;
    ASSERT_TRUE(back.Open(newer.c_str()));
    EXPECT_EQ(back.GetFileVersion(), 5);
    ASSERT_EQ(back.GetPageCount(), 2);
    EXPECT_EQ(back.GetShowPage(1)->colour1, 0x00FF00);
    std::wstring saved = folder.Path(L"resaved.qiv");
    ASSERT_TRUE(back.WriteFile(saved.c_str()));
    EXPECT_EQ(back.GetFileVersion(), 4);
    EXPECT_EQ(ReadFileBytes(saved), v4);
}

// Only version 3 has older record forms: the readers nested in a document (text, formats,
// strokes, objects) are told 3 for it and 4 for every other version byte, so that a text
// written in the current form reads back whole from a file of version 0, 2, 5 or 255.
TEST_F(ShowDocFileTest, NestedReadersReadEveryVersionButThreeAsTheCurrentOne) {
    CShowDoc source;
    std::wstring path = folder.Path(L"a.qiv");
    ASSERT_TRUE(source.WriteFile(path.c_str()));
    std::vector<BYTE> bytes = ReadFileBytes(path);
    bytes.resize(kFirstPageOffset);  // no page record, so any version byte reads
    memset(bytes.data() + kFirstPageOffset - 4, 0, 4);

    const uint8_t versions[] = {0, 1, 2, 3, 4, 5, 200, 255};
    for (uint8_t version : versions) {
        SCOPED_TRACE((int)version);
        // Each version byte is tried on the same body bytes.
        bytes[16] = version;
        WriteFileBytes(path, bytes);
        CShowDoc doc;
        ASSERT_TRUE(doc.Open(path.c_str()));
        EXPECT_EQ(doc.GetFileVersion(), version);
        const int expected = version == 3 ? 3 : 4;
        EXPECT_EQ(doc.GetRecordVersion(), expected);
        // The text reader is told the same version as the document.
        EXPECT_EQ(TextFileVersion(&doc), expected);
        // Version 3 would read the text in its older form, so the current-form round trip is
        // skipped for it.
        if (version == 3) continue;

        // A text of two paragraphs, stored in the current form, read back while this
        // document is the one being read.
        CTextFrame text(&doc, nullptr, kKindTextBoxParagraph, 6000, 2000, 1);
        text.InsertText(L"one\rtwo", text.GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
        ASSERT_EQ(text.GetText(0, text.GetCount()), CString(L"one\ntwo"));
        // The format list is emptied and the text's formats registered again, so the stored record
        // refers to a list holding only them.
        doc.GetCharFormatList()->DeleteAll();
        text.RegisterFormats(kRecordModeDocument);
        Bytes record = StoredBytes([&](CArchive& ar) { text.Store(ar, kRecordModeDocument); });
        CTextFrame back(&doc, nullptr, kKindTextBoxParagraph, 6000, 2000, 1);
        size_t read = 0;
        // A throw from Load leaves read at 0, so the size check fails instead of the exception
        // escaping the test. MFC exceptions are freed with Delete.
        try {
            read = LoadFromBytes(record, [&](CArchive& ar) { back.Load(ar, kRecordModeDocument); });
        } catch (CException* e) {
            e->Delete();
        }
        EXPECT_EQ(read, record.size());
        EXPECT_EQ(back.GetText(0, back.GetCount()), CString(L"one\ntwo"));
    }
}

TEST_F(ShowDocFileTest, FileWithoutPagesOpensWithOneNewPage) {
    CShowDoc doc;
    std::wstring path = folder.Path(L"a.qiv");
    ASSERT_TRUE(doc.WriteFile(path.c_str()));
    std::vector<BYTE> bytes = ReadFileBytes(path);
    // Keeping only the bytes before the first page and zeroing the page count at 502 leaves a body
    // with no pages.
    bytes.resize(kFirstPageOffset);
    memset(bytes.data() + kFirstPageOffset - 4, 0, 4);
    WriteFileBytes(path, bytes);

    CShowDoc back;
    ASSERT_TRUE(back.Open(path.c_str()));
    ASSERT_EQ(back.GetPageCount(), 1);
    EXPECT_EQ(back.GetCurrentShowPage(), back.GetShowPage(0));
    EXPECT_EQ(back.GetShowPage(0)->GetName(), CString(L"Page 1"));
    // The added page gets a fresh id, not the one the source page had.
    EXPECT_NE(back.GetShowPage(0)->GetId(), doc.GetShowPage(0)->GetId());
}

TEST_F(ShowDocFileTest, WhiteboardComesBackAsAPresentationOfTheDesktopSize) {
    CScreenDoc board;
    int w = 0, h = 0;
    // The whiteboard's size comes from the desktop, so only its sign is checked here.
    board.GetPageSize(w, h);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    EXPECT_EQ(board.GetTitle(), CString(L"WhiteBoard"));
    std::wstring path = folder.Path(L"board.qiv");
    ASSERT_TRUE(board.WriteFile(path.c_str()));
    CShowDoc back;
    ASSERT_TRUE(back.Open(path.c_str()));
    // The file holds a presentation, so the reopened document is not a screen document, yet it
    // keeps the board's size.
    EXPECT_FALSE(back.IsScreenDoc());
    int bw = 0, bh = 0;
    back.GetPageSize(bw, bh);
    EXPECT_EQ(bw, w);
    EXPECT_EQ(bh, h);
}

// Files that are not sound: a clear message, and the open document stays as it was.
TEST_F(ShowDocFileTest, RefusedFilesLeaveTheOpenDocumentAlone) {
    CShowDoc source;
    std::wstring good = folder.Path(L"good.qiv");
    ASSERT_TRUE(source.WriteFile(good.c_str()));
    const std::vector<BYTE> sound = ReadFileBytes(good);
    auto edited = [&](const std::function<void(std::vector<BYTE>&)>& edit) {
        std::vector<BYTE> b = sound;
        edit(b);
        return b;
    };
    // edited copies the sound file and applies one change; putI32 overwrites four bytes in place
    // with a native i32.
    auto putI32 = [](std::vector<BYTE>& b, size_t at, int32_t v) { memcpy(b.data() + at, &v, 4); };
    // Byte 0 breaks the magic and byte 18 is the kind. Offset 502 is the page count, and offset
    // 358 (102 + 8 + 248) is the page width. Cutting to 700 bytes ends inside the page record,
    // which runs from 506 to 758.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        const wchar_t* says;
    } cases[] = {
        {"not a document", edited([](auto& b) { b[0] = 'X'; }), L"not a document"},
        {"a word document", edited([](auto& b) { b[18] = 1; }), L"another kind"},
        {"kind 9", edited([](auto& b) { b[18] = 9; }), L"another kind"},
        {"more pages than bytes", edited([&](auto& b) { putI32(b, kFirstPageOffset - 4, 3); }), L"damaged"},
        {"a huge page count", edited([&](auto& b) { putI32(b, kFirstPageOffset - 4, 0x7FFFFFFF); }), L"damaged"},
        {"a negative page width", edited([&](auto& b) { putI32(b, 102 + 8 + 248, -180); }), L"damaged"},
        {"an object of no known kind", edited([&](auto& b) {
             // One object of kind 999 in place of the empty object list.
             size_t at = kFirstPageOffset + 76 + 16 + 4 + 4 + 4 + 4 + 4 + 4;
             // Offset 506 + 92 + 24 = 622 is the object count. A count of 1, followed by an
             // inserted 2-byte kind code, gives one object of an unknown kind.
             putI32(b, at, 1);
             const BYTE code[2] = {0xE7, 0x03};
             b.insert(b.begin() + at + 4, code, code + 2);
         }),
         L"damaged"},
        {"a stroke of no known ink", edited([&](auto& b) {
             // Four bytes further on is the stroke count. A count of 1, followed by an ink kind of
             // 99, gives one unknown stroke.
             size_t at = kFirstPageOffset + 76 + 16 + 4 + 4 + 4 + 4 + 4 + 4 + 4;
             putI32(b, at, 1);
             const BYTE kind[4] = {99, 0, 0, 0};
             b.insert(b.begin() + at + 4, kind, kind + 4);
         }),
         L"damaged"},
        {"cut inside the page", edited([](auto& b) { b.resize(700); }), L"damaged"},
        {"empty", {}, L"damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring path = folder.Path(L"bad.qiv");
        WriteFileBytes(path, c.bytes);
        CShowDoc doc;
        // The open is tried on a document that differs from a new one, so any partial change would
        // show in the comparison.
        MakeDistinct(doc);
        DocState before = StateOf(doc);
        boxes.shown.clear();
        EXPECT_FALSE(doc.Open(path.c_str()));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_NE(boxes.shown[0].Find(c.says), -1) << (LPCWSTR)boxes.shown[0];
        EXPECT_NE(boxes.shown[0].Find(L"bad.qiv"), -1);
        EXPECT_TRUE(StateOf(doc) == before);
    }
    CShowDoc doc;
    boxes.shown.clear();
    // A missing file gives the read error rather than the damaged one.
    EXPECT_FALSE(doc.Open(folder.Path(L"missing.qiv").c_str()));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].Find(L"could not be read"), -1);
}

// PowerPoint files that the importer refuses: one message, and the edited presentation
// stays byte for byte as it was (its pages are not deleted before the import).
TEST_F(ShowDocFileTest, RefusedPowerPointFilesLeaveTheOpenDocumentAlone) {
    // Each case is a file the importer refuses: empty, only an 8-byte signature, 600 bytes of
    // text, or no file at all.
    struct Case {
        const wchar_t* name;
        std::vector<BYTE> bytes;
        bool exists;
    } cases[] = {
        {L"Empty.ppt", {}, true},
        {L"Header.ppt", {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}, true},
        {L"Text.ppt", std::vector<BYTE>(600, 'x'), true},
        {L"Missing.ppt", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.name));
        const std::wstring path = folder.Path(c.name);
        if (c.exists) WriteFileBytes(path, c.bytes);
        CShowDoc doc;
        MakeDistinct(doc);
        const DocState before = StateOf(doc);
        boxes.shown.clear();
        EXPECT_FALSE(doc.Open(path.c_str()));
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(StateOf(doc) == before);
        // The renamed second page is still there, so the pages were not cleared before the import
        // was refused.
        EXPECT_EQ(doc.GetShowPage(1)->GetName(), CString(L"Kept"));
    }
}

TEST_F(ShowDocFileTest, EveryTruncationAndEveryFlippedByteIsHandled) {
    CShowDoc source;
    source.InsertPageAfterCurrent();
    std::wstring good = folder.Path(L"good.qiv");
    ASSERT_TRUE(source.WriteFile(good.c_str()));
    const std::vector<BYTE> sound = ReadFileBytes(good);
    std::wstring path = folder.Path(L"cut.qiv");

    // One document serves every truncation, so a change left by any failed open would show in
    // every later comparison.
    CShowDoc doc;
    MakeDistinct(doc);
    const DocState before = StateOf(doc);
    // Every prefix shorter than the sound file must be refused, from 0 bytes up to one byte short.
    for (size_t length = 0; length < sound.size(); ++length) {
        WriteFileBytes(path, std::vector<BYTE>(sound.begin(), sound.begin() + length));
        boxes.shown.clear();
        ASSERT_FALSE(doc.Open(path.c_str())) << length;
        ASSERT_EQ(boxes.shown.size(), 1u) << length;
        ASSERT_TRUE(StateOf(doc) == before) << length;
    }

    int opened = 0, refused = 0;
    for (size_t at = 0; at < sound.size(); ++at) {
        std::vector<BYTE> bytes = sound;
        // Inverting every bit of one byte at a time reaches each field of the file in turn.
        bytes[at] ^= 0xFF;
        WriteFileBytes(path, bytes);
        CShowDoc target;
        MakeDistinct(target);
        DocState was = StateOf(target);
        boxes.shown.clear();
        // An accepted file must open with no message and with a current page. A refused one must
        // show one box and change nothing.
        if (target.Open(path.c_str())) {
            ++opened;
            EXPECT_TRUE(boxes.shown.empty()) << at;
            ASSERT_GE(target.GetPageCount(), 1) << at;
            ASSERT_NE(target.GetCurrentShowPage(), nullptr) << at;
        } else {
            ++refused;
            ASSERT_EQ(boxes.shown.size(), 1u) << at;
            ASSERT_TRUE(StateOf(target) == was) << at;
        }
    }
    // Both outcomes occur: flipped colours open, a flipped magic does not.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
