// The formula tool window of the Math tab in a real frame: its cells wrapped to the pane's
// width and painted as framed icons, clicks that do nothing without a text being edited,
// and a click on the scripts category that opens the frame's palette, whose cell puts its
// structure at the caret as one undo step.
#include <functional>
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/objects/TextBoxObject.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/symbols/FormulaToolWnd.h"
#include "control/symbols/PopupGridDlg.h"
#include "control/text/ElementCodes.h"
#include "control/text/TextFrame.h"
#include "platform/Dialog.h"
#include "tests/control/sidepane/SidePaneFixture.h"
#include "tests/support/TextBoxes.h"

using namespace sidepanetest;

namespace {

class FormulaToolTest : public SidePaneTest {
protected:
    // A presentation with a text box "ab"; the Math tab active.
    CShowDoc* MakeDocWithText() {
        CShowDoc* doc = MakeShow(1);
        CShowPage* page = doc->GetCurrentShowPage();
        CBoardElementList* objects = page->GetObjectList();
        auto* box = dynamic_cast<CTextBoxObject*>(CreateBoardElement(kKindTextBox, objects));
        m_text = PlaceTypedTextBox(box, objects);
        Cat()->GetTabWnd().SetActiveTab(1);
        Pump();
        return doc;
    }
    CFormulaToolWnd& Tool() { return Cat()->GetFormulaToolWnd(); }
    // Presses and releases on cell i; the popups the click opens run the script.
    void ClickCell(int index, const std::function<void(CDialog&)>& popupScript) {
        CRect client;
        Tool().GetClientRect(&client);
        const CPoint at = CFormulaToolWnd::CellRect(index, client.Width()).CenterPoint();
        int popups = 0;
        AfxSetDialogHook([&](CDialog& dialog) {
            ++popups;
            if (popupScript) popupScript(dialog);
        });
        Tool().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(at));
        Tool().SendMessage(WM_LBUTTONUP, 0, At(at));
        Pump();  // the category's command is posted
        AfxSetDialogHook(nullptr);
        m_popups = popups;
    }

    CTextFrame* m_text = nullptr;
    int m_popups = 0;
};

}  // namespace

TEST_F(FormulaToolTest, CellsWrapToTheWidthAndArePaintedAsFramedIcons) {
    struct Case {
        int width;
        int perRow;
    };
    const Case cases[] = {{100, 2}, {71, 1}, {36, 1}, {72, 2}, {575, 15}, {576, 16}, {800, 22}};
    for (const Case& c : cases) EXPECT_EQ(CFormulaToolWnd::CellsPerRow(c.width), c.perRow) << c.width;
    // Two a row in a 100-pixel pane: cell 15 is the second of the eighth row.
    EXPECT_EQ(CFormulaToolWnd::CellRect(15, 100), CRect(36, 252, 72, 288));

    MakeDocWithText();
    CFormulaToolWnd& tool = Tool();
    ASSERT_TRUE(tool.GetSafeHwnd());
    const CIconCellList& cells = tool.GetCells();
    ASSERT_EQ(cells.GetCount(), 16);
    const int commands[16] = {36000, 36200, 36240, 37300, 36360, 36630, 36700, 36801,
                              36900, 36100, 36500, 36400, 36470, 43200, 43201, 43220};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(cells.GetAt(i)->GetCommand(), commands[i]) << i;
    CRect client;
    tool.GetClientRect(&client);
    Shot shot = TakeShot(&tool, L"formula_tool");
    const int perRow = CFormulaToolWnd::CellsPerRow(client.Width());
    for (int i : {0, perRow - 1, 15}) {
        const CRect cell = CFormulaToolWnd::CellRect(i, client.Width());
        EXPECT_EQ(shot.At(cell.left, cell.top), RGB(208, 220, 240)) << i;
        EXPECT_EQ(shot.At(cell.right - 1, cell.bottom - 1), RGB(208, 220, 240)) << i;
        // The icon covers the white inside; something of it differs from the white.
        int drawn = 0;
        for (int y = cell.top + 2; y < cell.bottom - 2; ++y)
            for (int x = cell.left + 2; x < cell.right - 2; ++x) drawn += shot.At(x, y) != RGB(255, 255, 255);
        EXPECT_GT(drawn, 0) << i;
    }
    // Below the last row the window is white.
    const CRect last = CFormulaToolWnd::CellRect(15, client.Width());
    if (last.bottom + 2 < client.bottom) EXPECT_EQ(shot.At(1, last.bottom + 1), RGB(255, 255, 255));
    EXPECT_EQ(tool.HitCell(CPoint(1, last.bottom + 1)), -1);
}

TEST_F(FormulaToolTest, WithoutATextBeingEditedNoCategoryOpensItsPalette) {
    CShowDoc* doc = MakeDocWithText();
    for (int i = 0; i < 16; ++i) {
        ClickCell(i, [](CDialog& dialog) { dialog.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0); });
        EXPECT_EQ(m_popups, 0) << "category " << i;
    }
    // A press below the cells does nothing either.
    CRect client;
    Tool().GetClientRect(&client);
    EXPECT_EQ(Tool().HitCell(CPoint(client.right - 1, client.bottom - 1)), -1);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(FormulaToolTest, TheScriptsCategoryOpensItsPaletteAndTheCellGoesInAtTheCaret) {
    CShowDoc* doc = MakeDocWithText();
    CQivPage* page = doc->GetCurrentPage();
    page->GetEditState()->SetActiveObject(m_text);
    const CTextPos start = m_text->GetStartPos();
    m_text->SetSelection(CTextPos(1, start.path), CTextPos(1, start.path));
    page->ClearUndo();
    EXPECT_TRUE(page->CanInsertAtCaret());
    EXPECT_TRUE(page->IsCaretOnGlyph()) << "before the letter b";
    EXPECT_FALSE(page->IsCaretInFence());

    // The palette: nine 24 x 24 cells a row, six rows before a letter; the new structures
    // in the first row; the pointer released on the fifth (new scripts, lower slot only).
    CSize window;
    int gap = -1;
    bool allSet = true;
    ClickCell(0, [&](CDialog& dialog) {
        auto* popup = dynamic_cast<CPopupGridDlg*>(&dialog);
        ASSERT_NE(popup, nullptr);
        gap = popup->GetGap();
        window = popup->GetWindowSize();
        for (int column = 0; column < 9; ++column) {
            CGridCell* cell = popup->GetCell(column, 0);
            allSet = allSet && cell && cell->commands[0] == (int)kCmdNewPreScriptsFirst + column;
        }
        const CPoint at = popup->GetCellRect(4, 0).CenterPoint();
        dialog.PostMessage(WM_MOUSEMOVE, 0, At(at));
        dialog.PostMessage(WM_LBUTTONUP, 0, At(at));
    });
    EXPECT_EQ(m_popups, 1);
    EXPECT_EQ(gap, 6);
    EXPECT_TRUE(allSet);
    CPopupGridDlg probe(9, 6, 24, 24);
    EXPECT_EQ(window, probe.GetWindowSize());

    // "a", the scripts structure with its empty base and lower slot, "b"; the caret in the
    // lower slot.
    ASSERT_GE(m_text->GetCount(), 4);
    EXPECT_EQ(m_text->GetAt(1)->GetCode(), kCodeScripts);
    EXPECT_NE(m_text->GetCaretPos().path, start.path) << "the caret went into the structure";
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(page->CanUndo());
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    EXPECT_FALSE(page->CanUndo()) << "one step";
}
