// The formula structures as a whole: records of every class nested three deep in every
// record mode, formats inside structures through a document's format list, legacy
// layouts, damaged records, and the layout and caret rules of each class in terms of the
// measured text height H (never in pixels of one font).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "control/base/MemDC.h"
#include "control/base/TextContext.h"
#include "control/formula/FormulaBuilder.h"
#include "control/formula/FormulaRecords.h"
#include "control/formula/FormulaRowCommands.h"
#include "control/text/TextFrame.h"
#include "control/text/CharFormatList.h"
#include "control/text/ElementFactory.h"
#include "control/text/EqPlaceholder.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/support/TestDocument.h"

namespace {

// Constructing this registers the formula classes through InstallFormulaClasses. As the fixture's
// first member it is built before the document, so every test can create and load structures by
// code.
struct FormulaClasses {
    FormulaClasses() { InstallFormulaClasses(); }
};

// The 23 structure codes in the order the first test appends them and checks them back with
// GetCode. BuildNested walks this list cyclically by index.
const WORD kEveryStructure[] = {
    kCodeAccent,  kCodeBigOperator, kCodeEqText,         kCodePreScripts,      kCodeScripts,      kCodeLimits,
    kCodeRadical, kCodeFraction,    kCodeOverDecoration, kCodeUnderDecoration, kCodeLabeledArrow, kCodeFence,
    kCodeMatrix,  kCodeColumnCalc,  kCodeLongDivision,   kCodeShortDivision,   kCodeBraceGroup,   kCodeOneToManyMap,
    kCodeEvalBar, kCodeBraKet,      kCodeSetDiagram,     kCodeSetMapping,      kCodeAtomDiagram};

// A default character format with only its size set to 240. Each test builds every structure and
// box from it, so the expected sizes come from the H that Measure derives from this format.
CCharFormat PlainModelFormat() {
    CCharFormat f;
    f.size = 240;
    return f;
}

// One structure of the code for the row, with every box it can have, built through the
// builder API.
CInlineElement* Build(WORD code, CElementRow* row, const CCharFormat& f) {
    // Each case creates the structure on the given row with NewStructure and then calls Init with
    // arguments that switch on every box the class offers. The element is returned without being
    // appended, so the caller either appends it to a row or owns it. A code outside the list gives
    // nullptr.
    switch (code) {
    case kCodeAccent: return NewAccent(row, f, 3, L'x');
    // The big operator is given its symbol directly, and a text run is given its letters directly;
    // neither goes through a NewStructure and Init pair.
    case kCodeBigOperator: return NewBigOperator(row, f, 0x2211);
    case kCodeEqText: return NewTextRun(row, f, L"sin");
    case kCodePreScripts: {
        auto* s = NewStructure<CEqPreScripts>(row, f);
        s->Init(true, true);
        return s;
    }
    case kCodeScripts: {
        auto* s = NewStructure<CEqScripts>(row, f);
        s->Init(true, true);
        return s;
    }
    case kCodeLimits: {
        auto* s = NewStructure<CEqLimits>(row, f);
        // Only the first flag is set here. The caret test builds its own limits with both flags so
        // that it has an upper and a lower limit to move between.
        s->Init(true, false);
        return s;
    }
    case kCodeRadical: {
        auto* s = NewStructure<CEqRadical>(row, f);
        s->Init(true);
        return s;
    }
    case kCodeFraction: {
        auto* s = NewStructure<CEqFraction>(row, f);
        s->Init();
        return s;
    }
    case kCodeOverDecoration: {
        auto* s = NewStructure<CEqOverDecoration>(row, f);
        s->Init(10);
        return s;
    }
    case kCodeUnderDecoration: {
        auto* s = NewStructure<CEqUnderDecoration>(row, f);
        s->Init(9);
        return s;
    }
    case kCodeLabeledArrow: {
        auto* s = NewStructure<CEqLabeledArrow>(row, f);
        s->Init(3, true, true);
        return s;
    }
    case kCodeFence: {
        auto* s = NewStructure<CEqFence>(row, f);
        s->Init(3, 2);
        return s;
    }
    case kCodeMatrix: {
        auto* s = NewStructure<CEqMatrix>(row, f);
        // Four rows by four columns. The caret and click tests rely on this construction having a
        // dotted row at row 2.
        s->Init(2, 4, 4, 1, 1, 1);
        return s;
    }
    case kCodeColumnCalc: {
        auto* s = NewStructure<CEqColumnCalc>(row, f);
        // Twelve rule flags with only index 1 set, so row 1 of the three rows is ruled.
        // ColumnArithmeticRules uses the same array.
        const uint8_t flags[12] = {0, 1};
        s->Init(3, flags);
        return s;
    }
    case kCodeLongDivision: {
        auto* s = NewStructure<CEqLongDivision>(row, f);
        // The first argument is the row count and the second is the digits value that
        // DivisionRules varies.
        s->Init(4, 0);
        return s;
    }
    case kCodeShortDivision: {
        auto* s = NewStructure<CEqShortDivision>(row, f);
        s->Init(3);
        return s;
    }
    case kCodeBraceGroup: {
        auto* s = NewStructure<CEqBraceGroup>(row, f);
        // Three rows. The last two arguments are the left and right kinds that BraceGroupAxes
        // varies.
        s->Init(3, 1, 0);
        return s;
    }
    case kCodeOneToManyMap: {
        auto* s = NewStructure<CEqOneToManyMap>(row, f);
        s->Init(2, 1, 0, 1);
        return s;
    }
    case kCodeEvalBar: {
        auto* s = NewStructure<CEqEvalBar>(row, f);
        s->Init(true, true);
        return s;
    }
    case kCodeBraKet: {
        auto* s = NewStructure<CEqBraKet>(row, f);
        // A bra-ket has no Init call here. MakeEmpty leaves both its boxes empty.
        s->MakeEmpty();
        return s;
    }
    case kCodeSetDiagram: {
        auto* s = NewStructure<CEqSetDiagram>(row, f);
        s->Init(2, 3);
        s->fillColour = 0x00FFEEDD;
        return s;
    }
    case kCodeSetMapping: {
        auto* s = NewStructure<CEqSetMapping>(row, f);
        s->Init(2, 3, true);
        return s;
    }
    case kCodeAtomDiagram: {
        auto* s = NewStructure<CEqAtomDiagram>(row, f);
        s->Init(3);
        return s;
    }
    // Any code not handled above yields no element.
    default: return nullptr;
    }
}

// The structure of kEveryStructure[k] with a digit in each box, holding in its first box
// the next class, which holds the one after it: three levels of nesting.
CInlineElement* BuildNested(int k, CElementRow* row, const CCharFormat& f, int depth) {
    // The modulo wraps the index around. For example, the last code at k = 22 nests the accent
    // from k = 23 % 23 = 0 in its first box.
    const WORD code = kEveryStructure[k % std::size(kEveryStructure)];
    CInlineElement* s = Build(code, row, f);
    std::vector<CElementRow*> boxes;
    // GetBoxes fills the vector in the class's own box order. Only boxes[0] receives the next
    // level.
    s->GetBoxes(boxes);
    // The digit goes in before the nested structure, so in the first box the child sits after the
    // "7".
    for (CElementRow* box : boxes) AppendText(box, L"7", f);
    // The test calls this with depth 1, so the recursion builds levels 1, 2 and 3 and then stops.
    // The child is created with boxes[0] as its row before it is appended there. A class with no
    // boxes ends the chain early.
    if (depth < 3 && !boxes.empty()) AppendElement(boxes[0], BuildNested(k + 1, boxes[0], f, depth + 1));
    return s;
}

// The bytes with every row path (a GUID string) blanked: modes 3 to 5 give loaded rows
// identifiers of their own.
Bytes WithoutPaths(Bytes bytes) {
    // The path is 36 characters stored at two bytes each, which gives 72 bytes.
    constexpr size_t kGuidBytes = 2 * 36;
    // The bound makes sure the four marker bytes and all 72 text bytes lie inside the buffer. A
    // match needs the four marker bytes ending in the length 36, a zero high byte in the first
    // character, and a hyphen at byte 16 of the text, which is the ninth character. Only the text
    // bytes are zeroed. The marker and length stay in place, so record sizes and offsets are
    // unchanged.
    for (size_t i = 0; i + 4 + kGuidBytes <= bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xFE && bytes[i + 2] == 0xFF && bytes[i + 3] == 36 &&
            bytes[i + 4 + 16] == '-' && bytes[i + 5] == 0)
            std::fill(bytes.begin() + i + 4, bytes.begin() + i + 4 + kGuidBytes, 0);
    return bytes;
}

// The member order matters: classes is constructed before doc and destroyed after it.
class FormulaModelTest : public ::testing::Test {
protected:
    FormulaClasses classes;
    CTestDocument doc;
};

TEST_F(FormulaModelTest, EveryStructureNestedThreeDeepStoresAndLoadsByteForByteInEveryMode) {
    CElementRow row(&doc, nullptr, 0);
    // The row keeps an end mark as its last element. A row of n structures therefore has n + 1
    // elements, which is why the check below stops at GetCount() - 1.
    row.EnsureEndMark(PlainModelFormat());
    for (int k = 0; k < (int)std::size(kEveryStructure); ++k)
        AppendElement(&row, BuildNested(k, &row, PlainModelFormat(), 1));
    for (int k = 0; k < row.GetCount() - 1; ++k) EXPECT_EQ(kEveryStructure[k], row.GetAt(k)->GetCode()) << k;
    // Measure runs once over the whole row. This lays out every class while it is nested inside
    // other classes before anything is stored.
    row.Measure();  // every class measures while nested

    // Emptying the list and registering again leaves the list holding exactly the formats this row
    // uses, registered for file records.
    doc.GetCharFormatList()->DeleteAll();
    row.RegisterFormats(kRecordFile);
    // samePaths is true only for the file and undo modes. In the other modes the loaded rows get
    // new path identifiers, so the comparison blanks them. The fourth entry stores in clipboard
    // mode and loads with the alternate clipboard mode, which checks that the alternate reader
    // accepts the same bytes.
    const struct {
        int storeMode, loadMode;
        bool samePaths;
    } modes[] = {{kRecordFile, kRecordFile, true},
                 {kRecordUndo, kRecordUndo, true},
                 {kRecordClipboard, kRecordClipboard, false},
                 {kRecordClipboard, kRecordClipboardAlt, false},
                 {kRecordSelfContained, kRecordSelfContained, false}};
    for (const auto& m : modes) {
        const Bytes first = StoredBytes([&](CArchive& ar) { row.Store(ar, m.storeMode); });
        CElementRow copy(&doc, nullptr, 0);
        // Comparing used with the size of the stored bytes shows that Load consumes exactly what
        // Store wrote, with no trailing or missing fields in any class at any depth.
        const size_t used = LoadFromBytes(first, [&](CArchive& ar) { copy.Load(ar, m.loadMode); });
        EXPECT_EQ(first.size(), used) << "mode " << m.loadMode;
        // The copy is stored again in the same mode. The two byte runs can only match if every
        // field survived the load.
        const Bytes second = StoredBytes([&](CArchive& ar) { copy.Store(ar, m.storeMode); });
        if (m.samePaths)
            EXPECT_EQ(first, second) << "mode " << m.loadMode;
        else
            EXPECT_EQ(WithoutPaths(first), WithoutPaths(second)) << "mode " << m.loadMode;
    }
}

// A document stores its format list ahead of its pages and every element of the pages
// as an index into it: a format first seen while the pages are written cannot reach the
// file. Each structure registers the formats inside its boxes beforehand.
TEST_F(FormulaModelTest, AFormattedCharacterInsideEveryStructureKeepsItsFormatThroughSaveAndReopen) {
    // Two formats that differ from the plain one in a single field each: the colour, or the bold
    // flag.
    CCharFormat coloured = PlainModelFormat();
    coloured.colour = 0x0000C0;
    CCharFormat bold = PlainModelFormat();
    bold.bold = 1;

    CElementRow row(&doc, nullptr, 0);
    row.EnsureEndMark(PlainModelFormat());
    // The cases of the report: a coloured numerator and a bold subscript.
    auto* fraction = NewStructure<CEqFraction>(&row, PlainModelFormat());
    fraction->Init();
    AppendText(fraction->numerator, L"3", coloured);
    AppendElement(&row, fraction);
    auto* scripts = NewStructure<CEqScripts>(&row, PlainModelFormat());
    scripts->Init(false, true);
    AppendText(scripts->lower, L"2", bold);
    AppendElement(&row, scripts);
    // And one of every other class, coloured in its last box (bold in the accented letter).
    for (WORD code : kEveryStructure) {
        CInlineElement* s = Build(code, &row, PlainModelFormat());
        std::vector<CElementRow*> boxes;
        s->GetBoxes(boxes);
        if (!boxes.empty()) AppendText(boxes.back(), L"5", coloured);
        // The accent's accented letter is a child element rather than a box, so its format is set
        // directly instead of through AppendText.
        if (code == kCodeAccent) static_cast<CEqAccent*>(s)->child->format = bold;
        AppendElement(&row, s);
    }

    // Written the way a document writes: register, the list, then the rows.
    CCharFormatList* list = doc.GetCharFormatList();
    // The writing order follows a document: clear the list, register the row's formats, store the
    // list, then store the row. Storing the row without registering first would leave the box
    // formats out of the list.
    list->DeleteAll();
    row.RegisterFormats(kRecordFile);
    const Bytes file = StoredBytes([&](CArchive& ar) {
        list->Store(ar, kRecordFile);
        row.Store(ar, kRecordFile);
    });

    // The reopened document starts with an empty list, so every format it sees comes from the
    // stored list.
    CTestDocument reopened;
    CElementRow loaded(&reopened, nullptr, 0);
    LoadFromBytes(file, [&](CArchive& ar) {
        reopened.GetCharFormatList()->Load(ar, kRecordFile, &reopened);
        loaded.Load(ar, kRecordFile);
    });
    ASSERT_EQ(row.GetCount(), loaded.GetCount());
    auto* f = static_cast<CEqFraction*>(loaded.GetAt(0));
    // Index 0 of each box holds a leading element, so the first typed character sits at index 1.
    EXPECT_EQ(0x0000C0u, (uint32_t)f->numerator->GetAt(1)->format.colour);
    auto* sc = static_cast<CEqScripts*>(loaded.GetAt(1));
    EXPECT_TRUE(sc->lower->GetAt(1)->format.bold);
    // The loop starts after the fraction and the scripts and stops before the row's end mark.
    for (int i = 2; i < loaded.GetCount() - 1; ++i) {
        CInlineElement* s = loaded.GetAt(i);
        std::vector<CElementRow*> boxes;
        s->GetBoxes(boxes);
        if (!boxes.empty()) {
            CElementRow* last = boxes.back();
            // The "5" is the last typed element of the box. Since the end mark is at GetCount() -
            // 1, the "5" is at GetCount() - 2.
            EXPECT_EQ(0x0000C0u, (uint32_t)last->GetAt(last->GetCount() - 2)->format.colour)
                << std::hex << s->GetCode();
        }
        if (s->GetCode() == kCodeAccent) {
            EXPECT_TRUE(static_cast<CEqAccent*>(s)->child->format.bold);
        }
    }
}

// Counts in records are checked and nesting is bounded: a damaged record fails with an
// archive exception instead of reading past its arrays or exhausting the stack.
TEST_F(FormulaModelTest, DamagedRecordsAreRefused) {
    CElementRow row(&doc, nullptr, 0);
    row.EnsureEndMark(PlainModelFormat());
    // The i16 count at an offset after the base record, and a value out of range.
    const struct {
        WORD code;
        size_t offset;
        int16_t value;
    } cases[] = {{kCodeMatrix, 2, 11},     {kCodeMatrix, 4, 0},        {kCodeBraceGroup, 0, 11},
                 {kCodeBraceGroup, 0, -1}, {kCodeLongDivision, 0, 13}, {kCodeShortDivision, 0, 1},
                 {kCodeColumnCalc, 0, 13}, {kCodeColumnCalc, 0, -2}};
    // A bare element with the same format. Its stored length is the size of the base record that
    // the structure records here start with, and that length is where the offsets above are
    // counted from.
    CInlineElement base(&doc, &row);
    base.format = PlainModelFormat();
    const size_t baseLength = StoredBytes([&](CArchive& ar) { base.Store(ar, kRecordUndo); }).size();
    for (const auto& c : cases) {
        std::unique_ptr<CInlineElement> s(Build(c.code, &row, PlainModelFormat()));
        Bytes bytes = StoredBytes([&](CArchive& ar) { s->Store(ar, kRecordUndo); });
        // The value is copied as two bytes in host byte order.
        memcpy(&bytes[baseLength + c.offset], &c.value, 2);
        // CreateTextElement builds a fresh, empty element of the same code to read the damaged
        // bytes into.
        std::unique_ptr<CInlineElement> loaded(CreateTextElement(c.code, &row));
        EXPECT_ANY_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { loaded->Load(ar, kRecordUndo); }))
            << std::hex << c.code << " count " << std::dec << c.value;
    }

    // Fences nested deeper than any editing reaches.
    CElementRow deep(&doc, nullptr, 0);
    deep.EnsureEndMark(PlainModelFormat());
    CElementRow* holder = &deep;
    // Each fence is created on the box of the previous one, so the chain is kMaxFormulaNesting + 5
    // levels deep.
    for (int i = 0; i < kMaxFormulaNesting + 5; ++i) {
        auto* fence = NewStructure<CEqFence>(holder, PlainModelFormat());
        fence->Init(3, 3);
        AppendElement(holder, fence);
        holder = fence->box;
    }
    // Storing the deep chain succeeds. Only the load is expected to refuse it.
    const Bytes bytes = StoredBytes([&](CArchive& ar) { deep.Store(ar, kRecordUndo); });
    CElementRow loaded(&doc, nullptr, 0);
    EXPECT_ANY_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Load(ar, kRecordUndo); }));
}

// Sizes in terms of the structure's measured text height H, for empty boxes (each H/2
// wide) and a few filled ones.
TEST_F(FormulaModelTest, SizesFollowTheTextHeight) {
    CElementRow row(&doc, nullptr, 0);
    row.EnsureEndMark(PlainModelFormat());
    // The lambda measures the structure and then takes ownership of it, because none of these
    // structures is appended to the row.
    auto measured = [&](CInlineElement* s) {
        s->Measure();
        return std::unique_ptr<CInlineElement>(s);
    };
    auto f = measured(Build(kCodeFraction, &row, PlainModelFormat()));
    const int h = f->GetTextHeight();
    ASSERT_GT(h, 0);
    // H is read from the measured fraction and reused for every class below. All the structures
    // share the same format, so they share the same H.
    EXPECT_EQ(h, f->width) << "an empty fraction is H wide";

    // Radical: a small index leaves radicand + 270 by radicand height + 40.
    auto* radical = NewStructure<CEqRadical>(&row, PlainModelFormat());
    radical->Init(true);
    auto* tall = NewStructure<CEqFraction>(radical->radicand, PlainModelFormat());
    tall->Init();
    AppendElement(radical->radicand, tall);
    auto r = measured(radical);
    // The two assertions guard the precondition of the 270 and 40 allowances: the index must be no
    // wider than 117 and no taller than half the radicand height plus 40.
    ASSERT_LE(radical->index->width, 117);
    ASSERT_LE(radical->index->height, (radical->radicand->height + 40) / 2);
    EXPECT_EQ(radical->radicand->width + 270, radical->width);
    EXPECT_EQ(radical->radicand->height + 40, radical->height);
    // A wide index widens it by the excess over 117.
    AppendText(radical->index, L"12345", PlainModelFormat());
    radical->Measure();
    EXPECT_EQ(radical->radicand->width + 270 + radical->index->width - 117, radical->width);

    // Scripts: B.w + max(P.w, Q.w) + H/20; the script boxes take the script level.
    auto* scripts = NewStructure<CEqScripts>(&row, PlainModelFormat());
    scripts->Init(true, true);
    AppendText(scripts->upper, L"123", PlainModelFormat());
    auto s = measured(scripts);
    // Level 2 is the script level. The expectation on the next line treats the upper box, which
    // holds "123", as the wider of the two script boxes.
    EXPECT_EQ(2, scripts->upper->GetLevel());
    EXPECT_EQ(scripts->base->width + scripts->upper->width + h / 20, scripts->width);
    // Pre-scripts: H/10 at the left end.
    auto* pre = NewStructure<CEqPreScripts>(&row, PlainModelFormat());
    pre->Init(true, false);
    auto p = measured(pre);
    // This pre-scripts has only an upper box. The H/10 at the left end is both part of the width
    // and the upper box's x position once the structure is placed at 0.
    EXPECT_EQ(pre->base->width + pre->upper->width + h / 10, pre->width);
    pre->Place(0, 0);
    EXPECT_EQ(h / 10, pre->upper->x);
    // Limits overlap the base by trunc(0.1 H) above and trunc(0.2 H) below.
    auto* limits = NewStructure<CEqLimits>(&row, PlainModelFormat());
    limits->Init(true, true);
    auto l = measured(limits);
    limits->Place(0, 0);
    // The cast truncates toward zero. With H = 275, -0.1 * H = -27.5 becomes -27, and -0.2 * H =
    // -55 stays -55.
    EXPECT_EQ(limits->upper->y + limits->upper->height + (int)(-0.1 * h), limits->base->y);
    EXPECT_EQ(limits->base->y + limits->base->height + (int)(-0.2 * h), limits->lower->y);

    // Over decorations add H/4 for kind 12 and H/2 otherwise; under decorations 210.
    for (uint16_t kind : {0, 12, 14}) {
        auto* over = NewStructure<CEqOverDecoration>(&row, PlainModelFormat());
        over->Init(kind);
        auto o = measured(over);
        EXPECT_EQ(over->box->height + (kind == 12 ? h / 4 : h / 2), over->height) << kind;
    }
    auto* under = NewStructure<CEqUnderDecoration>(&row, PlainModelFormat());
    under->Init(10);
    auto u = measured(under);
    EXPECT_EQ(under->box->height + 210, under->height);
    // The under decoration is at least 105 wide even when its box is narrower.
    EXPECT_EQ(std::max(105, under->box->width), under->width);

    // Fence margins 131 and 13.
    auto* fence = NewStructure<CEqFence>(&row, PlainModelFormat());
    fence->Init(3, 0);
    auto fe = measured(fence);
    // For a fence, 131 on the left and 13 on the right are added to the box width.
    EXPECT_EQ(fence->box->width + 131 + 13, fence->width);

    // A 2 x 1 matrix without delimiters is cw + H/2 wide.
    auto* matrix = NewStructure<CEqMatrix>(&row, PlainModelFormat());
    // The second and third arguments are the row and column counts. Only cell (0, 0) is filled,
    // and it is the widest cell of the single column.
    matrix->Init(0, 2, 1, 0, 0, 0);
    AppendText(matrix->Cell(0, 0), L"123", PlainModelFormat());
    auto m = measured(matrix);
    EXPECT_EQ(matrix->Cell(0, 0)->width + h / 2, matrix->width);
    matrix->Place(0, 0);
    // The H/2 extra width is split into H/4 on each side, which is why the cell starts at x = H/4
    // once placed at 0.
    EXPECT_EQ(h / 4, matrix->Cell(0, 0)->x);

    // An arrow without boxes is H + H/4 wide and H high.
    auto* arrow = NewStructure<CEqLabeledArrow>(&row, PlainModelFormat());
    arrow->Init(1, false, false);
    auto a = measured(arrow);
    EXPECT_EQ(h + h / 4, arrow->width);
    EXPECT_EQ(h, arrow->height);

    // An empty bra-ket is 3H/2 and two empty boxes wide.
    auto* braket = NewStructure<CEqBraKet>(&row, PlainModelFormat());
    braket->MakeEmpty();
    auto b = measured(braket);
    // With H = 200: 300 for the bra-ket's own strokes plus two empty boxes of 100 each, giving
    // 500.
    EXPECT_EQ(h * 3 / 2 + 2 * (h / 2), braket->width);
}

// The caret tables: each move from a box lands at the start (index 1) or the end
// (count - 1) of another box, or leaves the structure (false).
TEST_F(FormulaModelTest, CaretWalksFollowEachStructuresTable) {
    CElementRow row(&doc, nullptr, 0);
    row.EnsureEndMark(PlainModelFormat());
    enum Move { kLeft, kRight, kUp, kDown };
    // The caret is first set to index 1 of the box it starts from. Each Caret*From call then
    // returns whether the caret stayed inside the structure and, if so, where it went.
    auto move = [](CInlineElement* s, Move m, CElementRow* from, CTextPos& caret) {
        caret = CTextPos(1, from->GetPath());
        switch (m) {
        case kLeft: return s->CaretLeftFrom(caret, from);
        case kRight: return s->CaretRightFrom(caret, from);
        case kUp: return s->CaretUpFrom(caret, from);
        default: return s->CaretDownFrom(caret, from);
        }
    };
    struct Expect {
        CInlineElement* s;
        Move m;
        CElementRow* from;
        CElementRow* to;  // null: the caret leaves
        bool atEnd;
        const char* what;
    };
    auto* radical = static_cast<CEqRadical*>(Build(kCodeRadical, &row, PlainModelFormat()));
    AppendText(radical->index, L"3", PlainModelFormat());
    auto* bare = NewStructure<CEqRadical>(&row, PlainModelFormat());
    bare->Init(false);
    auto* scripts = static_cast<CEqScripts*>(Build(kCodeScripts, &row, PlainModelFormat()));
    auto* upperOnly = NewStructure<CEqScripts>(&row, PlainModelFormat());
    upperOnly->Init(true, false);
    auto* pre = static_cast<CEqPreScripts*>(Build(kCodePreScripts, &row, PlainModelFormat()));
    auto* limits = NewStructure<CEqLimits>(&row, PlainModelFormat());
    limits->Init(true, true);
    auto* bar = static_cast<CEqEvalBar*>(Build(kCodeEvalBar, &row, PlainModelFormat()));
    // The cast structures keep their Build layout: the 4 × 4 dotted matrix, three brace rows, four
    // long-division rows, three short-division lines and three column-arithmetic rows.
    auto* dotted = static_cast<CEqMatrix*>(Build(kCodeMatrix, &row, PlainModelFormat()));  // 4 x 4, dotted row 2
    auto* braces = static_cast<CEqBraceGroup*>(Build(kCodeBraceGroup, &row, PlainModelFormat()));
    auto* longDiv = static_cast<CEqLongDivision*>(Build(kCodeLongDivision, &row, PlainModelFormat()));
    auto* shortDiv = static_cast<CEqShortDivision*>(Build(kCodeShortDivision, &row, PlainModelFormat()));
    auto* column = static_cast<CEqColumnCalc*>(Build(kCodeColumnCalc, &row, PlainModelFormat()));
    auto* braket = static_cast<CEqBraKet*>(Build(kCodeBraKet, &row, PlainModelFormat()));
    auto* arrow = static_cast<CEqLabeledArrow*>(Build(kCodeLabeledArrow, &row, PlainModelFormat()));
    auto* over = static_cast<CEqOverDecoration*>(Build(kCodeOverDecoration, &row, PlainModelFormat()));
    // None of these structures is appended to the row, so this vector frees them when the test
    // ends.
    std::vector<std::unique_ptr<CInlineElement>> owned;
    for (CInlineElement* s :
         std::initializer_list<CInlineElement*>{radical, bare, scripts, upperOnly, pre, limits, bar, dotted, braces,
                                                longDiv, shortDiv, column, braket, arrow, over})
        owned.emplace_back(s);

    const Expect table[] = {
        {radical, kLeft, radical->radicand, radical->index, true, "radical: Left enters the index at its end"},
        {radical, kLeft, radical->index, nullptr, false, "radical: Left from the index leaves"},
        {radical, kRight, radical->index, radical->radicand, false, "radical: Right from the index"},
        {radical, kUp, radical->radicand, radical->index, true, "radical: Up"},
        {bare, kLeft, bare->radicand, nullptr, false, "radical without index leaves"},
        {scripts, kUp, scripts->base, scripts->upper, false, "scripts: Up from the base enters P"},
        {scripts, kDown, scripts->base, scripts->lower, false, "scripts: Down enters Q"},
        {scripts, kLeft, scripts->upper, scripts->base, true, "scripts: Left from P"},
        {scripts, kUp, scripts->lower, scripts->base, true, "scripts: Up from Q"},
        {scripts, kRight, scripts->upper, nullptr, false, "scripts: Right leaves"},
        {upperOnly, kDown, upperOnly->base, nullptr, false, "scripts without Q: Down leaves"},
        {pre, kLeft, pre->base, pre->upper, true, "pre-scripts: Left from the base"},
        {pre, kRight, pre->lower, pre->base, false, "pre-scripts: Right from Q"},
        {pre, kDown, pre->base, pre->lower, true, "pre-scripts: Down"},
        {limits, kUp, limits->lower, limits->base, false, "limits: Up from the lower limit"},
        {limits, kLeft, limits->upper, nullptr, false, "limits: Left leaves"},
        {bar, kRight, bar->base, bar->upper, false, "bar: Right enters the upper limit"},
        {bar, kLeft, bar->lower, bar->base, true, "bar: Left from a limit"},
        {dotted, kUp, dotted->Cell(3, 1), dotted->Cell(1, 1), false, "dotted matrix: Up skips the dots"},
        {dotted, kDown, dotted->Cell(1, 2), dotted->Cell(3, 2), false, "dotted matrix: Down skips the dots"},
        {dotted, kLeft, dotted->Cell(0, 2), dotted->Cell(0, 1), true, "matrix: Left"},
        {dotted, kRight, dotted->Cell(0, 3), nullptr, false, "matrix: Right from the last column"},
        {braces, kDown, braces->rows[1], braces->rows[2], false, "brace group: Down"},
        {braces, kUp, braces->rows[0], nullptr, false, "brace group: Up from the first row"},
        {longDiv, kUp, longDiv->divisor, longDiv->rows[0], false, "long division: Up from the divisor"},
        {longDiv, kDown, longDiv->divisor, longDiv->rows[2], false, "long division: Down from the divisor"},
        {longDiv, kLeft, longDiv->rows[3], longDiv->divisor, true, "long division: Left from a row"},
        {longDiv, kRight, longDiv->divisor, longDiv->rows[1], false, "long division: Right to the dividend"},
        {shortDiv, kLeft, shortDiv->lines[0], shortDiv->divisors[0], true, "short division: Left"},
        {shortDiv, kLeft, shortDiv->lines[2], nullptr, false, "short division: Left from the last line"},
        {shortDiv, kDown, shortDiv->divisors[0], shortDiv->divisors[1], false, "short division: Down divisors"},
        {column, kUp, column->rows[2], column->rows[1], false, "column arithmetic: Up"},
        {column, kLeft, column->rows[1], nullptr, false, "column arithmetic: Left leaves"},
        {braket, kRight, braket->bra, braket->ket, false, "bra-ket: Right"},
        {braket, kLeft, braket->ket, braket->bra, true, "bra-ket: Left"},
        {arrow, kUp, arrow->lower, arrow->upper, false, "arrow: Up from the lower label"},
        {arrow, kUp, arrow->upper, nullptr, false, "arrow: Up from the upper label leaves"},
        {over, kUp, over->box, nullptr, false, "decoration: every move leaves"},
    };
    for (const Expect& e : table) {
        CTextPos caret;
        const bool moved = move(e.s, e.m, e.from, caret);
        EXPECT_EQ(e.to != nullptr, moved) << e.what;
        // A move that left the structure, or that was expected to leave, has no position to check.
        if (!e.to || !moved) continue;
        EXPECT_EQ(e.to->GetPath(), caret.path) << e.what;
        // atEnd means the caret lands just before the box's end mark at GetCount() - 1. Otherwise
        // it lands at index 1, just after the leading element.
        EXPECT_EQ(e.atEnd ? e.to->GetCount() - 1 : 1, caret.index) << e.what;
    }
}

// Documents of file version 3 store record version 1 in an older layout: under
// decorations with the older kind numbers, large operators with private codes and
// fences with one kind for both sides. Storing again writes the new forms.
TEST_F(FormulaModelTest, OlderDocumentsAreMapped) {
    CTestDocument old;
    // The old file version is set before any row or record is built. The expected mappings below
    // depend on the document's version, as the last section shows.
    old.SetFileVersion(kFileVersionOld);
    ASSERT_EQ(kFileVersionOld, old.GetFileVersion());
    CElementRow row(&old, nullptr, 0);
    row.EnsureEndMark(PlainModelFormat());
    CInlineElement base(&old, &row);
    // The base record written by the old document starts each hand-built record.
    const Bytes head = StoredBytes([&](CArchive& ar) { base.Store(ar, kRecordFile); });
    // The lambda returns the stored bytes of an empty formula box, used as the box field of the
    // hand-built records.
    auto box = [&]() {
        CFormulaBox empty(&old, nullptr, 1);
        empty.InitEmpty(PlainModelFormat());
        return StoredBytes([&](CArchive& ar) { empty.Store(ar, kRecordFile); });
    };

    // Under decoration: u16 kind, box.
    for (auto [stored, expected] : {std::pair<uint16_t, uint16_t>{8, 10}, {2, 4}, {0, 0}, {9, 0}, {44, 0}}) {
        Bytes record = RecordBuilder().append(head).bytes;
        // The u16 kind is written low byte first.
        record.push_back((uint8_t)stored);
        record.push_back((uint8_t)(stored >> 8));
        const Bytes b = box();
        record.insert(record.end(), b.begin(), b.end());
        CEqUnderDecoration under(&old, &row);
        LoadFromBytes(record, [&](CArchive& ar) { under.Load(ar, kRecordFile); });
        EXPECT_EQ(expected, under.kind) << stored;
    }
    // Large operator.
    for (auto [stored, expected] :
         {std::pair<uint16_t, uint16_t>{0xFBE4, 0x222B}, {0xFBE0, 0x2211}, {0xFBFA, 0x2210}, {0x2211, 0}}) {
        // A large-operator record is the base record followed by a u16 symbol. A symbol outside
        // the mapped set loads as 0 in an old document, even one that a current document reads as
        // it stands.
        Bytes record = head;
        record.push_back((uint8_t)stored);
        record.push_back((uint8_t)(stored >> 8));
        CEqBigOperator op(&old, &row);
        LoadFromBytes(record, [&](CArchive& ar) { op.Load(ar, kRecordFile); });
        EXPECT_EQ(expected, op.symbol) << std::hex << stored;
    }
    // Fence: one i16 kind, then the box; re-stored with two kinds.
    Bytes record = RecordBuilder().append(head).i16(2).append(box()).bytes;
    CEqFence fence(&old, &row);
    LoadFromBytes(record, [&](CArchive& ar) { fence.Load(ar, kRecordFile); });
    // The single stored kind is copied to both sides when loaded.
    EXPECT_EQ(2, fence.leftKind);
    EXPECT_EQ(2, fence.rightKind);
    const Bytes again = StoredBytes([&](CArchive& ar) { fence.Store(ar, kRecordFile); });
    const Bytes twoKinds = RecordBuilder().append(head).i16(2).i16(2).bytes;
    // The re-stored record must begin with the base record and two i16 kinds, and its box must
    // follow them.
    ASSERT_GT(again.size(), twoKinds.size());
    EXPECT_EQ(twoKinds, Bytes(again.begin(), again.begin() + twoKinds.size())) << "stored with two kinds";

    // The same records of a current document are read as they stand.
    CElementRow current(&doc, nullptr, 0);
    CEqBigOperator op(&doc, &current);
    // A base record from the current document, so the symbol after it is read without any mapping.
    const Bytes head2 = StoredBytes([&](CArchive& ar) { CInlineElement(&doc, &current).Store(ar, kRecordFile); });
    Bytes sum = head2;
    // The two bytes, low byte first, form 0x2211, and op.symbol holds exactly that value after
    // loading.
    sum.push_back(0x11);
    sum.push_back(0x22);
    LoadFromBytes(sum, [&](CArchive& ar) { op.Load(ar, kRecordFile); });
    EXPECT_EQ(0x2211, op.symbol);
}

TEST_F(FormulaModelTest, MatrixRowsAndColumnsMoveAsWholes) {
    CElementRow row(&doc, nullptr, 0);
    row.EnsureEndMark(PlainModelFormat());
    CEqMatrix m(&doc, &row);
    m.format = PlainModelFormat();
    // Three rows by two columns, with the letters a, b and c in column 0 so rows can be told
    // apart.
    m.Init(0, 3, 2, 0, 0, 0);
    AppendText(m.Cell(0, 0), L"a", PlainModelFormat());
    AppendText(m.Cell(1, 0), L"b", PlainModelFormat());
    AppendText(m.Cell(2, 0), L"c", PlainModelFormat());
    CFormulaBox* oldRow1 = m.Cell(1, 0);
    // AddRow(0) inserts a row after row 0. The new row 1 holds only its leading element and end
    // mark, a count of 2, and the old row 1 moves to row 2.
    m.AddRow(0);
    ASSERT_EQ(4, m.rows);
    EXPECT_EQ(2, m.Cell(1, 0)->GetCount()) << "the new row is empty";
    EXPECT_EQ(oldRow1, m.Cell(2, 0));
    // The row count goes from 4 to 2. The old row 1 moves from row 2 to row 1 when row 1 is
    // removed, and then to row 0 when row 0 is removed.
    m.RemoveRow(1);
    m.RemoveRow(0);
    EXPECT_EQ(2, m.rows);
    EXPECT_EQ(oldRow1, m.Cell(0, 0)) << "old row 1 is the first row";
    // Slots beyond the current row count are cleared rather than left pointing at moved boxes.
    EXPECT_EQ(nullptr, m.cells[2][0]) << "the vacated row is empty";
    // Adding after the last row appends a row, bringing the count back to 3.
    m.AddRow(1);  // the last row: appended
    EXPECT_EQ(2, m.Cell(2, 0)->GetCount());
    // AddColumn(0) inserts an empty column after column 0, so the new column 1 has a count of 2 in
    // every row.
    m.AddColumn(0);
    EXPECT_EQ(3, m.columns);
    EXPECT_EQ(2, m.Cell(0, 1)->GetCount());
    // GetColumnOfBox and GetRowOfBox find a box's position again, matching Cell's (row, column)
    // order.
    EXPECT_EQ(1, m.GetColumnOfBox(m.Cell(2, 1)));
    EXPECT_EQ(2, m.GetRowOfBox(m.Cell(2, 1)));
    m.RemoveColumn(0);
    EXPECT_EQ(2, m.columns);
    // Removing a column clears the slot that had been the last column.
    EXPECT_EQ(nullptr, m.cells[0][2]);
    // The equal-widths byte survives store and load.
    m.equalWidths = 1;
    const Bytes bytes = StoredBytes([&](CArchive& ar) { m.Store(ar, kRecordUndo); });
    CEqMatrix copy(&doc, &row);
    LoadFromBytes(bytes, [&](CArchive& ar) { copy.Load(ar, kRecordUndo); });
    EXPECT_EQ(1, copy.equalWidths);
    EXPECT_EQ(3, copy.rows);
}

TEST_F(FormulaModelTest, LabelledArrowRecordCarriesPresenceFlags) {
    CElementRow row(&doc, nullptr, 0);
    CEqLabeledArrow arrow(&doc, &row);
    arrow.format = PlainModelFormat();
    // Kind 18 with no upper label and a lower label. The lower label is set at the script level,
    // like script boxes.
    arrow.Init(18, false, true);
    EXPECT_EQ(2, arrow.lower->GetLevel()) << "labels are set at the script level";
    CInlineElement base(&doc, &row);
    base.format = PlainModelFormat();
    // The record is the base record, the i16 kind, an i32 presence flag for each label, and then
    // only the boxes that are present. Here that is just the lower label.
    const Bytes expected = RecordBuilder()
                               .append(StoredBytes([&](CArchive& ar) { base.Store(ar, kRecordUndo); }))
                               .i16(18)
                               .i32(0)
                               .i32(1)
                               .append(StoredBytes([&](CArchive& ar) { arrow.lower->Store(ar, kRecordUndo); }))
                               .bytes;
    EXPECT_EQ(expected, StoredBytes([&](CArchive& ar) { arrow.Store(ar, kRecordUndo); }));
}

TEST_F(FormulaModelTest, BraceGroupAxes) {
    CElementRow row(&doc, nullptr, 0);
    row.EnsureEndMark(PlainModelFormat());
    // Each pair is a left and a right kind. The height and width rules are checked for all three,
    // and the ascent rule splits on left == 1.
    for (auto [left, right] : {std::pair<uint8_t, uint8_t>{1, 0}, {2, 2}, {0, 5}}) {
        CEqBraceGroup g(&doc, &row);
        g.format = PlainModelFormat();
        g.Init(3, left, right);
        // Rows of unequal height: a fraction in the last row.
        auto* tall = NewStructure<CEqFraction>(g.rows[2], PlainModelFormat());
        tall->Init();
        AppendElement(g.rows[2], tall);
        g.Measure();
        g.Place(0, 0);
        const int h = g.GetTextHeight();
        // The three rows are stacked with H/2 between neighbours, so two gaps of H/2 are added.
        EXPECT_EQ(g.rows[2]->height + g.rows[1]->height + g.rows[0]->height + 2 * (h / 2), g.height);
        // Row 2 holds the fraction and is therefore the widest row. The width is that row plus the
        // left and right bands.
        EXPECT_EQ(g.GetLeftBand() + g.GetRightBand() + g.rows[2]->width, g.width);
        if (left == 1) {
            // With a left kind of 1, the ascent is half the height plus H/3. With H = 240, that is
            // height / 2 + 80.
            EXPECT_EQ(g.height / 2 + h / 3, g.ascent);
            continue;
        }
        // Each row's axis is taken H/3 above its baseline. The group's axis, ascent - H/3, must
        // lie within 1 of the midpoint of the first and last rows' axes.
        const int first = g.rows[0]->y + g.rows[0]->ascent - h / 3, last = g.rows[2]->y + g.rows[2]->ascent - h / 3;
        EXPECT_NEAR((first + last) / 2.0, g.ascent - h / 3, 1.0) << "the axis lies midway";
    }
    CEqBraceGroup g(&doc, &row);
    g.format = PlainModelFormat();
    g.Init(3, 1, 1);
    CFormulaBox* second = g.rows[1];
    CFormulaBox* third = g.rows[2];
    // The rows go [r0, r1, r2], then [r0, new, r1, r2]. Two removals at 1 take out the new row and
    // then r1, leaving [r0, r2] with slot 2 cleared.
    g.AddRow(0);
    EXPECT_EQ(second, g.rows[2]);
    g.RemoveRow(1);
    g.RemoveRow(1);
    EXPECT_EQ(2, g.rowCount);
    EXPECT_EQ(third, g.rows[1]);
    EXPECT_EQ(nullptr, g.rows[2]);
}

TEST_F(FormulaModelTest, DivisionRules) {
    CElementRow row(&doc, nullptr, 0);
    row.EnsureEndMark(PlainModelFormat());
    // Each pair is a row count and the expected number of subtraction rules. All four pairs fit
    // (count - 2) / 2 in integer division, where 1 gives 0.
    for (auto [count, rules] : {std::pair<int, int>{1, 0}, {4, 1}, {6, 2}, {12, 5}}) {
        CEqLongDivision d(&doc, &row);
        d.format = PlainModelFormat();
        d.Init((int16_t)count, 0);
        EXPECT_EQ(rules, d.SubtractionRuleCount()) << count;
    }
    // The allowance added to the dividend and divisor widths is 226 when digits is 1 and 278 when
    // digits is 0.
    for (auto [digits, allowance] : {std::pair<uint8_t, int>{1, 226}, {0, 278}}) {
        CEqLongDivision d(&doc, &row);
        d.format = PlainModelFormat();
        d.Init(1, digits);
        AppendText(d.rows[0], L"144", PlainModelFormat());
        d.Measure();
        EXPECT_EQ(d.rows[0]->width + d.divisor->width + allowance, d.width);
    }
    CEqLongDivision grow(&doc, &row);
    grow.format = PlainModelFormat();
    grow.Init(10, 0);
    // Rows are added and removed two at a time: 10 becomes 12, and two removals bring it to 8.
    grow.AddRows();
    EXPECT_EQ(12, grow.rowCount);
    grow.RemoveRows();
    grow.RemoveRows();
    EXPECT_EQ(8, grow.rowCount);

    // Short division: 12 18 over 2 3 right-align in two columns gw + 105 apart.
    CEqShortDivision s(&doc, &row);
    s.format = PlainModelFormat();
    s.Init(2);
    // In "12 18" the elements at 1 to 5 are '1', '2', ' ', '1', '8'. In "2 3" the elements at 1 to
    // 3 are '2', ' ', '3'. The right edges compared below are therefore those of the digit groups.
    AppendText(s.lines[0], L"12 18", PlainModelFormat());
    AppendText(s.lines[1], L"2 3", PlainModelFormat());
    s.Measure();
    s.Place(0, 0);
    int gw = 0, gap = 0;
    // GetColumnParams reports the group width and the column spacing. The spacing is expected to
    // be the group width plus 105.
    s.GetColumnParams(gw, gap);
    EXPECT_EQ(gw + 105, gap);
    auto rightOf = [](CElementRow* line, int i) { return line->GetAt(i)->x + line->GetAt(i)->width; };
    EXPECT_EQ(rightOf(s.lines[0], 2), rightOf(s.lines[1], 1)) << "12 over 2";
    EXPECT_EQ(rightOf(s.lines[0], 5), rightOf(s.lines[1], 3)) << "18 over 3";
    EXPECT_EQ(rightOf(s.lines[0], 2) + gap, rightOf(s.lines[0], 5));
    // The ascent comes from the first line or the first divisor, whichever is larger.
    EXPECT_EQ(std::max(s.lines[0]->ascent, s.divisors[0]->ascent), s.ascent);
    // AddRow on the last line gives the old last line a divisor; RemoveRow takes it away.
    s.AddRow(1);
    EXPECT_EQ(3, s.lineCount);
    EXPECT_NE(nullptr, s.divisors[1]);
    s.RemoveRow(2);
    EXPECT_EQ(2, s.lineCount);
    EXPECT_EQ(nullptr, s.divisors[1]);
}

TEST_F(FormulaModelTest, ColumnArithmeticRules) {
    CElementRow row(&doc, nullptr, 0);
    row.EnsureEndMark(PlainModelFormat());
    CEqColumnCalc c(&doc, &row);
    c.format = PlainModelFormat();
    const uint8_t flags[12] = {0, 1};
    c.Init(3, flags);
    // The rows hold " 123", "+45" and " 123". Only row 1 is ruled, by the flags from Build.
    for (int i = 0; i < 3; ++i) AppendText(c.rows[i], i == 1 ? L"+45" : L" 123", PlainModelFormat());
    c.Measure();
    // The ascent stacks row 0, 52, row 1 and another 52, so the baseline lies below the ruled
    // row's allowance.
    EXPECT_EQ(c.rows[0]->height + 52 + c.rows[1]->height + 52, c.ascent) << "52 below the first ruled row";
    const int cell = c.GetCellWidth();
    // " 123" takes four cells and "+45" takes three. In each row the leading element and the first
    // character share cell 0.
    EXPECT_EQ(4 * cell, c.rows[0]->width) << "blank and placeholder share the first cell";
    EXPECT_EQ(3 * cell, c.rows[1]->width) << "sign and placeholder share the first cell";
    c.Place(0, 0);
    // Placed at 0, the first character starts at x = 157, and each following cell is one cell
    // width further along.
    EXPECT_EQ(157, c.rows[0]->GetAt(1)->x);
    EXPECT_EQ(157 + 2 * cell, c.rows[0]->GetAt(3)->x);

    // The record always carries twelve flag bytes.
    CInlineElement base(&doc, &row);
    base.format = PlainModelFormat();
    const size_t head = StoredBytes([&](CArchive& ar) { base.Store(ar, kRecordUndo); }).size();
    const Bytes bytes = StoredBytes([&](CArchive& ar) { c.Store(ar, kRecordUndo); });
    // The i16 row count comes right after the base record, and the flag bytes follow it. Flags 0
    // and 1 read back as written.
    EXPECT_EQ(0, bytes[head + 2 + 0]);
    EXPECT_EQ(1, bytes[head + 2 + 1]);
    CEqColumnCalc two(&doc, &row);
    two.format = PlainModelFormat();
    // With nullptr for the flags, the record still holds twelve flag bytes. The expected size is
    // the base record, 2 bytes of count, 12 flag bytes and two stored rows.
    two.Init(2, nullptr);
    const Bytes small = StoredBytes([&](CArchive& ar) { two.Store(ar, kRecordUndo); });
    EXPECT_EQ(head + 2 + 12 + 2 * StoredBytes([&](CArchive& ar) { two.rows[0]->Store(ar, kRecordUndo); }).size(),
              small.size());

    // Inserting after row 0 moves row 1's rule to row 2 with its row.
    CFormulaSlot* ruled = c.rows[1];
    // Inserting after row 0 moves the ruled row and its flag together from index 1 to index 2.
    c.InsertRow(0);
    EXPECT_EQ(4, c.rowCount);
    EXPECT_EQ(0, c.ruleFlags[1]);
    EXPECT_EQ(1, c.ruleFlags[2]);
    EXPECT_EQ(ruled, c.rows[2]);
    // Removing row 2 removes the ruled row. The flag at 2 is then 0 because the row that slides in
    // was not ruled.
    c.RemoveRow(2);
    EXPECT_EQ(0, c.ruleFlags[2]) << "a removed row takes its rule with it";
    // Without flags the baseline lies below row 1; a single row below itself.
    CEqColumnCalc plain(&doc, &row);
    plain.format = PlainModelFormat();
    plain.Init(1, nullptr);
    plain.Measure();
    // With no flags and a single row, the baseline is that row's height plus 52.
    EXPECT_EQ(plain.rows[0]->height + 52, plain.ascent);
}

// A click in the fraction's H/4 margin strips puts the caret beside it; a click on a
// decoration always lands in its box.
TEST_F(FormulaModelTest, ClicksResolveToBoxesOrBesideTheStructure) {
    CElementRow row(&doc, nullptr, 0);
    row.EnsureEndMark(PlainModelFormat());
    std::unique_ptr<CEqFraction> f(static_cast<CEqFraction*>(Build(kCodeFraction, &row, PlainModelFormat())));
    f->Measure();
    // Placing at 1000, 1000 makes the click coordinates absolute. The left margin strip covers x
    // from 1000 to 1000 + H/4 - 1, and the right strip begins at width - H/4.
    f->Place(1000, 1000);
    const int h = f->GetTextHeight();
    CTextPos pos;
    EXPECT_FALSE(f->HitTestPos(1000 + h / 4 - 1, 1000 + f->height / 2, pos));
    EXPECT_FALSE(f->HitTestPos(1000 + f->width - h / 4, 1000 + f->height / 2, pos));
    // A click just inside the top edge lands in the numerator, and one just inside the bottom edge
    // lands in the denominator.
    EXPECT_TRUE(f->HitTestPos(1000 + f->width / 2, 1000 + 1, pos));
    EXPECT_EQ(f->numerator->GetPath(), pos.path);
    EXPECT_TRUE(f->HitTestPos(1000 + f->width / 2, 1000 + f->height - 1, pos));
    EXPECT_EQ(f->denominator->GetPath(), pos.path);

    std::unique_ptr<CEqMatrix> m(static_cast<CEqMatrix*>(Build(kCodeMatrix, &row, PlainModelFormat())));
    m->Measure();
    m->Place(0, 0);
    // Cell (2, 1) lies in Build's dotted row. A click at its centre still resolves, but to some
    // other box.
    CFormulaBox* dots = m->Cell(2, 1);
    EXPECT_TRUE(m->HitTestPos(dots->x + dots->width / 2, dots->y + dots->height / 2, pos));
    EXPECT_NE(dots->GetPath(), pos.path) << "the dotted row is never entered";

    std::unique_ptr<CEqUnderDecoration> u(
        static_cast<CEqUnderDecoration*>(Build(kCodeUnderDecoration, &row, PlainModelFormat())));
    u->Measure();
    u->Place(0, 0);
    // A point near the bottom-left corner, below the box, still returns the box itself.
    EXPECT_TRUE(u->HitTestPos(1, u->height - 1, pos));
    EXPECT_EQ(u->box->GetPath(), pos.path);
}

}  // namespace

namespace {

// Pixels of the colour (or, with inverse, of any other colour) in a drawing of the
// structure in the mode on white.
int PixelsOf(CInlineElement* s, CQivDoc* doc, int mode, COLORREF colour, bool inverse = false) {
    // The drawing is made on a 200 × 200 white memory DC, at scale 1.0 and offset 10, 10. The text
    // context is restored before its scope ends, so pixels are counted on the finished drawing.
    // Counting uses exact colour equality, which inverse turns into inequality.
    CMemDC dc(200, 200, RGB(255, 255, 255));
    {
        CTextContext tc(doc, &dc);
        s->Draw(&dc, 1.0, 10, 10, mode, &tc);
        tc.Restore(&dc);
    }
    int count = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if ((::GetPixel(dc.GetSafeHdc(), x, y) == colour) != inverse) ++count;
    return count;
}

}  // namespace

// Empty boxes show the grey marker on screen (draw mode 1) only; the structures' own
// strokes are drawn in every mode.
TEST_F(FormulaModelTest, EmptyBoxesShowGreyMarkersOnScreenOnly) {
    CElementRow row(&doc, nullptr, 0);
    row.EnsureEndMark(PlainModelFormat());
    // For each listed class, screen mode must show some grey and export mode none. Export mode
    // must still draw something that is not white, namely the structure's own strokes.
    for (WORD code : {kCodeFraction, kCodeMatrix, kCodeBraceGroup, kCodeLongDivision, kCodeBraKet}) {
        std::unique_ptr<CInlineElement> s(Build(code, &row, PlainModelFormat()));
        s->Measure();
        s->Place(0, 0);
        EXPECT_GT(PixelsOf(s.get(), &doc, kDrawScreen, kEmptySlotGray), 0) << std::hex << code;
        EXPECT_EQ(0, PixelsOf(s.get(), &doc, kDrawExport, kEmptySlotGray)) << std::hex << code;
        EXPECT_GT(PixelsOf(s.get(), &doc, kDrawExport, RGB(255, 255, 255), true), 0) << std::hex << code;
    }
}

// The row commands at a text's caret: they find the structure directly after the caret,
// else the innermost one whose box holds the caret, keep to the limits, offer nothing
// with a selection and leave the caret where a teacher continues.
TEST_F(FormulaModelTest, RowCommandsActOnTheStructureAtTheCaret) {
    CTextFrame text(&doc, nullptr, kKindTextBoxParagraph, 100000, 10000, kAlignLeft);
    text.SetCurrentCharFormat(PlainModelFormat());
    text.SetCaretPos(CTextPos(0, text.GetPath()));
    // At the top level the text frame itself is the row a structure is inserted into.
    CElementRow* row = text.BeginStructureInsert();
    ASSERT_EQ(&text, row);
    auto* m = NewStructure<CEqMatrix>(row, PlainModelFormat());
    m->Init(2, 3, 2, 0, 0, 0);
    // The second argument is the box that receives the caret, as the assertion on the next line
    // confirms.
    text.InsertStructure(m, m->Cell(2, 1));
    ASSERT_EQ(text.FindRow(text.GetCaretPos()), m->Cell(2, 1));

    EXPECT_TRUE(CanRunFormulaRowCommand(&text, FormulaRowCommand::kMatrixRemoveRow));
    EXPECT_FALSE(CanRunFormulaRowCommand(&text, FormulaRowCommand::kBraceGroupAddRow)) << "no brace group here";
    // Removing a row from three leaves two. The caret was in the removed last row and moves to the
    // same column of the row above.
    EXPECT_TRUE(RunFormulaRowCommand(&text, FormulaRowCommand::kMatrixRemoveRow));
    EXPECT_EQ(2, m->rows);
    EXPECT_EQ(m->Cell(1, 1)->GetPath(), text.GetCaretPos().path) << "the row above when the last row went";
    // With two rows left, removing a row is no longer offered.
    EXPECT_FALSE(CanRunFormulaRowCommand(&text, FormulaRowCommand::kMatrixRemoveRow)) << "two rows at least";
    EXPECT_TRUE(RunFormulaRowCommand(&text, FormulaRowCommand::kMatrixAddColumn));
    EXPECT_EQ(3, m->columns);
    EXPECT_EQ(2, m->Cell(0, 2)->GetCount());

    // The caret directly before the structure: its last row, the caret staying; directly
    // after it, in the body text, there is no structure to act on.
    text.SetCaretPos(CTextPos(0, text.GetPath()));
    EXPECT_TRUE(RunFormulaRowCommand(&text, FormulaRowCommand::kMatrixAddRow));
    EXPECT_EQ(3, m->rows);
    EXPECT_EQ(CTextPos(0, text.GetPath()), text.GetCaretPos());
    EXPECT_TRUE(RunFormulaRowCommand(&text, FormulaRowCommand::kMatrixRemoveRow));
    EXPECT_EQ(2, m->rows);
    EXPECT_EQ(CTextPos(0, text.GetPath()), text.GetCaretPos());
    // At index 1 the caret is after the matrix in the body text. There the add-row command is
    // neither offered nor run.
    text.SetCaretPos(CTextPos(1, text.GetPath()));
    EXPECT_FALSE(CanRunFormulaRowCommand(&text, FormulaRowCommand::kMatrixAddRow));
    EXPECT_FALSE(RunFormulaRowCommand(&text, FormulaRowCommand::kMatrixAddRow));
    text.SetCaretPos(CTextPos(0, text.GetPath()));
    EXPECT_TRUE(RunFormulaRowCommand(&text, FormulaRowCommand::kMatrixAddRow));
    EXPECT_EQ(3, m->rows);

    // A matrix directly after the caret inside a cell of another comes before the one
    // that holds the caret.
    auto* inner = NewStructure<CEqMatrix>(m->Cell(1, 1), PlainModelFormat());
    inner->Init(2, 2, 2, 0, 0, 0);
    AppendElement(m->Cell(1, 1), inner);
    // Index 1 of the cell is just after its leading element, so the inner matrix is directly after
    // the caret. It is chosen before the outer matrix that holds the caret.
    text.SetCaretPos(CTextPos(1, m->Cell(1, 1)->GetPath()));
    EXPECT_TRUE(RunFormulaRowCommand(&text, FormulaRowCommand::kMatrixAddColumn));
    EXPECT_EQ(3, inner->columns);
    EXPECT_EQ(3, m->columns) << "the holding matrix keeps its columns";
    // With a selection in the cell no row command is offered.
    text.SetSelection(CTextPos(2, m->Cell(1, 1)->GetPath()), CTextPos(1, m->Cell(1, 1)->GetPath()));
    EXPECT_FALSE(CanRunFormulaRowCommand(&text, FormulaRowCommand::kMatrixAddRow));
    EXPECT_FALSE(CanRunFormulaRowCommand(&text, FormulaRowCommand::kMatrixAddColumn));
    text.SetCaretPos(CTextPos(0, text.GetPath()));

    // A dotted matrix offers no row or column command.
    m->dottedRow = 1;
    EXPECT_FALSE(CanRunFormulaRowCommand(&text, FormulaRowCommand::kMatrixAddRow));
    EXPECT_FALSE(CanRunFormulaRowCommand(&text, FormulaRowCommand::kMatrixRemoveColumn));

    // Column arithmetic inside a matrix cell: the innermost structure answers.
    m->dottedRow = 0;
    auto* c = NewStructure<CEqColumnCalc>(m->Cell(0, 0), PlainModelFormat());
    c->Init(3, nullptr);
    AppendElement(m->Cell(0, 0), c);
    text.SetCaretPos(CTextPos(1, c->rows[2]->GetPath()));
    // The column arithmetic is the innermost structure holding the caret, so it answers first. It
    // drops from three rows to two, and the caret moves to the new last row.
    EXPECT_TRUE(RunFormulaRowCommand(&text, FormulaRowCommand::kColumnCalcRemoveRow));
    EXPECT_EQ(2, c->rowCount);
    EXPECT_EQ(c->rows[1]->GetPath(), text.GetCaretPos().path);
    // With two rows, column arithmetic refuses to remove another. The matrix row command is still
    // offered because the matrix has three rows and its cell also holds the caret.
    EXPECT_FALSE(CanRunFormulaRowCommand(&text, FormulaRowCommand::kColumnCalcRemoveRow));
    EXPECT_TRUE(CanRunFormulaRowCommand(&text, FormulaRowCommand::kMatrixRemoveRow)) << "the cell holds the caret too";
}
