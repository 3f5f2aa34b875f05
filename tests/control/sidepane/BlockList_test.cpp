// The current page's objects under the thumbnails: the selection they mirror, Shift that
// toggles without a drag, the z-order drag with its undo step, and the object menu.
#include <vector>
#include "control/base/ControlCodes.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/objects/TextBoxObject.h"
#include "tests/control/sidepane/SidePaneFixture.h"

using namespace sidepanetest;

namespace {

// Fixture with one presentation whose current page holds three text boxes in a row. The splitter
// row above the block list is shrunk so the list has room. m_boxes keeps the boxes in creation
// order, and Order() is compared against it to detect reordering.
class BlockListTest : public SidePaneTest {
protected:
    void SetUp() override {
        m_doc = MakeShow(1);
        // SetUp goes on only if MakeShow left a frame in m_frame; Blocks(), Pump() and the undo
        // command in the drag test all go through that frame.
        ASSERT_NE(m_frame, nullptr);
        m_objects = m_doc->GetCurrentShowPage()->GetObjectList();
        for (int i = 0; i < 3; ++i) {
            auto* box = dynamic_cast<CTextBoxObject*>(CreateBoardElement(kKindTextBox, m_objects));
            ASSERT_NE(box, nullptr);
            // Box i spans x from 100 + 1500 i to 1400 + 1500 i, so the lefts are 100, 1600 and
            // 3100; the drag test reads these lefts back after undo to recover the order.
            box->SetRect(100 + 1500 * i, 100, 1400 + 1500 * i, 1000);
            box->points.Add(0, 0);
            // The two points span the rect's own size (1300 by 900), so each box's points fill its
            // rect.
            box->points.Add(1300, 900);
            box->EnsureText();
            box->PlaceText();
            // Added in loop order, so list index i is m_boxes[i] until a drag reorders them.
            m_objects->Add(box);
            m_boxes.push_back(box);
        }
        // Room for the object list under the thumbnails.
        auto* content = DYNAMIC_DOWNCAST(CSplitterWnd, Blocks()->GetParent());
        ASSERT_NE(content, nullptr);
        // CSplitterWnd row 0 gets an ideal height of 150 and a minimum of 10; RecalcLayout applies
        // it before the list refreshes and repaints.
        content->SetRowInfo(0, 150, 10);
        content->RecalcLayout();
        Blocks()->Refresh();
        Pump();
    }
    // The (30, 23) offset puts the point well inside cell i; Cell(i).x - 28 is two pixels right of
    // the cell's origin, where the screenshot checks read its frame colour.
    CPoint Cell(int i) { return Blocks()->CellOrigin(i) + CPoint(30, 23); }
    std::vector<CBoardElement*> Order() {
        std::vector<CBoardElement*> order;
        for (int i = 0; i < m_objects->GetCount(); ++i) order.push_back(m_objects->GetElement(i));
        return order;
    }
    // Each object's selected flag in list order, so {0, 1, 0} means only the second object is
    // selected.
    std::vector<int> Selected() {
        std::vector<int> selected;
        for (int i = 0; i < m_objects->GetCount(); ++i) selected.push_back(m_objects->GetElement(i)->selected);
        return selected;
    }

    CShowDoc* m_doc = nullptr;
    CBoardElementList* m_objects = nullptr;
    std::vector<CBoardElement*> m_boxes;
};

}  // namespace

TEST_F(BlockListTest, APressSelectsAndShiftTogglesWithoutADrag) {
    CWsPageBlockList* list = Blocks();
    EXPECT_EQ(list->GetColumns(), 3) << "cells of 60 pixels";
    // Shift presses: no drag loop waits, nothing needs a release.
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(Cell(1)));
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 0}));
    EXPECT_FALSE(list->IsDragging());
    EXPECT_EQ(::GetCapture(), nullptr);
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(Cell(2)));
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 1}));
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(Cell(1)));
    EXPECT_EQ(Selected(), (std::vector<int>{0, 0, 1})) << "a Shift press on a selected object deselects it";

    Shot shot = TakeShot(list, L"block_list_selection");
    // Two pixels into the cell at y 2: the selected cell's frame colour differs from an unselected
    // one's.
    EXPECT_EQ(shot.At(Cell(2).x - 28, 2), RGB(128, 128, 0)) << "selected cell";
    EXPECT_EQ(shot.At(Cell(0).x - 28, 2), RGB(208, 220, 240)) << "other cell";

    // A plain press selects that one object (its release ends the drag that starts).
    list->PostMessage(WM_LBUTTONUP, 0, At(Cell(0)));
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(Cell(0)));
    EXPECT_EQ(Selected(), (std::vector<int>{1, 0, 0}));
    // A release on the pressed cell leaves the draw order unchanged and does not modify the
    // document.
    EXPECT_EQ(Order(), m_boxes) << "released on its own cell";
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(BlockListTest, DraggingAnObjectChangesTheDrawOrderAsOneUndoStep) {
    CWsPageBlockList* list = Blocks();
    CQivPage* page = m_doc->GetCurrentPage();
    // The undo history is emptied so the CanUndo checks below see only the drag.
    page->ClearUndo();
    const CPoint farEnd(175, 20);
    // Input is posted first and consumed by the drag that the press on cell 0 starts: over cell 1,
    // then to the far end, then released there, which moves object 0 behind the other two.
    list->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, At(Cell(1)));
    list->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, At(farEnd));
    list->PostMessage(WM_LBUTTONUP, 0, At(farEnd));
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(Cell(0)));
    EXPECT_FALSE(list->IsDragging());
    EXPECT_EQ(Order(), (std::vector<CBoardElement*>{m_boxes[1], m_boxes[2], m_boxes[0]}));
    EXPECT_TRUE(m_doc->IsModified());
    ASSERT_TRUE(page->CanUndo());
    // Undo goes through the frame's command, the same route a user's Undo takes.
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    ASSERT_EQ(m_objects->GetCount(), 3);
    // Undo restores the page from its snapshot: the objects come back in their first order.
    for (int i = 0; i < 3; ++i) {
        CRect r = m_objects->GetElement(i)->GetRect();
        EXPECT_EQ(r.left, 100 + 1500 * i) << i;
    }
    EXPECT_FALSE(page->CanUndo()) << "one step";
}

TEST_F(BlockListTest, TheObjectMenuFollowsTheSelection) {
    CWsPageBlockList* list = Blocks();
    using Item = CWsPageBlockList::MenuItem;
    // Built with nothing selected: Cut first, Delete fourth but disabled, and no alignment
    // entries.
    std::vector<Item> menu = list->BuildObjectMenu();
    ASSERT_GE(menu.size(), 5u);
    EXPECT_EQ(menu[0].command, (UINT)ID_EDIT_CUT);
    EXPECT_EQ(menu[3].command, (UINT)ID_EDIT_DELETE_SELECTION);
    EXPECT_FALSE(menu[3].enabled) << "nothing selected";
    bool alignment = false;
    for (const Item& item : menu) alignment |= item.command == ID_ALIGN_LEFT;
    EXPECT_FALSE(alignment);

    // Two Shift presses select objects 0 and 1 without starting a drag; the rebuilt menu then
    // enables Delete and Group and gains the alignment entries.
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(Cell(0)));
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(Cell(1)));
    menu = list->BuildObjectMenu();
    EXPECT_TRUE(menu[3].enabled) << "Delete with a selection";
    alignment = false;
    bool group = false;
    for (const Item& item : menu) {
        alignment |= item.command == ID_ALIGN_LEFT;
        group |= item.command == ID_OBJECT_GROUP && item.enabled;
    }
    EXPECT_TRUE(alignment) << "two objects selected";
    EXPECT_TRUE(group);
}
