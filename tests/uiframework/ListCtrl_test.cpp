/*
 * Drives a report-style list and its header through real header clicks, Shift key state and
 * hand-built custom-draw notifications, then checks sort order, per-column sort state, cell tints
 * and header painting. Each fixture test builds a popup parent holding a three-column list whose
 * items carry the data 2, 3 and 1, so the result of a sort is read back as the order of that data.
 * A subclassed list supplies the comparison and a background for chosen rows. A subclassed header
 * records which items and sort arrows it paints, and passes each call on to the base class.
 */
#include "uiframework/views/ListCtrl.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/looks/DrawManager.h"

namespace {

// The list's control id; the custom-draw notifications below carry it both as WPARAM and as
// hdr.idFrom, so they match the list created in SetUp.
constexpr UINT kListId = 41;

// Compares items by their data, column 1 the other way round.
class CNumberList : public CKvoPListCtrl {
public:
    std::vector<int> redRows;  // rows whose cells have their own background
    // The data are the small ints 1 to 3 stored by SetUp, so the difference cannot overflow and
    // its sign gives the order. Column 1 negates it, so an ascending sort on column 1 puts the
    // data in descending order.
    int OnCompareItems(LPARAM a, LPARAM b, int column) override {
        int result = (int)(a - b);
        return column == 1 ? -result : result;
    }
    // Rows listed in redRows return pure red, which the marked-column test expects to win over the
    // sorted column's tint; every other row defers to the base class.
    COLORREF OnGetCellBkColor(int row, int column) override {
        for (int r : redRows)
            if (r == row) return RGB(255, 0, 0);
        return CKvoPListCtrl::OnGetCellBkColor(row, column);
    }
    // Reads the item data in display order, so after a sort it shows the order that the comparison
    // produced.
    std::vector<int> Data() const {
        std::vector<int> data;
        for (int i = 0; i < GetItemCount(); ++i) data.push_back((int)GetItemData(i));
        return data;
    }
};

// A header that tells which items it drew and where.
class CLogHeader : public CKvoPHeaderCtrl {
public:
    struct Drawn {
        int item;
        CRect rect;
    };
    std::vector<Drawn> drawn;
    std::vector<CRect> arrows;
    // Logs and then delegates, so painting is unchanged while the test sees each call; item -1 is
    // the area left over after the real items.
    void OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL pressed, BOOL hot) override {
        drawn.push_back({iItem, rect});
        CKvoPHeaderCtrl::OnDrawItem(pDC, iItem, rect, pressed, hot);
    }
    void OnDrawSortArrow(CDC* pDC, CRect rect) override {
        arrows.push_back(rect);
        CKvoPHeaderCtrl::OnDrawSortArrow(pDC, rect);
    }
};

// Rewrites this thread's keyboard state, changing only the Shift entry's high bit, so code that
// reads the key state on this thread sees Shift as held or released.
void SetShift(bool down) {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

class ListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 500, 300, nullptr, nullptr));
        // Shown without activation: Wine takes seconds to destroy an active window.
        parent.ShowWindow(SW_SHOWNOACTIVATE);
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 480, 280), &parent, kListId));
        list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120);
        list.InsertColumn(1, L"Size", LVCFMT_RIGHT, 100);
        list.InsertColumn(2, L"Kind", LVCFMT_LEFT, 100);
        int data[] = {2, 3, 1};
        for (int i = 0; i < 3; ++i) {
            list.InsertItem(i, (L"item " + std::to_wstring(data[i])).c_str());
            list.SetItemData(i, data[i]);
        }
    }
    void TearDown() override {
        // Shift is released first, so a test that ends with it held does not carry it into the
        // next test.
        SetShift(false);
        parent.DestroyWindow();
        Pump();
    }
    // A real click on a column's header item, which the list tells its parent.
    void ClickColumn(int column) {
        CRect rect;
        // Clicks at the centre of the header item's rectangle, in the header's client coordinates,
        // which is what the mouse messages expect.
        ASSERT_TRUE(list.GetHeaderCtrl().GetItemRect(column, &rect));
        LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
        // The messages are sent rather than posted, so the header handles the press and the
        // release before Pump and the checks run.
        list.GetHeaderCtrl().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        list.GetHeaderCtrl().SendMessage(WM_LBUTTONUP, 0, at);
        Pump();
    }
    CWnd parent;
    CNumberList list;
};

// Starting unsorted from data 2,3,1, the first click on column 0 sorts descending (state -1) and
// each repeat flips the direction. Column 1 also starts descending, but through its negated
// comparison, so its data reads 1,2,3.
TEST_F(ListCtrlTest, ColumnClicksSortDescendingFirstThenReverse) {
    ASSERT_NE(list.GetHeaderCtrl().m_hWnd, nullptr);
    // The header object the list hands out must be the one permanently attached to the list view's
    // own header window; otherwise clicks would not reach its overrides.
    EXPECT_EQ(CWnd::FromHandlePermanent(ListView_GetHeader(list.m_hWnd)), &list.GetHeaderCtrl());
    struct Step {
        int column;
        std::vector<int> data;
        int state;
    };
    const Step steps[] = {
        {0, {3, 2, 1}, -1},  // unsorted: descending
        {0, {1, 2, 3}, +1},  // then ascending
        {0, {3, 2, 1}, -1},
        {1, {1, 2, 3}, -1},  // another column starts descending, by its own order
    };
    for (const Step& s : steps) {
        ClickColumn(s.column);
        EXPECT_EQ(list.Data(), s.data) << "column " << s.column;
        EXPECT_EQ(list.GetHeaderCtrl().GetColumnState(s.column), s.state);
        EXPECT_EQ(list.GetSortColumn(), s.column);
    }
    // Without multiple sort only the last column keeps an arrow.
    EXPECT_EQ(list.GetHeaderCtrl().GetColumnState(0), 0);
}

// Without EnableMultipleSort, a Shift click still replaces the sort and clears column 0. Once
// multiple sort is enabled, Shift adds column 1 beside column 0 and both stay descending, while
// the plain click on 0 clears column 2's earlier state.
TEST_F(ListCtrlTest, ShiftAddsColumnsOnlyWithMultipleSort) {
    ClickColumn(0);
    SetShift(true);
    ClickColumn(2);
    EXPECT_EQ(list.GetHeaderCtrl().GetColumnState(0), 0);
    EXPECT_EQ(list.GetHeaderCtrl().GetColumnState(2), -1);

    list.GetHeaderCtrl().EnableMultipleSort();
    // Shift is released here, so this click on column 0 starts a fresh single-column sort.
    SetShift(false);
    ClickColumn(0);
    SetShift(true);
    ClickColumn(1);
    EXPECT_EQ(list.GetHeaderCtrl().GetColumnState(0), -1);
    EXPECT_EQ(list.GetHeaderCtrl().GetColumnState(1), -1);
    EXPECT_EQ(list.GetHeaderCtrl().GetColumnState(2), 0);
    // A negative column clears every arrow.
    list.GetHeaderCtrl().SetSortColumn(-1);
    EXPECT_EQ(list.GetHeaderCtrl().GetColumnState(1), 0);
}

TEST_F(ListCtrlTest, MarkedColumnTintsOnlyCellsOfTheListsBackground) {
    // Row 1 gets its own red. Sorting on column 1 with marking on should tint only those column 1
    // cells that would otherwise show the list's background.
    list.redRows = {1};
    list.EnableMarkSortedColumn();
    list.Sort(1, TRUE);
    const COLORREF background = ListView_GetBkColor(list.m_hWnd);
    // The mark colour is the list background with each channel scaled to 97 percent.
    EXPECT_EQ(list.GetMarkedColumnColor(), CKvoPDrawManager::ScaleRgb(background, 0.97, 0.97, 0.97));
    struct Case {
        int row, column;
        COLORREF expected;
    };
    const Case cases[] = {
        {0, 1, list.GetMarkedColumnColor()},
        {0, 0, background},
        {1, 1, RGB(255, 0, 0)},
    };
    for (const Case& c : cases) {
        // Built by hand to look like the list's per-subitem prepaint notification. The handler is
        // expected to fill clrTextBk and return CDRF_DODEFAULT.
        NMLVCUSTOMDRAW draw{};
        draw.nmcd.hdr = {list.m_hWnd, kListId, (UINT)NM_CUSTOMDRAW};
        draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
        draw.nmcd.dwItemSpec = c.row;
        draw.iSubItem = c.column;
        EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kListId, (LPARAM)&draw), CDRF_DODEFAULT);
        EXPECT_EQ(draw.clrTextBk, c.expected) << c.row << "," << c.column;
    }
    // At the prepaint stage the list must ask for item notifications; without CDRF_NOTIFYITEMDRAW
    // the per-cell stage above would never be reached.
    NMLVCUSTOMDRAW pre{};
    pre.nmcd.hdr = {list.m_hWnd, kListId, (UINT)NM_CUSTOMDRAW};
    pre.nmcd.dwDrawStage = CDDS_PREPAINT;
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kListId, (LPARAM)&pre), CDRF_NOTIFYITEMDRAW);
}

// Uses the logging header on its own, in a header window 24 pixels high.
TEST(HeaderCtrlTest, PaintsItemsThenTheRestAndArrowsOfSortedColumns) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 400, 100, nullptr, nullptr));
    parent.ShowWindow(SW_SHOWNOACTIVATE);
    CLogHeader header;
    ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS, CRect(0, 0, 300, 24), &parent, 7));
    header.RedrawWindow();
    // No items: one empty item over the whole width, one pixel lower.
    ASSERT_EQ(header.drawn.size(), 1u);
    EXPECT_EQ(header.drawn[0].item, -1);
    // The rectangle is one pixel taller than the 24-pixel window, as the test requires.
    EXPECT_EQ(header.drawn[0].rect, CRect(0, 0, 300, 25));

    for (int i = 0; i < 2; ++i) {
        HDITEMW item{};
        item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        item.cxy = 100;
        item.fmt = HDF_STRING | HDF_LEFT;
        item.pszText = const_cast<LPWSTR>(i ? L"Size" : L"Name");
        header.InsertItem(i, &item);
    }
    header.drawn.clear();
    // Sorts column 1 descending. The paint order expected is the two items, then the empty
    // remainder starting at item 1's right edge.
    header.SetSortColumn(1, FALSE);  // repaints at once
    ASSERT_EQ(header.drawn.size(), 3u);
    EXPECT_EQ(header.drawn[0].item, 0);
    EXPECT_EQ(header.drawn[1].item, 1);
    EXPECT_EQ(header.drawn[2].item, -1);
    EXPECT_EQ(header.drawn[2].rect.left, header.drawn[1].rect.right);
    ASSERT_EQ(header.arrows.size(), 1u);
    // A square of the item's height less 5 on each side, at its right, 13.4 % shorter at
    // top and bottom.
    const CRect& item = header.drawn[1].rect;
    // Example: an item 25 pixels high gives a side of 15, a right edge 5 pixels in and a top at 5
    // + (int)(0.134*15) = 7.
    const int side = item.Height() - 10;
    EXPECT_EQ(header.arrows[0].right, item.right - 5);
    EXPECT_EQ(header.arrows[0].Width(), side);
    EXPECT_EQ(header.arrows[0].top, item.top + 5 + (int)(0.134 * side));
    EXPECT_EQ(header.GetColumnState(1), -1);
    parent.DestroyWindow();
}

}  // namespace
