/*
 * Tests the combo-box toolbar button on its own and as a copy placed at the start of two docked
 * toolbars by TwoToolbarsFixture. The standalone test covers the item list: case-insensitive
 * duplicates, sorted insertion, selection bounds and the default width. The fixture tests cover
 * the live combo and edit windows on a horizontal bar and their hiding on a vertical one, text and
 * selection following across every button of the command, Esc cancelling a width drag in customize
 * mode, and storing and loading, including a refused item count. A subclass with a fixed tooltip
 * then checks the edit's tool, copying into the customization sheet and drawing in its list.
 */
#include "uiframework/frames/ToolbarComboBoxButton.h"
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

// Command id given to every combo here; buttons sharing it are the ones kept in step.
constexpr UINT kFindCommand = 0x8431;

// Two toolbars, each with a drop-down combo button of the same command.
class ComboButtonTest : public TwoToolbarsFixture<CKvoPFrameWnd, CKvoPToolbarComboBoxButton> {
protected:
    // Called once per toolbar by the fixture's SetUp, which inserts the returned button at
    // position 0 and lets the unique_ptr go. Later tests rely on index 1 being "square" with data
    // 2.
    std::unique_ptr<CKvoPToolbarComboBoxButton> MakeButton() override {
        // CBS_DROPDOWN makes the combo editable, so GetEditWnd has a window once the button is on
        // a bar; the width of 0 gives the 150-pixel default.
        auto combo = std::make_unique<CKvoPToolbarComboBoxButton>(kFindCommand, -1, CBS_DROPDOWN, 0);
        combo->AddItem(L"circle", 1);
        combo->AddItem(L"square", 2);
        return combo;
    }
    // Null when the bar's first button is not this class, because First uses dynamic_cast.
    CKvoPToolbarComboBoxButton* Combo(int bar) { return First(bar); }
};

TEST(ComboButtonAloneTest, OneItemPerTextInAnyCaseAndWidthZeroIs150) {
    CKvoPToolbarComboBoxButton combo(kFindCommand, -1, CBS_DROPDOWNLIST, 0);
    EXPECT_EQ(combo.GetWidth(), 150);
    // "pen" matches "Pen" ignoring case, so AddItem returns the existing index 0, adds nothing and
    // keeps the data 7 rather than 8.
    EXPECT_EQ(combo.AddItem(L"Pen", 7), 0);
    EXPECT_EQ(combo.AddItem(L"pen", 8), 0);
    EXPECT_EQ(combo.AddItem(L"Chalk"), 1);
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetText(), CString(L"Pen"));  // the first item became the text
    EXPECT_EQ(combo.GetItemData(0), 7u);
    EXPECT_EQ(combo.FindItem(L"CHALK"), 1);
    // Sorted insertion puts "brush" at 0 and shifts the other two items to 1 and 2, giving three
    // items, so index 2 can be selected and index 3 cannot.
    EXPECT_EQ(combo.AddSortedItem(L"brush"), 0);
    EXPECT_EQ(combo.GetItem(0), CString(L"brush"));
    EXPECT_TRUE(combo.SelectItem(2, FALSE));
    EXPECT_FALSE(combo.SelectItem(3, FALSE));
    EXPECT_EQ(combo.GetCurSel(), 2);
}

TEST_F(ComboButtonTest, LivesAsAComboOnAHorizontalBarAndAsAnImageButtonOnAVerticalOne) {
    CKvoPToolbarComboBoxButton* combo = Combo(0);
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->GetComboBox(), nullptr);
    EXPECT_EQ(combo->GetComboBox()->GetCount(), 2);
    ASSERT_NE(combo->GetEditWnd(), nullptr);
    // Full 150-pixel width while the bar is horizontal.
    EXPECT_EQ(combo->Rect().Width(), 150);
    EXPECT_FALSE(combo->GetComboBox()->GetStyle() & WS_VISIBLE);  // the look draws it
    EXPECT_TRUE(combo->GetEditWnd()->GetStyle() & WS_VISIBLE);

    // Docking on the left makes the bar vertical. The edit is then hidden and the button falls
    // back to an image button narrower than 150.
    frame->DockControlBar(&bars[0], AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    // Runs the queued messages so the new layout is applied before the styles are read.
    Pump();
    EXPECT_FALSE(combo->GetEditWnd()->GetStyle() & WS_VISIBLE);
    EXPECT_LT(combo->Rect().Width(), 150);
}

TEST_F(ComboButtonTest, TypingAndChoosingFollowInEveryButtonOfTheCommand) {
    CKvoPToolbarComboBoxButton* first = Combo(0);
    CKvoPToolbarComboBoxButton* second = Combo(1);
    ASSERT_NE(second, nullptr);
    first->GetEditWnd()->SetWindowText(L"tri");  // the edit tells its button through EN_CHANGE
    EXPECT_EQ(first->GetText(), CString(L"tri"));
    // The second button's stored text and its own edit window both take the text typed into the
    // first.
    EXPECT_EQ(second->GetText(), CString(L"tri"));
    CString shown;
    second->GetEditWnd()->GetWindowText(shown);
    EXPECT_EQ(shown, CString(L"tri"));

    // SetCurSel sends no notification, so the selection notice is passed straight to the button.
    // TRUE means it handled it, and the second button then takes index 1 and its text "square".
    first->GetComboBox()->SetCurSel(1);
    EXPECT_TRUE(first->NotifyCommand(CBN_SELENDOK));
    EXPECT_EQ(first->GetCurSel(), 1);
    EXPECT_EQ(second->GetCurSel(), 1);
    EXPECT_EQ(second->GetText(), CString(L"square"));
}

TEST_F(ComboButtonTest, EscEndsAWidthStretchWithoutAChange) {
    CKvoPToolBar& bar = bars[0];
    CKvoPToolbarComboBoxButton* combo = Combo(0);
    // Customize mode is a static setting shared by every toolbar and is turned off again at the
    // end of the test.
    CKvoPToolBar::SetCustomizeMode(TRUE);
    const CRect rect = combo->Rect();
    const int y = rect.CenterPoint().y;
    // A press 2 pixels inside the right edge starts a width stretch, not a button drag.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.right - 2, y));
    ASSERT_EQ(::GetCapture(), bar.m_hWnd) << "the stretch holds the mouse";
    // Drags 40 pixels past the edge; Esc must discard this pending width.
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rect.right + 40, y));
    MSG esc{bar.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
    // TRUE means the bar consumed Esc, and it releases the mouse capture it took for the stretch.
    EXPECT_TRUE(bar.PreTranslateMessage(&esc));
    EXPECT_NE(::GetCapture(), bar.m_hWnd);
    // This button-up comes after the cancel, so it must not apply the dragged width.
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rect.right + 40, y));
    EXPECT_EQ(combo->Rect().Width(), rect.Width()) << "the button keeps its width";
    CKvoPToolBar::SetCustomizeMode(FALSE);
}

TEST_F(ComboButtonTest, StoresItemsSelectionAndTextAndRefusesADamagedCount) {
    CKvoPToolbarComboBoxButton* combo = Combo(0);
    // The string goes only into the live combo window, not the button's own list. Storing reads
    // the live combo, which is why the loaded button has three items.
    combo->GetComboBox()->AddString(L"hexagon");  // the live combo is the truth when storing
    combo->SelectItem(1, FALSE);
    CMemFile file;
    {
        // The archive closes when this block ends, which flushes its buffer into the memory file
        // before the file is rewound.
        CArchive ar(&file, CArchive::store);
        combo->Serialize(ar);
    }
    file.SeekToBegin();
    // A default-built button with no window, so everything it holds after loading comes from the
    // archive.
    CKvoPToolbarComboBoxButton loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(loaded.GetCount(), 3);
    EXPECT_EQ(loaded.GetItem(2), CString(L"hexagon"));
    EXPECT_EQ(loaded.GetCurSel(), 1);
    EXPECT_EQ(loaded.GetWidth(), 150);
    EXPECT_EQ(loaded.GetItemData(1), 2u);

    // A count that claims more items than the bytes left is refused.
    CMemFile bad;
    {
        CArchive ar(&bad, CArchive::store);
        CKvoPToolbarButton plain(kFindCommand, -1);
        plain.Serialize(ar);
        // Writes a plain button's record by hand, then values in the combo's layout, ending with
        // an item count of 0x7fffffff, far more than the bytes that follow.
        ar << (int)150 << (DWORD)CBS_DROPDOWN << (int)0 << CString(L"x") << (int)150 << (DWORD)0x7fffffff;
    }
    bad.SeekToBegin();
    CKvoPToolbarComboBoxButton refused;
    CArchive ar(&bad, CArchive::load);
    // MFC throws CException pointers. The inner catch deletes the exception and rethrows an int,
    // so EXPECT_THROW matches a value and nothing leaks.
    EXPECT_THROW(
        {
            try {
                refused.Serialize(ar);
            } catch (CException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
    // None of the refused record's items are kept.
    EXPECT_EQ(refused.GetCount(), 0);
}

}  // namespace

namespace {

// The text of the toolbar's tool over a whole window, empty when there is none.
std::wstring WindowToolText(HWND toolTip, HWND window) {
    wchar_t text[256] = {};
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = window;
    // With uId set to the window handle, the query finds a tool registered for the whole window
    // rather than one keyed by a numeric id.
    ti.uId = (UINT_PTR)window;
    ti.lpszText = text;
    // Empty when there is no tooltip control or no tool for that window.
    if (!toolTip || !::SendMessageW(toolTip, TTM_GETTOOLINFOW, 0, (LPARAM)&ti)) return L"";
    return text;
}

// Its only change is the tooltip text. The serial macros register the class with MFC so it can be
// created by class name like the framework's own buttons.
class CHintedCombo : public CKvoPToolbarComboBoxButton {
    DECLARE_SERIAL(CHintedCombo)
public:
    CHintedCombo() = default;
    CHintedCombo(UINT id, DWORD style) : CKvoPToolbarComboBoxButton(id, -1, style, 0) {}
    // Always supplies the same text, which the test below expects to find on the edit's tool.
    BOOL GetCustomToolTipText(CString& text) override {
        text = L"Find a shape";
        return TRUE;
    }
};
IMPLEMENT_SERIAL(CHintedCombo, CKvoPToolbarComboBoxButton, 1)

class HintedComboTest : public TwoToolbarsFixture<CKvoPFrameWnd, CHintedCombo> {
protected:
    std::unique_ptr<CHintedCombo> MakeButton() override {
        auto combo = std::make_unique<CHintedCombo>(kFindCommand, CBS_DROPDOWN);
        combo->AddItem(L"circle", 1);
        combo->AddItem(L"square", 2);
        return combo;
    }
};

}  // namespace

TEST_F(HintedComboTest, TheEditOfADropDownComboCarriesTheTipAndTheSheetCopiesAToolbarsCombo) {
    CHintedCombo* combo = First(0);
    ASSERT_NE(combo->GetEditWnd(), nullptr);
    // On a drop-down combo the tip sits on the edit window, not on the button's rectangle.
    EXPECT_EQ(WindowToolText(bars[0].GetToolTip(), combo->GetEditWnd()->m_hWnd), L"Find a shape");
    // Laid out again, the tool is replaced, not doubled.
    const LRESULT tools = ::SendMessageW(bars[0].GetToolTip(), TTM_GETTOOLCOUNT, 0, 0);
    // A second layout pass must replace the edit's tool, leaving the tool count where it was.
    bars[0].AdjustLayout();
    EXPECT_EQ(::SendMessageW(bars[0].GetToolTip(), TTM_GETTOOLCOUNT, 0, 0), tools);

    // A combo of the command that joins the customization sheet takes a toolbar's items.
    combo->SelectItem(1, FALSE);
    CHintedCombo fresh(kFindCommand, CBS_DROPDOWN);
    EXPECT_EQ(fresh.GetCount(), 0);
    // With no window of its own, the fresh button copies the items of a toolbar button with the
    // same command, so it gets two items with "square" at index 1.
    fresh.OnAddToCustomizePage();
    EXPECT_EQ(fresh.GetCount(), 2);
    EXPECT_EQ(fresh.GetItem(1), CString(L"square"));
    CKvoPToolbarComboBoxButton other(kFindCommand + 1, -1, CBS_DROPDOWN, 0);
    // A button of a different command finds no toolbar button to copy and stays empty.
    other.OnAddToCustomizePage();
    EXPECT_EQ(other.GetCount(), 0);

    // In the sheet's list the combo is drawn right of its text and the whole row is its width.
    fresh.m_strText = L"Find";
    int width = 0;
    // The fixture fills the row with RGB(1, 2, 3), so a window-coloured pixel at x = 200 shows
    // that the combo's interior was painted there, right of the caption "Find".
    EXPECT_EQ(CustomizeListPixel(fresh, 200, width), kvoGlobalData.m_clrWindow) << "the combo's interior";
    // The width returned is the whole 300-pixel row.
    EXPECT_EQ(width, 300);
}
