// The keyboard page of the customization sheet on a frame with an accelerator table: keys are
// entered in the key-assign edit as the program's loop hands it key messages, conflicts name
// their owner, and an assigned key runs its command through the frame's new table at once.
#include "uiframework/frames/KeyboardPage.h"
#include <gtest/gtest.h>
#include <algorithm>
#include "tests/uiframework/customize/CustomizeFixture.h"
#include "uiframework/looks/KeyboardManager.h"
#include "uiframework/frames/ToolbarCustomize.h"

namespace customize_test {
namespace {

constexpr UINT kOpen = 33101, kSaveAs = 33102;

struct Keys : ToolbarsFixture {
    CKvoPKeyboardManager* manager = nullptr;
    CKvoPToolbarCustomize* sheet = nullptr;
    CKvoPKeyboardPage* page = nullptr;

    void SetUp() override {
        ToolbarsFixture::SetUp();
        manager = new CKvoPKeyboardManager;
        HMENU menu = ::CreateMenu();
        HMENU file = ::CreatePopupMenu();
        ::AppendMenuW(file, MF_STRING, kOpen, L"&Open");
        ::AppendMenuW(file, MF_STRING, kSaveAs, L"Save &As");
        ::AppendMenuW(menu, MF_POPUP, (UINT_PTR)file, L"&File");
        ASSERT_TRUE(::SetMenu(frame->m_hWnd, menu));
        // Ctrl+O opens; F5 runs a command that no menu offers.
        ACCEL table[] = {{FVIRTKEY | FCONTROL, 'O', (WORD)kOpen}, {FVIRTKEY, VK_F5, (WORD)kPen}};
        frame->m_hAccelTable = ::CreateAcceleratorTableW(table, 2);
        sheet = new CKvoPToolbarCustomize(frame, TRUE, 0);
        page = sheet->GetKeyboardPage();
        ASSERT_GE(sheet->GetPageIndex(page), 0);
        ASSERT_TRUE(sheet->CreateModeless());
        sheet->SetWindowPos(nullptr, kLeft, kTop + kHeight + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        sheet->SetActivePage(page);
        Pump(100);
        ASSERT_NE(page->m_hWnd, nullptr);
    }
    void TearDown() override {
        if (CKvoPToolbarCustomize::GetOpenSheet()) CKvoPToolbarCustomize::GetOpenSheet()->DestroyWindow();
        delete manager;
        ToolbarsFixture::TearDown();
    }
    // A key message as the program's loop hands it to the edit first; TRUE when taken.
    BOOL Key(UINT message, UINT vk, bool repeat = false) {
        MSG msg{page->GetNewKey().m_hWnd, message, vk, repeat ? (1 << 30) : 0};
        return page->GetNewKey().PreTranslateMessage(&msg);
    }
    BOOL Press(UINT vk) { return Key(WM_KEYDOWN, vk); }
    CString EditText() {
        CString text;
        page->GetNewKey().GetWindowText(text);
        return text;
    }
    void SelectCommand(const wchar_t* text) {
        CListBox& commands = page->GetCommands();
        const int index = commands.FindStringExact(-1, text);
        ASSERT_GE(index, 0);
        commands.SetCurSel(index);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KVO_KEY_COMMANDS, LBN_SELCHANGE), (LPARAM)commands.m_hWnd);
    }
    // A button's click as the button reports it.
    void Click(int id) {
        HWND button = ::GetDlgItem(page->m_hWnd, id);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button);
    }
    BOOL AssignEnabled() { return ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, IDC_KVO_ASSIGN)); }
};

TEST_F(Keys, TheEditTakesCombinationsButNotTheKeyThatBroughtTheFocus) {
    // The first key after the focus arrives is not taken; the next one is.
    EXPECT_TRUE(Press(VK_F7));
    EXPECT_FALSE(page->GetNewKey().IsKeyComplete());
    EXPECT_TRUE(Press(VK_F7));
    EXPECT_TRUE(page->GetNewKey().IsKeyComplete());
    EXPECT_FALSE(EditText().IsEmpty());

    // Holding a key does not start the combination again; a new press does.
    const CString f7 = EditText();
    Key(WM_KEYDOWN, VK_CONTROL, true);
    EXPECT_EQ(EditText(), f7);
    Key(WM_KEYDOWN, VK_CONTROL);
    EXPECT_FALSE(page->GetNewKey().IsKeyComplete());
    Press(VK_TAB);  // Ctrl+Tab is a combination
    EXPECT_TRUE(page->GetNewKey().IsKeyComplete());
    EXPECT_EQ(page->GetNewKey().GetAccel().fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(page->GetNewKey().GetAccel().key, VK_TAB);
    Key(WM_KEYUP, VK_CONTROL);

    // Tab and Esc alone are not taken: Tab goes on to move the focus, Esc is swallowed.
    EXPECT_FALSE(Press(VK_TAB));
    EXPECT_FALSE(page->GetNewKey().IsKeyComplete());
    EXPECT_TRUE(EditText().IsEmpty());
    EXPECT_TRUE(Press(VK_ESCAPE));
    EXPECT_FALSE(page->GetNewKey().IsKeyComplete());
}

TEST_F(Keys, ABoundKeyNamesItsOwnerAndAFreeOneIsAssignedAndRunsAtOnce) {
    SelectCommand(L"Save As");
    page->GetNewKey().SetFocus();
    Press(VK_SHIFT);  // arms nothing: modifiers are always taken
    Key(WM_KEYUP, VK_SHIFT);
    Press(VK_F9);  // the key that brought the focus: ignored

    struct Case {
        std::vector<UINT> keys;
        const wchar_t* owner;  // null: free
    };
    for (const Case& c : {Case{{VK_CONTROL, 'O'}, L"Open"}, Case{{VK_F5}, L"????"}, Case{{VK_F7}, nullptr}}) {
        for (UINT vk : c.keys) Press(vk);
        for (UINT vk : c.keys) Key(WM_KEYUP, vk);
        ASSERT_TRUE(page->GetNewKey().IsKeyComplete());
        if (c.owner) {
            EXPECT_EQ(page->GetAssignedTo(), CString(c.owner));
            EXPECT_FALSE(AssignEnabled());
        } else {
            EXPECT_EQ(page->GetAssignedTo(), CString(L"[Unassigned]"));
            EXPECT_TRUE(AssignEnabled());
        }
    }
    // F7 goes to Save As, into the frame's table at once.
    EXPECT_EQ(page->GetCurrentKeys().GetCount(), 0);
    Click(IDC_KVO_ASSIGN);
    EXPECT_EQ(page->GetCurrentKeys().GetCount(), 1);
    EXPECT_EQ(page->GetWorkingCount(), 3);
    EXPECT_FALSE(page->GetNewKey().IsKeyComplete());
    MSG f7{frame->m_hWnd, WM_KEYDOWN, VK_F7, 0};
    std::vector<ACCEL> entries(::CopyAcceleratorTableW(frame->m_hAccelTable, nullptr, 0));
    ::CopyAcceleratorTableW(frame->m_hAccelTable, entries.data(), (int)entries.size());
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const ACCEL& a) { return (a.fVirt & FVIRTKEY) && a.key == VK_F7 && a.cmd == kSaveAs; }),
              1);
    // The frame translates the key at once; while the toolbars are being customized it runs no
    // command, and once customization ends the key runs Save As.
    ASSERT_TRUE(::TranslateAcceleratorW(frame->m_hWnd, frame->m_hAccelTable, &f7));
    EXPECT_TRUE(frame->commands.empty());
    CKvoPToolBar::SetCustomizeMode(FALSE);
    ASSERT_TRUE(::TranslateAcceleratorW(frame->m_hWnd, frame->m_hAccelTable, &f7));
    EXPECT_EQ(frame->commands, std::vector<UINT>{kSaveAs});
    CKvoPToolBar::SetCustomizeMode(TRUE);

    // Removing the key takes it out of the table again.
    page->GetCurrentKeys().SetCurSel(0);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KVO_CURRENT_KEYS, LBN_SELCHANGE),
                      (LPARAM)page->GetCurrentKeys().m_hWnd);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page->m_hWnd, IDC_KVO_REMOVE)));
    Click(IDC_KVO_REMOVE);
    EXPECT_EQ(page->GetCurrentKeys().GetCount(), 0);
    EXPECT_EQ(page->GetWorkingCount(), 2);
    EXPECT_FALSE(::TranslateAcceleratorW(frame->m_hWnd, frame->m_hAccelTable, &f7));
}

}  // namespace
}  // namespace customize_test
