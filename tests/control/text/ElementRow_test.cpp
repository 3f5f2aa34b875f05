#include <gtest/gtest.h>

#include "control/text/CharElement.h"
#include "control/text/ElementFactory.h"
#include "control/text/ElementRow.h"
#include "control/text/ParaMark.h"
#include "tests/control/text/TextFixture.h"

namespace {

class ElementRowTest : public TextTest {
protected:
    // A text row holding the characters typed in, closed by an end mark.
    std::unique_ptr<CElementRow> Row(const wchar_t* text, uint8_t level = 0) {
        auto row = std::make_unique<CElementRow>(m_doc.doc(), nullptr, level);
        int index = 0;
        row->InsertText(index, text, TestFormat(), L"SimSun", kTestLatin);
        auto mark = new CParaMark(m_doc.doc(), row.get(), kCodeEndMark);
        mark->format = TestFormat();
        row->Add(mark);
        return row;
    }
    static wchar_t Ch(CElementRow& row, int i) { return static_cast<CCharElement*>(row.GetAt(i))->ch; }
};

TEST_F(ElementRowTest, TypedCharactersBecomeElements) {
    struct Case {
        const wchar_t* text;
        std::vector<WORD> codes;
        int inserted;
    } cases[] = {
        // tab: four spaces; CR LF: one paragraph break
        {L"a\tb\r\nc",
         {kRoleLatin, kRoleSpace, kRoleSpace, kRoleSpace, kRoleSpace, kRoleLatin, kCodeParaBreak, kRoleLatin},
         8},
        // a lone CR and a lone LF each break
        {L"a\rb\nc", {kRoleLatin, kCodeParaBreak, kRoleLatin, kCodeParaBreak, kRoleLatin}, 5},
        // LF CR is two breaks
        {L"\n\r", {kCodeParaBreak, kCodeParaBreak}, 2},
        // other control characters are dropped
        {L"\x01x\x1by\x7", {kRoleLatin, kRoleLatin}, 2},
        {L"3.14", {kRoleDigit, kRoleFullStop, kRoleDigit, kRoleDigit}, 4},
        {L"(\x4e2d)", {kRoleLatinOpening, kRoleCjk, kRoleLatinClosing}, 3},
    };
    for (const Case& c : cases) {
        CElementRow row(m_doc.doc(), nullptr, 0);
        int index = 0;
        EXPECT_EQ(row.InsertText(index, c.text, TestFormat(), L"SimSun", kTestLatin), c.inserted);
        EXPECT_EQ(index, c.inserted);
        EXPECT_EQ(Codes(row), c.codes);
        for (int i = 0; i < row.GetCount(); ++i) EXPECT_EQ(row.GetAt(i)->GetParent(), &row);
    }
    // Insertion in the middle advances the index past the inserted elements.
    auto row = Row(L"ac");
    int index = 1;
    EXPECT_EQ(row->InsertChar(index, L'b', TestFormat(), L"SimSun", kTestLatin), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(row->GetText(0, row->GetCount()), CString(L"abc"));
}

TEST_F(ElementRowTest, CharacterFacesFollowTheClass) {
    CElementRow row(m_doc.doc(), nullptr, 0);
    CCharFormat format = TestFormat();
    format.face = L"Format Face";
    struct Case {
        wchar_t c;
        const wchar_t* cjk;
        const wchar_t* latin;
        WORD code;
        wchar_t ch;
        const wchar_t* face;
    } cases[] = {
        {L'A', kTestCjk, kTestLatin, kRoleLatin, L'A', kTestLatin},
        {L' ', kTestCjk, kTestLatin, kRoleSpace, L' ', kTestLatin},
        {0x4E2D, kTestCjk, kTestLatin, kRoleCjk, 0x4E2D, kTestCjk},
        // a CJK face that is no Chinese font is replaced
        {0x4E2D, L"Arial", kTestLatin, kRoleCjk, 0x4E2D, L"SimSun"},
        {0x3002, kTestCjk, kTestLatin, kRoleCjkClosing, 0x3002, kTestCjk},
        // pinyin letters by font kind: 4 the CJK face
        {0x01CE, kTestCjk, kTestLatin, kRolePinyin, 0x01CE, kTestCjk},
        {L'+', kTestCjk, kTestLatin, kRoleUnicode, L'+', L"Lucida Sans Unicode"},
        // Wingdings in any letter case makes a symbol code
        {L'J', kTestCjk, L"Wingdings", kRoleSymbolCode, 0x34A, L"Wingdings"},
        {L'J', kTestCjk, L"wINGDINGS", kRoleSymbolCode, 0x34A, L"wINGDINGS"},
        // a symbol face's private-use character stays that character in the Latin face
        {0xF06E, kTestCjk, L"Wingdings", kRoleLatin, 0xF06E, L"Wingdings"},
        {0xF0B7, kTestCjk, L"Symbol", kRoleLatin, 0xF0B7, L"Symbol"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CCharElement> e(row.CreateCharElement(c.c, format, c.cjk, c.latin));
        EXPECT_EQ(e->m_kind, c.code) << (int)c.c;
        EXPECT_EQ(e->ch, c.ch) << (int)c.c;
        EXPECT_EQ(e->format.face, CString(c.face)) << (int)c.c;
        EXPECT_EQ(e->format.size, kTestSize);
        EXPECT_EQ(e->GetParent(), &row);
        EXPECT_EQ(row.GetCount(), 0);  // not inserted
    }
}

TEST_F(ElementRowTest, GetTextGivesCharactersAndLineFeeds) {
    // A date field showing a fixed date.
    struct Field : CInlineElement {
        using CInlineElement::CInlineElement;
        CString GetFieldText() override { return L"2024-05-06"; }
    };
    auto row = Row(L"ab\r\x4e2d");
    // a date field and a symbol code
    auto field = new Field(m_doc.doc(), row.get());
    field->m_kind = kCodeDateField;
    row->InsertAt(4, field);
    int index = 5;
    row->InsertChar(index, L'x', TestFormat(), L"SimSun", L"Wingdings");
    EXPECT_EQ(row->GetText(0, row->GetCount()), CString(L"ab\n\x4e2d"
                                                        L"2024-05-06"));
    EXPECT_EQ(row->GetText(1, 3), CString(L"b\n"));
    EXPECT_EQ(row->GetText(2, 2), CString(L""));
}

TEST_F(ElementRowTest, MoveRangeToTakesTheSameElementsInEitherOrder) {
    for (bool reversed : {false, true}) {
        auto source = Row(L"abcdef");
        auto target = Row(L"xy");
        CTextPos from(1, source->GetPath()), to(4, source->GetPath());
        if (reversed) std::swap(from, to);
        source->MoveRangeTo(target.get(), 1, from, to);
        EXPECT_EQ(source->GetText(0, source->GetCount()), CString(L"aef"));
        EXPECT_EQ(target->GetText(0, target->GetCount()), CString(L"xbcdy"));
        EXPECT_EQ(from.index, 1);
        EXPECT_EQ(to.index, 1);
        for (int i = 0; i < target->GetCount(); ++i) EXPECT_EQ(target->GetAt(i)->GetParent(), target.get());
    }
    // A range never takes the end mark along.
    auto source = Row(L"ab");
    auto target = Row(L"");
    CTextPos from(1, source->GetPath()), to(3, source->GetPath());
    source->MoveRangeTo(target.get(), 0, from, to);
    EXPECT_EQ(Codes(*source), (std::vector<WORD>{kRoleLatin, kCodeEndMark}));
    EXPECT_EQ(Codes(*target), (std::vector<WORD>{kRoleLatin, kCodeEndMark}));
}

TEST_F(ElementRowTest, TakeAndMoveAllFromAnotherRow) {
    // A box's placeholder and end mark are dropped when its elements are taken.
    auto box = std::make_unique<CFormulaBox>(m_doc.doc(), nullptr, 1);
    box->InitEmpty(TestFormat());
    int index = 1;
    box->InsertText(index, L"pq", TestFormat(), L"SimSun", kTestLatin);
    auto row = Row(L"ab");
    CTextPos pos(1, row->GetPath());
    row->TakeElementsFrom(box.get(), pos);
    EXPECT_EQ(pos.index, 3);
    EXPECT_EQ(box->GetCount(), 0);
    EXPECT_EQ(row->GetText(0, row->GetCount()), CString(L"apqb"));
    EXPECT_EQ(row->GetCount(), 5);

    // MoveAllFrom keeps the source's end mark in the source.
    auto source = Row(L"xyz");
    EXPECT_EQ(row->MoveAllFrom(source.get(), 0), 4);
    EXPECT_EQ(Codes(*source), (std::vector<WORD>{kCodeEndMark}));
    EXPECT_EQ(row->GetText(0, row->GetCount()), CString(L"xyzapqb"));
    EXPECT_EQ(row->GetAt(0)->GetParent(), row.get());
}

// Elements placed by hand: three letters 100 wide in one line 240 high at y 0.
class RowHitTest : public ElementRowTest {
protected:
    void Place(CElementRow& row, int lineTop = 0) {
        int x = 0;
        for (int i = 0; i < row.GetCount(); ++i) {
            CInlineElement* e = row.GetAt(i);
            e->width = e->m_kind == kCodeEndMark ? 1 : 100;
            e->height = 240;
            e->lineTop = lineTop;
            e->lineHeight = 240;
            e->Place(x, lineTop);
            x += e->width;
        }
    }
};

TEST_F(RowHitTest, HalvesOfAnElementPickTheSideOfTheCaret) {
    auto row = Row(L"abc");
    Place(*row);
    struct Case {
        int x, y;
        int index;
    } cases[] = {
        {200, 10, 2},  // left half of the third element
        {249, 10, 2},
        {250, 10, 3},  // its right half
        {299, 10, 3},
        {300, 10, 3},  // the end mark: count - 1
        {0, 0, 0},
        // beside the text: the nearest element of the clicked line
        {5000, 100, 3},
        {-400, 100, 0},
    };
    for (const Case& c : cases) {
        CTextPos pos;
        EXPECT_TRUE(row->HitTest(c.x, c.y, pos));
        EXPECT_EQ(pos.index, c.index) << c.x << "," << c.y;
        EXPECT_EQ(pos.path, row->GetPath());
    }
}

TEST_F(RowHitTest, NearestElementBetweenLinesPrefersTheLaterOnATie) {
    auto row = Row(L"ab");
    Place(*row);
    // Move b to a second line below a gap.
    row->GetAt(1)->lineTop = 400;
    row->GetAt(1)->Place(0, 400);
    row->GetAt(2)->lineTop = 400;
    row->GetAt(2)->Place(100, 400);
    CTextPos pos;
    // y 320 is 200 from both centres (120 and 520): the later element wins the tie
    EXPECT_EQ(row->HitTestNearest(50, 320, pos), 1);
    EXPECT_EQ(pos.index, 1);
    // nearer to the first line
    row->HitTestNearest(50, 300, pos);
    EXPECT_EQ(pos.index, 0);
    // on the second line, the nearest centre
    row->HitTestNearest(900, 450, pos);
    EXPECT_EQ(pos.index, 2);
}

TEST_F(RowHitTest, FormulaRowsGiveNoHitOutsideTheirElements) {
    auto box = std::make_unique<CFormulaBox>(m_doc.doc(), nullptr, 1);
    box->InitEmpty(TestFormat());
    int index = 1;
    box->InsertText(index, L"xy", TestFormat(), L"SimSun", kTestLatin);
    Place(*box);
    CTextPos pos;
    EXPECT_FALSE(box->HitTest(5000, 5000, pos));
    // the placeholder at index 0 is skipped: its area belongs to nothing
    EXPECT_FALSE(box->HitTest(10, 10, pos));
    EXPECT_TRUE(box->HitTest(110, 10, pos));
    EXPECT_EQ(pos.index, 1);
}

TEST_F(ElementRowTest, InheritingMarksTakeTheFormatAfterThem) {
    auto row = Row(L"a\rb\rc");
    auto mark = [&](int i) { return static_cast<CParaMark*>(row->GetAt(i)); };
    mark(5)->paraFormat.alignment = kAlignCentre;
    mark(5)->paraFormat.leftIndent = 420;
    CParaFormat atStart = row->GetParaFormatAt(0);
    EXPECT_EQ(atStart.alignment, kAlignCentre);
    EXPECT_EQ(atStart.leftIndent, 420);
    EXPECT_EQ(mark(1)->paraFormat, atStart);
    EXPECT_EQ(mark(3)->paraFormat, atStart);
    // a later change of the end mark no longer reaches the stored marks
    mark(5)->paraFormat.alignment = kAlignRight;
    EXPECT_EQ(row->GetParaFormatAt(0).alignment, kAlignCentre);
    EXPECT_EQ(row->GetParaFormatAt(4).alignment, kAlignRight);
    // no mark after the index: all zero
    CElementRow bare(m_doc.doc(), nullptr, 0);
    EXPECT_EQ(bare.GetParaFormatAt(0), CParaFormat());
}

// --- records -----------------------------------------------------------------------------

Bytes StoreRow(CElementRow& row, int version) {
    return StoredBytes([&](CArchive& ar) { row.Store(ar, version); });
}

TEST_F(ElementRowTest, RowsStoreLoadAndStoreToTheSameBytes) {
    FixedGuids guids;  // rows and marks made by loads take the same identifier
    for (int version : {1, 2, 3, 4, 5}) {
        auto row = Row(L"ab \x4e2d\r3.14");
        CCharFormat bold = TestFormat();
        bold.bold = 1;
        bold.colour = 0x0000FF;
        row->GetAt(1)->format = bold;
        static_cast<CParaMark*>(row->GetAt(4))->paraFormat.alignment = kAlignJustify;
        static_cast<CParaMark*>(row->GetAt(4))->paraFormat.firstIndent = 420;
        Bytes first = StoreRow(*row, version);

        CElementRow loaded(m_doc.doc(), nullptr, 0);
        size_t used = LoadFromBytes(first, [&](CArchive& ar) { loaded.Load(ar, version); });
        EXPECT_EQ(used, first.size()) << version;
        EXPECT_EQ(Codes(loaded), Codes(*row)) << version;
        EXPECT_EQ(loaded.GetAt(1)->format, bold) << version;
        EXPECT_EQ(loaded.GetText(0, loaded.GetCount()), row->GetText(0, row->GetCount()));
        EXPECT_EQ(static_cast<CParaMark*>(loaded.GetAt(4))->paraFormat.firstIndent, 420);
        EXPECT_EQ(StoreRow(loaded, version), first) << version;
    }
}

TEST_F(ElementRowTest, ClipboardRowsKeepANewPathFileAndUndoRowsTheStoredOne) {
    for (int version : {1, 2, 3, 4}) {
        auto row = Row(L"ab");
        row->SetLevel(2);
        Bytes bytes = StoreRow(*row, version);
        CElementRow loaded(m_doc.doc(), nullptr, 0);
        const CString ownPath = loaded.GetPath();
        LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Load(ar, version); });
        EXPECT_EQ(loaded.GetLevel(), 2) << version;
        if (version <= 2)
            EXPECT_EQ(loaded.GetPath(), row->GetPath()) << version;
        else
            EXPECT_EQ(loaded.GetPath(), ownPath) << version;
        EXPECT_NE(loaded.GetPath(), CString());
    }
}

TEST_F(ElementRowTest, FileRecordsStoreFormatIndexesOfTheDocumentList) {
    auto row = Row(L"ab");
    CCharFormat red = TestFormat();
    red.colour = 0x0000FF;
    row->GetAt(1)->format = red;
    // The list holds neither format yet: storing registers them instead of writing index 0.
    Bytes bytes = StoreRow(*row, 1);
    ASSERT_EQ(m_doc.formats.GetCount(), 2);
    EXPECT_EQ(*m_doc.formats.GetAt(0), TestFormat());
    EXPECT_EQ(*m_doc.formats.GetAt(1), red);

    CElementRow loaded(m_doc.doc(), nullptr, 0);
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Load(ar, 1); });
    EXPECT_EQ(loaded.GetAt(0)->format, TestFormat());
    EXPECT_EQ(loaded.GetAt(1)->format, red);
}

TEST_F(ElementRowTest, DamagedFormatIndexesFallBack) {
    for (int i = 0; i < 5; ++i) {
        CCharFormat f = TestFormat();
        f.size = (int16_t)(100 + i);
        m_doc.formats.Add(f);
    }
    struct Case {
        int32_t index;
        int16_t size;  // of the format the element gets
    } cases[] = {
        {3, 103},      {7, 100},   // at or beyond the count: entry 0
        {5, 100},      {-1, 210},  // negative: the default format
        {-70000, 210},
    };
    for (const Case& c : cases) {
        // one letter: code, index, character
        RecordBuilder r;
        r.str(L"path").u8(0).i32(2);
        r.i16((int16_t)kRoleLatin).i32(c.index).i16(L'q');
        r.i16((int16_t)kCodeEndMark).i32(0).str(L"id").i32(4).i32(1000).i32(0).i32(0).i32(0).i32(0);
        r.u8(0).u8(0).i32(0).i32(0).i32(0);
        CElementRow row(m_doc.doc(), nullptr, 0);
        size_t used = LoadFromBytes(r.bytes, [&](CArchive& ar) { row.Load(ar, 1); });
        EXPECT_EQ(used, r.bytes.size());
        ASSERT_EQ(row.GetCount(), 2);
        EXPECT_EQ(row.GetAt(0)->format.size, c.size) << c.index;
    }
    // With an empty list every index gives the default format.
    m_doc.formats.DeleteAll();
    RecordBuilder r;
    r.str(L"p").u8(0).i32(1).i16((int16_t)kRoleLatin).i32(0).i16(L'q');
    CElementRow row(m_doc.doc(), nullptr, 0);
    try {
        LoadFromBytes(r.bytes, [&](CArchive& ar) { row.Load(ar, 1); });
    } catch (CException* e) {
        e->Delete();
    }
    EXPECT_EQ(row.GetAt(0)->format, CCharFormat());
}

TEST_F(ElementRowTest, DamagedRowsStopAndKeepWhatWasRead) {
    struct Case {
        const char* what;
        Bytes bytes;
        int cause;
        std::vector<WORD> kept;
    };
    auto letter = [](RecordBuilder& r) {
        CCharFormat f = TestFormat();
        r.i16((int16_t)kRoleLatin).append(StoredBytes([&](CArchive& ar) { f.Store(ar, 2); })).i16(L'x');
    };
    std::vector<Case> cases;
    {
        RecordBuilder r;
        r.str(L"p").u8(0).i32(3);
        letter(r);
        r.i16((int16_t)0xFF1F);  // a code without a class
        letter(r);
        cases.push_back({"unknown code", r.bytes, CArchiveException::badClass, {kRoleLatin, kCodeEndMark}});
    }
    {
        RecordBuilder r;
        r.str(L"p").u8(0).i32(0x7FFFFFFF);  // far more children than bytes
        letter(r);
        cases.push_back({"huge count", r.bytes, CArchiveException::endOfFile, {kCodeEndMark}});
    }
    {
        RecordBuilder r;
        r.str(L"p").u8(0).i32(-5);
        cases.push_back({"negative count", r.bytes, CArchiveException::endOfFile, {kCodeEndMark}});
    }
    {
        RecordBuilder r;
        r.str(L"p").u8(0).i32(2);
        letter(r);
        r.i16((int16_t)kRoleLatin).u8(0xFF);  // cut inside the second element
        cases.push_back({"cut short", r.bytes, CArchiveException::endOfFile, {kRoleLatin, kCodeEndMark}});
    }
    for (const Case& c : cases) {
        CElementRow row(m_doc.doc(), nullptr, 0);
        EXPECT_EQ(LoadFailureCause(c.bytes, [&](CArchive& ar) { row.Load(ar, 2); }), c.cause) << c.what;
        EXPECT_EQ(Codes(row), c.kept) << c.what;
    }
}

TEST_F(ElementRowTest, StoreRangeAndLoadRangeCopyARun) {
    auto source = Row(L"abc\rd");
    CCharFormat underlined = TestFormat();
    underlined.underline = kUnderlineDouble;
    source->GetAt(2)->format = underlined;
    Bytes bytes = StoredBytes([&](CArchive& ar) { source->StoreRange(ar, 1, 3); });
    auto target = Row(L"xy");
    int index = 1;
    LoadFromBytes(bytes, [&](CArchive& ar) { target->LoadRange(ar, 3, index); });
    EXPECT_EQ(index, 4);
    EXPECT_EQ(target->GetText(0, target->GetCount()), CString(L"xbc\ny"));
    EXPECT_EQ(target->GetAt(2)->format, underlined);
    EXPECT_EQ(target->GetAt(1)->GetParent(), target.get());
    // the pasted mark has an identifier of its own
    EXPECT_NE(static_cast<CParaMark*>(target->GetAt(3))->id, static_cast<CParaMark*>(source->GetAt(3))->id);
}

TEST_F(ElementRowTest, LoadRangeDropsEndMarksOfForeignData) {
    auto source = Row(L"a");
    Bytes bytes = StoredBytes([&](CArchive& ar) { source->StoreRange(ar, 0, 2); });  // with the end mark
    auto target = Row(L"z");
    int index = 0;
    LoadFromBytes(bytes, [&](CArchive& ar) { target->LoadRange(ar, 3, index); });
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Codes(*target), (std::vector<WORD>{kRoleLatin, kRoleLatin, kCodeEndMark}));
}

TEST_F(ElementRowTest, TruncatedRowsNeverCrash) {
    auto row = Row(L"a \x4e2d\r1.5");
    InsertStructure(*row, 2);
    RegisterTestStructure();
    for (int version : {1, 2, 3}) {
        Bytes full = StoreRow(*row, version);
        for (size_t n = 0; n < full.size(); ++n) {
            Bytes cut(full.begin(), full.begin() + n);
            CElementRow loaded(m_doc.doc(), nullptr, 0);
            const bool thrown = LoadIsRefused(cut, [&](CArchive& ar) { loaded.Load(ar, version); });
            EXPECT_TRUE(thrown) << version << " " << n;
            // whatever was read, the row ends with its end mark
            if (loaded.GetCount() > 0) {
                EXPECT_EQ(loaded.GetAt(loaded.GetCount() - 1)->m_kind, kCodeEndMark);
            }
        }
    }
    RegisterTextElementClass(kTestStructureCode, nullptr);
}

}  // namespace
