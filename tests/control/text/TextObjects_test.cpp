/*
 * Tests date fields, pictures and hyperlinks as elements inside text rows. The tests cover making
 * them through CreateTextElement, storing and loading their records across record versions, layout
 * and drawing. The fixture sets up the control with fake dialogs and removes the object classes on
 * teardown. It also holds a second document with its own media store, so that pasting between
 * documents can be checked. Records are checked by storing them again to the same bytes, by every
 * truncated prefix failing with CArchiveException, and by the count of bytes LoadFromBytes
 * consumed. Drawing tests render onto a DrawCanvas and read back pixels.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "control/ControlSetup.h"
#include "tests/support/FakeDialogs.h"
#include "control//base/LangBinding.h"
#include "control/base/MediaList.h"
#include "control/base/Picture.h"
#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "control/text/DateField.h"
#include "control/text/HyperlinkElement.h"
#include "control/text/PictureElement.h"
#include "control/text/TextObjects.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/base/PictureFiles.h"
#include "tests/control/text/TextFixture.h"

namespace {

// Two documents, each with a media store of its own, and the three classes installed.
class TextObjectsTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        // The base fixture must be set up first, since the control setup follows it with the fake
        // dialogs.
        SetUpControl(&m_dialogs);
    }
    void TearDown() override {
        // Teardown runs in reverse: the classes are removed and the control reset before the base
        // fixture goes.
        RemoveTextObjectClasses();
        SetUpControlWithoutDialogs();
        TextTest::TearDown();
    }

    // A 64 x 32 picture file in the test's own folder.
    std::wstring PictureFile(int w = 64, int h = 32) {
        // Every call writes the same file name in the test folder. A failed write is recorded as a
        // test failure, but the path is still returned.
        std::wstring path = m_folder / L"pic.bmp";
        EXPECT_TRUE(picfiles::WriteFile(path, picfiles::Bmp24(w, h)));
        return path;
    }

    // A hyperlink in the row showing the text in the test format.
    CHyperlinkElement* Link(CElementRow& row, const wchar_t* text, int kind) {
        auto link = new CHyperlinkElement(row.GetDocument(), &row);
        link->format = TestFormat();
        link->frameKind = kind;
        link->SetDisplayText(text, TestFormat(), L"SimSun", kTestLatin);
        // Inserts before the row's last element, which is its end mark once EnsureEndMark has run,
        // or at 0 in an empty row.
        row.InsertAt(row.GetCount() > 0 ? row.GetCount() - 1 : 0, link);
        return link;
    }

    // Stores the element with its code, reads it back through the factory into the row and
    // stores the copy: the two records must be the same bytes.
    static void ExpectRoundTrip(CInlineElement& e, CElementRow& target, int version) {
        SCOPED_TRACE(version);
        const Bytes first = StoredBytes([&](CArchive& ar) { e.Store(ar, version); });
        // The copy is made through the factory from the stored kind, so the check also covers the
        // factory's class for that code.
        std::unique_ptr<CInlineElement> copy(CreateTextElement(e.m_kind, &target));
        ASSERT_TRUE(copy);
        EXPECT_EQ(LoadFromBytes(first, [&](CArchive& ar) { copy->Load(ar, version); }), first.size());
        // Storing the copy must give the same bytes, which shows every stored field was read back.
        EXPECT_EQ(StoredBytes([&](CArchive& ar) { copy->Store(ar, version); }), first);
    }

    CFakeDialogs m_dialogs;
    FakeDoc m_other;
    // These references bind at construction; m_doc lives in the base class and m_other is declared
    // before m_otherMedia, so both documents exist by then.
    CMediaList& m_media = *m_doc.GetMediaList();
    CMediaList& m_otherMedia = *m_other.GetMediaList();
    picfiles::Folder m_folder;
};

// The date text of the real English module for an injected day.
class InjectedDay {
public:
    // The variable is set for the object's lifetime and deleted in the destructor, because a null
    // value removes it.
    explicit InjectedDay(const wchar_t* day) { SetEnvironmentVariableW(L"TAVLIX_LANG_TODAY", day); }
    ~InjectedDay() { SetEnvironmentVariableW(L"TAVLIX_LANG_TODAY", nullptr); }
};

class EnglishModule {
public:
    // Binds the US English resources from the program folder; bound stays false when that fails.
    // The destructor frees the module either way.
    EnglishModule() { bound = BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()); }
    ~EnglishModule() { FreeResourceModule(); }
    bool bound = false;
};

TEST_F(TextObjectsTest, TheFactoryMakesEachObjectOnlyWhileInstalled) {
    CElementRow row(m_doc.doc(), nullptr, 0);
    struct Case {
        WORD code;
        bool (*isClass)(CInlineElement*);
    } cases[] = {
        {kCodeDateField, [](CInlineElement* e) { return dynamic_cast<CDateField*>(e) != nullptr; }},
        {kCodePicture, [](CInlineElement* e) { return dynamic_cast<CPictureElement*>(e) != nullptr; }},
        {kCodeHyperlink, [](CInlineElement* e) { return dynamic_cast<CHyperlinkElement*>(e) != nullptr; }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CInlineElement> e(CreateTextElement(c.code, &row));
        ASSERT_TRUE(e) << std::hex << c.code;
        EXPECT_TRUE(c.isClass(e.get()));
        EXPECT_EQ(e->m_kind, c.code);
        // A new element takes the document of the row passed to the factory.
        EXPECT_EQ(e->GetDocument(), m_doc.doc());
    }
    RemoveTextObjectClasses();
    // With the classes removed, the factory returns null for all three codes; they are installed
    // again so that TearDown finds them.
    for (const Case& c : cases) EXPECT_EQ(CreateTextElement(c.code, &row), nullptr) << std::hex << c.code;
    InstallTextObjectClasses();
}

TEST_F(TextObjectsTest, RecordsReadBackToTheSameBytes) {
    FixedGuids guids;  // a pasted box takes a new path, here the same one
    CElementRow row(m_doc.doc(), nullptr, 0);
    row.EnsureEndMark(TestFormat());

    CDateField date(m_doc.doc(), &row);
    date.format = TestFormat();
    date.format.bold = 1;
    date.dateFormat = 6;

    // The file-built picture puts the pixels in the media store. The second picture reuses its key
    // with a size of its own.
    CPictureElement stored(m_doc.doc(), &row, CString(PictureFile().c_str()));
    CPictureElement picture(m_doc.doc(), &row, stored.mediaKey, 1500, 900);
    picture.format = TestFormat();
    picture.number1 = 7;
    picture.text1 = L"first";
    picture.number2 = 9;
    picture.text2 = L"second";
    picture.frameFlag = 1;
    picture.frameColour = 0x123456;
    picture.transparent = 0;

    CHyperlinkElement* link = Link(row, L"go\x4E2D", 2);
    link->address = L"http://example.org/";
    link->linkType = kLinkTypeWeb;
    link->number2 = 3;
    link->text2 = L"extra";
    link->frameColour = 0x00FF00;

    // Each object must round-trip in the file, undo and clipboard record versions.
    for (int version : {kRecordFile, kRecordUndo, kRecordClipboard}) {
        ExpectRoundTrip(date, row, version);
        ExpectRoundTrip(picture, row, version);
        ExpectRoundTrip(*link, row, version);
    }

    // The fields come back, the link's text in a box of its own.
    const Bytes bytes = StoredBytes([&](CArchive& ar) { link->Store(ar, kRecordUndo); });
    CHyperlinkElement copy(m_doc.doc(), &row);
    LoadFromBytes(bytes, [&](CArchive& ar) { copy.Load(ar, kRecordUndo); });
    EXPECT_EQ(copy.address, CString(L"http://example.org/"));
    EXPECT_EQ(copy.frameKind, 2);
    EXPECT_EQ(copy.frameColour, 0x00FF00u);
    EXPECT_EQ(copy.GetDisplayText(), CString(L"go\x4E2D"));
    // The loaded link owns a fresh display box at level 1, with the link as its parent.
    ASSERT_NE(copy.GetDisplayBox(), nullptr);
    EXPECT_EQ(copy.GetDisplayBox()->GetParent(), &copy);
    EXPECT_EQ(copy.GetDisplayBox()->GetLevel(), 1);
}

TEST_F(TextObjectsTest, DamagedRecordsFailWithoutReadingOutOfStep) {
    CElementRow row(m_doc.doc(), nullptr, 0);
    row.EnsureEndMark(TestFormat());
    CDateField date(m_doc.doc(), &row);
    CPictureElement picture(m_doc.doc(), &row, L"k", 100, 100);
    CHyperlinkElement* link = Link(row, L"ab", 8);
    for (CInlineElement* e : {(CInlineElement*)&date, (CInlineElement*)&picture, (CInlineElement*)link}) {
        const Bytes full = StoredBytes([&](CArchive& ar) { e->Store(ar, kRecordUndo); });
        // Every proper prefix, from empty up to one byte short, must throw rather than read as a
        // complete record.
        for (size_t cut = 0; cut < full.size(); ++cut) {
            const Bytes part(full.begin(), full.begin() + cut);
            std::unique_ptr<CInlineElement> copy(CreateTextElement(e->m_kind, &row));
            EXPECT_THROW(LoadFromBytes(part, [&](CArchive& ar) { copy->Load(ar, kRecordUndo); }), CArchiveException*)
                << std::hex << e->m_kind << std::dec << " cut at " << cut;
        }
    }

    // A display box naming a code without a class stops the row that holds the link;
    // what was read before stays and the row is closed.
    CElementRow source(m_doc.doc(), nullptr, 0);
    source.EnsureEndMark(TestFormat());
    CHyperlinkElement* bad = Link(source, L"x", 8);
    // Element 1 of the display box, its first character after the placeholder, is given a code
    // that no class is registered for.
    static_cast<CCharElement*>(bad->GetDisplayBox()->GetAt(1))->m_kind = 0xFF1F;
    const Bytes record = StoredBytes([&](CArchive& ar) { source.Store(ar, kRecordUndo); });
    CElementRow target(m_doc.doc(), nullptr, 0);
    EXPECT_EQ(LoadFailureCause(record, [&](CArchive& ar) { target.Load(ar, kRecordUndo); }),
              CArchiveException::badClass);
    // The link came before the end mark in the source row, so only the end mark is left in the
    // target.
    ASSERT_EQ(target.GetCount(), 1);
    EXPECT_EQ(target.GetAt(0)->m_kind, kCodeEndMark);
}

TEST_F(TextObjectsTest, DateFieldsOfOlderDocumentsTakeTheNewFormatNumbers) {
    CElementRow row(m_doc.doc(), nullptr, 0);
    struct Case {
        uint16_t stored;
        int fileVersion, version;
        uint16_t shown;
    } cases[] = {
        {1, 3, kRecordFile, 8},
        {2, 3, kRecordFile, 4},
        {3, 3, kRecordFile, 5},
        {4, 3, kRecordFile, 1},
        {5, 3, kRecordFile, 5},
        {9, 3, kRecordFile, 9},
        {2, 4, kRecordFile, 2},  // files of this system keep their
                                 // numbers
        {2, 3, kRecordUndo, 2},  // snapshots too
    };
    // For a file of version 3, stored numbers map 1→8, 2→4, 3→5, 4→1 and 5→5, and 9 is kept. Files
    // of version 4 and undo records keep the number as written.
    for (const Case& c : cases) {
        m_doc.SetFileVersion(c.fileVersion);
        CDateField written(m_doc.doc(), &row);
        written.dateFormat = c.stored;
        // The record is written while the document is at version 4, so it carries the number
        // unchanged; only the read sees the case's file version.
        m_doc.SetFileVersion(4);
        const Bytes bytes = StoredBytes([&](CArchive& ar) { written.Store(ar, c.version); });
        m_doc.SetFileVersion(c.fileVersion);
        CDateField read(m_doc.doc(), &row);
        EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { read.Load(ar, c.version); }), bytes.size());
        EXPECT_EQ(read.dateFormat, c.shown) << c.stored << " v" << c.fileVersion << " r" << c.version;
    }
    m_doc.SetFileVersion(4);

    // The self-contained copy carries the text, and reading it consumes the text too.
    CDateField field(m_doc.doc(), &row);
    field.dateFormat = 3;
    const Bytes copy = StoredBytes([&](CArchive& ar) {
        field.Store(ar, kRecordSelfContained);
        // A word written after the record reads back as 0xBEEF only if Load consumed the whole
        // self-contained record, text included.
        ar << (WORD)0xBEEF;
    });
    CDateField read(m_doc.doc(), &row);
    WORD after = 0;
    LoadFromBytes(copy, [&](CArchive& ar) {
        read.Load(ar, kRecordSelfContained);
        ar >> after;
    });
    EXPECT_EQ(after, 0xBEEF);
    EXPECT_EQ(read.dateFormat, 3);
}

TEST_F(TextObjectsTest, ADateFieldShowsTheCurrentDayWithoutAnEdit) {
    EnglishModule module;
    ASSERT_TRUE(module.bound) << "the English language module beside the test program";
    auto frame = Frame(L"ab");
    frame->SetCaretPos(CTextPos(1, frame->GetPath()));
    // The field is inserted with format 1 at the caret, between 'a' and 'b', and the caret moves
    // past it.
    frame->InsertDateField(1);
    ASSERT_EQ(frame->GetAt(1)->m_kind, kCodeDateField);
    auto* field = static_cast<CDateField*>(frame->GetAt(1));
    EXPECT_EQ(field->dateFormat, 1);
    EXPECT_EQ(frame->GetCaretPos().index, 2);

    CString first, second;
    int firstWidth = 0;
    {
        InjectedDay day(L"2026-03-01");
        first = field->GetText();
        // The field's text sits in the frame's text between the two letters.
        EXPECT_EQ(frame->GetText(0, frame->GetCount()), CString(L"a") + first + L"b");
        field->Measure();
        firstWidth = field->width;
        EXPECT_GT(field->height, 0);
        EXPECT_GT(field->ascent, 0);
        EXPECT_LE(field->ascent, field->height);
    }
    {
        InjectedDay day(L"2026-03-02");
        second = field->GetText();
    }
    EXPECT_FALSE(first.IsEmpty());
    // Different injected days must give different text, and the first day's text contains the
    // digit 1.
    EXPECT_NE(first, second);
    EXPECT_NE(first.Find(L"1"), -1);
    {
        // A longer date is measured wider.
        InjectedDay day(L"2026-12-31");
        CDateField longer(m_doc.doc(), frame.get());
        longer.format = field->format;
        longer.dateFormat = field->dateFormat;
        longer.Measure();
        // A wider measure is required only when the text is actually longer.
        if (longer.GetText().GetLength() > first.GetLength()) {
            EXPECT_GT(longer.width, firstWidth);
        }
    }
}

TEST_F(TextObjectsTest, APictureFromAFileTakesItsSizeFromThePixels) {
    CElementRow row(m_doc.doc(), nullptr, 0);
    CPictureElement picture(m_doc.doc(), &row, CString(PictureFile(64, 32).c_str()));
    EXPECT_EQ(picture.width, 1065);
    EXPECT_EQ(picture.height, 480);
    // The ascent equals the height, so the picture stands on the baseline with its bottom edge.
    EXPECT_EQ(picture.ascent, 480);
    ASSERT_FALSE(picture.mediaKey.IsEmpty());
    EXPECT_NE(m_media.Find(picture.mediaKey), nullptr);

    // Marked for the store when the document is saved.
    m_media.ClearUsed();
    // CollectMedia marks the picture's store entry as used for a file record.
    picture.CollectMedia(kRecordFile);
    EXPECT_EQ(m_media.CountUsed(), 1);

    // A file that cannot be read leaves a 1 x 1 picture without a key.
    CPictureElement missing(m_doc.doc(), &row, CString((m_folder / L"none.bmp").c_str()));
    // An unreadable file gives no store entry, so the key is empty and the size is 1 × 1.
    EXPECT_TRUE(missing.mediaKey.IsEmpty());
    EXPECT_EQ(missing.width, 1);
    EXPECT_EQ(missing.height, 1);
}

TEST_F(TextObjectsTest, APastedPictureBringsItsFileOnlyFromAMediaStore) {
    CElementRow here(m_doc.doc(), nullptr, 0);
    CElementRow there(m_other.doc(), nullptr, 0);
    CPictureElement picture(m_doc.doc(), &here, CString(PictureFile().c_str()));
    const CString key = picture.mediaKey;
    ASSERT_FALSE(key.IsEmpty());
    const Bytes block = StoredBytes([&](CArchive& ar) { picture.Store(ar, kRecordClipboard); });

    // The same document keeps the key.
    CPictureElement same(m_doc.doc(), &here);
    LoadFromBytes(block, [&](CArchive& ar) { same.Load(ar, kRecordClipboard); });
    // Pasting into the same document keeps the key and adds no second entry.
    EXPECT_EQ(same.mediaKey, key);
    EXPECT_EQ(m_media.GetCount(), 1);

    // Another document takes the file in under a key of its own.
    CPictureElement other(m_other.doc(), &there);
    // In another document, the file is added to that document's store under a new key, and the
    // size comes from the block.
    LoadFromBytes(block, [&](CArchive& ar) { other.Load(ar, kRecordClipboard); });
    ASSERT_FALSE(other.mediaKey.IsEmpty());
    EXPECT_NE(m_otherMedia.Find(other.mediaKey), nullptr);
    EXPECT_EQ(other.width, picture.width);

    // A block naming any other file gets no entry.
    CPictureElement forged(m_doc.doc(), &here, L"not-a-key", 10, 10);
    CElementRow third(m_other.doc(), nullptr, 0);
    m_otherMedia.RemoveAll();
    const std::wstring outside = PictureFile();
    // Built by hand as an undo record followed by the name of a file outside any media store. The
    // clipboard reader consumes all of it but creates no key and no entry.
    const Bytes bad = StoredBytes([&](CArchive& ar) {
        forged.Store(ar, kRecordUndo);
        ar << CString(outside.c_str());
    });
    CPictureElement refused(m_other.doc(), &third);
    EXPECT_EQ(LoadFromBytes(bad, [&](CArchive& ar) { refused.Load(ar, kRecordClipboard); }), bad.size());
    EXPECT_TRUE(refused.mediaKey.IsEmpty());
    EXPECT_EQ(m_otherMedia.GetCount(), 0);
}

TEST_F(TextObjectsTest, ABorderedPictureKeepsItsBorderNarrow) {
    CElementRow row(m_doc.doc(), nullptr, 0);
    CPictureElement source(m_doc.doc(), &row, CString(PictureFile(64, 32).c_str()));
    struct Case {
        int pixels;
        int border;
    } cases[] = {{30, 5}, {60, 7}, {120, 7}, {12, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        DrawCanvas canvas(200, 200);
        if (canvas.dc()->GetDeviceCaps(LOGPIXELSY) != 96)
            GTEST_SKIP() << "the border widths hold at 96 pixels per inch";
        // At 15 twips to a pixel, the picture is c.pixels square.
        CPictureElement picture(m_doc.doc(), &row, source.mediaKey, c.pixels * 15, c.pixels * 15);
        picture.frameFlag = 1;
        picture.frameColour = RGB(0, 0, 255);
        picture.transparent = 0;
        picture.Place(150, 300);  // 10 and 20 pixels
        CTextContext tc(m_doc.doc(), canvas.dc());
        picture.Draw(canvas.dc(), 1.0, 5, 5, kDrawScreen, &tc);
        tc.Restore(canvas.dc());
        // With a draw offset of 5 pixels, the left edge lands at 10 + 5 = 15 and the top at 20 + 5
        // = 25. mid is a row inside the picture's top-left quarter.
        const int left = 15, top = 25, mid = top + c.pixels / 4 + 1;
        // The picture's red top-left quarter starts right inside the border.
        EXPECT_EQ(canvas.Pixel(left + c.border, mid), picfiles::kTopLeft);
        // The pixel one step left of the red quarter belongs to the border, and the pixel just
        // outside the picture is still white.
        EXPECT_NE(canvas.Pixel(left + c.border - 1, mid), picfiles::kTopLeft);
        EXPECT_NE(canvas.Pixel(left, mid), RGB(255, 255, 255));
        EXPECT_EQ(canvas.Pixel(left - 1, mid), RGB(255, 255, 255));
    }
}

TEST_F(TextObjectsTest, AHyperlinkFramesItsTextByKind) {
    CElementRow row(m_doc.doc(), nullptr, 0);
    row.EnsureEndMark(TestFormat());
    struct Case {
        int kind;
        const wchar_t* text;  // letters of 100 twips
        int width;
    } cases[] = {
        {2, L"abcdefghij", 1105},  {8, L"abcdefghij", 1260},  {1, L"abcdefghij", 1260},
        {8, L"abcdefghijk", 1470}, {2, L"abcdefghijk", 1205},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << std::wstring(c.text).size());
        CHyperlinkElement* link = Link(row, c.text, c.kind);
        link->Measure();
        CFormulaBox* box = link->GetDisplayBox();
        ASSERT_EQ(box->width, (int)wcslen(c.text) * kLetterWidth);
        EXPECT_EQ(link->width, c.width);
        // Kind 2 pads the height by 105 and keeps the ascent. The other kinds pad the height by
        // 211 to 420 to reach a multiple of 210, and move the baseline down by half that padding.
        if (c.kind == 2) {
            EXPECT_EQ(link->height, box->height + 105);
            EXPECT_EQ(link->ascent, box->ascent);
        } else {
            EXPECT_EQ(link->height % 210, 0);
            EXPECT_GE(link->height - box->height, 420 - 209);
            EXPECT_LE(link->height - box->height, 420);
            EXPECT_EQ(link->ascent, box->ascent + (link->height - box->height) / 2);
        }
        link->Place(1000, 2000);
        // Kind 2 puts the box 52 in at the link's top; the other kinds centre it in the link.
        EXPECT_EQ(box->x, c.kind == 2 ? 1052 : 1000 + (link->width - box->width) / 2);
        EXPECT_EQ(box->y, c.kind == 2 ? 2000 : 2000 + (link->height - box->height) / 2);
        // The box's letters follow it.
        EXPECT_EQ(box->GetAt(box->GetStart())->x, box->x + box->GetAt(0)->width);
    }
}

TEST_F(TextObjectsTest, AHyperlinkDrawsItsFrameThenItsText) {
    CElementRow row(m_doc.doc(), nullptr, 0);
    row.EnsureEndMark(TestFormat());
    const COLORREF frameColour = RGB(0, 0, 255);
    struct Case {
        int kind;
        bool lineOnly;  // kind 2 draws a line under the text, kind 1 a rectangle
    } cases[] = {{2, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CHyperlinkElement* link = Link(row, L"ab", c.kind);
        link->frameColour = frameColour;
        link->Measure();
        link->Place(150, 150);  // 10 pixels in at 96 pixels per inch
        DrawCanvas canvas(200, 120);
        CTextContext tc(m_doc.doc(), canvas.dc());
        link->Draw(canvas.dc(), 1.0, 0, 0, kDrawExport, &tc);
        tc.Restore(canvas.dc());
        CDC* dc = canvas.dc();
        const int left = TwipsToPixels(dc, 1.0, link->x), right = TwipsToPixels(dc, 1.0, link->x + link->width);
        const int top = TwipsToPixels(dc, 1.0, link->y), bottom = TwipsToPixels(dc, 1.0, link->y + link->height);
        if (c.lineOnly) {
            // Kind 2's line sits 78 twips above the bottom of the link, inset 52 on each side. The
            // band around it must be nearly full of the frame colour, with none above it or to its
            // left.
            const int lineY = TwipsToPixels(dc, 1.0, link->y + link->height - 78);
            const int lineLeft = TwipsToPixels(dc, 1.0, link->x + 52);
            const int lineRight = TwipsToPixels(dc, 1.0, link->x + link->width - 52);
            EXPECT_GT(canvas.Count(frameColour, lineLeft, lineY - 1, lineRight, lineY + 2), lineRight - lineLeft - 2);
            EXPECT_EQ(canvas.Count(frameColour, 0, 0, 200, lineY - 1), 0);
            EXPECT_EQ(canvas.Count(frameColour, 0, 0, lineLeft - 1, 120), 0);
        } else {
            // The rectangle stands 2 pixels inside the element on the left and right.
            EXPECT_EQ(canvas.Pixel(left + 2, (top + bottom) / 2), frameColour);
            EXPECT_EQ(canvas.Pixel(right - 3, (top + bottom) / 2), frameColour);
            EXPECT_NE(canvas.Pixel(left + 1, (top + bottom) / 2), frameColour);
        }
        // The text is drawn inside the frame, in the text's automatic colour.
        CFormulaBox* box = link->GetDisplayBox();
        const int textLeft = TwipsToPixels(dc, 1.0, box->x), textRight = TwipsToPixels(dc, 1.0, box->x + box->width);
        // Black text must appear between the box edges and nowhere left of the link.
        EXPECT_GT(canvas.Count(RGB(0, 0, 0), textLeft, top, textRight, bottom), 0);
        EXPECT_EQ(canvas.Count(RGB(0, 0, 0), 0, 0, left, 120), 0);
    }
}

TEST_F(TextObjectsTest, CaretAndFormatsReachIntoTheLinkText) {
    auto frame = Frame(L"ab");
    CHyperlinkElement* link = Link(*frame, L"xyz", 8);
    frame->Relayout(1);
    CFormulaBox* box = link->GetDisplayBox();
    // A position in the box's path resolves to the box, both from the link and from the frame,
    // while a frame position is not the link's.
    EXPECT_EQ(link->FindRow(CTextPos(1, box->GetPath())), box);
    EXPECT_EQ(link->FindRow(CTextPos(0, frame->GetPath())), nullptr);
    EXPECT_EQ(frame->FindRow(CTextPos(1, box->GetPath())), box);
    EXPECT_TRUE(link->HandlesDblClick());

    // A point on the link, and even one beside its text, gives a position in the box.
    for (CPoint p : {CPoint(box->GetAt(2)->x + 10, box->y + 10), CPoint(link->x + 1, link->y + 1)}) {
        CTextPos pos;
        EXPECT_TRUE(link->HitTestPos(p.x, p.y, pos));
        EXPECT_EQ(pos.path, box->GetPath());
    }

    CFormatChange bold;
    bold.attribute = CFormatChange::kBold;
    bold.bold = 1;
    // Setting bold on the link sets it on every element of its display box as well.
    link->SetAttribute(bold);
    EXPECT_EQ(link->format.bold, 1);
    for (int i = 0; i < box->GetCount(); ++i) EXPECT_EQ(box->GetAt(i)->format.bold, 1) << i;

    m_doc.formats.DeleteAll();
    box->GetAt(box->GetStart())->format.size = 300;
    // After clearing the table, registering the link adds its own format and each distinct format
    // in its box.
    link->RegisterFormat(kRecordFile);
    // The link's bold format (shared by most of the box) and the one larger letter.
    EXPECT_EQ(m_doc.formats.GetCount(), 2);
    EXPECT_NE(m_doc.formats.Find(link->format), -1);
    EXPECT_NE(m_doc.formats.Find(box->GetAt(box->GetStart())->format), -1);
}

TEST_F(TextObjectsTest, ASelfContainedWebLinkWritesItsTextAsAddress) {
    CElementRow row(m_doc.doc(), nullptr, 0);
    row.EnsureEndMark(TestFormat());
    struct Case {
        uint16_t type;
        const wchar_t* address;
        const wchar_t* written;
    } cases[] = {
        {kLinkTypeWeb, L"", L"site.org"},
        {kLinkTypeWeb, L"WWW.", L"site.org"},
        {kLinkTypeWeb, L"www.", L"site.org"},
        {kLinkTypeWeb, L"www.x.org", L"www.x.org"},
        {12, L"", L""},
        {12, L"www.", L"www."},
    };
    for (const Case& c : cases) {
        CHyperlinkElement* link = Link(row, L"site.org", 8);
        link->linkType = c.type;
        link->address = c.address;
        const Bytes bytes = StoredBytes([&](CArchive& ar) { link->Store(ar, kRecordSelfContained); });
        CHyperlinkElement copy(m_doc.doc(), &row);
        EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { copy.Load(ar, kRecordSelfContained); }), bytes.size());
        EXPECT_EQ(copy.address, CString(c.written)) << c.type << " " << std::wstring(c.address).size();
        // Other versions keep the address.
        const Bytes undo = StoredBytes([&](CArchive& ar) { link->Store(ar, kRecordUndo); });
        LoadFromBytes(undo, [&](CArchive& ar) { copy.Load(ar, kRecordUndo); });
        EXPECT_EQ(copy.address, CString(c.address));
    }
}

TEST_F(TextObjectsTest, LineColourCountsForFramedObjectsAndColoursThemAll) {
    auto frame = Frame(L"ab");
    CElementRow& row = *frame;
    auto* framed = new CPictureElement(m_doc.doc(), &row, L"k1", 300, 300);
    framed->frameFlag = 1;
    auto* plain = new CPictureElement(m_doc.doc(), &row, L"k2", 300, 300);
    row.InsertAt(0, framed);
    row.InsertAt(1, plain);
    CHyperlinkElement* button = Link(row, L"b", 4);
    CHyperlinkElement* bevel = Link(row, L"c", 8);
    // The row is now framed, plain, 'a', 'b', button, bevel and end mark, since each link goes in
    // before the end mark.
    const int buttonIndex = 4, bevelIndex = 5;
    ASSERT_EQ(row.GetAt(buttonIndex), button);
    ASSERT_EQ(row.GetAt(bevelIndex), bevel);
    struct Case {
        int from, to;
        bool counts;
    } cases[] = {
        {0, 1, true},  {1, 2, false}, {buttonIndex, buttonIndex + 1, false}, {bevelIndex, bevelIndex + 1, true},
        {1, 5, false}, {0, 2, true}};
    for (const Case& c : cases) {
        frame->SetSelection(CTextPos(c.to, frame->GetPath()), CTextPos(c.from, frame->GetPath()));
        EXPECT_EQ(frame->SelectionHasLineColor(false), c.counts) << c.from << "-" << c.to;
    }
    // The colour is applied to all four objects, including those that do not count for the
    // selection.
    frame->ApplyLineColor(true, 0x0000FF);
    EXPECT_EQ(framed->frameColour, 0x0000FFu);
    EXPECT_EQ(plain->frameColour, 0x0000FFu);
    EXPECT_EQ(button->frameColour, 0x0000FFu);
    EXPECT_EQ(bevel->frameColour, 0x0000FFu);
}

TEST_F(TextObjectsTest, InsertedPicturesTakeTheDescription) {
    auto frame = Frame(L"ab");
    frame->SetCaretPos(CTextPos(1, frame->GetPath()));
    PictureDescription d;
    d.mediaKey = L"key";
    d.width = 600;
    d.height = 450;
    d.number = 4;
    d.text = L"note";
    d.frameFlag = 1;
    d.frameColour = 0x010203;
    d.transparent = 0;
    // The picture takes every field of the description, and the caret moves past it.
    frame->InsertPicture(d);
    ASSERT_EQ(frame->GetAt(1)->m_kind, kCodePicture);
    auto* p = static_cast<CPictureElement*>(frame->GetAt(1));
    EXPECT_EQ(p->mediaKey, CString(L"key"));
    EXPECT_EQ(p->width, 600);
    EXPECT_EQ(p->height, 450);
    EXPECT_EQ(p->ascent, 450);
    EXPECT_EQ(p->number1, 4);
    EXPECT_EQ(p->text1, CString(L"note"));
    EXPECT_EQ(p->frameFlag, 1);
    EXPECT_EQ(p->frameColour, 0x010203u);
    EXPECT_EQ(p->transparent, 0);
    EXPECT_EQ(frame->GetCaretPos().index, 2);
    // Layout keeps the size it was given.
    EXPECT_EQ(p->width, 600);
}

}  // namespace
