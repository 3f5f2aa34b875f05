/*
 * Tests the framework toolbar against a hidden frame that records every command, update-UI answer
 * and status prompt it receives. Before each test the fixture clears the shared toolbar image list
 * and the command manager's images, builds the frame, docks a bar loaded from the standard toolbar
 * resource and pumps messages, so every test starts from the same 22-item layout. The helpers send
 * mouse clicks as direct window messages and turn command ids into button indices. Assertions then
 * read the bar's styles, item rectangles, layout sizes, tooltips and painted pixels, or the
 * frame's recorded vectors.
 */
#include "uiframework/frames/ToolBar.h"
#include <gtest/gtest.h>
#include "tests/uiframework/bars/MenuTestSupport.h"
#include <vector>
#include "control/res/CommandIds.h"
#include "control/res/MenuIds.h"
#include "platform/Frame.h"
#include "uiframework/frames/FrameWnd.h"
#include "tests/platform/DibCanvas.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/frames/CommandUsageCounter.h"
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/KeyboardManager.h"
#include "uiframework/core/KeyHelper.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/frames/Workspace.h"

namespace {

// Resource id of a toolbar whose bitmap cannot be loaded; it is used only to check that
// LoadToolBar fails and leaves the bar empty.
const UINT kBarWithoutBitmap = 900;

// A frame that records the commands and prompts it gets and answers update requests from
// a small table.
class CRecordingFrame : public CKvoPFrameWnd {
public:
    // Each command id routed to OnCommandRange, in the order it arrives; tests clear it before a
    // new check.
    std::vector<UINT> commands;
    // The wParam of every WM_SETMESSAGESTRING the frame receives, so back() is the most recent
    // prompt.
    std::vector<UINT> prompts;
    // Enable state reported for Cut on each update pass; it is FALSE by default, so Cut starts
    // disabled.
    BOOL cutEnabled = FALSE;
    // Check state handed to SetCheck for Bold: the idle-update test shows that 1 gives checked, 2
    // indeterminate and 0 unchecked.
    int boldCheck = 1;
    // Text pushed to the Bold button only when it is non-empty; an empty string leaves the
    // button's text alone.
    CString boldText;

protected:
    // One handler serves both command ranges in the message map, so any id in them is recorded.
    void OnCommandRange(UINT id) { commands.push_back(id); }
    void OnUpdateCut(CCmdUI* ui) { ui->Enable(cutEnabled); }
    void OnUpdateBold(CCmdUI* ui) {
        ui->SetCheck(boldCheck);
        if (!boldText.IsEmpty()) ui->SetText(boldText.GetString());
    }
    // Returns 0 and only stores the prompt id; nothing is displayed.
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM) {
        prompts.push_back((UINT)wParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Ids from ID_EDIT_COPY to ID_EDIT_REDO and from ID_FORMAT_BOLD to ID_FORMAT_UNDERLINE reach the
// recorder, and only Cut and Bold get update handlers. Commands outside both ranges, such as the
// symbol panel, have no handler at all, and the idle-update test relies on that.
BEGIN_MESSAGE_MAP(CRecordingFrame, CKvoPFrameWnd)
ON_COMMAND_RANGE(ID_EDIT_COPY, ID_EDIT_REDO, OnCommandRange)
ON_COMMAND_RANGE(ID_FORMAT_BOLD, ID_FORMAT_UNDERLINE, OnCommandRange)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateCut)
ON_UPDATE_COMMAND_UI(ID_FORMAT_BOLD, OnUpdateBold)
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
END_MESSAGE_MAP()

// A framework frame with the control's standard toolbar docked at the top.
class ToolBarTest : public ::testing::Test {
protected:
    // The static image list and the command manager outlive a single test. Clearing them first
    // keeps the image indices asserted below from shifting with whatever earlier tests loaded.
    void SetUp() override {
        CKvoPToolBar::CleanUpImages();
        KvoGetCommandManager()->ClearAllCmdImages();
        frame = new CRecordingFrame;
        // A width of 900 pixels holds the whole standard bar in one row, which the layout checks
        // assume.
        ASSERT_TRUE(frame->Create(nullptr, L"toolbar test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 300)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        bar = new CKvoPToolBar;
        ASSERT_TRUE(bar->CreateEx(frame));
        // Loading creates the buttons and appends their images to the shared list, starting at
        // GetFirstImage.
        ASSERT_TRUE(bar->LoadToolBar(IDR_STANDARD_BAR));
        bar->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
        // The frame stays hidden: under Wine hiding or destroying a shown top-level window waits
        // for the X server, and nothing here needs it on screen.
        frame->RecalcLayout();
        // Processes pending messages so that docking and layout are finished before a test reads
        // any rectangles.
        Pump();
    }
    void TearDown() override { DestroyBarAndFrame(bar, frame); }
    // Simulates a full click on the button at index: hover, press, drag to the release point, then
    // release. A non-zero releaseOffset releases off the button. The final Pump delivers whatever
    // command the bar posted.
    void Click(int index, CPoint releaseOffset = CPoint(0, 0)) {
        const CPoint at = bar->GetItemRect(index).CenterPoint();
        const CPoint up = at + releaseOffset;
        bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(up.x, up.y));
        bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
        Pump();
    }
    // Returns -1 when no button carries the id, as the CommandToIndex checks below show.
    int Index(UINT id) const { return bar->CommandToIndex(id); }

    CRecordingFrame* frame = nullptr;
    CKvoPToolBar* bar = nullptr;
};

TEST_F(ToolBarTest, LoadsTheResourcesButtonsWithItsSizes) {
    // The 22 items include the separators. There are only 18 images, because separators take none:
    // 22 minus 4 separators.
    EXPECT_EQ(bar->GetCount(), 22);
    EXPECT_EQ(bar->GetButtonSize(), CSize(24, 24)) << "18 x 18 images take 24 x 24 buttons";
    EXPECT_EQ(bar->GetImageSize(), CSize(18, 18));
    EXPECT_EQ(CKvoPToolBar::GetImages()->GetCount(), 18);
    EXPECT_EQ(Index(ID_EDIT_COPY), 4);
    // The first separator sits at index 2, so a lookup of id 0 finds it there.
    EXPECT_EQ(Index(0), 2) << "separators carry id 0";
    EXPECT_EQ(bar->CommandToIndex(ID_EDIT_COPY, 30), -1);
    // Images follow the resource from the toolbar's first image; separators take none.
    EXPECT_EQ(CKvoPToolBar::GetDefaultImage(ID_EDIT_UNDO), bar->GetFirstImage());
    // Cut is the third button that has an image (Undo, Redo, then Cut after the separator), so it
    // takes offset 2 from the first image.
    EXPECT_EQ(CKvoPToolBar::GetDefaultImage(ID_EDIT_CUT), bar->GetFirstImage() + 2);
    EXPECT_EQ(bar->GetButton(Index(ID_EDIT_CUT))->GetImage(), bar->GetFirstImage() + 2);
    EXPECT_EQ(KvoGetCmdImage(ID_EDIT_CUT), bar->GetFirstImage() + 2) << "shared with the command manager";

    // Docked at the top: one row, buttons 24 wide, separators 8, the first button at x 1.
    const CRect undo = bar->GetItemRect(0);
    EXPECT_EQ(undo.left, 1);
    EXPECT_EQ(undo.Width(), 24);
    // The height is the larger of the button height and the horizontal text height, so a large
    // system font can make it taller.
    EXPECT_EQ(undo.Height(), std::max(24, kvoGlobalData.m_nTextHeightHorz));
    EXPECT_EQ(bar->GetItemRect(2).Width(), 8);
    // Index 3 is Cut, whose left edge is 1 + 24 + 24 + 8 = 57: the left border, two buttons and
    // one separator.
    EXPECT_EQ(bar->GetItemRect(3).left, 1 + 24 + 24 + 8);
    CRect window, client;
    bar->GetWindowRect(&window);
    bar->GetClientRect(&client);
    EXPECT_EQ(client.Height(), undo.Height()) << "the margins lie outside the client area";
    // At least 9 pixels of non-client width: 1 for the left border, 7 for the gripper and 1 for
    // the right border.
    EXPECT_GE(window.Width() - client.Width(), 1 + 7 + 1) << "left border and gripper, right border";
    EXPECT_GE(client.Width(), bar->GetItemRect(bar->GetCount() - 1).right) << "all buttons fit";

    // Large icons double the sizes in effect.
    CKvoPToolBar::SetGlobalSizes(CSize(22, 21), CSize(16, 15));
    CKvoPToolBar::SetLargeIcons(TRUE);
    EXPECT_EQ(bar->GetButtonSize(), CSize(44, 42));
    EXPECT_EQ(bar->GetImageSize(), CSize(32, 30));
    // Turning large icons off on this bar alone gives back 22x21 even while the global flag is on.
    bar->EnableLargeIcons(FALSE);
    EXPECT_EQ(bar->GetButtonSize(), CSize(22, 21));
    // With the bar's flag on and the global flag off the size is again 22x21, so doubling needs
    // both flags on.
    bar->EnableLargeIcons(TRUE);
    CKvoPToolBar::SetLargeIcons(FALSE);
    EXPECT_EQ(bar->GetButtonSize(), CSize(22, 21));

    // A locked toolbar keeps sizes of its own.
    CKvoPToolBar locked;
    // Sizes are set before creation. The final TRUE passed to LoadToolBar locks the bar with its
    // own 18-image list, and its button size stays 24x24 even though the global sizes are now
    // 22x21.
    locked.SetSizes(CSize(24, 24), CSize(18, 18));
    ASSERT_TRUE(locked.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | CBRS_TOP, CRect(1, 1, 1, 1), 0xE810));
    ASSERT_TRUE(locked.LoadToolBar(IDR_STANDARD_BAR, 0, 0, TRUE));
    EXPECT_TRUE(locked.IsLocked());
    EXPECT_EQ(locked.GetButtonSize(), CSize(24, 24));
    EXPECT_EQ(locked.GetLockedImages()->GetCount(), 18);
    // The bar is a stack object whose window is a child of the fixture's frame, so it is destroyed
    // here, before the frame.
    locked.DestroyWindow();
}

TEST_F(ToolBarTest, SizesDockedVerticallyAndFloatingWrapIntoRows) {
    // Docked at the left: one column of 24-pixel buttons, one below the other.
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    EXPECT_FALSE(bar->IsHorizontal());
    const CRect first = bar->GetItemRect(0), second = bar->GetItemRect(1);
    EXPECT_EQ(first.Width(), 24);
    EXPECT_EQ(second.left, first.left);
    EXPECT_EQ(second.top, first.bottom);
    // In a column a separator spans the width and takes 8 pixels of height, mirroring its 8-pixel
    // width in a row.
    EXPECT_EQ(bar->GetItemRect(2).Height(), 8) << "a separator lies across";
    CRect window;
    bar->GetWindowRect(&window);
    EXPECT_GT(window.Height(), window.Width());
    // Narrower than two buttons, so the column is one button wide.
    const CSize column = bar->CalcLayout(LM_VERTDOCK);
    EXPECT_LT(column.cx, 2 * 24);

    // Floating at a given width, the buttons wrap into as many rows as they need.
    bar->SetBarStyle(bar->GetBarStyle() | CBRS_SIZE_DYNAMIC);
    // A width of 2000 holds every button in one row, while 130 forces wrapping.
    const CSize wide = bar->CalcLayout(LM_HORZ, 2000);
    const CSize narrow = bar->CalcLayout(LM_HORZ, 130);
    // The tolerance allowed over the requested width is one separator's 8 pixels.
    EXPECT_LE(narrow.cx, 130 + 8);
    // A width of 130 holds only about five 24-pixel buttons, so 22 items need at least three rows.
    EXPECT_GE(narrow.cy, 3 * 24) << "several rows";
    EXPECT_GT(wide.cx, narrow.cx);
    EXPECT_LT(wide.cy, narrow.cy);
}

TEST_F(ToolBarTest, AFloatingBarsHeightWrapsItIntoRows) {
    bar->SetBarStyle(bar->GetBarStyle() | CBRS_SIZE_DYNAMIC);
    const CSize oneRow = bar->CalcLayout(LM_HORZ, 2000);
    // Dragging the top or bottom edge gives a height: a taller one makes a narrower bar of
    // several rows no higher than the edge; one lower than a row keeps the single row.
    const CSize tall = bar->CalcLayout(LM_HORZ | LM_LENGTHY, 130);
    EXPECT_LE(tall.cy, 130);
    EXPECT_GT(tall.cy, oneRow.cy);
    EXPECT_LT(tall.cx, oneRow.cx);
    // A height of 10 is less than one 24-pixel row, so the result equals the single-row layout.
    EXPECT_EQ(bar->CalcLayout(LM_HORZ | LM_LENGTHY, 10), oneRow);
}

TEST_F(ToolBarTest, ASeparatorEndingAWrappedRowTakesNoRoom) {
    const UINT ids[] = {ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_EDIT_CUT, ID_EDIT_COPY};
    // Replaces the bar's items with these five; the 0 entry becomes a separator.
    ASSERT_TRUE(bar->SetButtons(ids, 5, FALSE));
    // Two buttons and the separator fit in 60 pixels, the third button does not.
    EXPECT_EQ(bar->WrapToolBar(60), 2);
    // The wrap flag sits on the separator at index 2, which ends the first row.
    EXPECT_TRUE(bar->GetButton(2)->m_bWrap);
    // The widest row is 1 + 2 * 24 = 49 pixels; the trailing separator's 8 pixels are not counted.
    EXPECT_EQ(bar->CalcSize(FALSE).cx, 1 + 2 * 24);
}

// A toolbar with a minimum size of its own.
class CMinSizeToolBar : public CKvoPToolBar {
public:
    CSize minSize{1, 1};
    void GetMinSize(CSize& size) const override { size = minSize; }
};

TEST_F(ToolBarTest, ADockedBarKeepsItsOwnLengthAndItsMinimumSize) {
    CRect dockBar;
    bar->GetParent()->GetClientRect(&dockBar);
    // The fixed horizontal size is taken before the window is forced smaller, and it must be
    // shorter than the dock bar.
    const CSize fixed = bar->CalcFixedLayout(FALSE, TRUE);
    ASSERT_LT(fixed.cx, dockBar.Width());
    // Forces the window to 100x10. AdjustLayout must bring back the fixed size instead of keeping
    // the forced size or stretching across the dock.
    bar->SetWindowPos(nullptr, 0, 0, 100, 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    bar->AdjustLayout();
    CRect window;
    bar->GetWindowRect(&window);
    EXPECT_EQ(window.Size(), fixed) << "no stretch over the dock bar";

    CMinSizeToolBar tall;
    // The minimum height is 12 pixels above the natural height, so the result shows that
    // GetMinSize wins.
    tall.minSize = CSize(50, fixed.cy + 12);
    ASSERT_TRUE(
        tall.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, CRect(1, 1, 1, 1), 0xE811));
    ASSERT_TRUE(tall.LoadToolBar(IDR_STANDARD_BAR));
    tall.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&tall, AFX_IDW_DOCKBAR_BOTTOM);
    tall.SetWindowPos(nullptr, 0, 0, 100, 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    tall.AdjustLayout();
    tall.GetWindowRect(&window);
    EXPECT_EQ(window.Height(), fixed.cy + 12) << "raised to the minimum size";
    tall.DestroyWindow();
}

TEST_F(ToolBarTest, FailedLoadsBuildNothing) {
    CKvoPToolBar other;
    ASSERT_TRUE(other.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | CBRS_TOP, CRect(1, 1, 1, 1), 0xE811));
    // 4321 names no toolbar resource.
    EXPECT_FALSE(other.LoadToolBar(4321)) << "no such toolbar";
    EXPECT_FALSE(other.LoadToolBar(kBarWithoutBitmap)) << "its picture is missing";
    EXPECT_EQ(other.GetCount(), 0);
    // After the failed loads the resource id is still 0.
    EXPECT_EQ(other.GetResourceID(), 0u);

    // Given a null id array, SetButtons still creates the requested count, each item a separator.
    EXPECT_TRUE(other.SetButtons(nullptr, 3));
    ASSERT_EQ(other.GetCount(), 3);
    for (int i = 0; i < 3; i++) EXPECT_EQ(other.GetButtonStyle(i), (UINT)TBBS_SEPARATOR);
    other.DestroyWindow();
}

TEST_F(ToolBarTest, ButtonListKeepsSeparatorsTidy) {
    // Both calls return -1: a separator inserted at index 0, and a button inserted at 99 on a
    // 22-item bar.
    EXPECT_EQ(bar->InsertSeparator(0), -1);
    CKvoPToolbarButton forbiddenIndex(ID_EDIT_COPY, -1);
    EXPECT_EQ(bar->InsertButton(forbiddenIndex, 99), -1);
    // Cut, Copy, Paste sit between separators 2 and 6; removing the three leaves one separator.
    const int before = bar->GetCount();
    ASSERT_TRUE(bar->RemoveButton(Index(ID_EDIT_CUT)));
    ASSERT_TRUE(bar->RemoveButton(Index(ID_EDIT_COPY)));
    ASSERT_TRUE(bar->RemoveButton(Index(ID_EDIT_PASTE)));
    // Four items go: the three buttons and one of the two separators that would otherwise sit side
    // by side.
    EXPECT_EQ(bar->GetCount(), before - 4);
    EXPECT_EQ(bar->GetButtonStyle(2), (UINT)TBBS_SEPARATOR);
    EXPECT_NE(bar->GetButtonStyle(3), (UINT)TBBS_SEPARATOR);
    // Fails for an index past the end.
    EXPECT_FALSE(bar->RemoveButton(100));
    // ReplaceButton takes a command id and returns how many buttons it replaced, here 1; the new
    // button keeps Undo's index 0.
    EXPECT_EQ(bar->ReplaceButton(ID_EDIT_UNDO, CKvoPToolbarButton(ID_EDIT_PASTE, -1)), 1);
    EXPECT_EQ(bar->GetItemID(0), (UINT)ID_EDIT_PASTE);
}

TEST_F(ToolBarTest, AClickPostsItsCommandAndAReleaseElsewhereNothing) {
    frame->cutEnabled = TRUE;
    Click(Index(ID_EDIT_COPY));
    ASSERT_EQ(frame->commands.size(), 1u);
    EXPECT_EQ(frame->commands[0], (UINT)ID_EDIT_COPY);
    // Once the button is released, the pressed style is cleared.
    EXPECT_EQ(bar->GetButtonStyle(Index(ID_EDIT_COPY)) & TBBS_PRESSED, 0u);

    EXPECT_EQ(CKvoPToolBar::GetUsageCounter().GetCount(ID_EDIT_COPY), 1u) << "the click counts as a use";

    frame->commands.clear();
    // Released 200 pixels lower, off the bar: there is no command and no new usage count.
    Click(Index(ID_EDIT_COPY), CPoint(0, 200));
    EXPECT_EQ(CKvoPToolBar::GetUsageCounter().GetCount(ID_EDIT_COPY), 1u);
    EXPECT_TRUE(frame->commands.empty()) << "released off the button";

    // Pressing and moving off drops the pressed look, moving back restores it.
    const CPoint at = bar->GetItemRect(Index(ID_EDIT_PASTE)).CenterPoint();
    // The press is sent without a mouse move first, so the press alone sets the pressed index and
    // the pressed style.
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(bar->GetPressedIndex(), Index(ID_EDIT_PASTE));
    EXPECT_NE(bar->GetButtonStyle(Index(ID_EDIT_PASTE)) & TBBS_PRESSED, 0u);
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 300, at.y));
    EXPECT_EQ(bar->GetButtonStyle(Index(ID_EDIT_PASTE)) & TBBS_PRESSED, 0u);
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    EXPECT_NE(bar->GetButtonStyle(Index(ID_EDIT_PASTE)) & TBBS_PRESSED, 0u);
    bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    // Pump lets the posted command arrive before the record is checked.
    Pump();
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_EDIT_PASTE});

    // A disabled button cannot be pressed.
    frame->commands.clear();
    frame->cutEnabled = FALSE;
    // Cut's handler reports it disabled, so the press is ignored: no command and no pressed index.
    Click(Index(ID_EDIT_CUT));
    EXPECT_TRUE(frame->commands.empty());
    EXPECT_EQ(bar->GetPressedIndex(), -1);
}

TEST_F(ToolBarTest, IdleUpdateDisablesChecksAndRenamesButtons) {
    frame->cutEnabled = FALSE;
    frame->boldCheck = 1;
    // With wParam TRUE, a button with neither an update handler nor a command handler ends up
    // disabled, as the symbol-panel check shows.
    bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_NE(bar->GetButtonStyle(Index(ID_EDIT_CUT)) & TBBS_DISABLED, 0u);
    EXPECT_EQ(bar->GetButtonStyle(Index(ID_EDIT_COPY)) & TBBS_DISABLED, 0u) << "has a command handler";
    EXPECT_NE(bar->GetButtonStyle(Index(ID_VIEW_SYMBOL_PANEL)) & TBBS_DISABLED, 0u) << "no handler at all";
    const UINT bold = bar->GetButtonStyle(Index(ID_FORMAT_BOLD));
    // A set check turns Bold into a checkbox and marks it checked.
    EXPECT_EQ(bold & (TBBS_CHECKED | TBBS_CHECKBOX), (UINT)(TBBS_CHECKED | TBBS_CHECKBOX));

    TBBUTTON tb{};
    // The bar also answers the native TB_GETBUTTON message; its state and style fields are
    // compared as raw numbers.
    ASSERT_TRUE(bar->SendMessage(TB_GETBUTTON, Index(ID_FORMAT_BOLD), (LPARAM)&tb));
    EXPECT_EQ(tb.fsState, 1);
    EXPECT_EQ(tb.fsStyle, 2);
    EXPECT_EQ(tb.idCommand, ID_FORMAT_BOLD);
    EXPECT_EQ(bar->SendMessage(TB_BUTTONCOUNT), 22);

    // A check state of 2 shows indeterminate and clears checked. The new text is cut at the tab,
    // so the shortcut part is dropped.
    frame->boldCheck = 2;
    frame->boldText = L"Fett\tCtrl+B";
    frame->cutEnabled = TRUE;
    bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_NE(bar->GetButtonStyle(Index(ID_FORMAT_BOLD)) & TBBS_INDETERMINATE, 0u);
    EXPECT_EQ(bar->GetButtonStyle(Index(ID_FORMAT_BOLD)) & TBBS_CHECKED, 0u);
    EXPECT_STREQ(bar->GetButtonText(Index(ID_FORMAT_BOLD)).GetString(), L"Fett") << "cut at the tab";
    EXPECT_EQ(bar->GetButtonStyle(Index(ID_EDIT_CUT)) & TBBS_DISABLED, 0u);

    // A checkbox toggles when released over itself.
    frame->boldCheck = 0;
    bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // Bold is now unchecked, and a click released over it sends its command once.
    Click(Index(ID_FORMAT_BOLD));
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_FORMAT_BOLD});
}

TEST_F(ToolBarTest, TooltipsTakeTheSecondLineAndTheFirstShortcut) {
    CKvoPWorkspace* none = nullptr;
    (void)none;
    CKvoPKeyboardManager keyboard;
    ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY}, {FVIRTKEY, VK_F12, ID_EDIT_COPY}};
    // Both Ctrl+C and F12 map to Copy, but only the first shortcut appears in the tooltip.
    ASSERT_TRUE(CKvoPKeyboardManager::UpdateAcceleratorTable(keys, 2, frame));
    ACCEL ctrl{FVIRTKEY, VK_CONTROL, 0};
    CString ctrlName;
    // Gets the display name of Ctrl from the key helper, so the expected text follows whatever
    // name it produces.
    CKvoPKeyHelper(&ctrl).Format(ctrlName);

    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    const CRect copy = bar->GetItemRect(Index(ID_EDIT_COPY));
    // The hit test returns the command id and fills in the tooltip text and the button's
    // rectangle; the test frees the returned text itself.
    EXPECT_EQ(bar->OnToolHitTest(copy.CenterPoint(), &ti), (INT_PTR)ID_EDIT_COPY);
    ASSERT_NE(ti.lpszText, nullptr);
    EXPECT_STREQ(ti.lpszText, (L"Copy (" + ctrlName + L"+C)").GetString());
    EXPECT_EQ(CRect(ti.rect), copy);
    free(ti.lpszText);

    // With shortcut display off, only the command's name remains.
    CKvoPToolBar::SetShowShortcutKeys(FALSE);
    ti.lpszText = nullptr;
    bar->OnToolHitTest(copy.CenterPoint(), &ti);
    EXPECT_STREQ(ti.lpszText, L"Copy");
    free(ti.lpszText);
    CKvoPToolBar::SetShowShortcutKeys(TRUE);
    // A separator and a button with no tooltip text both return -1; a null TOOLINFO pointer is
    // accepted in these calls.
    EXPECT_EQ(bar->OnToolHitTest(bar->GetItemRect(2).CenterPoint(), nullptr), -1) << "a separator";
    EXPECT_EQ(bar->OnToolHitTest(bar->GetItemRect(Index(ID_VIEW_SYMBOL_PANEL)).CenterPoint(), nullptr), -1)
        << "no text";

    // The tooltip control has one tool per button and asks the toolbar for the text.
    ASSERT_NE(bar->GetToolTip(), nullptr);
    // One tool per non-separator item: 22 items minus 4 separators.
    EXPECT_EQ(::SendMessageW(bar->GetToolTip(), TTM_GETTOOLCOUNT, 0, 0), 22 - 4);
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = bar->GetToolTip();
    // The tool id is the button index plus one, which is how this request addresses Paste.
    info.hdr.idFrom = (UINT_PTR)Index(ID_EDIT_PASTE) + 1;
    info.hdr.code = TTN_NEEDTEXTW;
    bar->SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
    EXPECT_STREQ(info.lpszText, L"Paste");
}

TEST_F(ToolBarTest, PromptsFollowTheMouseAndMapSystemCommands) {
    frame->prompts.clear();
    const CPoint copy = bar->GetItemRect(Index(ID_EDIT_COPY)).CenterPoint();
    bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(copy.x, copy.y));
    // Hovering makes Copy the hot button and sends its id as the prompt.
    EXPECT_EQ(bar->GetHotIndex(), Index(ID_EDIT_COPY));
    ASSERT_FALSE(frame->prompts.empty());
    EXPECT_EQ(frame->prompts.back(), (UINT)ID_EDIT_COPY);
    // Leaving the bar clears the hot index and sends 0xE001, the same prompt that -1 gives in the
    // table below.
    bar->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(bar->GetHotIndex(), -1);
    EXPECT_EQ(frame->prompts.back(), 0xE001u);

    struct Case {
        int id;
        UINT want;
    } cases[] = {{0xF010, 0xEF01}, {0xFF05, 0xEF1F}, {-1, 0xE001}, {ID_EDIT_CUT, ID_EDIT_CUT}};
    for (const auto& t : cases) {
        bar->ShowCommandPrompt(t.id);
        EXPECT_EQ(frame->prompts.back(), t.want) << std::hex << t.id;
    }

    TRACKMOUSEEVENT track{15, TME_LEAVE, bar->GetSafeHwnd(), 0};
    // KvoTrackMouse rejects a cbSize smaller than the structure and rejects TME_HOVER, but accepts
    // TME_LEAVE with the full size.
    EXPECT_FALSE(KvoTrackMouse(&track)) << "a record smaller than the structure";
    track.cbSize = sizeof(track);
    EXPECT_TRUE(KvoTrackMouse(&track));
    track.dwFlags = TME_HOVER;
    EXPECT_FALSE(KvoTrackMouse(&track));
}

TEST_F(ToolBarTest, HelpModeSilencesPromptsAndTheHitTestNamesTheButtonsHelp) {
    CKvoPToolBar::SetHelpMode(TRUE);
    EXPECT_TRUE(CKvoPToolBar::IsHelpMode());
    frame->prompts.clear();
    // Both the direct prompt and the hover prompt are suppressed.
    bar->ShowCommandPrompt(ID_EDIT_COPY);
    const CPoint cut = bar->GetItemRect(Index(ID_EDIT_CUT)).CenterPoint();
    bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cut.x, cut.y));
    EXPECT_TRUE(frame->prompts.empty()) << "no prompts while help is asked for";

    // Appends a button for 0xF060; the layout is then run again so that the button has a valid
    // rectangle.
    bar->InsertButton(CKvoPToolbarButton(0xF060, -1, L"Close"));
    bar->AdjustLayout();
    struct Case {
        CPoint at;
        LRESULT want;
        bool stillHelping;
    } cases[] = {
        {CPoint(-5, -5), -1, true},
        {bar->GetItemRect(Index(0xF060)).CenterPoint(), 0x1EF06, false},
        {bar->GetItemRect(Index(ID_EDIT_COPY)).CenterPoint(), 0x10000 + ID_EDIT_COPY, false},
    };
    for (const auto& t : cases) {
        // Help mode is turned back on before each case, because a hit turns it off.
        CKvoPToolBar::SetHelpMode(TRUE);
        EXPECT_EQ(bar->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(t.at.x, t.at.y)), t.want);
        EXPECT_EQ(CKvoPToolBar::IsHelpMode() != FALSE, t.stillHelping) << "a found help ends help mode";
    }
    // Once help mode is off, prompts come through again: Copy is the only prompt recorded.
    CKvoPToolBar::SetHelpMode(FALSE);
    bar->ShowCommandPrompt(ID_EDIT_COPY);
    EXPECT_EQ(frame->prompts, std::vector<UINT>{ID_EDIT_COPY});
}

TEST_F(ToolBarTest, PaintsButtonsFromTheStripAndDisabledOnesGrey) {
    frame->cutEnabled = FALSE;
    // The update pass disables Cut before painting.
    bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    CRect client;
    bar->GetClientRect(&client);
    DibCanvas canvas(client.Width(), client.Height(), RGB(1, 2, 3));
    bar->DoPaint(&canvas.dc);
    // Every pixel of a disabled button is a shade of grey (the strip has 8 bits: embossed);
    // the enabled Copy button shows colours of its picture.
    auto colourful = [&](const CRect& r) {
        // Counts the pixels whose red, green and blue values differ, that is, the ones that are
        // not grey.
        int n = 0;
        for (int y = r.top; y < r.bottom; y++)
            for (int x = r.left; x < r.right; x++) {
                const COLORREF c = canvas.At(x, y);
                if (GetRValue(c) != GetGValue(c) || GetGValue(c) != GetBValue(c)) n++;
            }
        return n;
    };
    EXPECT_GT(colourful(bar->GetItemRect(Index(ID_EDIT_COPY))), 0);
    // The canvas starts at RGB(1, 2, 3), which is itself not grey, so a zero count also shows that
    // the whole Cut rectangle was painted over.
    EXPECT_EQ(colourful(bar->GetItemRect(Index(ID_EDIT_CUT))), 0);
    EXPECT_EQ(canvas.CountOther(client, RGB(1, 2, 3)), client.Width() * client.Height()) << "background filled";
}

TEST_F(ToolBarTest, TheChevronOffersTheButtonsThatDoNotFit) {
    // Enables the chevron with no customize command and empty text; it becomes the bar's last item
    // and is never stored.
    ASSERT_TRUE(bar->EnableCustomizeButton(TRUE, 0, L""));
    CCustomizeButton* chevron = bar->GetCustomizeButton();
    ASSERT_NE(chevron, nullptr);
    EXPECT_EQ(bar->GetButton(bar->GetCount() - 1), chevron) << "kept last";
    EXPECT_FALSE(chevron->CanBeStored());
    CRect window;
    bar->GetWindowRect(&window);
    auto resize = [&](int width) {
        // Calls the CWnd version directly, skipping any toolbar override of SetWindowPos, so the
        // bar takes exactly the given width.
        bar->CWnd::SetWindowPos(nullptr, 0, 0, width, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };

    // Everything fits and there is no customize command: no chevron at all.
    resize(1200);
    // At 1200 pixels everything fits. With nothing hidden and no customize command, the chevron
    // has an empty rectangle and measures 0x0.
    EXPECT_TRUE(chevron->GetInvisibleButtons().empty());
    EXPECT_TRUE(chevron->Rect().IsRectEmpty());
    EXPECT_EQ(CSize(chevron->OnCalculateSize(nullptr, CSize(24, 24), TRUE)), CSize(0, 0)) << "an empty chevron";

    // Narrow: the buttons past the edge go into the chevron and cannot be hit.
    resize(150);
    // At 150 pixels the buttons past the edge move into the chevron's hidden list.
    const auto& hidden = chevron->GetInvisibleButtons();
    ASSERT_FALSE(hidden.empty());
    EXPECT_FALSE(chevron->Rect().IsRectEmpty());
    CRect client;
    bar->GetClientRect(&client);
    // The chevron sits against the right client edge, one pixel in.
    EXPECT_EQ(chevron->Rect().right, client.right - 1);
    const int firstHidden = bar->ButtonToIndex(hidden.front());
    EXPECT_NE(bar->HitTest(bar->GetItemRect(firstHidden).CenterPoint()), firstHidden) << "hidden buttons are not hit";
    // Every button before the first hidden one ends at or left of the chevron.
    for (int i = 0; i < firstHidden; i++)
        EXPECT_LE(bar->GetItemRect(i).right, chevron->Rect().left) << "shown button " << i;

    // Its popup lists them (no separator first) and runs the chosen one.
    const CPoint at = chevron->Rect().CenterPoint();
    // A click on the chevron opens its popup, and Pump lets the popup appear.
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    Pump();
    CKvoPPopupMenu* popup = chevron->GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    CKvoPPopupMenuBar* items = popup->GetMenuBar();
    ASSERT_GT(items->GetCount(), 0);
    EXPECT_NE(items->GetItemID(0), 0u) << "no separator first";
    const int boldItem = items->CommandToIndex(ID_FORMAT_BOLD);
    ASSERT_GE(boldItem, 0) << "Bold lies past the edge";
    // Home selects the first item, then boldItem presses of Down reach Bold.
    popup->SendMessage(WM_KEYDOWN, VK_HOME);
    for (int i = 0; i < boldItem; i++) popup->SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(items->GetHotIndex(), boldItem);
    popup->SendMessage(WM_KEYDOWN, VK_RETURN);
    // Waits until the popup has closed; by then the chosen command has reached the frame.
    PumpUntil([] { return CKvoPPopupMenu::GetActiveMenu() == nullptr; });
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_FORMAT_BOLD});
    Pump();
    // After the popup closes, the chevron no longer holds a popup.
    EXPECT_EQ(chevron->GetPopupMenu(), nullptr);
}

}  // namespace

namespace {

TEST_F(ToolBarTest, RemovingAUserToolTakesItsButtonsOffTheToolbars) {
    // Tool command ids run from 33000 to 33009, and the first tool takes 33000.
    CKvoPUserToolsManager tools(33000, 33009);
    CKvoPUserTool* tool = tools.CreateNewTool();
    ASSERT_TRUE(tool);
    const int before = bar->GetCount();
    // Two buttons carry the tool's command: one appended at the end and one inserted at index 0.
    bar->InsertButton(CKvoPToolbarButton(tool->m_uiCmdId, -1, L"Tool"));
    bar->InsertButton(CKvoPToolbarButton(tool->m_uiCmdId, -1, L"Tool again"), 0);
    ASSERT_EQ(bar->GetCount(), before + 2);
    // Removing the tool takes every button with its command off this bar, which restores the
    // original count.
    EXPECT_TRUE(tools.RemoveTool(tool));
    EXPECT_EQ(bar->GetCount(), before);
    EXPECT_EQ(bar->CommandToIndex(33000), -1);
    EXPECT_TRUE(tools.GetUserTools().empty());
}

}  // namespace
