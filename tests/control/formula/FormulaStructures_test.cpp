// The formula structures the calculator builds: fraction, fence and one-to-many map,
// their layout rules and the map's branch insertion.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "control/formula/EqFence.h"
#include "control/formula/EqFraction.h"
#include "control/formula/EqOneToManyMap.h"
#include "control/formula/EqScripts.h"
#include "control/formula/FormulaRecords.h"
#include "control/text/ElementFactory.h"
#include "control/tools/CalcRowOps.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"

namespace {

// Builds a box for a structure's slot: InitEmpty prepares the empty box, then the digits go in
// from index 1, which is why later checks read the first digit at GetAt(1).
CFormulaBox* NewBox(CInlineElement* owner, const wchar_t* digits) {
    auto box = new CFormulaBox(nullptr, owner, 1);
    box->InitEmpty(CCharFormat());
    int at = 1;
    // InsertCalcText moves at past what it inserts; in the record test at goes from 0 to 2 after
    // "12".
    InsertCalcText(*box, at, digits, CCharFormat());
    return box;
}

TEST(FormulaStructures, FractionStacksCentredBoxesAroundItsBar) {
    CElementRow row(nullptr, nullptr, 0);
    CEqFraction fraction(nullptr, &row);
    fraction.numerator = NewBox(&fraction, L"1");
    fraction.denominator = NewBox(&fraction, L"123");
    // The denominator "123" is wider than the numerator "1", so it sets the width. With h = 240
    // the checks below expect a width 120 more than the denominator, a gap of 60 between the boxes
    // and an ascent of numerator height + 60 + 30.
    fraction.Measure();
    const int h = fraction.GetTextHeight();
    ASSERT_GT(h, 0);
    EXPECT_EQ(fraction.denominator->width + h / 2, fraction.width);
    EXPECT_EQ(fraction.numerator->height + h / 4 + fraction.denominator->height, fraction.height);
    EXPECT_EQ(fraction.numerator->height + h / 4 + h / 8, fraction.ascent);
    // With h = 240 the denominator's y is 2000 + numerator height + 90 − 60 + 30, so it starts
    // just under the 60 gap below the numerator.
    fraction.Place(1000, 2000);
    EXPECT_EQ(2000, fraction.numerator->y);
    EXPECT_EQ(1000 + (fraction.width - fraction.numerator->width) / 2, fraction.numerator->x);
    EXPECT_EQ(2000 + fraction.ascent - h / 4 + h / 8, fraction.denominator->y);
    EXPECT_TRUE(fraction.HasCode(132));
    EXPECT_FALSE(fraction.HasCode(kCodeFraction));
    // Moving down from the numerator puts the caret in the denominator's path; from the
    // denominator there is no lower row, so the call fails and the caret stays where FindRow still
    // resolves it.
    CTextPos caret(1, fraction.numerator->GetPath());
    EXPECT_TRUE(fraction.CaretDownFrom(caret, fraction.numerator));
    EXPECT_EQ(fraction.denominator->GetPath(), caret.path);
    EXPECT_FALSE(fraction.CaretDownFrom(caret, fraction.denominator));
    EXPECT_EQ(fraction.denominator, fraction.FindRow(caret));
}

TEST(FormulaStructures, FenceMarginsDependOnItsDelimiters) {
    CElementRow row(nullptr, nullptr, 0);
    const struct {
        int16_t left, right;
        int margins;
    } cases[] = {{3, 3, 262}, {2, 0, 144}, {0, 0, 26}, {1, 1, 262}};
    for (const auto& c : cases) {
        CEqFence fence(nullptr, &row);
        fence.leftKind = c.left;
        fence.rightKind = c.right;
        fence.box = NewBox(&fence, L"42");
        fence.Measure();
        EXPECT_EQ(fence.box->width + c.margins, fence.width) << c.left << "," << c.right;
        // Delimiters widen the fence but leave its height equal to the box's.
        EXPECT_EQ(fence.box->height, fence.height);
        fence.Place(0, 0);
        EXPECT_EQ(c.left ? 131 : 13, fence.box->x);
    }
}

TEST(FormulaStructures, MapCentresItsRootUnderTheOuterBranches) {
    CElementRow row(nullptr, nullptr, 0);
    CEqOneToManyMap map(nullptr, &row);
    // The first argument sets branchCount. Per the record test, the third and fourth arguments
    // reach upwardStyle and the root's frameFlag.
    map.Init(1, 0, 5, 0);
    EXPECT_EQ(1, map.branchCount);
    // Each InsertBranch adds one branch after the one passed, so two calls take the count from 1
    // to 3.
    map.InsertBranch(map.branches[0]);
    map.InsertBranch(map.branches[1]);
    ASSERT_EQ(3, map.branchCount);
    for (int i = 0; i < 3; ++i) {
        int at = 1;
        // The outer branches get the same text "1234" and the middle one "+", so the root's
        // centring between the outer centres can be told apart from centring on the whole row.
        InsertCalcText(*map.branches[i], at, i == 1 ? L"+" : L"1234", CCharFormat());
    }
    int at = 1;
    InsertCalcText(*map.root, at, L"5", CCharFormat());
    map.Measure();
    map.Place(0, 0);
    // Branches side by side 210 apart, the root 210 below the row, centred between the
    // outer branches' centres.
    EXPECT_EQ(map.branches[0]->x + map.branches[0]->width + CEqOneToManyMap::kGap, map.branches[1]->x);
    const int c0 = map.branches[0]->x + map.branches[0]->width / 2;
    const int c2 = map.branches[2]->x + map.branches[2]->width / 2;
    EXPECT_EQ((c0 + c2) / 2 - map.root->width / 2, map.root->x);
    const int rowBottom =
        std::max({map.branches[0]->y + map.branches[0]->height, map.branches[1]->y + map.branches[1]->height});
    EXPECT_EQ(rowBottom + CEqOneToManyMap::kGap, map.root->y);
    // The root stands below: the map's baseline is the root's.
    EXPECT_EQ(map.root->y + map.root->ascent, map.y + map.ascent);
    EXPECT_EQ(map.root, map.FindRow(CTextPos(0, map.root->GetPath())));
}

TEST(FormulaStructures, ABranchAtANestedRootGoesBesideItsBox) {
    CElementRow row(nullptr, nullptr, 0);
    CEqOneToManyMap outer(nullptr, &row);
    outer.Init(2, 0, 5, 0);
    auto nested = new CEqOneToManyMap(nullptr, outer.branches[0]);
    nested->Init(1, 0, 5, 0);
    outer.branches[0]->InsertAt(1, nested);
    // Inserting beside the nested map's root does not grow the nested map; the branch goes to the
    // outer map, beside the box that holds the nested map.
    nested->InsertBranch(nested->root);
    EXPECT_EQ(1, nested->branchCount);
    ASSERT_EQ(3, outer.branchCount);
    EXPECT_EQ(nested, outer.branches[0]->FindChildMap());
    // From 3 branches, eight inserts would reach 11, so the count stops at kMaxBranches, and the
    // extra insert after that leaves it unchanged.
    for (int i = 0; i < 8; ++i) outer.InsertBranch(outer.branches[0]);
    EXPECT_EQ(CEqOneToManyMap::kMaxBranches, outer.branchCount);
    outer.InsertBranch(outer.branches[0]);
    EXPECT_EQ(CEqOneToManyMap::kMaxBranches, outer.branchCount);
}

}  // namespace

namespace {

// Calculator items are never read from records: the records hold ordinary digits.
void ToTextDigits(CElementRow* row) {
    // Walks each row recursively and turns elements of kind 132 into kRoleDigit. It descends into
    // fraction, fence, scripts (base and upper) and map branches.
    for (int i = 0; i < row->GetCount(); ++i) {
        CInlineElement* e = row->GetAt(i);
        if (e->m_kind == 132)
            e->m_kind = kRoleDigit;
        else if (auto* f = dynamic_cast<CEqFraction*>(e)) {
            ToTextDigits(f->numerator);
            ToTextDigits(f->denominator);
        } else if (auto* g = dynamic_cast<CEqFence*>(e)) {
            ToTextDigits(g->box);
        } else if (auto* s = dynamic_cast<CEqScripts*>(e)) {
            ToTextDigits(s->base);
            ToTextDigits(s->upper);
        } else if (auto* m = dynamic_cast<CEqOneToManyMap*>(e)) {
            for (int b = 0; b < m->branchCount; ++b) ToTextDigits(m->branches[b]);
        }
    }
}

// A row holding each structure once, written and read back through the element factory.
TEST(FormulaStructures, RecordsReadBackThroughTheFactory) {
    // Registers the formula classes so the factory can create them while loading;
    // RemoveFormulaClasses at the end undoes this.
    InstallFormulaClasses();
    CElementRow row(nullptr, nullptr, 0);
    int at = 0;
    // at ends at 2, so the fraction, fence, scripts and map land at indices 2 to 5, the indices
    // the checks below read.
    InsertCalcText(row, at, L"12", CCharFormat());
    auto fraction = new CEqFraction(nullptr, &row);
    fraction->numerator = NewBox(fraction, L"3");
    fraction->denominator = NewBox(fraction, L"4");
    row.InsertAt(at++, fraction);
    auto fence = new CEqFence(nullptr, &row);
    fence->leftKind = CEqFence::kSquare;
    fence->rightKind = CEqFence::kParentheses;
    fence->box = NewBox(fence, L"56");
    row.InsertAt(at++, fence);
    auto scripts = new CEqScripts(nullptr, &row);
    scripts->base = NewBox(scripts, L"7");
    scripts->upper = NewBox(scripts, L"2");
    row.InsertAt(at++, scripts);
    auto map = new CEqOneToManyMap(nullptr, &row);
    map->Init(2, 0, 5, 1);
    int b = 1;
    // The map's second branch gets the digit 8, checked after loading at GetAt(1) of branches[1].
    InsertCalcText(*map->branches[1], b, L"8", CCharFormat());
    row.InsertAt(at++, map);
    row.EnsureEndMark(CCharFormat());
    ToTextDigits(&row);

    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store);
        row.Store(ar, kRecordClipboard);
    }
    const UINT size = (UINT)file.GetLength();
    // Detach hands the buffer to the test, which frees it with free once the load is done.
    BYTE* bytes = file.Detach();
    CMemFile in(bytes, size);
    CElementRow copy(nullptr, nullptr, 0);
    {
        CArchive ar(&in, CArchive::load);
        copy.Load(ar, kRecordClipboard);
    }
    free(bytes);
    ASSERT_EQ(row.GetCount(), copy.GetCount());
    auto* f = dynamic_cast<CEqFraction*>(copy.GetAt(2));
    ASSERT_TRUE(f);
    EXPECT_EQ(L'3', static_cast<CCharElement*>(f->numerator->GetAt(1))->ch);
    EXPECT_EQ(L'4', static_cast<CCharElement*>(f->denominator->GetAt(1))->ch);
    auto* g = dynamic_cast<CEqFence*>(copy.GetAt(3));
    ASSERT_TRUE(g);
    EXPECT_EQ(CEqFence::kSquare, g->leftKind);
    EXPECT_EQ(CEqFence::kParentheses, g->rightKind);
    EXPECT_EQ(4, g->box->GetCount());
    auto* s = dynamic_cast<CEqScripts*>(copy.GetAt(4));
    ASSERT_TRUE(s);
    // Only upper was set, so after the load upper is present and lower absent.
    EXPECT_TRUE(s->upper);
    EXPECT_FALSE(s->lower);
    auto* m = dynamic_cast<CEqOneToManyMap*>(copy.GetAt(5));
    ASSERT_TRUE(m);
    EXPECT_EQ(2, m->branchCount);
    EXPECT_EQ(5, m->upwardStyle);
    EXPECT_EQ(1, m->root->frameFlag);
    EXPECT_EQ(L'8', static_cast<CCharElement*>(m->branches[1]->GetAt(1))->ch);
    // The map's root reaches the framed boxes of the text model.
    EXPECT_EQ(m->root, static_cast<CInlineElement*>(m)->GetMapRootNode());
    RemoveFormulaClasses();
}

// A map record claiming more than ten branches is refused, not read past its slots.
TEST(FormulaStructures, AMapRecordWithTooManyBranchesIsRefused) {
    CElementRow row(nullptr, nullptr, 0);
    CEqOneToManyMap map(nullptr, &row);
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store);
        // The record starts with what a plain element stores, followed by a branch count of 11 and
        // two single bytes.
        CInlineElement plain(nullptr, &row);
        plain.Store(ar, kRecordClipboard);
        ar << (uint16_t)11 << (uint8_t)0 << (uint8_t)5;
    }
    const UINT size = (UINT)file.GetLength();
    BYTE* bytes = file.Detach();
    CMemFile in(bytes, size);
    bool refused = false;
    try {
        CArchive ar(&in, CArchive::load);
        map.Load(ar, kRecordClipboard);
    } catch (CException* e) {
        e->Delete();
        refused = true;
    }
    free(bytes);
    EXPECT_TRUE(refused);
    // The refused record leaves the map without any branches.
    EXPECT_EQ(0, map.branchCount);
}

}  // namespace
