// The customization sheet: its catalogue of commands gathered from a frame's menus, and the
// sheet itself opened modeless over a frame with toolbars, driven with the real mouse: the
// commands page lists and describes commands and drags them onto toolbars, the toolbars page
// shows and hides toolbars, and closing the sheet gives the frame back.
#include "uiframework/frames/ToolbarCustomize.h"
#include <gtest/gtest.h>
#include "platform/Dialog.h"
#include "platform/MsgBox.h"
#include "tests/uiframework/customize/CustomizeFixture.h"
#include "uiframework/frames/CustomizePage.h"
#include "uiframework/core/CustomizeSheetIds.h"
#include "uiframework/panes/OutlookBarPane.h"
#include "uiframework/frames/ToolbarButton.h"
#include "uiframework/frames/ToolbarsPage.h"

namespace customize_test {
namespace {

constexpr UINT kOpen = 33101, kSaveAs = 33102, kUndo = 33103, kZoom = 33104;

// File: &Open, Save &As<Tab>Ctrl+S, a separator, More > &Undo; Edit: Undo first without a
// text, then &Undo; Zoom directly on the bar.
HMENU MakeMenu() {
    HMENU menu = ::CreateMenu();
    HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, kOpen, L"&Open");
    ::AppendMenuW(file, MF_STRING, kSaveAs, L"Save &As\tCtrl+S");
    ::AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    HMENU more = ::CreatePopupMenu();
    ::AppendMenuW(more, MF_STRING, kUndo, L"&Undo");
    ::AppendMenuW(file, MF_POPUP, (UINT_PTR)more, L"&More");
    ::AppendMenuW(menu, MF_POPUP, (UINT_PTR)file, L"&File");
    HMENU edit = ::CreatePopupMenu();
    ::AppendMenuW(edit, MF_STRING, kUndo, L"");
    ::AppendMenuW(edit, MF_STRING, kUndo, L"&Undo");
    ::AppendMenuW(menu, MF_POPUP, (UINT_PTR)edit, L"&Edit");
    ::AppendMenuW(menu, MF_STRING, kZoom, L"&Zoom");
    return menu;
}

struct Sheet : ToolbarsFixture {
    void SetUp() override {
        ToolbarsFixture::SetUp();
        ASSERT_TRUE(::SetMenu(frame->m_hWnd, MakeMenu()));
    }
    const CKvoPToolbarButton* Find(const CKvoPToolbarCustomize& sheet, const wchar_t* category, UINT id) {
        const auto* list = sheet.GetCategoryButtons(category);
        if (!list) return nullptr;
        for (const CKvoPToolbarButton* b : *list)
            if (b->m_nID == id) return b;
        return nullptr;
    }
    int Count(const CKvoPToolbarCustomize& sheet, const wchar_t* category, UINT id) {
        const auto* list = sheet.GetCategoryButtons(category);
        return list ? (int)std::count_if(list->begin(), list->end(), [&](auto* b) { return b->m_nID == id; }) : -1;
    }
};

TEST_F(Sheet, MenusAreCataloguedByTheirPopupsWithNamesAndMenuPaths) {
    CKvoPToolbarCustomize sheet(frame, TRUE, 0);
    const CString all = sheet.GetAllCommandsCategory();
    EXPECT_FALSE(all.IsEmpty());
    EXPECT_EQ(sheet.GetCategories(), (std::vector<CString>{L"File", L"Edit", L"New Menu"}));

    struct Case {
        const wchar_t* category;
        UINT id;
        const wchar_t* text;
        const wchar_t* path;
    };
    for (const Case& c :
         {Case{L"File", kOpen, L"Open", L"FileOpen"}, Case{L"File", kSaveAs, L"Save As", L"FileSaveAs"},
          // Below a sub-popup the top popup stays the category; the path grows.
          Case{L"File", kUndo, L"Undo",
               L"FileMoreUndo"},  // The entry without a text takes the later text; its path stays its own.
          Case{L"Edit", kUndo, L"Undo", L"Edit"},
          // On the bar itself: under all commands only, without a path.
          Case{all.GetString(), kZoom, L"Zoom", L""}}) {
        SCOPED_TRACE(testing::Message() << c.id);
        const CKvoPToolbarButton* button = Find(sheet, c.category, c.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->m_strText, CString(c.text));
        EXPECT_EQ(sheet.GetFullPathText(button), CString(c.path));
        EXPECT_EQ(Count(sheet, c.category, c.id), 1);
        EXPECT_EQ(Count(sheet, all.GetString(), c.id), 1);
    }
    EXPECT_EQ(sheet.GetCommandName(kSaveAs), CString(L"Save As"));
    EXPECT_EQ(sheet.GetCommandName(kPen), nullptr);

    // The new-menu entry has no command: only a list that takes everything shows its category.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_CHILD, CRect(0, 0, 100, 200), &host, 1));
    sheet.FillCategoriesComboBox(combo, FALSE);
    EXPECT_EQ(combo.GetCount(), 3);  // File, Edit, all commands
    combo.ResetContent();
    sheet.FillCategoriesComboBox(combo, TRUE);
    EXPECT_EQ(combo.GetCount(), 4);
    host.DestroyWindow();
}

TEST_F(Sheet, AmpersandsStayWithTheirFlag) {
    CKvoPToolbarCustomize keep(frame, TRUE, KVO_CUSTOMIZE_MENUAMPERS);
    EXPECT_EQ(keep.GetCommandName(kSaveAs), CString(L"Save &As"));
    EXPECT_EQ(keep.GetCommandName(kOpen), CString(L"&Open"));
    CKvoPToolbarCustomize plain(frame, TRUE, 0);
    EXPECT_EQ(plain.GetCommandName(kOpen), CString(L"Open"));
    // Without menu harvesting nothing but the new-menu entry is known.
    CKvoPToolbarCustomize bare(frame, FALSE, 0);
    EXPECT_EQ(bare.GetCommandName(kOpen), nullptr);
}

// The open sheet: its window, its pages, the frame in customization.
struct OpenSheet : Sheet {
    CKvoPToolbarCustomize* sheet = nullptr;
    void Open() {
        sheet = new CKvoPToolbarCustomize(frame, TRUE, KVO_CUSTOMIZE_TEXT_LABELS);
        ASSERT_TRUE(sheet->CreateModeless());
        // Below the frame, so that its toolbars stay in reach of the mouse.
        sheet->SetWindowPos(nullptr, kLeft, kTop + kHeight + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        sheet->ShowWindow(SW_SHOW);
        Pump(150);
    }
    void TearDown() override {
        if (CKvoPToolbarCustomize::GetOpenSheet()) CKvoPToolbarCustomize::GetOpenSheet()->DestroyWindow();
        AfxSetMessageBoxHook({});
        Sheet::TearDown();
    }
    static void Click(HWND window, POINT client) {
        ::ClientToScreen(window, &client);
        inputplayer::Play({{inputplayer::Step::Move, client}, {inputplayer::Step::Down}, {inputplayer::Step::Up}});
    }
    // Selects a page by its index, as a click on its tab does.
    void ShowPage(int index) {
        sheet->SetActivePage(index);
        Pump(50);
    }
};

TEST_F(OpenSheet, OpeningPutsTheFrameInCustomizationAndClosingGivesItBack) {
    Open();
    EXPECT_EQ(CKvoPToolbarCustomize::GetOpenSheet(), sheet);
    EXPECT_TRUE(CKvoPToolBar::IsCustomizeMode());
    EXPECT_FALSE(pane.IsWindowEnabled());  // the frame's own windows wait
    EXPECT_TRUE(top->IsWindowEnabled());   // toolbars take part
    EXPECT_GE(sheet->GetPageCount(), 2);
    EXPECT_EQ(sheet->GetPage(0), (CPropertyPage*)sheet->GetCommandsPage());
    EXPECT_EQ(sheet->GetPage(1), (CPropertyPage*)sheet->GetToolbarsPage());

    // The Close button is the sheet's default button and ends it.
    HWND close = ::GetDlgItem(sheet->m_hWnd, IDCANCEL);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(::IsWindowVisible(close));
    wchar_t caption[32] = {};
    ::GetWindowTextW(close, caption, 32);
    EXPECT_STREQ(caption, L"Close");
    ::SendMessageW(sheet->m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)close);
    Pump(100);
    EXPECT_EQ(CKvoPToolbarCustomize::GetOpenSheet(), nullptr);
    EXPECT_FALSE(CKvoPToolBar::IsCustomizeMode());
    EXPECT_TRUE(pane.IsWindowEnabled());
}

TEST_F(OpenSheet, TheCommandsPageListsCategoriesAndDescribesTheChosenCommand) {
    Open();
    CKvoPCustomizePage* page = sheet->GetCommandsPage();
    ASSERT_NE(page->m_hWnd, nullptr);
    CListBox& categories = page->GetCategories();
    ASSERT_EQ(categories.GetCount(), 4);  // File, Edit, New Menu, all commands
    CString name;
    categories.GetText(0, name);
    EXPECT_EQ(name, CString(L"File"));
    auto texts = [&] {
        std::vector<CString> result;
        for (int i = 0; i < page->GetCommands().GetCount(); i++) {
            CString text;
            page->GetCommands().GetText(i, text);
            result.push_back(text);
        }
        return result;
    };
    // A category keeps menu order; all commands are sorted and show their menu paths.
    EXPECT_EQ(texts(), (std::vector<CString>{L"Open", L"Save As", L"Undo"}));
    categories.SetCurSel(3);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KVO_CATEGORIES, LBN_SELCHANGE), (LPARAM)categories.m_hWnd);
    EXPECT_EQ(texts(), (std::vector<CString>{L"FileMoreUndo", L"FileOpen", L"FileSaveAs", L"New Menu", L"Zoom"}));

    // The new-menu entry describes itself by its own text.
    categories.SetCurSel(2);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KVO_CATEGORIES, LBN_SELCHANGE), (LPARAM)categories.m_hWnd);
    ASSERT_EQ(page->GetCommands().GetCount(), 1);
    CRect item;
    page->GetCommands().GetItemRect(0, &item);
    page->GetCommands().SetCurSel(0);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KVO_COMMANDS, LBN_SELCHANGE), (LPARAM)page->GetCommands().m_hWnd);
    EXPECT_EQ(page->GetDescription(), CString(L"New Menu"));
}

TEST_F(OpenSheet, ACommandDraggedFromTheListLandsOnAToolbar) {
    Open();
    CKvoPCustomizePage* page = sheet->GetCommandsPage();
    CKvoPCommandList& commands = page->GetCommands();
    // File: Open, Save As, Undo. Save As onto the left half of the top toolbar's Marker.
    CRect item;
    commands.GetItemRect(1, &item);
    POINT from = item.CenterPoint();
    ::ClientToScreen(commands.m_hWnd, &from);
    Drag(from, OnButton(top, 1, -4, 0));
    ASSERT_EQ(Ids(top), (std::vector<UINT>{kPen, kSaveAs, kMarker, 0, kEraser}));
    // The new button has no picture, so it shows its name; the list keeps its command.
    EXPECT_TRUE(top->GetButton(1)->m_bText);
    EXPECT_EQ(top->GetButton(1)->m_strText, CString(L"Save As"));
    EXPECT_EQ(commands.GetCount(), 3);
}

TEST_F(OpenSheet, TheToolbarsPageShowsAndHidesToolbarsButNeverClosesALockedOne) {
    // The top toolbar may be closed, the bottom one not.
    top->SetKvoStyle(top->GetKvoStyle() | KvoBarCanClose);
    bottom->SetKvoStyle(bottom->GetKvoStyle() & ~KvoBarCanClose);
    Open();
    ShowPage(1);
    CKvoPToolbarsPage* page = sheet->GetToolbarsPage();
    ASSERT_NE(page->m_hWnd, nullptr);
    CKvoPToolbarCheckList& list = page->GetList();
    ASSERT_EQ(list.GetCount(), 2);
    int topItem = -1, bottomItem = -1;
    for (int i = 0; i < 2; i++) (list.GetItemData(i) == (DWORD_PTR)top ? topItem : bottomItem) = i;
    ASSERT_GE(topItem, 0);
    ASSERT_GE(bottomItem, 0);
    EXPECT_EQ(list.GetCheck(topItem), 1);
    EXPECT_EQ(list.GetCheck(bottomItem), 1);
    EXPECT_TRUE(list.IsCheckEnabled(topItem));
    EXPECT_FALSE(list.IsCheckEnabled(bottomItem));

    // A click on the top toolbar's box hides it, a second shows it again.
    const CRect topBox = list.GetCheckRect(topItem);
    Click(list.m_hWnd, topBox.CenterPoint());
    EXPECT_EQ(list.GetCheck(topItem), 0);
    EXPECT_FALSE(top->IsWindowVisible());
    Click(list.m_hWnd, topBox.CenterPoint());
    EXPECT_EQ(list.GetCheck(topItem), 1);
    EXPECT_TRUE(top->IsWindowVisible());

    // The bottom toolbar cannot be closed: neither a click, nor the space bar, nor a cleared
    // check reported to the page takes it away.
    Click(list.m_hWnd, list.GetCheckRect(bottomItem).CenterPoint());
    EXPECT_EQ(list.GetCheck(bottomItem), 1);
    list.SetCurSel(bottomItem);
    list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(list.GetCheck(bottomItem), 1);
    list.SetCheck(bottomItem, 0);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KVO_TOOLBAR_LIST, CLBN_CHKCHANGE), (LPARAM)list.m_hWnd);
    EXPECT_EQ(list.GetCheck(bottomItem), 1);
    EXPECT_TRUE(bottom->IsWindowVisible());

    // A toolbar hidden elsewhere while the sheet is open loses its check, and gets it back
    // when it shows again.
    frame->ShowControlBar(top, FALSE, FALSE, FALSE);
    EXPECT_EQ(list.GetCheck(topItem), 0);
    frame->ShowControlBar(top, TRUE, FALSE, FALSE);
    EXPECT_EQ(list.GetCheck(topItem), 1);
}

TEST_F(OpenSheet, TheToolbarsPageLeavesOutBarsThatAreNotToBeListed) {
    // An outlook pane is a toolbar of the frame too, but never one the page offers.
    auto* outlook = new CKvoPOutlookBarPane;
    ASSERT_TRUE(outlook->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0xE8F0));
    Open();
    ShowPage(1);
    CKvoPToolbarCheckList& list = sheet->GetToolbarsPage()->GetList();
    EXPECT_EQ(list.GetCount(), 2);
    for (int i = 0; i < list.GetCount(); i++) EXPECT_NE(list.GetItemData(i), (DWORD_PTR)outlook);
    sheet->DestroyWindow();
    outlook->DestroyWindow();
    delete outlook;
}

TEST_F(OpenSheet, TheToolbarsPageMakesAndDeletesAUserToolbarThroughTheFrame) {
    frame->m_Impl.SetUserToolbarRange(0xE840, 0xE841);
    Open();
    sheet->GetToolbarsPage()->EnableUserDefinedToolbars();
    ShowPage(1);
    CKvoPToolbarsPage* page = sheet->GetToolbarsPage();
    ASSERT_NE(page->m_hWnd, nullptr);
    CKvoPToolbarCheckList& list = page->GetList();
    ASSERT_EQ(list.GetCount(), 2);

    // New: the user names the toolbar and confirms; it floats, listed, checked and selected.
    AfxSetDialogHook([](CDialog& dialog) {
        ::SetDlgItemTextW(dialog.m_hWnd, IDC_KVO_TOOLBAR_NAME, L"Mine");
        dialog.PostMessage(WM_COMMAND, IDOK);
    });
    ::SendMessageW(::GetDlgItem(page->m_hWnd, IDC_KVO_NEW_TOOLBAR), BM_CLICK, 0, 0);
    AfxSetDialogHook({});
    ASSERT_EQ(list.GetCount(), 3);
    const int item = list.GetCurSel();
    ASSERT_GE(item, 0);
    auto* mine = (CKvoPToolBar*)list.GetItemData(item);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetDlgCtrlID(), 0xE840);
    EXPECT_NE(mine->GetParentMiniFrame(), nullptr);
    EXPECT_EQ(list.GetCheck(item), 1);
    EXPECT_TRUE(mine->IsUserDefined());
    EXPECT_FALSE(top->IsUserDefined());
    const HWND delButton = ::GetDlgItem(page->m_hWnd, IDC_KVO_DELETE_TOOLBAR);
    EXPECT_TRUE(::IsWindowEnabled(delButton)) << "a toolbar the user made may be deleted";

    // Delete: asked first; the answer yes takes the toolbar away.
    int asked = 0;
    AfxSetMessageBoxHook([&](const CString&, UINT) {
        ++asked;
        return IDYES;
    });
    const HWND mineWnd = mine->GetSafeHwnd();
    ::SendMessageW(delButton, BM_CLICK, 0, 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_FALSE(::IsWindow(mineWnd));

    // The toolbars the program made are never the user's to delete.
    for (int i = 0; i < list.GetCount(); i++) {
        list.SetCurSel(i);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KVO_TOOLBAR_LIST, LBN_SELCHANGE), (LPARAM)list.m_hWnd);
        EXPECT_FALSE(::IsWindowEnabled(delButton)) << i;
    }
}

}  // namespace
}  // namespace customize_test
