// The formula structures the calculator builds: fraction, fence and one-to-many map,
// their layout rules and the map's branch insertion.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "control/formula/EqFence.h"
#include "control/formula/EqFraction.h"
#include "control/formula/EqOneToManyMap.h"

namespace {

CFormulaBox* NewBox(CInlineElement* owner, const wchar_t* digits) {
    auto box = new CFormulaBox(nullptr, owner, 1);
    box->InitEmpty(CCharFormat());
    int at = 1;
    box->InsertCalcText(at, digits, CCharFormat());
    return box;
}

TEST(FormulaStructures, FractionStacksCentredBoxesAroundItsBar) {
    CElementRow row(nullptr, nullptr, 0);
    CEqFraction fraction(nullptr, &row);
    fraction.numerator = NewBox(&fraction, L"1");
    fraction.denominator = NewBox(&fraction, L"123");
    fraction.Measure();
    const int h = fraction.GetTextHeight();
    ASSERT_GT(h, 0);
    EXPECT_EQ(fraction.denominator->width + h / 2, fraction.width);
    EXPECT_EQ(fraction.numerator->height + h / 4 + fraction.denominator->height, fraction.height);
    EXPECT_EQ(fraction.numerator->height + h / 4 + h / 8, fraction.ascent);
    fraction.Place(1000, 2000);
    EXPECT_EQ(2000, fraction.numerator->y);
    EXPECT_EQ(1000 + (fraction.width - fraction.numerator->width) / 2, fraction.numerator->x);
    EXPECT_EQ(2000 + fraction.ascent - h / 4 + h / 8, fraction.denominator->y);
    EXPECT_TRUE(fraction.HasCode(132));
    EXPECT_FALSE(fraction.HasCode(kCodeFraction));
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
        EXPECT_EQ(fence.box->height, fence.height);
        fence.Place(0, 0);
        EXPECT_EQ(c.left ? 131 : 13, fence.box->x);
    }
}

TEST(FormulaStructures, MapCentresItsRootUnderTheOuterBranches) {
    CElementRow row(nullptr, nullptr, 0);
    CEqOneToManyMap map(nullptr, &row);
    map.Init(1, 0, 5, 0);
    EXPECT_EQ(1, map.branchCount);
    map.InsertBranch(map.branches[0]);
    map.InsertBranch(map.branches[1]);
    ASSERT_EQ(3, map.branchCount);
    for (int i = 0; i < 3; ++i) {
        int at = 1;
        map.branches[i]->InsertCalcText(at, i == 1 ? L"+" : L"1234", CCharFormat());
    }
    int at = 1;
    map.root->InsertCalcText(at, L"5", CCharFormat());
    map.Measure();
    map.Place(0, 0);
    // Branches side by side 210 apart, the root 210 below the row, centred between the
    // outer branches' centres.
    EXPECT_EQ(map.branches[0]->x + map.branches[0]->width + CEqOneToManyMap::kGap, map.branches[1]->x);
    const int c0 = map.branches[0]->x + map.branches[0]->width / 2;
    const int c2 = map.branches[2]->x + map.branches[2]->width / 2;
    EXPECT_EQ((c0 + c2) / 2 - map.root->width / 2, map.root->x);
    const int rowBottom = std::max({map.branches[0]->y + map.branches[0]->height, map.branches[1]->y + map.branches[1]->height});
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
    nested->InsertBranch(nested->root);
    EXPECT_EQ(1, nested->branchCount);
    ASSERT_EQ(3, outer.branchCount);
    EXPECT_EQ(nested, outer.branches[0]->FindChildMap());
    for (int i = 0; i < 8; ++i)
        outer.InsertBranch(outer.branches[0]);
    EXPECT_EQ(CEqOneToManyMap::kMaxBranches, outer.branchCount);
    outer.InsertBranch(outer.branches[0]);
    EXPECT_EQ(CEqOneToManyMap::kMaxBranches, outer.branchCount);
}

}  // namespace
