/*
 * Checks the inline elements of the text model against the fixture document: the factory that
 * turns a stored code into an element, the hook that registers an extra class for a code, how
 * format changes and row levels act on an element, how characters and marks measure, and the byte
 * layouts that marks, characters and positions write for each record version. Elements are made on
 * a bare row or with no parent and are never inserted, so each test owns what it creates.
 * LoadFromBytes returns the bytes consumed, which lets a test prove that a record is read exactly
 * to its end.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "control/text/CharElement.h"
#include "control/text/ElementFactory.h"
#include "control/text/EqPlaceholder.h"
#include "control/text/ParaMark.h"
#include "control/text/TextObjects.h"
#include "tests/control/text/TextFixture.h"

namespace {

// Adds nothing to TextTest; it only gives these tests a suite of their own.
class InlineElementTest : public TextTest {};

TEST_F(InlineElementTest, FactoryMakesTheClassOfEachCode) {
    // The factory's own table: without the text model's objects, which the control's set-up
    // (run by other tests of this program) installs.
    RemoveTextObjectClasses();
    // The row serves only as parent; the check that its count stays 0 shows the factory never
    // inserts what it makes.
    CElementRow row(m_doc.doc(), nullptr, 0);
    struct Case {
        WORD code;
        // Worked out by the dynamic_cast chain below, tried in that order; "other" marks an object
        // of none of the three classes, so an unexpected class fails instead of passing.
        const char* kind;  // "mark", "char", "placeholder" or "none"
    } cases[] = {
        {0xFF10, "mark"},
        {0xFF11, "mark"},
        {0xFF12, "mark"},
        {0xFF13, "char"},
        {0xFF1A, "char"},
        {0xFF1E, "char"},
        {0xFF1F, "none"},
        {0xFF20, "char"},
        {0xFF21, "char"},
        {0xFF24, "char"},
        {0xFF25, "none"},
        {0xFF40, "none"},
        {0xFF41, "placeholder"},
        {0xFF4C, "none"},
        {0xFF4D, "none"},
        {0xFF5A, "none"},
        {0xFF5F, "none"},
        {0xFF64, "none"},
        {0xFF66, "none"},
        {0xFFFF, "none"},
        {0xFF0F, "none"},
        {0, "none"},
        {131, "none"},
        {144, "none"},  // calculator items never come from records
        // classes of other libraries, not registered here
        {0xFF49, "none"},
        {0xFF61, "none"},
        {0xFF63, "none"},
        {0xFF65, "none"},
    };
    for (const Case& c : cases) {
        // The factory hands back a new object that the row does not hold, so unique_ptr frees it;
        // a null result means the code has no class.
        std::unique_ptr<CInlineElement> e(CreateTextElement(c.code, &row));
        std::string kind = !e                                       ? "none"
                           : dynamic_cast<CParaMark*>(e.get())      ? "mark"
                           : dynamic_cast<CCharElement*>(e.get())   ? "char"
                           : dynamic_cast<CEqPlaceholder*>(e.get()) ? "placeholder"
                                                                    : "other";
        // std::hex prints a failing code in the same hex form as the table.
        EXPECT_EQ(kind, c.kind) << std::hex << c.code;
        if (e) {
            EXPECT_EQ(e->m_kind, c.code);
            EXPECT_EQ(e->GetParent(), &row);
            EXPECT_EQ(e->GetDocument(), m_doc.doc());
            EXPECT_EQ(row.GetCount(), 0);
        }
    }
}

TEST_F(InlineElementTest, RegisteredClassesAreMadeWithTheirCode) {
    // Static so the lambdas, which capture nothing, can still reach it; it is reset first because
    // a static keeps its value if the test runs again.
    static int made;
    made = 0;
    // The made object is a plain CInlineElement, so the m_kind check below shows the factory sets
    // the code itself.
    EXPECT_TRUE(RegisterTextElementClass(kCodeDateField, [](CDocContext* d, CElementRow* p) -> CInlineElement* {
        ++made;
        return new CInlineElement(d, p);
    }));
    // codes outside the table cannot be given a class
    for (WORD code : {(WORD)0xFF1F, (WORD)0xFF4C, (WORD)0xFF64, (WORD)0xFF12, (WORD)0xFF14, (WORD)0xFF66})
        EXPECT_FALSE(
            RegisterTextElementClass(code, [](CDocContext*, CElementRow*) -> CInlineElement* { return nullptr; }))
            << std::hex << code;
    CElementRow row(m_doc.doc(), nullptr, 0);
    std::unique_ptr<CInlineElement> e(CreateTextElement(kCodeDateField, &row));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_kind, kCodeDateField);
    EXPECT_EQ(made, 1);
    // nullptr takes the class away again, so the next create gives null; without this the
    // registration would outlive the test.
    RegisterTextElementClass(kCodeDateField, nullptr);
    EXPECT_EQ(CreateTextElement(kCodeDateField, &row), nullptr);
}

TEST_F(InlineElementTest, FaceChangesApplyByClass) {
    // The two changes differ only in face, so each case shows whether a class takes a Chinese
    // face, a Latin face, both or neither.
    CFormatChange chinese;
    chinese.attribute = CFormatChange::kFace;
    chinese.face = kTestCjk;
    CFormatChange latin = chinese;
    latin.face = kTestLatin;
    struct Case {
        WORD code;
        bool takesChinese, takesLatin;
    } cases[] = {
        {kRoleSpace, true, true},      {kRoleLatin, false, true},       {kRoleFullStop, false, true},
        {kRoleLegacyCode, true, true}, {kRoleCjk, true, false},         {kRoleCjkClosing, true, false},
        {kRolePinyin, false, false},   {kRoleSymbolCode, false, false}, {kRoleUnicodeOther, false, false},
        {kCodeParaBreak, true, true},  {kCodeFraction, true, true},
    };
    for (const Case& c : cases) {
        CInlineElement e(m_doc.doc(), nullptr);
        e.m_kind = c.code;
        // The face is reset before each change so that the first change cannot make the second
        // look applied.
        e.format.face = L"Before";
        e.SetAttribute(chinese);
        EXPECT_EQ(e.format.face == kTestCjk, c.takesChinese) << std::hex << c.code;
        e.format.face = L"Before";
        e.SetAttribute(latin);
        EXPECT_EQ(e.format.face == kTestLatin, c.takesLatin) << std::hex << c.code;
    }
    // the other attributes apply to every element
    CInlineElement e(m_doc.doc(), nullptr);
    e.m_kind = kRolePinyin;
    CFormatChange change;
    change.attribute = CFormatChange::kSize;
    change.size = 333;
    e.SetAttribute(change);
    change.attribute = CFormatChange::kUnderline;
    change.underline = kUnderlineDots;
    e.SetAttribute(change);
    change.attribute = CFormatChange::kColour;
    change.colour = 0x00FF00;
    e.SetAttribute(change);
    // Attribute 8 is none of the handled ones, so the bold set with it must leave format.bold at
    // 0.
    change.attribute = 8;  // unknown: nothing
    change.bold = 1;
    e.SetAttribute(change);
    EXPECT_EQ(e.format.size, 333);
    EXPECT_EQ(e.format.underline, kUnderlineDots);
    EXPECT_EQ(e.format.colour, 0x00FF00u);
    EXPECT_EQ(e.format.bold, 0);
}

// Size 210 scales by level to 210, 210, 140 and 105, that is two thirds at level 2 and half at
// level 3; the enlarged size is one and a half times (315) only at levels 0 and 1.
TEST_F(InlineElementTest, SizesByRowLevel) {
    for (int level = 0; level <= 3; ++level) {
        CElementRow row(m_doc.doc(), nullptr, (uint8_t)level);
        CInlineElement e(m_doc.doc(), &row);
        e.format.size = 210;
        const int scaled[] = {210, 210, 140, 105};
        EXPECT_EQ(e.ScaleSizeForLevel(level), scaled[level]);
        EXPECT_EQ(e.GetLevelFontSize(), scaled[level]);
        EXPECT_EQ(e.GetEnlargedSize(), level <= 1 ? 315 : 210);
    }
    // Centre x is 10 + 31/2 = 25 by integer division, and centre y is lineTop 100 + 41/2 = 120, so
    // the centre follows the line, not y and height; ContainsPoint instead uses x, y, width and
    // height, which is why 41 and 125 fall outside.
    CInlineElement e(m_doc.doc(), nullptr);
    e.x = 10;
    e.width = 31;
    e.lineTop = 100;
    e.lineHeight = 41;
    e.y = 105;
    e.height = 20;
    EXPECT_EQ(e.GetCenter(), CPoint(25, 120));
    EXPECT_TRUE(e.ContainsPoint(CPoint(10, 105)));
    EXPECT_FALSE(e.ContainsPoint(CPoint(41, 105)));  // right and bottom edges excluded
    EXPECT_FALSE(e.ContainsPoint(CPoint(10, 125)));
}

// Widths come from the fixture's tables by character kind, so each case expects one table
// constant.
TEST_F(InlineElementTest, CharactersMeasureThroughTheWidthTables) {
    CElementRow row(m_doc.doc(), nullptr, 0);
    struct Case {
        wchar_t c;
        int width;
    } cases[] = {{L'a', kLetterWidth}, {L' ', kSpaceWidth}, {0x4E2D, kCjkWidth}};
    for (const Case& c : cases) {
        std::unique_ptr<CCharElement> e(row.CreateCharElement(c.c, TestFormat(), L"SimSun", kTestLatin));
        e->Measure();
        EXPECT_EQ(e->width, c.width);
        EXPECT_EQ(e->height, kLineHeight);
        EXPECT_EQ(e->ascent, kLineAscent);
    }
    // A paragraph break measures zero wide yet takes the full line height, so it holds its line
    // open without moving later elements along.
    CParaMark mark(m_doc.doc(), &row, kCodeParaBreak);
    mark.format = TestFormat();
    mark.Measure();
    EXPECT_EQ(mark.width, 0);
    EXPECT_EQ(mark.height, kLineHeight);
}

Bytes Store(CInlineElement& e, int version) {
    return StoredBytes([&](CArchive& ar) { e.Store(ar, version); });
}

TEST_F(InlineElementTest, MarkRecordsByVersion) {
    CParaMark mark(m_doc.doc(), nullptr, kCodeParaBreak);
    mark.format = TestFormat();
    mark.paraFormat.alignment = kAlignCentre;
    mark.paraFormat.rightIndent = 77;
    mark.value1 = 9;
    mark.value2 = 8;
    // The format and paragraph format are stored alone so the expected mark records can be built
    // from them byte for byte.
    const Bytes fmt3 = StoredBytes([&](CArchive& ar) { mark.format.Store(ar, 3); });
    const Bytes para = StoredBytes([&](CArchive& ar) { mark.paraFormat.Store(ar, 3); });

    // version 3: full format, id, two values, paragraph format
    RecordBuilder v3;
    v3.append(fmt3).str(mark.id).i32(9).i32(8).append(para);
    EXPECT_EQ(Store(mark, 3), v3.bytes);
    // version 1: format index, id, values, four reserved zeros, paragraph format
    RecordBuilder v1;
    // Version 1 writes format index 0 where version 3 writes the full format, which shows the
    // format is taken from the document list.
    v1.i32(0).str(mark.id).i32(9).i32(8).i32(0).i32(0).i32(0).i32(0).append(para);
    EXPECT_EQ(Store(mark, 1), v1.bytes);

    for (int version : {1, 2, 3, 4}) {
        Bytes bytes = Store(mark, version);
        CParaMark loaded(m_doc.doc(), nullptr, kCodeParaBreak);
        // Taken before the load so the test can tell whether Load replaced the id.
        const CString ownId = loaded.id;
        EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Load(ar, version); }), bytes.size());
        // a pasted mark keeps its new id; a file or undo mark takes the stored one
        EXPECT_EQ(loaded.id, version <= 2 ? mark.id : ownId) << version;
        EXPECT_EQ(loaded.value1, 9);
        EXPECT_EQ(loaded.paraFormat, mark.paraFormat);
        EXPECT_EQ(loaded.format, mark.format);
    }

    // Files of version 3 hold neither the values nor the reserved words.
    m_doc.SetFileVersion(3);
    RecordBuilder old;
    old.i32(0).str(L"old-id").append(para);
    CParaMark loaded(m_doc.doc(), nullptr, kCodeParaBreak);
    EXPECT_EQ(LoadFromBytes(old.bytes, [&](CArchive& ar) { loaded.Load(ar, 1); }), old.bytes.size());
    EXPECT_EQ(loaded.id, CString(L"old-id"));
    EXPECT_EQ(loaded.value1, 4);
    EXPECT_EQ(loaded.value2, 1000);
    EXPECT_EQ(loaded.paraFormat, mark.paraFormat);
}

TEST_F(InlineElementTest, OlderDocumentsHoldTwoByteCodes) {
    // The only format has different face and secondFace, so the loaded face shows which of the two
    // a character takes.
    m_doc.SetFileVersion(3);
    CCharFormat old = TestFormat();
    old.face = L"SimSun";
    old.secondFace = kTestLatin;
    m_doc.formats.DeleteAll();
    m_doc.formats.Add(old);
    struct Case {
        WORD code;
        uint8_t b0, b1;
        WORD newCode;
        wchar_t ch;
        const wchar_t* face;
    } cases[] = {
        // Latin classes take the character from the first byte and the older Latin face
        {kRoleLatin, 'Q', 0, kRoleLatin, L'Q', kTestLatin},
        {kRoleSpace, 0, 0, kRoleSpace, L' ', kTestLatin},
        // a legacy code of row FC becomes a symbol code in the control's symbol font
        {kRoleLegacyCode, 0xFC, 0xA1, kRoleSymbolCode, 0x221, L"QivSymbol"},
    };
    for (const Case& c : cases) {
        RecordBuilder r;
        // The old layout: format index, then the character as two single bytes instead of one
        // 16-bit value.
        r.i32(0).u8(c.b0).u8(c.b1);
        CCharElement e(m_doc.doc(), nullptr);
        e.m_kind = c.code;
        EXPECT_EQ(LoadFromBytes(r.bytes, [&](CArchive& ar) { e.Load(ar, 1); }), r.bytes.size());
        EXPECT_EQ(e.m_kind, c.newCode) << std::hex << c.code;
        EXPECT_EQ(e.ch, c.ch) << std::hex << c.code;
        EXPECT_EQ(e.format.face, CString(c.face)) << std::hex << c.code;
    }
    // undo snapshots of the same document use the current layout
    CCharElement e(m_doc.doc(), nullptr);
    e.m_kind = kRoleLatin;
    e.ch = L'z';
    Bytes bytes = Store(e, 2);
    CCharElement loaded(m_doc.doc(), nullptr);
    loaded.m_kind = kRoleLatin;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Load(ar, 2); });
    EXPECT_EQ(loaded.ch, L'z');
}

TEST_F(InlineElementTest, PositionsOccupyNoBytesOnTheClipboard) {
    CTextPos pos(7, L"row-path");
    // Versions 3 and 4 write nothing at all for a position; versions 1 and 2 write the index, then
    // the path.
    for (int version : {3, 4}) EXPECT_TRUE(StoredBytes([&](CArchive& ar) { pos.Store(ar, version); }).empty());
    for (int version : {1, 2}) {
        Bytes bytes = StoredBytes([&](CArchive& ar) { pos.Store(ar, version); });
        RecordBuilder r;
        r.i32(7).str(L"row-path");
        EXPECT_EQ(bytes, r.bytes);
        CTextPos loaded;
        LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Load(ar, version); });
        EXPECT_EQ(loaded, pos);
    }
    EXPECT_EQ(CTextPos(), CTextPos(0, L""));
    // Path comparison is case-sensitive, so these two positions differ.
    EXPECT_NE(CTextPos(1, L"a"), CTextPos(1, L"A"));
}

TEST_F(InlineElementTest, SelfContainedRecordsCarryTheGeometry) {
    CCharElement e(m_doc.doc(), nullptr);
    e.m_kind = kRoleLatin;
    e.ch = L'k';
    e.format = TestFormat();
    e.x = 1;
    e.y = 2;
    e.width = 3;
    e.height = 4;
    e.ascent = 5;
    e.lineHeight = 6;
    e.advance = 7;
    Bytes bytes = Store(e, 5);
    RecordBuilder r;
    // Version 5 writes a zero format word, x, y, width, height and ascent as 32-bit values, then
    // lineHeight, advance and the character as 16-bit ones; the loaded format shows that zero word
    // resolving to TestFormat.
    r.i32(0).i32(1).i32(2).i32(3).i32(4).i32(5).i16(6).i16(7).i16(L'k');
    EXPECT_EQ(bytes, r.bytes);
    CCharElement loaded(m_doc.doc(), nullptr);
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Load(ar, 5); }), bytes.size());
    EXPECT_EQ(loaded.advance, 7);
    EXPECT_EQ(loaded.ch, L'k');
    EXPECT_EQ(loaded.format, TestFormat());
}

}  // namespace
