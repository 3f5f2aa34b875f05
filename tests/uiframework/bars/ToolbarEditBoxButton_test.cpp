/*
 * Tests the edit-box toolbar button on two docked toolbars whose frame counts the search command's
 * WM_COMMAND notices. Typing in one button must reach the program and fill every other button of
 * the command. The edit must hide on a vertical bar, and a stored button must read back without
 * disturbing the record after it. Ctrl+Z must be taken by the focused edit before accelerators.
 * The edit must carry a tool, the customization sheet must copy a toolbar's contents, and the
 * button must draw in the sheet's list.
 */
#include "uiframework/frames/ToolbarEditBoxButton.h"
#include <gtest/gtest.h>
#include "tests/uiframework/bars/TwoToolbarsFixture.h"
#include "control/res/MenuIds.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/ToolBar.h"

namespace {

constexpr UINT kSearchCommand = 0x8432;

// A frame that counts the search command's notices.
class CCountingFrame : public CKvoPFrameWnd {
public:
    int searches = 0;
    // Counts only the search command and swallows it; every other command goes to the framework
    // frame as usual.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kSearchCommand) {
            ++searches;
            return TRUE;
        }
        return CKvoPFrameWnd::OnCommand(wParam, lParam);
    }
};

// Two toolbars, each with an edit-box button of the same command.
class EditButtonTest : public TwoToolbarsFixture<CCountingFrame, CKvoPToolbarEditBoxButton> {
protected:
    std::unique_ptr<CKvoPToolbarEditBoxButton> MakeButton() override {
        // Width 0 gives the 150-pixel default checked below.
        return std::make_unique<CKvoPToolbarEditBoxButton>(kSearchCommand, -1, ES_AUTOHSCROLL, 0);
    }
    CKvoPToolbarEditBoxButton* Edit(int bar) { return First(bar); }
};

TEST_F(EditButtonTest, TypingInOneButtonFillsTheOthers) {
    CKvoPToolbarEditBoxButton* first = Edit(0);
    CKvoPToolbarEditBoxButton* second = Edit(1);
    ASSERT_NE(first->GetEditBox(), nullptr);
    EXPECT_EQ(first->GetWidth(), 150);
    // Runs the messages left from setup, then zeroes the counter so only the change below is
    // counted.
    Pump();
    frame->searches = 0;
    first->GetEditBox()->SetWindowText(L"photosynthesis");
    Pump();                         // the edit's change reaches its toolbar as EN_UPDATE
    EXPECT_GE(frame->searches, 1);  // the typed-in button told the program
    EXPECT_EQ(first->GetContents(), CString(L"photosynthesis"));
    // The second button and its edit window take the first button's text.
    EXPECT_EQ(second->GetContents(), CString(L"photosynthesis"));
    CString shown;
    second->GetEditBox()->GetWindowText(shown);
    EXPECT_EQ(shown, CString(L"photosynthesis"));
}

TEST_F(EditButtonTest, OnAVerticalToolbarTheEditHidesAndTheButtonIsAnImageButton) {
    CKvoPToolbarEditBoxButton* edit = Edit(0);
    EXPECT_TRUE(edit->GetEditBox()->GetStyle() & WS_VISIBLE);
    // On a horizontal bar the edit shows and the button has no hot border. Docked vertically it
    // shows the hot border of an image button, and OnClick returns FALSE.
    EXPECT_FALSE(edit->HaveHotBorder());
    frame->DockControlBar(&bars[0], AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    Pump();
    EXPECT_FALSE(edit->GetEditBox()->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(edit->HaveHotBorder());
    EXPECT_FALSE(edit->OnClick(&bars[0]));
}

TEST_F(EditButtonTest, StoredButtonReadsBackAndTheNextRecordStaysAligned) {
    CKvoPToolbarEditBoxButton* edit = Edit(0);
    edit->GetEditBox()->SetWindowText(L"mitosis");
    // A plain button stored straight after the edit. If loading the edit read too few or too many
    // bytes, this record's id and text would come back wrong.
    CKvoPToolbarButton after(0x8433, 3, L"After");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        edit->Serialize(ar);
        after.Serialize(ar);
    }
    file.SeekToBegin();
    CKvoPToolbarEditBoxButton loaded;
    CKvoPToolbarButton next;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
        next.Serialize(ar);
    }
    EXPECT_EQ(loaded.GetContents(), CString(L"mitosis"));
    EXPECT_EQ(loaded.GetWidth(), 150);
    EXPECT_EQ(loaded.m_dwStyle, edit->m_dwStyle);
    EXPECT_EQ(next.m_nID, 0x8433u);
    EXPECT_EQ(next.m_strText, CString(L"After"));
}

TEST_F(EditButtonTest, CtrlZUndoesInTheFocusedEditBeforeAnyAccelerator) {
    CKvoPToolbarEditCtrl* box = Edit(0)->GetEditBox();
    box->SetFocus();
    // wParam TRUE makes the replacement undoable, so Ctrl+Z can take it out again.
    box->SendMessage(EM_REPLACESEL, TRUE, (LPARAM)L"cell");
    BYTE keys[256];
    ::GetKeyboardState(keys);
    // Marks Control as held in the thread's keyboard state, so the edit sees Ctrl+Z during
    // PreTranslateMessage. It is cleared straight after so later tests see no held key.
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    MSG msg{box->m_hWnd, WM_KEYDOWN, 'Z', 0};
    const BOOL taken = box->PreTranslateMessage(&msg);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    // The focus check comes after the keyboard state is restored, so a skip leaves no Control key
    // held.
    if (::GetFocus() != box->m_hWnd) GTEST_SKIP() << "the edit cannot take the focus in a hidden frame";
    EXPECT_TRUE(taken);
    CString text;
    box->GetWindowText(text);
    // The undo removed the inserted "cell", leaving the edit empty.
    EXPECT_TRUE(text.IsEmpty());
}

}  // namespace

TEST_F(EditButtonTest, TheEditCarriesTheTipAndTheSheetCopiesAToolbarsEdit) {
    CKvoPToolbarEditBoxButton* first = Edit(0);
    ASSERT_NE(first->GetEditBox(), nullptr);
    wchar_t text[256] = {};
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = first->GetEditBox()->m_hWnd;
    // Keyed by the edit's window handle, as the toolbar registers the edit's tool.
    ti.uId = (UINT_PTR)ti.hwnd;
    ti.lpszText = text;
    EXPECT_TRUE(::SendMessageW(bars[0].GetToolTip(), TTM_GETTOOLINFOW, 0, (LPARAM)&ti));

    first->SetContents(L"triangle");
    CKvoPToolbarEditBoxButton fresh(kSearchCommand, -1, ES_AUTOHSCROLL, 0);
    // Copies the contents of a toolbar button with the same command into this windowless button.
    fresh.OnAddToCustomizePage();
    EXPECT_EQ(fresh.GetContents(), CString(L"triangle"));

    // In the sheet's list a sunken edit fills the right end and the whole row is its width.
    fresh.m_strText = L"Search";
    int width = 0;
    // x = 250 lies in the right end, where the sunken edit is drawn over the fixture's dark fill.
    EXPECT_EQ(CustomizeListPixel(fresh, 250, width), kvoGlobalData.m_clrWindow) << "the edit's interior";
    EXPECT_EQ(width, 300);
}
