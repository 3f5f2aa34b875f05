#include "uiframework/ToolbarComboBoxButton.h"
#include <gtest/gtest.h>
#include "tests/uiframework/bars/TwoToolbarsFixture.h"
#include "control/res/MenuIds.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "uiframework/CommandManager.h"
#include "uiframework/FrameWnd.h"
#include "uiframework/ToolBar.h"

namespace {

constexpr UINT kFindCommand = 0x8431;

// Two toolbars, each with a drop-down combo button of the same command.
class ComboButtonTest : public TwoToolbarsFixture<CKvoPFrameWnd, CKvoPToolbarComboBoxButton> {
protected:
    std::unique_ptr<CKvoPToolbarComboBoxButton> MakeButton() override {
        auto combo = std::make_unique<CKvoPToolbarComboBoxButton>(kFindCommand, -1, CBS_DROPDOWN, 0);
        combo->AddItem(L"circle", 1);
        combo->AddItem(L"square", 2);
        return combo;
    }
    CKvoPToolbarComboBoxButton* Combo(int bar) { return First(bar); }
};

TEST(ComboButtonAloneTest, OneItemPerTextInAnyCaseAndWidthZeroIs150) {
    CKvoPToolbarComboBoxButton combo(kFindCommand, -1, CBS_DROPDOWNLIST, 0);
    EXPECT_EQ(combo.GetWidth(), 150);
    EXPECT_EQ(combo.AddItem(L"Pen", 7), 0);
    EXPECT_EQ(combo.AddItem(L"pen", 8), 0);
    EXPECT_EQ(combo.AddItem(L"Chalk"), 1);
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetText(), CString(L"Pen"));  // the first item became the text
    EXPECT_EQ(combo.GetItemData(0), 7u);
    EXPECT_EQ(combo.FindItem(L"CHALK"), 1);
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
    EXPECT_EQ(combo->Rect().Width(), 150);
    EXPECT_FALSE(combo->GetComboBox()->GetStyle() & WS_VISIBLE);  // the look draws it
    EXPECT_TRUE(combo->GetEditWnd()->GetStyle() & WS_VISIBLE);

    frame->DockControlBar(&bars[0], AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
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
    EXPECT_EQ(second->GetText(), CString(L"tri"));
    CString shown;
    second->GetEditWnd()->GetWindowText(shown);
    EXPECT_EQ(shown, CString(L"tri"));

    first->GetComboBox()->SetCurSel(1);
    EXPECT_TRUE(first->NotifyCommand(CBN_SELENDOK));
    EXPECT_EQ(first->GetCurSel(), 1);
    EXPECT_EQ(second->GetCurSel(), 1);
    EXPECT_EQ(second->GetText(), CString(L"square"));
}

TEST_F(ComboButtonTest, StoresItemsSelectionAndTextAndRefusesADamagedCount) {
    CKvoPToolbarComboBoxButton* combo = Combo(0);
    combo->GetComboBox()->AddString(L"hexagon");  // the live combo is the truth when storing
    combo->SelectItem(1, FALSE);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        combo->Serialize(ar);
    }
    file.SeekToBegin();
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
        ar << (int)150 << (DWORD)CBS_DROPDOWN << (int)0 << CString(L"x") << (int)150 << (DWORD)0x7fffffff;
    }
    bad.SeekToBegin();
    CKvoPToolbarComboBoxButton refused;
    CArchive ar(&bad, CArchive::load);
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
    EXPECT_EQ(refused.GetCount(), 0);
}

}  // namespace
