// The menus of document templates on an MDI frame with a menu bar: a child shows its template's
// shared menu, the bar stores, loads and resets one layout per template menu and one for the
// default menu, and the customization sheet's menu page lists, shows and resets them.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "platform/App.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Module.h"
#include "platform/MsgBox.h"
#include "platform/PropertySheet.h"
#include "platform/View.h"
#include "tests/uiframework/bars/MenuTestSupport.h"
#include "tests/uiframework/customize/SheetRunner.h"
#include "uiframework/core/CustomizeSheetIds.h"
#include "uiframework/looks/KeyboardManager.h"
#include "uiframework/frames/KeyboardPage.h"
#include "uiframework/frames/MDIChildWnd.h"
#include "uiframework/frames/MDIFrameWnd.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/MenuHash.h"
#include "uiframework/frames/MenuPage.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarButton.h"
#include "uiframework/frames/ToolbarCustomize.h"
#include "uiframework/frames/ToolbarMenuButton.h"
#include "uiframework/frames/Workspace.h"

namespace {

// Loaded by the frame, so it becomes the bar's default menu and the id the frame is told of when
// that menu is reset.
const UINT kFrameMenu = 960;         // File, View
const UINT kSheetMenu = 965;         // Sheet, Window
const UINT kSlidesMenu = 966;        // Slides, Help
// A template whose resource has no menu. It sits among the others to check that it is skipped in
// the menu lists, the resets and the keyboard page's sets.
const UINT kNotes = 967;             // document strings only
// Two resources for one default menu in the merge test: the earlier has Format and Mail, the later
// Edit and Print instead.
const UINT kEarlierFrameMenu = 968;  // File, View, Format, Mail
const UINT kLaterFrameMenu = 969;    // File, Edit, View, Print
// The bar appends its key names to this prefix, hence the trailing backslash; kProfileKey names
// the same key so it can be deleted.
const wchar_t kProfile[] = L"Software\\TavlixUiTests\\TemplateMenus\\";
const wchar_t kProfileKey[] = L"Software\\TavlixUiTests\\TemplateMenus";

// A bare document class, dynamically creatable so the templates can open documents of it.
class CTemplateDoc : public CDocument {
    DECLARE_DYNCREATE(CTemplateDoc)
};
IMPLEMENT_DYNCREATE(CTemplateDoc, CDocument)

class CTemplateView : public CView {
    DECLARE_DYNCREATE(CTemplateView)
};
IMPLEMENT_DYNCREATE(CTemplateView, CView)

using CTemplateFrame = TMenuResetFrame<CKvoPMDIFrameWnd>;

// The id selects the resources the template loads, seen here through m_hMenuShared and
// m_hAccelTable.
CMultiDocTemplate* NewTemplate(UINT id) {
    return new CMultiDocTemplate(id, RUNTIME_CLASS(CTemplateDoc), RUNTIME_CLASS(CKvoPMDIChildWnd),
                                 RUNTIME_CLASS(CTemplateView));
}

class TemplateMenus : public ::testing::Test {
protected:
    void SetUp() override {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kProfileKey);
        sheet = NewTemplate(kSheetMenu);
        slides = NewTemplate(kSlidesMenu);
        notes = NewTemplate(kNotes);
        // Added in the order sheet, notes, slides; the bar walks them in this order and skips the
        // one without a menu.
        app.AddDocTemplate(sheet);
        app.AddDocTemplate(notes);
        app.AddDocTemplate(slides);
        frame = new CTemplateFrame;
        ASSERT_TRUE(frame->LoadFrame(kFrameMenu, WS_OVERLAPPEDWINDOW));
        // Made the main window, so documents opened by the templates get their child windows in
        // this frame.
        app.m_pMainWnd = frame;
        frame->SetWindowPos(nullptr, 20, 20, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        bar = new CKvoPMenuBar;
        ASSERT_TRUE(bar->CreateEx(frame));
        bar->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        frame->RecalcLayout();
        Pump();
    }
    void TearDown() override {
        AfxSetMessageBoxHook({});
        // The bar is destroyed and deleted before the frame.
        bar->DestroyWindow();
        delete bar;
        // A test may already have destroyed the frame's window, so it is checked first.
        if (::IsWindow(frame->GetSafeHwnd())) frame->DestroyWindow();
        Pump();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kProfileKey);
    }
    // The titles of the bar's buttons.
    std::vector<std::wstring> Titles() const {
        std::vector<std::wstring> titles;
        for (int i = 0; i < bar->GetCount(); i++) titles.push_back(bar->GetButtonText(i).GetString());
        return titles;
    }
    // Puts the menu on the bar to read its titles, so the bar is left showing it. The second
    // argument tells the bar whether this is the default menu.
    std::vector<std::wstring> TitlesOf(HMENU menu) {
        bar->CreateFromMenu(menu, menu == bar->GetDefaultMenu());
        return Titles();
    }
    // Each menu built from its resource again, as in a new session.
    void RebuildAll() {
        // The default menu comes last, so it is the one shown afterwards.
        for (HMENU menu : {sheet->m_hMenuShared, slides->m_hMenuShared, bar->GetDefaultMenu()})
            bar->CreateFromMenu(menu, menu == bar->GetDefaultMenu(), TRUE);
    }
    // Finds the child frame through the document's first view, and returns null when the document
    // has none.
    CKvoPMDIChildWnd* ChildOf(CDocument* document) {
        POSITION pos = document->GetFirstViewPosition();
        return pos ? DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, document->GetNextView(pos)->GetParentFrame()) : nullptr;
    }

    // Declared before the other members, so it is built before the templates and frame that use
    // it.
    CWinApp app{L"TemplateMenus"};
    CMultiDocTemplate* sheet = nullptr;
    CMultiDocTemplate* slides = nullptr;
    CMultiDocTemplate* notes = nullptr;
    CTemplateFrame* frame = nullptr;
    CKvoPMenuBar* bar = nullptr;
};

using Names = std::vector<std::wstring>;

TEST_F(TemplateMenus, AChildShowsItsTemplatesMenuOnTheMenuBar) {
    EXPECT_EQ(Titles(), (Names{L"&File", L"&View"}));
    // Opening a document creates a child, and activating the child puts its template's shared menu
    // on the bar.
    CDocument* work = sheet->OpenDocumentFile(nullptr);
    ASSERT_NE(work, nullptr);
    Pump();
    EXPECT_EQ(bar->GetMenu(), sheet->m_hMenuShared);
    EXPECT_EQ(Titles(), (Names{L"&Sheet", L"&Window"}));
    CDocument* show = slides->OpenDocumentFile(nullptr);
    ASSERT_NE(show, nullptr);
    Pump();
    EXPECT_EQ(Titles(), (Names{L"S&lides", L"&Help"}));
    // The child's default accelerators are the slide template's key table.
    EXPECT_EQ(ChildOf(show)->GetDefaultAccelerator(), slides->m_hAccelTable);

    // Closing the active child activates the other one, whose menu returns; with no child left,
    // the default menu returns.
    ChildOf(show)->MDIDestroy();
    Pump();
    EXPECT_EQ(Titles(), (Names{L"&Sheet", L"&Window"})) << "the other child is active again";
    ChildOf(work)->MDIDestroy();
    Pump();
    EXPECT_EQ(bar->GetMenu(), bar->GetDefaultMenu()) << "no child: the default menu";
}

TEST_F(TemplateMenus, EveryTemplateMenuAndTheDefaultMenuKeepTheirOwnStoredLayout) {
    // Nothing stored: each menu is built from itself and the frame hears of each, the
    // templates with a menu first, in their order, then the default menu.
    EXPECT_FALSE(bar->LoadState(kProfile, 4));
    EXPECT_EQ(frame->menuResets, (std::vector<UINT>{kSheetMenu, kSlidesMenu, kFrameMenu}));
    EXPECT_EQ(bar->GetMenu(), bar->GetDefaultMenu()) << "the bar shows what it showed";

    // The user takes Window off the sheet's menu and Slides off the slide show's.
    bar->CreateFromMenu(sheet->m_hMenuShared);
    ASSERT_TRUE(bar->RemoveButton(1));
    bar->CreateFromMenu(slides->m_hMenuShared);
    ASSERT_TRUE(bar->RemoveButton(0));
    ASSERT_TRUE(bar->SaveState(kProfile, 4));
    EXPECT_EQ(bar->GetMenu(), slides->m_hMenuShared) << "saving keeps what is shown";
    // There is one key for each menu that has a layout: the two template menus and the default
    // menu.
    for (const wchar_t* key : {L"KvoToolBar-43c5", L"KvoToolBar-43c6", L"KvoToolBar-40"}) {
        HKEY opened = nullptr;
        const std::wstring path = std::wstring(kProfile) + key;
        EXPECT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &opened), ERROR_SUCCESS) << key;
        if (opened) ::RegCloseKey(opened);
    }

    // Rebuilt from their resources, the menus lose the edits, so the load must bring them back; no
    // menu is reset, because every layout was read.
    RebuildAll();
    frame->menuResets.clear();
    EXPECT_TRUE(bar->LoadState(kProfile, 4));
    EXPECT_TRUE(frame->menuResets.empty());
    EXPECT_EQ(TitlesOf(sheet->m_hMenuShared), Names{L"&Sheet"});
    EXPECT_EQ(TitlesOf(slides->m_hMenuShared), Names{L"&Help"});
    EXPECT_EQ(TitlesOf(bar->GetDefaultMenu()), (Names{L"&File", L"&View"}));

    // Damaged values are refused: that menu is built from itself, the others load.
    const struct {
        const wchar_t* key;
        std::vector<BYTE> bytes;
    } damaged[] = {
        {L"KvoToolBar-43c6", {}},
        {L"KvoToolBar-43c6", {0x01, 0x00, 0x00}},
        {L"KvoToolBar-43c6", {0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x00}},
    };
    // Each case overwrites only the slide menu's button record. Loading then reports failure and
    // rebuilds and reports only that menu, while the sheet menu's layout still loads.
    for (const auto& c : damaged) {
        const std::wstring path = std::wstring(kProfile) + c.key;
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), L"Buttons", REG_BINARY, c.bytes.data(),
                                    (DWORD)c.bytes.size()),
                  ERROR_SUCCESS);
        RebuildAll();
        frame->menuResets.clear();
        EXPECT_FALSE(bar->LoadState(kProfile, 4)) << c.bytes.size();
        EXPECT_EQ(frame->menuResets, std::vector<UINT>{kSlidesMenu}) << c.bytes.size();
        EXPECT_EQ(TitlesOf(slides->m_hMenuShared), (Names{L"S&lides", L"&Help"})) << c.bytes.size();
        EXPECT_EQ(TitlesOf(sheet->m_hMenuShared), Names{L"&Sheet"}) << c.bytes.size();
    }

    // Without the templates' menus only the default menu's layout is kept.
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kProfileKey);
    // With the template scan off, the bar handles only the default menu. Loading reports only
    // kFrameMenu, and saving writes no key for the sheet's menu.
    bar->m_bAutoDocMenus = FALSE;
    frame->menuResets.clear();
    EXPECT_FALSE(bar->LoadState(kProfile, 4));
    EXPECT_EQ(frame->menuResets, std::vector<UINT>{kFrameMenu});
    EXPECT_TRUE(bar->SaveState(kProfile, 4));
    HKEY opened = nullptr;
    EXPECT_NE(
        ::RegOpenKeyExW(HKEY_CURRENT_USER, (std::wstring(kProfile) + L"KvoToolBar-43c5").c_str(), 0, KEY_READ, &opened),
        ERROR_SUCCESS);
    if (opened) ::RegCloseKey(opened);
}

TEST_F(TemplateMenus, AStoredLayoutTakesTheChangesOfItsMenuResourceWhenTheWorkspaceFollowsThem) {
    // An earlier version of the program showed the default menu from another resource; the user
    // moved View to the front and took Save off the File menu, and the layout was stored with
    // the resource it was made from.
    const HMENU earlier = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kEarlierFrameMenu));
    const HMENU later = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kLaterFrameMenu));
    ASSERT_TRUE(earlier && later);
    const Names arranged{L"&View", L"&File", L"F&ormat", L"&Mail"};
    {
        // The workspace object exists only for this save, with following resource changes switched
        // on.
        CKvoPWorkspace following(TRUE);
        bar->CreateFromMenu(earlier, TRUE, TRUE);
        bar->SetDefaultMenuResId(kEarlierFrameMenu);
        RebuildAll();  // every menu has a layout to store, the default menu's shown last
        // A copy of View goes to the front and the old View, now at index 2, is removed, giving
        // View, File, Format, Mail.
        ASSERT_GE(bar->InsertButton(*bar->GetButton(1), 0), 0);
        ASSERT_TRUE(bar->RemoveButton(2));
        // The list holds pointers, so the removed command is deleted before its entry is dropped.
        auto* file = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, bar->GetButton(1));
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(file->m_listCommands.size(), 2u);
        delete file->m_listCommands.back();
        file->m_listCommands.pop_back();
        ASSERT_EQ(Titles(), arranged);
        ASSERT_TRUE(bar->SaveState(kProfile, 4));
    }
    // What was stored: the arranged layout and the resource it was arranged against.
    const std::wstring key = std::wstring(kProfile) + L"KvoToolBar-40";
    // Reads one binary value of the default menu's key into a 4096-byte buffer, then trims the
    // buffer to the size the call reports.
    auto stored = [&](LPCWSTR value) {
        std::vector<BYTE> bytes(4096);
        DWORD size = (DWORD)bytes.size();
        EXPECT_EQ(
            ::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), value, RRF_RT_REG_BINARY, nullptr, bytes.data(), &size),
            ERROR_SUCCESS)
            << value;
        bytes.resize(size);
        return bytes;
    };
    // Kept so the key can be rewritten with good copies before each damaged case.
    const std::vector<BYTE> arrangedButtons = stored(L"Buttons"), earlierItems = stored(L"OriginalItems");
    ASSERT_FALSE(earlierItems.empty());

    // The later version builds the default menu from its own resource and loads the layouts.
    auto load = [&](BOOL bFollow) {
        CKvoPWorkspace workspace(bFollow);
        bar->CreateFromMenu(later, TRUE, TRUE);
        bar->SetDefaultMenuResId(kLaterFrameMenu);
        frame->menuResets.clear();
        return bar->LoadState(kProfile, 4);
    };

    // Without following the resource the stored layout comes back as it was.
    EXPECT_TRUE(load(FALSE));
    EXPECT_EQ(TitlesOf(bar->GetDefaultMenu()), arranged);

    // Following it: what the resource lost leaves, what it gained comes in at its place (at the
    // end past the bar's length), the user's order and the user's File menu stay; the other
    // menus' resources did not change and their layouts neither.
    EXPECT_TRUE(load(TRUE));
    EXPECT_TRUE(frame->menuResets.empty());
    EXPECT_TRUE(bar->IsResourceChanged());
    const Names merged{L"&View", L"&Edit", L"&File", L"&Print"};
    EXPECT_EQ(TitlesOf(bar->GetDefaultMenu()), merged);
    // Print is a plain command on the bar, not a popup.
    EXPECT_EQ(bar->GetItemID(3), 33020u) << "a command of the menu itself";
    // File is now at index 2 and keeps only the one command the user left it.
    auto* file = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, bar->GetButton(2));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->m_listCommands.size(), 1u) << "the File menu as the user left it";
    EXPECT_EQ(TitlesOf(sheet->m_hMenuShared), (Names{L"&Sheet", L"&Window"}));

    // Stored again, the layout is kept with the resource as it is now: nothing more to merge.
    {
        // Saving while following records the later resource as the one the layout was made
        // against, so the next load finds no change.
        CKvoPWorkspace following(TRUE);
        ASSERT_TRUE(bar->SaveState(kProfile, 4));
    }
    EXPECT_TRUE(load(TRUE));
    EXPECT_FALSE(bar->IsResourceChanged());
    EXPECT_EQ(TitlesOf(bar->GetDefaultMenu()), merged);

    // A damaged record of the earlier resource merges nothing: the stored layout loads as it
    // is. A damaged layout still leaves the menu built from itself.
    struct Case {
        const wchar_t* value;
        std::vector<BYTE> bytes;
        BOOL loaded;
        Names titles;
    } cases[] = {
        {L"OriginalItems", {}, TRUE, arranged},
        {L"OriginalItems", {0x01, 0x00}, TRUE, arranged},
        {L"OriginalItems", {0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00}, TRUE, arranged},
        {L"OriginalItems", std::vector<BYTE>(earlierItems.begin(), earlierItems.end() - 1), TRUE, arranged},
        {L"Buttons", {0x01, 0x00, 0x00}, FALSE, {L"&File", L"&Edit", L"&View", L"&Print"}},
    };
    for (const Case& c : cases) {
        // Both values are first written back from the good copies. The case's value comes last in
        // the list, so its bytes replace the good copy.
        for (const auto& [value, bytes] :
             {std::pair{L"Buttons", arrangedButtons}, {L"OriginalItems", earlierItems}, {c.value, c.bytes}})
            ASSERT_EQ(
                ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), value, REG_BINARY, bytes.data(), (DWORD)bytes.size()),
                ERROR_SUCCESS);
        EXPECT_EQ(load(TRUE), c.loaded) << c.bytes.size();
        EXPECT_EQ(TitlesOf(bar->GetDefaultMenu()), c.titles) << c.bytes.size();
        // Only a refused layout makes the bar rebuild the default menu from kLaterFrameMenu and
        // report that id.
        const std::vector<UINT> resets = c.loaded ? std::vector<UINT>{} : std::vector<UINT>{kLaterFrameMenu};
        EXPECT_EQ(frame->menuResets, resets) << c.bytes.size();
    }

    bar->CreateFromMenu(frame->m_hMenuDefault, TRUE, TRUE);
    ::DestroyMenu(earlier);
    ::DestroyMenu(later);
}

TEST_F(TemplateMenus, RestoringTheOriginalStateReloadsEveryMenuAndTheChildrenTakeTheirNewMenu) {
    CDocument* work = sheet->OpenDocumentFile(nullptr);
    ASSERT_NE(work, nullptr);
    Pump();
    // These handles are kept to check that the restore destroys them.
    const HMENU oldSheet = sheet->m_hMenuShared, oldSlides = slides->m_hMenuShared, oldDefault = bar->GetDefaultMenu();
    // The sheet's menu is shown because its child is active, so this removes Sheet; View is then
    // removed from the default menu.
    ASSERT_TRUE(bar->RemoveButton(0));
    bar->CreateFromMenu(oldDefault, TRUE);
    ASSERT_TRUE(bar->RemoveButton(1));
    bar->CreateFromMenu(oldSheet);
    EXPECT_EQ(Titles(), Names{L"&Window"});

    EXPECT_TRUE(bar->CanBeRestored()) << "the toolbars page offers its reset";
    // The restore reloads all three menus from their resources, and each old handle is destroyed
    // and dropped from the menu hash.
    EXPECT_TRUE(bar->RestoreOriginalState());
    for (HMENU old : {oldSheet, oldSlides, oldDefault}) {
        EXPECT_FALSE(::IsMenu(old)) << "the old menus are gone";
        EXPECT_FALSE(KvoGetMenuHash().HasMenu(old));
    }
    ASSERT_TRUE(::IsMenu(sheet->m_hMenuShared));
    EXPECT_EQ(ChildOf(work)->m_hMenuShared, sheet->m_hMenuShared) << "the child's menu follows its template";
    EXPECT_EQ(bar->GetMenu(), sheet->m_hMenuShared) << "the active child's menu is shown";
    EXPECT_EQ(Titles(), (Names{L"&Sheet", L"&Window"}));
    EXPECT_EQ(frame->m_hMenuDefault, bar->GetDefaultMenu());
    // Both the frame's default menu and its implementation's move to the new handle.
    EXPECT_EQ(frame->m_Impl.GetDefaultMenu(), bar->GetDefaultMenu());
    EXPECT_EQ(TitlesOf(bar->GetDefaultMenu()), (Names{L"&File", L"&View"}));
    EXPECT_EQ(TitlesOf(slides->m_hMenuShared), (Names{L"S&lides", L"&Help"}));
    ChildOf(work)->MDIDestroy();
    Pump();

    // Without templates and a default menu resource there is nothing to come back to.
    bar->m_bAutoDocMenus = FALSE;
    bar->SetDefaultMenuResId(0);
    EXPECT_FALSE(bar->CanBeRestored());
}

TEST_F(TemplateMenus, ResettingImagesKeepsEveryMenusLayoutAndTheMenuShown) {
    bar->CreateFromMenu(slides->m_hMenuShared);
    ASSERT_TRUE(bar->RemoveButton(0));
    bar->CreateFromMenu(sheet->m_hMenuShared);
    // Resetting the images leaves the shown sheet menu and every other menu's layout as they were.
    bar->ResetAllImages();
    EXPECT_EQ(bar->GetMenu(), sheet->m_hMenuShared);
    EXPECT_EQ(Titles(), (Names{L"&Sheet", L"&Window"}));
    EXPECT_EQ(TitlesOf(slides->m_hMenuShared), Names{L"&Help"});
    EXPECT_EQ(TitlesOf(bar->GetDefaultMenu()), (Names{L"&File", L"&View"}));
}

class TemplateMenuPage : public TemplateMenus {
protected:
    // Uses a plain sheet rather than a host with flags; listTemplates decides whether the page
    // lists the template menus.
    void RunPage(BOOL listTemplates, const std::function<void(CKvoPMenuPage&)>& body) {
        CPropertySheet sheetWindow(L"Customize");
        CKvoPMenuPage page(frame, listTemplates);
        sheetWindow.AddPage(&page);
        RunHiddenSheet(sheetWindow, [&] { body(page); });
        Pump();
    }
    static std::vector<std::wstring> Entries(CWnd& page) {
        std::vector<std::wstring> entries;
        HWND combo = ::GetDlgItem(page.m_hWnd, IDC_KVO_FRAME_MENUS);
        for (int i = 0; i < (int)::SendMessageW(combo, CB_GETCOUNT, 0, 0); i++) {
            wchar_t text[128] = {};
            ::SendMessageW(combo, CB_GETLBTEXT, i, (LPARAM)text);
            entries.push_back(text);
        }
        return entries;
    }
    static int Selection(CWnd& page) {
        return (int)::SendDlgItemMessageW(page.m_hWnd, IDC_KVO_FRAME_MENUS, CB_GETCURSEL, 0, 0);
    }
    static std::wstring Description(CWnd& page) {
        wchar_t text[128] = {};
        ::GetDlgItemTextW(page.m_hWnd, IDC_KVO_MENU_DESCRIPTION, text, 128);
        return text;
    }
    // The notification is sent by hand, because CB_SETCURSEL from code raises none.
    static void Choose(CWnd& page, int index) {
        HWND box = ::GetDlgItem(page.m_hWnd, IDC_KVO_FRAME_MENUS);
        ::SendMessageW(box, CB_SETCURSEL, index, 0);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KVO_FRAME_MENUS, CBN_SELCHANGE), (LPARAM)box);
    }
};

TEST_F(TemplateMenuPage, TheTemplateMenusAreListedOnceEachAndTheShownOneIsChosen) {
    // A second template on kSheetMenu, whose menu the page must still list only once.
    app.AddDocTemplate(NewTemplate(kSheetMenu));  // a second template of the same resource
    CDocument* work = sheet->OpenDocumentFile(nullptr);
    ASSERT_NE(work, nullptr);
    Pump();
    const std::wstring defaultEntry = KvoLoadFrameworkString(IDS_KVO_DEFAULT_MENU).GetString();
    RunPage(TRUE, [&](CKvoPMenuPage& page) {
        // The entries follow the templates' order with the menuless template left out, and the
        // default menu comes last.
        EXPECT_EQ(Entries(page), (Names{L"Work sheet", L"Slide show", defaultEntry}));
        EXPECT_EQ(Selection(page), 0) << "the sheet's menu was shown";
        EXPECT_EQ(Description(page), L"Tavlix work sheet");
        EXPECT_EQ(bar->GetMenu(), sheet->m_hMenuShared);

        // Choosing an entry shows that menu on the bar at once, along with that template's
        // description.
        Choose(page, 1);
        EXPECT_EQ(bar->GetMenu(), slides->m_hMenuShared);
        EXPECT_EQ(Description(page), L"Tavlix slide show");
        // This edit to the slide menu must survive the page.
        ASSERT_TRUE(bar->RemoveButton(1));
        Choose(page, 2);
        EXPECT_EQ(bar->GetMenu(), bar->GetDefaultMenu());
    });
    EXPECT_EQ(bar->GetMenu(), sheet->m_hMenuShared) << "the page gives back the menu it found";
    EXPECT_EQ(TitlesOf(slides->m_hMenuShared), Names{L"S&lides"}) << "the edit was kept";

    // Without the menu scan the default menu stands alone and for the menu shown.
    bar->CreateFromMenu(sheet->m_hMenuShared);
    RunPage(FALSE, [&](CKvoPMenuPage& page) {
        EXPECT_EQ(Entries(page), Names{defaultEntry});
        EXPECT_EQ(Selection(page), 0);
    });
    ChildOf(work)->MDIDestroy();
    Pump();
}

TEST_F(TemplateMenuPage, ResettingATemplateMenuGivesItsChildrenAFreshMenu) {
    CDocument* work = sheet->OpenDocumentFile(nullptr);
    ASSERT_NE(work, nullptr);
    Pump();
    const HMENU old = sheet->m_hMenuShared;
    std::vector<std::wstring> questions;
    // Every question is answered yes.
    AfxSetMessageBoxHook([&](const CString& text, UINT) {
        questions.push_back(text.GetString());
        return IDYES;
    });
    RunPage(TRUE, [&](CKvoPMenuPage& page) {
        ASSERT_EQ(Selection(page), 0);
        // Removes Sheet from the shown sheet menu before the reset.
        ASSERT_TRUE(bar->RemoveButton(0));
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KVO_RESET_FRAME_MENU, BN_CLICKED),
                         (LPARAM)::GetDlgItem(page.m_hWnd, IDC_KVO_RESET_FRAME_MENU));
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_NE(questions[0].find(L"Work sheet"), std::wstring::npos) << "asks with the menu's name";
        // The reset reloads kSheetMenu into a new shared handle, destroys the old one and moves
        // the open child to the new one; the page's initial menu follows.
        EXPECT_NE(sheet->m_hMenuShared, old);
        EXPECT_FALSE(::IsMenu(old));
        EXPECT_EQ(ChildOf(work)->m_hMenuShared, sheet->m_hMenuShared);
        EXPECT_EQ(frame->menuResets, std::vector<UINT>{kSheetMenu});
        EXPECT_EQ(bar->GetMenu(), sheet->m_hMenuShared);
        EXPECT_EQ(Titles(), (Names{L"&Sheet", L"&Window"}));
        EXPECT_EQ(page.GetInitialMenu(), sheet->m_hMenuShared) << "the fresh menu replaces the initial one";

        // A reset of every menu by the bar selects the active child's template again.
        Choose(page, 1);
        EXPECT_TRUE(bar->RestoreOriginalState());
        EXPECT_EQ(Selection(page), 0);
        EXPECT_EQ(bar->GetMenu(), sheet->m_hMenuShared);
    });
    EXPECT_EQ(bar->GetMenu(), sheet->m_hMenuShared);
    ChildOf(work)->MDIDestroy();
    Pump();
}

// Without a buffer, CopyAcceleratorTableW returns the table's entry count. A destroyed table makes
// the call fail and return 0, which the replacement checks rely on.
int AccelCount(HACCEL accel) {
    return accel ? ::CopyAcceleratorTableW(accel, nullptr, 0) : 0;
}

TEST_F(TemplateMenus, TheKeyboardManagerReplacesATemplatesKeysForItsChildrenAndResetsThem) {
    CKvoPKeyboardManager manager;
    CDocument* work = sheet->OpenDocumentFile(nullptr);
    ASSERT_NE(work, nullptr);
    const HACCEL loaded = sheet->m_hAccelTable;
    // The sheet resource's key table has two entries, and the child shares it.
    ASSERT_EQ(AccelCount(loaded), 2);
    EXPECT_EQ(ChildOf(work)->m_hAccelTable, loaded);

    const ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'K', 33013}};
    // Replacing a template's keys builds a new table, points the template and its child at it, and
    // destroys the old table.
    ASSERT_TRUE(CKvoPKeyboardManager::UpdateAcceleratorTable(sheet, keys, 1));
    EXPECT_EQ(AccelCount(sheet->m_hAccelTable), 1);
    EXPECT_EQ(ChildOf(work)->m_hAccelTable, sheet->m_hAccelTable) << "the child uses the new keys";
    EXPECT_EQ(AccelCount(loaded), 0) << "the old table is gone";
    // An empty key list is refused.
    EXPECT_FALSE(CKvoPKeyboardManager::UpdateAcceleratorTable(sheet, keys, 0));

    // Reset: the templates' tables come back from their resources, then the frame's.
    CKvoPKeyboardManager::ResetAll();
    // The reset reloads the sheet's two-entry table from its resource, and the child follows.
    EXPECT_EQ(AccelCount(sheet->m_hAccelTable), 2);
    EXPECT_EQ(ChildOf(work)->m_hAccelTable, sheet->m_hAccelTable);
    EXPECT_EQ(slides->m_hAccelTable, nullptr) << "no keys in its resources";
    ChildOf(work)->MDIDestroy();
    Pump();
}

TEST_F(TemplateMenus, TheKeyboardPageListsTheTemplatesKeysAndChangesThem) {
    CKvoPKeyboardManager manager;
    const ACCEL own[] = {{FVIRTKEY, VK_F5, 33010}};
    // The frame's own one-key table, separate from the templates' tables.
    frame->m_hAccelTable = ::CreateAcceleratorTableW(const_cast<ACCEL*>(own), 1);
    CDocument* work = sheet->OpenDocumentFile(nullptr);
    ASSERT_NE(work, nullptr);
    auto* customize = new CKvoPToolbarCustomize(frame, TRUE, 0);
    CKvoPKeyboardPage* page = customize->GetKeyboardPage();
    ASSERT_TRUE(customize->CreateModeless());
    // The page's window exists once the page has been made active, as checked next.
    customize->SetActivePage(page);
    Pump();
    ASSERT_NE(page->m_hWnd, nullptr);
    HWND sets = ::GetDlgItem(page->m_hWnd, IDC_KVO_ACCEL_SETS);
    std::vector<std::wstring> entries;
    for (int i = 0; i < (int)::SendMessageW(sets, CB_GETCOUNT, 0, 0); i++) {
        wchar_t text[128] = {};
        ::SendMessageW(sets, CB_GETLBTEXT, i, (LPARAM)text);
        entries.push_back(text);
    }
    // Only templates with a key table are listed, followed by the frame's set.
    EXPECT_EQ(entries, (Names{L"Work sheet", KvoLoadFrameworkString(IDS_KVO_DEFAULT_ACCELERATORS).GetString()}))
        << "the slide show has no keys";
    EXPECT_EQ(::SendMessageW(sets, CB_GETCURSEL, 0, 0), 1) << "the frame's own set first";
    // The frame's table holds its one key.
    EXPECT_EQ(page->GetWorkingCount(), 1);

    // The sheet's set: Fill has Ctrl+F; removing it changes the template's table only.
    ::SendMessageW(sets, CB_SETCURSEL, 0, 0);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KVO_ACCEL_SETS, CBN_SELCHANGE), (LPARAM)sets);
    // Switching to the sheet's set shows its two keys.
    EXPECT_EQ(page->GetWorkingCount(), 2);
    CListBox& commands = page->GetCommands();
    // Fill can be found only if the page catalogues the sheet menu's commands.
    const int fill = commands.FindStringExact(-1, L"Fill");
    ASSERT_GE(fill, 0) << "the template menu's commands are catalogued";
    commands.SetCurSel(fill);
    // Each selection change is sent by hand, because setting it from code raises no notification.
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KVO_KEY_COMMANDS, LBN_SELCHANGE), (LPARAM)commands.m_hWnd);
    ASSERT_EQ(page->GetCurrentKeys().GetCount(), 1);
    page->GetCurrentKeys().SetCurSel(0);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KVO_CURRENT_KEYS, LBN_SELCHANGE),
                      (LPARAM)page->GetCurrentKeys().m_hWnd);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KVO_REMOVE, BN_CLICKED),
                      (LPARAM)::GetDlgItem(page->m_hWnd, IDC_KVO_REMOVE));
    // Removing Fill's only key leaves the sheet's table with one entry, and the child follows the
    // new table.
    EXPECT_EQ(AccelCount(sheet->m_hAccelTable), 1);
    EXPECT_EQ(ChildOf(work)->m_hAccelTable, sheet->m_hAccelTable);
    EXPECT_EQ(AccelCount(frame->m_hAccelTable), 1) << "the frame's set is untouched";
    customize->DestroyWindow();
    Pump();
    ChildOf(work)->MDIDestroy();
    Pump();
}

}  // namespace
