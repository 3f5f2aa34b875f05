// The word page: page and text geometry, columns, flow regions around objects, and the
// text flow with its page breaks, spacing steps, over-wide words and page count.
#include <gtest/gtest.h>
#include "tests/support/FakeDialogs.h"
#include <string>
#include "control/base/UserPort.h"
#include "control/base/LangBinding.h"
#include "control/base/MemDC.h"
#include "control/res/StringIds.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/document/WordPageGeometry.h"
#include "control/drawing/BoardElement.h"
#include "control/text/CharElement.h"
#include "control/text/ElementFactory.h"
#include "control/text/ParaMark.h"
#include "tests/support/TestFrame.h"

namespace {

// The text area is the paper minus the margin on each side, shifted 200 twips: 200 + 1133 = 1333
// and 200 + 11338 - 1133 = 10405 across, 1333 and 15337 down. That gives 9072 x 14004.
constexpr int kPaperW = 11338, kPaperH = 16270;  // 200 x 287 mm
constexpr int kMargin = 1133;                    // 20 mm

// A floating object of a given rectangle and wrap setting.
class CFloat : public CBoardElement {
public:
    CFloat(CDocContext* doc, CDocElement* parent, CRect r, BYTE wrapping) : CBoardElement(doc, parent) {
        m_kind = kKindPicture;
        SetRect(r.left, r.top, r.right, r.bottom);
        wrap = wrapping;
    }
    bool IsPicture() const override { return true; }
};

class WordPageTest : public ::testing::Test {
protected:
    CWordDoc doc;
    CWordPage* page = doc.GetWordPage();
    CBoxAnswers boxes;

    void Type(const std::wstring& text) {
        page->InsertText(text.c_str(), page->GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
    }
    // Rebuilds the regions and lays the page out again right away, so regions and text positions
    // reflect the new object. The caller removes and deletes it.
    CFloat* AddObject(CRect r, BYTE wrap) {
        auto* object = new CFloat(&doc, page->GetObjectList(), r, wrap);
        page->GetObjectList()->Add(object);
        page->BuildRegions();
        page->Relayout(1);
        return object;
    }
    // Keeps the page's regions in the order GetRegions gives them, which the tests compare
    // against.
    std::vector<CPageRect> RegionsOfPage(int index) {
        std::vector<CPageRect> out;
        for (const CPageRect& r : page->GetRegions())
            if (r.pageIndex == index) out.push_back(r);
        return out;
    }
};

bool SameRegion(const CPageRect& a, const CPageRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom &&
           a.pageIndex == b.pageIndex;
}

// Page 1's text rectangle is page 0's moved down by one paper height plus the 200-twip gap. The
// used width is the paper plus 200 twips on each side.
TEST_F(WordPageTest, DefaultPageGeometry) {
    CRect rect;
    page->GetPageTextRect(rect, 0);
    EXPECT_EQ(rect, CRect(1333, 1333, 10405, 15337));
    page->GetPageTextRect(rect, 1);
    EXPECT_EQ(rect, CRect(1333, 1333 + kPaperH + 200, 10405, 15337 + kPaperH + 200));
    page->GetPagePaperRect(rect, 1);
    EXPECT_EQ(rect, CRect(200, kPaperH + 400, kPaperW + 200, 2 * kPaperH + 400));
    page->GetPageRect(rect);
    EXPECT_EQ(rect, CRect(0, 0, 11738, 8235200));
    CSize size;
    page->GetTextAreaSize(size);
    EXPECT_EQ(size, CSize(9072, 14004));
    page->GetUsedSize(size);
    EXPECT_EQ(size, CSize(kPaperW + 400, kPaperH + 400)) << "an empty document is one page";
    EXPECT_EQ(page->GetPageCount(), 1);
    // PageCountChanged is true the first time after the count is set and false on the next call.
    EXPECT_TRUE(page->PageCountChanged());
    EXPECT_FALSE(page->PageCountChanged()) << "the change is seen once";
    // PageIndexAtY counts the gap below a page toward the next page and clamps a far y to the last
    // index. PageAtPoint instead gives -1 in the gap, which covers y from kPaperH + 200 to kPaperH
    // + 399.
    EXPECT_EQ(page->PageIndexAtY(kPaperH + 199), 0);
    EXPECT_EQ(page->PageIndexAtY(kPaperH + 200), 1) << "the gap below a page counts to the next";
    EXPECT_EQ(page->PageIndexAtY(0x7FFFFFFF), kWordPageLimit - 1);
    EXPECT_EQ(page->PageAtPoint(rect, 5000, kPaperH + 300), -1) << "a point in the gap lies on no page";
    EXPECT_EQ(page->PageAtPoint(rect, 5000, kPaperH + 500), 1);
    EXPECT_EQ(page->GetRegionCount(), kWordPageLimit) << "one column on each of the 501 pages";
}

// Across the 9072-twip text width, each spacing step adds 420 twips between columns. For example,
// two columns at spacing 1 are (9072 - 420) / 2 = 4326 wide, so the first ends at 5659 and the
// second starts at 6079. Counts of 0 or 5 give no columns.
TEST(WordColumnsTest, ColumnCountsAndSpacing) {
    struct Case {
        int count, spacing;
        std::vector<WordColumn> columns;
    } cases[] = {
        {1, 1, {{1333, 10405}}},
        {2, 1, {{1333, 5659}, {6079, 10405}}},
        {2, 2, {{1333, 5449}, {6289, 10405}}},
        {3, 1, {{1333, 4077}, {4497, 7241}, {7661, 10405}}},
        {4, 1, {{1333, 3286}, {3706, 5659}, {6079, 8032}, {8452, 10405}}},
        {0, 1, {}},
        {5, 1, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(WordColumns(1333, 10405, c.count, c.spacing), c.columns) << c.count;
}

// With two columns, every one of the 501 pages has two regions. ColumnAt finds the column holding
// an x, and fails for an x in the 420-twip gap.
TEST_F(WordPageTest, TwoColumnsAreTwoRegionsOnEveryPage) {
    doc.SetColumnCount(2);
    page->BuildRegions();
    ASSERT_EQ(page->GetRegionCount(), 2 * kWordPageLimit);
    auto regions = RegionsOfPage(0);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_TRUE(SameRegion(regions[0], CPageRect(1333, 1333, 5659, 15337, 0)));
    EXPECT_TRUE(SameRegion(regions[1], CPageRect(6079, 1333, 10405, 15337, 0)));
    CRect column;
    EXPECT_TRUE(page->ColumnAt(7000, column));
    EXPECT_EQ(column.left, 6079);
    EXPECT_EQ(column.right, 10405);
    EXPECT_FALSE(page->ColumnAt(5800, column)) << "between the columns";
    doc.SetColumnCount(9);
    EXPECT_EQ(doc.GetColumnCount(), 4) << "a count outside 1-4 is clamped, so text always has columns";
}

// The object 3000,5000-6000,7000 always splits the page region into parts above and below it.
// Depending on its wrap, a side piece remains beside it, kept 105 twips clear: up to 2895 on the
// left, from 6105 on the right.
TEST_F(WordPageTest, ObjectsCutTheRegionsByTheirWrap) {
    const CRect object(3000, 5000, 6000, 7000);
    struct Case {
        BYTE wrap;
        std::vector<CPageRect> regions;
    } cases[] = {
        {0, {{1333, 1333, 10405, 5000, 0}, {1333, 7000, 10405, 15337, 0}}},
        {1, {{1333, 1333, 10405, 5000, 0}, {1333, 5000, 2895, 7000, 0}, {1333, 7000, 10405, 15337, 0}}},
        {2, {{1333, 1333, 10405, 5000, 0}, {6105, 5000, 10405, 7000, 0}, {1333, 7000, 10405, 15337, 0}}},
        {3,
         {{1333, 1333, 10405, 5000, 0},
          {1333, 5000, 2895, 7000, 0},
          {6105, 5000, 10405, 7000, 0},
          {1333, 7000, 10405, 15337, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrap);
        CFloat* added = AddObject(object, c.wrap);
        auto regions = RegionsOfPage(0);
        ASSERT_EQ(regions.size(), c.regions.size());
        for (size_t i = 0; i < regions.size(); ++i) EXPECT_TRUE(SameRegion(regions[i], c.regions[i])) << i;
        page->GetObjectList()->Remove(added);
        delete added;
    }
    // A side narrower than 420 twips is no place for text; a piece cut by a second object
    // is cut again.
    AddObject(CRect(1500, 5000, 9000, 7000), 3);
    auto regions = RegionsOfPage(0);
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_TRUE(SameRegion(regions[1], CPageRect(9105, 5000, 10405, 7000, 0)));
    // The small second object, at wrap 0, splits that right piece into the parts above y 5500 and
    // below y 6000, giving four regions in all.
    AddObject(CRect(9500, 5500, 9700, 6000), 0);
    regions = RegionsOfPage(0);
    ASSERT_EQ(regions.size(), 4u);
    // The pieces keep their distance from the second object too.
    EXPECT_TRUE(SameRegion(regions[1], CPageRect(9210, 5000, 10405, 5500, 0)));
    EXPECT_TRUE(SameRegion(regions[2], CPageRect(9210, 6000, 10405, 7000, 0)));
}

// For each element whose line overlaps the object's vertical band, the element must stay at least
// 105 twips clear of the object's left or right edge. At wrap 0 no element is in the band; at wrap
// 3 some are, on either side.
TEST_F(WordPageTest, TextFlowsAroundObjectsByTheirWrap) {
    std::wstring words;
    for (int i = 0; i < 400; ++i) words += L"flow ";
    Type(words);
    const CRect object(3000, 2000, 6000, 3500);
    for (BYTE wrap : {BYTE(0), BYTE(3)}) {
        SCOPED_TRACE(wrap);
        CFloat* added = AddObject(object, wrap);
        int beside = 0, below = 0;
        for (int i = 0; i < page->GetCount(); ++i) {
            CInlineElement* e = page->GetAt(i);
            const bool inBand = e->lineTop < object.bottom && e->lineTop + e->lineHeight > object.top;
            if (inBand) {
                ++beside;
                EXPECT_TRUE(e->x + e->width <= object.left - 105 || e->x >= object.right + 105)
                    << "element " << i << " at " << e->x << " stands over the object";
            }
            if (e->lineTop >= object.bottom) ++below;
        }
        if (wrap == 0)
            EXPECT_EQ(beside, 0) << "no text beside an object set to None";
        else
            EXPECT_GT(beside, 0) << "text on both sides of an object set to Both";
        EXPECT_GT(below, 0);
        page->GetObjectList()->Remove(added);
        delete added;
        // The regions are rebuilt after removal so the next wrap value starts from a page without
        // the previous object.
        page->BuildRegions();
    }
}

// An empty text is just the closing mark at index 0. At spacing step 2 its line starts 70 twips
// below the text top.
TEST_F(WordPageTest, EmptyTextIsOnePageAndTheFirstLineKeepsHalfTheGap) {
    page->Relayout(1);
    EXPECT_EQ(page->GetPageCount(), 1);
    // Spacing step 2 of a new page: 70 twips above the first line.
    EXPECT_EQ(page->GetAt(0)->lineTop, 1333 + 70);
}

// Sixty "spaced " words wrap onto several lines. At step 4 there are 140 twips above the first
// line, 280 between lines within a paragraph, and 140 + 140 where one paragraph ends and the next
// begins.
TEST_F(WordPageTest, SpacingStepFourPutsTwoHundredEightyTwipsBetweenLines) {
    std::wstring long_;
    for (int i = 0; i < 60; ++i) long_ += L"spaced ";
    Type(long_ + L"\r\nnext");
    static_cast<CParagraph*>(page)->SetLineSpacing(true, 4);
    page->Relayout(1);
    CInlineElement* first = page->GetAt(0);
    EXPECT_EQ(first->lineTop, 1333 + 140);
    int secondLine = -1, nextParagraph = -1;
    for (int i = 1; i < page->GetCount(); ++i) {
        // The loop finds the first element on a different line, and the element that follows the
        // single paragraph break, which is the "n" of "next".
        if (secondLine < 0 && page->GetAt(i)->lineTop != first->lineTop) secondLine = i;
        if (page->GetAt(i - 1)->m_kind == kCodeParaBreak) nextParagraph = i;
    }
    ASSERT_GT(secondLine, 0);
    ASSERT_GT(nextParagraph, secondLine);
    EXPECT_EQ(page->GetAt(secondLine)->lineTop, first->lineTop + first->lineHeight + 280) << "inside a paragraph";
    CInlineElement* last = page->GetAt(nextParagraph - 1);
    EXPECT_EQ(page->GetAt(nextParagraph)->lineTop, last->lineTop + last->lineHeight + 140 + 140)
        << "half a gap below a paragraph and half above the next";
}

TEST_F(WordPageTest, APageBreakSendsTheNextParagraphToTheNextPage) {
    Type(L"a");
    // The page break goes right after "a", and the caret is set after it, so "b" starts a new
    // paragraph that must go to page 1.
    page->InsertAt(1, CreateTextElement(kCodePageBreak, page));
    page->SetCaretPos(CTextPos(2, page->GetPath()));
    Type(L"b");
    page->Relayout(1);
    ASSERT_EQ(page->GetText(0, page->GetCount()), CString(L"a\nb"));
    CRect second;
    page->GetPageTextRect(second, 1);
    CInlineElement* b = page->GetAt(2);
    // On page 1, "b" sits at that page's text left and 70 twips below its text top.
    EXPECT_EQ(b->lineTop, second.top + 70);
    EXPECT_EQ(b->x, second.left);
    EXPECT_EQ(page->GetPageCount(), 2);
    EXPECT_TRUE(page->PageCountChanged());
}

// A single 300-letter word is wider than the column. The loop counts the k leading letters whose
// total width stays below 9072. Those share the first line, and letter k starts the next line at
// the left edge 1333.
TEST_F(WordPageTest, AWordWiderThanTheColumnIsSplitWhereItStopsFitting) {
    Type(std::wstring(300, L'm'));
    page->Relayout(1);
    const int available = 9072;
    int sum = 0, k = 0;
    while (sum + page->GetAt(k)->width < available) sum += page->GetAt(k++)->width;
    ASSERT_GT(k, 1);
    const int top = page->GetAt(0)->lineTop;
    for (int i = 0; i < k; ++i) EXPECT_EQ(page->GetAt(i)->lineTop, top) << i;
    EXPECT_GT(page->GetAt(k)->lineTop, top) << "the first element that no longer fits starts the next line";
    EXPECT_EQ(page->GetAt(k)->x, 1333);
}

// Each object is 800 twips tall and ends at the given bottom. A bottom inside the gap below page 0
// still makes one page. A bottom 10 twips into page 1 makes two, and one 5000 twips into page 3
// makes four.
TEST_F(WordPageTest, ObjectsBelowTheTextCountPagesButNotInTheGap) {
    struct Case {
        int bottom;
        int pages;
    } cases[] = {
        {15000, 1},
        {kPaperH + 200 + 100, 1},  // inside the gap below page 0
        {kPaperH + 200 + 199, 1},
        {kPaperH + 400 + 10, 2},  // on page 1
        {3 * (kPaperH + 200) + 5000, 4},
    };
    for (const Case& c : cases) {
        CFloat* added = AddObject(CRect(2000, c.bottom - 800, 4000, c.bottom), 0);
        EXPECT_EQ(page->GetPageCount(), c.pages) << c.bottom;
        page->GetObjectList()->Remove(added);
        delete added;
    }
}

// After a full layout, typing at position 200 lays out only near the caret. The positions it
// leaves must equal those of a full layout done afterward, element by element.
TEST_F(WordPageTest, TypingLaysOutOnlyNearTheCaretButLikeAFullLayout) {
    std::wstring text;
    for (int i = 0; i < 40; ++i) text += L"paragraph of several words that run on\r\n";
    Type(text);
    page->Relayout(1);
    page->SetCaretPos(CTextPos(200, page->GetPath()));
    Type(L"inserted words that push the rest of this paragraph along ");
    std::vector<std::pair<int, int>> partial;
    for (int i = 0; i < page->GetCount(); ++i) partial.emplace_back(page->GetAt(i)->x, page->GetAt(i)->lineTop);
    page->Relayout(1);
    for (int i = 0; i < page->GetCount(); ++i) {
        EXPECT_EQ(partial[i].first, page->GetAt(i)->x) << i;
        EXPECT_EQ(partial[i].second, page->GetAt(i)->lineTop) << i;
    }
}

TEST_F(WordPageTest, DeleteBackspaceAndSelectAll) {
    // An empty page holds only its closing mark, so there is nothing to select or backspace over.
    EXPECT_FALSE(page->CanSelectAll()) << "only the closing mark";
    EXPECT_FALSE(page->CanBackspace());
    Type(L"abc");
    page->SetCaretPos(CTextPos(3, page->GetPath()));
    EXPECT_TRUE(page->CanBackspace());
    page->Backspace();
    EXPECT_EQ(page->GetText(0, page->GetCount()), CString(L"ab"));
    EXPECT_TRUE(page->CanUndo());
    page->SetCaretPos(CTextPos(0, page->GetPath()));
    ASSERT_TRUE(page->CanDelete());
    // Delete at position 0 removes the "a" and returns 1.
    EXPECT_EQ(page->Delete(), 1);
    EXPECT_EQ(page->GetText(0, page->GetCount()), CString(L"b"));
    CFloat* object = AddObject(CRect(2000, 2000, 3000, 3000), 0);
    object->selected = 1;
    ASSERT_TRUE(page->CanSelectAll());
    // SelectAll clears the object selection and selects the text.
    page->SelectAll();
    EXPECT_EQ(page->GetObjectList()->GetSelectedCount(), 0);
    EXPECT_TRUE(page->HasSelection());
    object->selected = 1;
    // With an object selected, Delete removes that object, the text becomes active again, and 1 is
    // returned.
    EXPECT_EQ(page->Delete(), 1);
    EXPECT_EQ(page->GetObjectList()->GetCount(), 0);
    EXPECT_EQ(page->GetActiveText(), page);
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace

namespace {

// An object that counts how often it is drawn.
class CCounted : public CFloat {
public:
    using CFloat::CFloat;
    void Draw(CDC*, double, int, int, int, CTextContext*) override { ++draws; }
    int draws = 0;
};

// The clip covers y 5000 to 9000. An object is drawn once in each mode whenever its rectangle
// overlaps the clip, including one that spans it or encloses it entirely.
TEST_F(WordPageTest, ObjectsAreDrawnWhenTheyTouchTheClip) {
    const CRect clip(200, 5000, 11538, 9000);
    struct Case {
        const char* name;
        CRect bounds;
        bool drawn;
    } cases[] = {
        {"inside", CRect(2000, 6000, 3000, 7000), true},
        {"across the top edge, both corners outside", CRect(100, 4000, 11600, 5500), true},
        {"across the bottom edge", CRect(2000, 8500, 3000, 9500), true},
        {"holding the whole clip", CRect(0, 0, 12000, 20000), true},
        {"above", CRect(2000, 1000, 3000, 4000), false},
        {"below", CRect(2000, 9500, 3000, 12000), false},
    };
    CMemDC dc(200, 200, 0xFFFFFF);
    for (const Case& c : cases) {
        auto* object = new CCounted(&doc, page->GetObjectList(), c.bounds, 0);
        page->GetObjectList()->Add(object);
        for (int mode : {kDrawScreen, kDrawExport}) {
            object->draws = 0;
            page->DrawContent(&dc, 0.01, 0, 0, mode, clip, 1);
            EXPECT_EQ(object->draws, c.drawn ? 1 : 0) << c.name << " in mode " << mode;
        }
        page->GetObjectList()->Remove(object);
        delete object;
    }
}

}  // namespace

namespace {

// x is followed by 506 page breaks, all inserted at index 1, which is more than the 501-page
// limit. The count stops at the limit, and the overflow warning appears once, not again on the
// next layout.
TEST_F(WordPageTest, TextBeyondTheLastPageIsReportedOnce) {
    Type(L"x");
    for (int i = 0; i < kWordPageLimit + 5; ++i) page->InsertAt(1, CreateTextElement(kCodePageBreak, page));
    page->SetCaretPos(page->GetStartPos());
    page->Relayout(1);
    EXPECT_EQ(page->GetPageCount(), kWordPageLimit);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], CString(LoadLangString(IDS_OVERFLOW_WARNING)));
    page->Relayout(1);
    EXPECT_EQ(boxes.shown.size(), 1u) << "said once, not at every layout";
}

}  // namespace

namespace {

// A character that counts how often it is drawn.
class CCountingChar : public CCharElement {
public:
    // A space gets the space role and any other character the Latin role, so the layout breaks
    // lines at the spaces.
    CCountingChar(CDocContext* doc, CDocElement* parent, wchar_t c) : CCharElement(doc, parent) {
        m_kind = c == L' ' ? kRoleSpace : kRoleLatin;
        ch = c;
    }
    void Draw(CDC*, double, int, int, int, CTextContext*) override { ++draws; }
    int draws = 0;
};

// 1500 characters, in words of four "w" and a space, fill page 0's first column and continue into
// the second, ending below the clip. Screen drawing must reach the second column's lines inside
// the y 5000 to 6000 clip, while export drawing stops once the text goes below the clip.
TEST_F(WordPageTest, ScreenDrawingReachesTheSecondColumnBesideTheClip) {
    doc.SetColumnCount(2);
    page->BuildRegions();
    for (int i = 0; i < 1500; ++i) {
        auto* c = new CCountingChar(&doc, page, i % 5 == 4 ? L' ' : L'w');
        c->format = page->GetCurrentCharFormat();
        page->InsertAt(i, c);
    }
    page->Relayout(1);
    // The last element is the page's closing mark, not a CCountingChar. For that reason the last
    // inserted character is at count - 2, and the loops below stop before the last element.
    auto* last = static_cast<CCountingChar*>(page->GetAt(page->GetCount() - 2));
    ASSERT_GE(last->x, 6079) << "the text reaches the second column";
    ASSERT_GT(last->lineTop, 6000) << "below the clip";
    ASSERT_LT(last->lineTop, 15337) << "and ends on the first page";
    const CRect clip(200, 5000, 11538, 6000);
    CMemDC dc(100, 100, 0xFFFFFF);
    for (int mode : {kDrawScreen, kDrawExport}) {
        SCOPED_TRACE(mode);
        for (int i = 0; i < page->GetCount() - 1; ++i) static_cast<CCountingChar*>(page->GetAt(i))->draws = 0;
        page->DrawContent(&dc, 0.01, 0, 0, mode, clip, 1);
        int above = 0, firstColumn = 0, secondColumn = 0;
        for (int i = 0; i < page->GetCount() - 1; ++i) {
            auto* c = static_cast<CCountingChar*>(page->GetAt(i));
            if (!c->draws) continue;
            if (c->lineTop + c->lineHeight < clip.top) ++above;
            if (c->lineTop >= clip.top && c->lineTop <= clip.bottom) (c->x < 6079 ? firstColumn : secondColumn)++;
        }
        EXPECT_EQ(above, 0) << "lines above the clip are skipped";
        EXPECT_GT(firstColumn, 0);
        if (mode == kDrawScreen)
            EXPECT_GT(secondColumn, 0) << "the second column's lines in the clip are drawn";
        else
            EXPECT_EQ(secondColumn, 0) << "printing stops below the clip";
    }
}

}  // namespace

namespace {

// The used width is 11738. Fitting moves each object right so its left edge is at least 200, and
// moves it left so it ends at 11738, as in 11738 - 2000 for a 2000-wide object. An object wider
// than the used width is put at 200. Tops never change.
TEST_F(WordPageTest, ImportedObjectsAreFittedIntoTheUsedWidth) {
    const int w = kPaperW + 400;
    struct Case {
        const char* name;
        CRect bounds;
        int left;
    } cases[] = {
        {"inside", CRect(3000, 100, 5000, 900), 3000},
        {"left of the paper", CRect(-700, 100, 1300, 900), 200},
        {"beyond the right edge", CRect(w - 500, 4000, w + 1500, 5000), w - 2000},
        {"wider than the used width", CRect(-100, 100, w + 900, 900), 200},
        {"just left of 200", CRect(199, 100, 999, 900), 200},
    };
    std::vector<CFloat*> objects;
    for (const Case& c : cases) {
        objects.push_back(new CFloat(&doc, page->GetObjectList(), c.bounds, 0));
        page->GetObjectList()->Add(objects.back());
    }
    doc.FitImportedObjects();
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i]->x, cases[i].left) << cases[i].name;
        EXPECT_EQ(objects[i]->y, cases[i].bounds.top) << cases[i].name << ": the top never moves";
    }
    // The fitted objects cut the page regions, so there are more regions than the 501 of the empty
    // page.
    EXPECT_GT(page->GetRegionCount(), kWordPageLimit) << "the text flows around them";
}

}  // namespace

namespace {

// The wrap dialogs of a word document, answering as told.
class CLayoutDialogs : public CUserPort {
public:
    bool EditDrawingLayout(const CString& title, uint8_t& layout) override {
        asked = title;
        if (ok) layout = answer;
        return ok;
    }
    bool EditTableLayout(const CString& title, uint8_t& layout, CString& comment) override {
        asked = title;
        if (ok) {
            layout = answer;
            comment = L"Results";
        }
        return ok;
    }
    bool ok = true;
    uint8_t answer = 3;
    CString asked;
};

TEST_F(WordPageTest, TheWrapDialogsTakeAnUndoStepOnlyWhenConfirmed) {
    // The previous user port is saved here and restored at the end of the test, so later tests get
    // it back.
    CUserPort* previous = &GetUserPort();
    CLayoutDialogs dialogs;
    SetUpControl(&dialogs);
    uint8_t layout = 0;
    EXPECT_TRUE(doc.EditDrawingProperties(L"Picture", layout));
    EXPECT_EQ(dialogs.asked, CString(L"Picture"));
    EXPECT_EQ(layout, 3);
    EXPECT_TRUE(page->CanUndo());
    CString comment = L"old";
    EXPECT_TRUE(doc.EditTableProperties(L"Table", layout, comment));
    EXPECT_EQ(comment, CString(L"Results"));
    // The undo steps are cleared so that only the cancelled calls decide CanUndo afterwards.
    page->ClearUndo();
    dialogs.ok = false;
    layout = 1;
    EXPECT_FALSE(doc.EditDrawingProperties(L"Picture", layout));
    EXPECT_FALSE(doc.EditTableProperties(L"Table", layout, comment));
    EXPECT_EQ(layout, 1);
    EXPECT_EQ(comment, CString(L"Results"));
    EXPECT_FALSE(page->CanUndo()) << "a cancelled dialog leaves no undo step";
    SetUpControl(previous);
}

}  // namespace

namespace {

// One element near the end is moved 7 twips to the right after a full layout. Typing near the
// start lays the text out again only until a paragraph lands where it was, so the moved element
// keeps its wrong x until a full layout puts it back.
TEST_F(WordPageTest, TypingStopsAtTheFirstParagraphThatStaysWhereItWas) {
    std::wstring text;
    for (int i = 0; i < 30; ++i) text += L"a paragraph of a few words\r\n";
    Type(text);
    page->Relayout(1);
    // A mark far below the caret: a partial layout that stopped early never places it again.
    CInlineElement* distant = page->GetAt(page->GetCount() - 5);
    const int sentinel = distant->x + 7;
    distant->x = sentinel;
    page->SetCaretPos(CTextPos(3, page->GetPath()));
    Type(L"x");
    EXPECT_EQ(distant->x, sentinel) << "the text far after the caret was not laid out again";
    page->Relayout(1);
    EXPECT_EQ(distant->x, sentinel - 7);
}

}  // namespace
