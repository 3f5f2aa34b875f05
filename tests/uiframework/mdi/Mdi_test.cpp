/*
 * Tests an MDI frame built from the framework's frame, child, menu bar, tab strip and window-list
 * classes, using a gtest fixture. SetUp creates a fresh CTestFrame with a CKvoPMenuBar docked on
 * top. Each test then adds CTestChild windows, whose live objects are counted in g_liveChildren,
 * drives them with messages or direct calls, and checks layout, menu-bar buttons, tabs, the window
 * list, saved MDI state in the registry, full-screen, preview and child docking. Dialog tests
 * install a callback with AfxSetDialogHook that runs inside DoModal and must end the dialog.
 * TearDown destroys the bar and the frame and expects every child object to be gone.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "platform/Dialog.h"
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/core/ArchivedValue.h"
#include "uiframework/frames/ControlBar.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/frames/DockingUtilities.h"
#include "uiframework/frames/MDIChildWnd.h"
#include "uiframework/frames/MDIFrameWnd.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/core/Registry.h"
#include "uiframework/frames/ToolbarMenuButton.h"
#include "uiframework/frames/ToolbarMenuButtonsButton.h"
#include "uiframework/frames/ToolbarSystemMenuButton.h"
#include "uiframework/frames/WindowListDlg.h"

namespace {

// Resource id handed to LoadFrame in SetUp, which asserts that the load succeeds.
constexpr UINT IDR_MDI_FRAME = 940;

// Raised in every CTestChild constructor and lowered in its destructor. Tests read it to tell
// whether closing a window also deleted its object, and TearDown expects it back at zero.
int g_liveChildren = 0;

// A child that counts its objects; it may refuse to close.
class CTestChild : public CKvoPMDIChildWnd {
public:
    CTestChild() { ++g_liveChildren; }
    ~CTestChild() override { --g_liveChildren; }
    // When TRUE, OnClose swallows WM_CLOSE, so both the window and its object stay; the
    // window-list test uses this to stop the close loop part way.
    BOOL refuseClose = FALSE;
    // Returned by CanShowOnMDITabs; FALSE keeps this child out of the tab strip once tabs are
    // enabled.
    BOOL onTabs = TRUE;
    // Reported as the document name; the frame's Open, OnWindowNew and the ChildNames helper all
    // read it.
    CString docName;
    CString GetDocumentName(CObject**) override { return docName; }
    BOOL CanShowOnMDITabs() override { return onTabs; }

protected:
    // Passes the close on to the base handler only when refuseClose is FALSE; skipping that call
    // leaves the window open.
    void OnClose() {
        if (!refuseClose) CKvoPMDIChildWnd::OnClose();
    }
    DECLARE_MESSAGE_MAP()
};
// Routes WM_CLOSE to the OnClose above; without this entry the refusal would never run.
BEGIN_MESSAGE_MAP(CTestChild, CKvoPMDIChildWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

// A frame whose New Window command opens another window of the active child's document, and
// that re-opens saved documents as children named after them.
class CTestFrame : public CKvoPMDIFrameWnd {
public:
    // opened logs each name passed to CreateDocumentWindow, and added logs each name passed to
    // CreateNewWindow. The saved-state tests compare and clear them between runs.
    std::vector<std::wstring> opened, added;
    // Creates a child titled with the document name and records that name in docName. It returns
    // nullptr when Create fails.
    CTestChild* Open(LPCWSTR name) {
        auto* child = new CTestChild;
        child->docName = name;
        if (!child->Create(nullptr, name, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150), this))
            return nullptr;
        return child;
    }
    // Handler behind ID_WINDOW_NEW. It opens another child for the active child's document, or one
    // named "New" when the active window is not a CTestChild, because dynamic_cast then yields
    // null.
    CMDIChildWnd* OnWindowNew() override {
        auto* active = dynamic_cast<CTestChild*>(MDIGetActive());
        return Open(active ? active->docName.GetString() : L"New");
    }
    // Called while saved state is loaded, once per document to open. The name is logged before the
    // child is created, so the log keeps the order of the calls.
    CMDIChildWnd* CreateDocumentWindow(LPCWSTR name, CObject*) override {
        opened.push_back(name);
        return Open(name);
    }
    // Logs the name, then leaves the window to the base class; in the tabs test only the extra
    // a.doc window arrives here.
    CMDIChildWnd* CreateNewWindow(LPCWSTR name, CObject* object) override {
        added.push_back(name);
        return CKvoPMDIFrameWnd::CreateNewWindow(name, object);
    }
};

class MdiTest : public ::testing::Test {
protected:
    // Order matters here: load the frame, place it at (20,20) as 700x500 without activating,
    // enable docking, create and dock the menu bar at the top, then show and lay out. Pump lets
    // pending messages settle before any test measures anything.
    void SetUp() override {
        frame = new CTestFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_MDI_FRAME, WS_OVERLAPPEDWINDOW));
        frame->SetWindowPos(nullptr, 20, 20, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        // Heap object owned by the fixture; TearDown destroys its window and deletes it.
        menuBar = new CKvoPMenuBar;
        ASSERT_TRUE(menuBar->CreateEx(frame));
        menuBar->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(menuBar, AFX_IDW_DOCKBAR_TOP);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        frame->RecalcLayout();
        Pump();
    }
    void TearDown() override {
        // Clears any dialog hook a test installed, so it cannot act on a later dialog.
        AfxSetDialogHook({});
        if (menuBar) {
            menuBar->DestroyWindow();
            delete menuBar;
        }
        // The frame's window may already be gone, so IsWindow guards the destroy. Children go down
        // with the frame, and Pump lets their deferred destruction run before the count is
        // checked.
        if (frame && ::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
        Pump();
        EXPECT_EQ(g_liveChildren, 0) << "every child object went with its window";
    }
    // The default style gives the child a caption, a system menu and minimize and maximize boxes.
    // The rectangle (10,10,210,160) is the normal rect one test expects back, and the result is
    // nullptr when Create fails.
    CTestChild* AddChild(LPCWSTR title, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW) {
        auto* child = new CTestChild;
        return child->Create(nullptr, title, style, CRect(10, 10, 210, 160), frame) ? child : nullptr;
    }
    std::vector<std::wstring> TabLabels() {
        // Labels are read in strip order, from index 0 to GetTabsNum() - 1.
        std::vector<std::wstring> labels;
        CKvoPTabWnd& tabs = frame->GetClientArea().GetMDITabs();
        for (int i = 0; i < tabs.GetTabsNum(); i++) {
            CString label;
            tabs.GetTabLabel(i, label);
            labels.push_back(label.GetString());
        }
        return labels;
    }
    // The kinds of the menu bar's buttons: 'S' system menu, 'n' minimize, 'r' restore, 'c'
    // close (upper case: disabled), 'm' a menu title.
    std::string ButtonKinds() {
        // One letter per button in bar order; for example, a maximized child with every box gives
        // "Smmnrc".
        std::string kinds;
        for (int i = 0; i < menuBar->GetCount(); i++) {
            CKvoPToolbarButton* button = menuBar->GetButton(i);
            if (DYNAMIC_DOWNCAST(CKvoPToolbarSystemMenuButton, button)) {
                kinds += 'S';
            } else if (auto* window = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButtonsButton, button)) {
                // SC_MINIMIZE gives 'n', SC_RESTORE gives 'r', and any other command counts as
                // close, 'c'.
                char c = window->m_uiSystemCommand == SC_MINIMIZE  ? 'n'
                         : window->m_uiSystemCommand == SC_RESTORE ? 'r'
                                                                   : 'c';
                // Subtracting 32 turns the lower-case ASCII letter into upper case, so 'c' (99)
                // becomes 'C' (67) and marks a disabled button.
                kinds += (button->m_nStyle & TBBS_DISABLED) ? (char)(c - 32) : c;
            } else {
                kinds += 'm';
            }
        }
        return kinds;
    }
    void Click(CWnd* wnd, CPoint pt, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP) {
        // Moves the real cursor over the point, then sends move, down and, unless up is 0, up
        // messages straight to the window in client coordinates. Pump then runs whatever those
        // handlers posted.
        CPoint screen = pt;
        wnd->ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        wnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        wnd->SendMessage(down, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        if (up) wnd->SendMessage(up, 0, MAKELPARAM(pt.x, pt.y));
        Pump();
    }

    CTestFrame* frame = nullptr;
    CKvoPMenuBar* menuBar = nullptr;
};

TEST_F(MdiTest, MenuBarTakesTheMenuAndTheClientSitsBelowIt) {
    // The frame keeps no menu of its own, and the bar shows two menu titles.
    EXPECT_EQ(frame->GetMenu(), nullptr) << "the menu bar shows the menu";
    EXPECT_EQ(ButtonKinds(), "mm");
    CRect bar, client;
    menuBar->GetWindowRect(&bar);
    ::GetWindowRect(frame->m_hWndMDIClient, &client);
    EXPECT_GE(client.top, bar.bottom) << "the MDI client takes what the bars leave";
    // FromFrame maps the frame back to the impl object it embeds.
    EXPECT_EQ(CKvoPFrameImpl::FromFrame(frame), &frame->m_Impl);
}

// The window-to-manager lookup climbs to the frame that owns a dock manager: the bar, a window
// inside it and the child all resolve to the child's manager, and the menu bar resolves to the
// frame's.
TEST_F(MdiTest, BarsFindTheDockManagerOfTheFrameTheyLiveIn) {
    CTestChild* child = AddChild(L"Doc");
    ASSERT_NE(child, nullptr);
    CKvoPControlBar bar;
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 80, 20), child, 0xE810));
    CWnd inner;
    ASSERT_TRUE(inner.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &bar, 1));
    struct Case {
        CWnd* wnd;
        CKvoPDockManager* manager;
    } cases[] = {
        {&bar, child->GetDockManager()},
        {&inner, child->GetDockManager()},
        {child, child->GetDockManager()},
        {menuBar, frame->GetDockManager()},
    };
    for (const Case& c : cases) EXPECT_EQ(kvoDockingUtilities.GetDockManager(c.wnd), c.manager);
    EXPECT_NE(child->GetDockManager(), frame->GetDockManager());
    EXPECT_EQ(bar.GetDockManager(), child->GetDockManager());
    // The stack windows are destroyed inner first, before their objects go out of scope.
    inner.DestroyWindow();
    bar.DestroyWindow();
}

TEST_F(MdiTest, TabsFollowTheChildrenTheirTextsAndActivation) {
    CTestChild* first = AddChild(L"First");
    CTestChild* second = AddChild(L"Second");
    CTestChild* noTab = AddChild(L"NoTab");
    ASSERT_TRUE(first && second && noTab);
    // Set before tabs are enabled, so the strip is built without this child.
    noTab->onTabs = FALSE;
    frame->EnableMDITabs(TRUE);
    auto labels = TabLabels();
    // Sorted because only membership is checked here, not strip order.
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"First", L"Second"})) << "a child may keep out of the tabs";

    CKvoPTabWnd& tabs = frame->GetClientArea().GetMDITabs();
    EXPECT_TRUE(tabs.IsWindowVisible());
    CRect tabRect, clientRect;
    tabs.GetWindowRect(&tabRect);
    ::GetWindowRect(frame->m_hWndMDIClient, &clientRect);
    EXPECT_GT(clientRect.top, tabRect.top) << "the strip sits above the client (top location)";

    // Activation moves the active tab; a tab made active activates its child.
    frame->MDIActivate(first);
    EXPECT_EQ(tabs.GetActiveWnd(), first);
    // GetTabFromHwnd turns the child's window into its tab index; making that tab active must
    // activate the child in the frame.
    tabs.SetActiveTab(tabs.GetTabFromHwnd(second->m_hWnd));
    EXPECT_EQ(frame->MDIGetActive(), second);

    // A new text is the new label; a destroyed child loses its tab.
    first->SetWindowText(L"Renamed");
    labels = TabLabels();
    EXPECT_NE(std::find(labels.begin(), labels.end(), L"Renamed"), labels.end());
    // Counted before the destroy, so the check needs only one fewer tab, whatever the total.
    const int before = tabs.GetTabsNum();
    first->DestroyWindow();
    EXPECT_EQ(tabs.GetTabsNum(), before - 1);

    // Turning tabs off and laying out again hides the strip and empties it.
    frame->EnableMDITabs(FALSE);
    frame->RecalcLayout();
    EXPECT_FALSE(tabs.IsWindowVisible()) << "tabs off: the strip goes";
    EXPECT_EQ(tabs.GetTabsNum(), 0);
}

// With tabs on, MDINext and MDIPrev follow strip order and wrap: with three tabs, next from index
// 2 gives 0, and prev from 0 gives 2.
TEST_F(MdiTest, NextWalksTheTabsInStripOrderAndWraps) {
    CTestChild* a = AddChild(L"A");
    CTestChild* b = AddChild(L"B");
    CTestChild* c = AddChild(L"C");
    frame->EnableMDITabs(TRUE);
    CKvoPTabWnd& tabs = frame->GetClientArea().GetMDITabs();
    ASSERT_EQ(tabs.GetTabsNum(), 3);
    frame->MDIActivate(tabs.GetTabWnd(2));
    frame->MDINext();
    EXPECT_EQ(frame->MDIGetActive(), tabs.GetTabWnd(0)) << "past the last tab: the first";
    frame->MDIPrev();
    EXPECT_EQ(frame->MDIGetActive(), tabs.GetTabWnd(2)) << "before the first: the last";
    (void)a, (void)b, (void)c;
}

// A caption without WS_SYSMENU makes the child fill the MDI client on creation. GetNormalRect
// still holds the rect passed to Create.
TEST_F(MdiTest, ChildWithoutSystemMenuFillsTheClientAtOnce) {
    CTestChild* child = AddChild(L"Filled", WS_CHILD | WS_VISIBLE | WS_CAPTION);
    ASSERT_NE(child, nullptr);
    CRect inside, clientArea;
    child->GetClientRect(&inside);
    ::GetClientRect(frame->m_hWndMDIClient, &clientArea);
    EXPECT_EQ(inside.Size(), clientArea.Size());
    EXPECT_EQ(child->GetNormalRect(), CRect(10, 10, 210, 160)) << "kept for when the caption comes back";
}

// Each row gives a style, whether SC_CLOSE is greyed first, and the expected kinds. The second row
// lacks WS_MAXIMIZEBOX, so it has no 'r'; the third greys close, so its close button shows as 'C'.
TEST_F(MdiTest, MaximizedChildShowsItsButtonsOnTheMenuBar) {
    struct Case {
        DWORD style;
        bool greyClose;
        const char* kinds;
    } cases[] = {
        {WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, false, "Smmnrc"},
        {WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, false, "Smmnc"},
        {WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, true, "SmmnrC"},
    };
    for (const Case& c : cases) {
        CTestChild* child = AddChild(L"Max", c.style);
        ASSERT_NE(child, nullptr);
        // Greyed before maximizing, so the state is in place when the bar builds the child's
        // buttons.
        if (c.greyClose) ::EnableMenuItem(::GetSystemMenu(child->m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        frame->MDIMaximize(child);
        Pump();
        std::string expected = c.kinds;
        // A child without a maximize box gets no restore button (and the table says so).
        EXPECT_EQ(ButtonKinds(), expected) << "style " << std::hex << c.style;
        // While a child is maximized, the bar exposes its system-menu button.
        EXPECT_NE(menuBar->GetSystemMenuButton(), nullptr);
        child->MDIRestore();
        Pump();
        EXPECT_EQ(ButtonKinds(), "mm") << "restored: the buttons go";
        ::EnableMenuItem(::GetSystemMenu(child->m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
        // Each row destroys its child, so the next row starts with a single child and TearDown
        // finds none.
        child->DestroyWindow();
    }
}

TEST_F(MdiTest, WindowButtonsAndTheChildIconActOnTheChild) {
    CTestChild* child = AddChild(L"Doc");
    frame->MDIMaximize(child);
    Pump();
    // In "Smmnrc", index 4 is the restore button and index 5 is close.
    ASSERT_EQ(ButtonKinds(), "Smmnrc");
    // The restore button restores the child; its buttons leave the bar.
    Click(menuBar, menuBar->GetItemRect(4).CenterPoint());
    EXPECT_FALSE(::IsZoomed(child->m_hWnd));
    EXPECT_EQ(ButtonKinds(), "mm");
    // The buttons sit at the right end of the bar.
    frame->MDIMaximize(child);
    Pump();
    CRect client;
    menuBar->GetClientRect(&client);
    // The close button ends within 2 pixels of the bar's right edge, with the restore button
    // wholly to its left.
    EXPECT_GE(menuBar->GetItemRect(5).right, client.right - 2);
    EXPECT_LT(menuBar->GetItemRect(4).right, menuBar->GetItemRect(5).left);

    // A double click on the icon does nothing while the close command is greyed; then it closes.
    HMENU systemMenu = ::GetSystemMenu(child->m_hWnd, FALSE);
    ::EnableMenuItem(systemMenu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    // A double click on the icon closes the child only while SC_CLOSE is enabled in its system
    // menu, so here one child lives on.
    menuBar->GetSystemMenuButton()->OnDblClick(menuBar);
    Pump();
    EXPECT_EQ(g_liveChildren, 1) << "the close command is disabled";
    ::EnableMenuItem(systemMenu, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    menuBar->GetSystemMenuButton()->OnDblClick(menuBar);
    Pump();
    // The enabled close destroys the child and its object, and its buttons leave the bar.
    EXPECT_EQ(g_liveChildren, 0);
    EXPECT_EQ(ButtonKinds(), "mm");
}

TEST_F(MdiTest, ChildSystemMenuKeepsTheChildsItemStates) {
    CTestChild* child = AddChild(L"Doc");
    frame->MDIMaximize(child);
    Pump();
    HMENU systemMenu = ::GetSystemMenu(child->m_hWnd, FALSE);
    ::EnableMenuItem(systemMenu, SC_MOVE, MF_BYCOMMAND | MF_GRAYED);
    ::CheckMenuItem(systemMenu, SC_SIZE, MF_BYCOMMAND | MF_CHECKED);
    CKvoPToolbarSystemMenuButton* icon = menuBar->GetSystemMenuButton();
    ASSERT_NE(icon, nullptr);
    // CreateMenu builds the popup from the child's system menu, copying grey and check states item
    // by item. The test owns the returned menu and destroys it.
    HMENU shown = icon->CreateMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(::GetMenuState(shown, SC_MOVE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(shown, SC_SIZE, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(::GetMenuState(shown, SC_CLOSE, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED));
    ::DestroyMenu(shown);
}

TEST_F(MdiTest, NewWindowOnAMaximizedChildLeavesTheNewOneMaximized) {
    CTestChild* child = AddChild(L"Doc");
    frame->MDIMaximize(child);
    // ID_WINDOW_NEW reaches OnWindowNew, which opens another "Doc" child; the maximized state must
    // carry over to it.
    frame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    Pump();
    BOOL maximized = FALSE;
    CMDIChildWnd* active = frame->MDIGetActive(&maximized);
    EXPECT_NE(active, child);
    EXPECT_TRUE(maximized);
    EXPECT_EQ(g_liveChildren, 2);
}

// --- The window list ---

struct ListState {
    // One flag per window-list button, in the order ReadButtons fills them.
    bool activate, save, close, tileHorz, tileVert, cascade, minimize;
};

ListState ReadButtons(CDialog& dialog) {
    // A button counts as on when its control is enabled.
    auto on = [&](int id) { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, id)) != FALSE; };
    return {on(IDC_KVOP_WINLIST_ACTIVATE),  on(IDC_KVOP_WINLIST_SAVE),      on(IDC_KVOP_WINLIST_CLOSE),
            on(IDC_KVOP_WINLIST_TILE_HORZ), on(IDC_KVOP_WINLIST_TILE_VERT), on(IDC_KVOP_WINLIST_CASCADE),
            on(IDC_KVOP_WINLIST_MINIMIZE)};
}

// First can be saved and closed, while Second is marked not to be saved and has close greyed. With
// only Second selected, save and close are off. With both selected, activate is off because it
// wants a single window, close is off because Second cannot close, save stays on for First, and
// arranging opens up.
TEST_F(MdiTest, WindowListButtonsFollowTheSelection) {
    CTestChild* first = AddChild(L"First");
    CTestChild* second = AddChild(L"Second");
    second->m_bDocumentNotToBeSaved = TRUE;
    ::EnableMenuItem(::GetSystemMenu(second->m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    (void)first;
    struct Case {
        std::vector<const wchar_t*> selected;
        ListState expected;
    } cases[] = {
        {{}, {false, false, false, false, false, false, false}},
        {{L"First"}, {true, true, true, false, false, false, true}},
        {{L"Second"}, {true, false, false, false, false, false, true}},
        {{L"First", L"Second"}, {false, true, false, true, true, true, true}},
    };
    std::vector<ListState> got;
    int listed = 0;
    // Runs inside DoModal once the dialog exists. For each case it clears every selection
    // (LB_SETSEL with index -1), selects the named items, recomputes the buttons and records them.
    AfxSetDialogHook([&](CDialog& dialog) {
        auto& dlg = static_cast<CKvoPWindowListDlg&>(dialog);
        listed = dlg.GetList().GetCount();
        for (const Case& c : cases) {
            dlg.GetList().SendMessage(LB_SETSEL, FALSE, -1);
            for (const wchar_t* name : c.selected) dlg.GetList().SetSel(dlg.GetList().FindStringExact(-1, name), TRUE);
            dlg.UpdateButtons();
            got.push_back(ReadButtons(dialog));
        }
        // Ends the modal loop; without it DoModal would not return.
        dialog.EndDialog(IDCANCEL);
    });
    CKvoPWindowListDlg dlg(frame);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Both children appear in the list.
    ASSERT_EQ(listed, 2);
    ASSERT_EQ(got.size(), std::size(cases));
    // Compared field by field, so a failure names both the button and the case.
    for (size_t i = 0; i < got.size(); i++) {
        const ListState& e = cases[i].expected;
        const ListState& g = got[i];
        EXPECT_EQ(g.activate, e.activate) << "case " << i;
        EXPECT_EQ(g.save, e.save) << "case " << i;
        EXPECT_EQ(g.close, e.close) << "case " << i;
        EXPECT_EQ(g.tileHorz, e.tileHorz) << "case " << i;
        EXPECT_EQ(g.tileVert, e.tileVert) << "case " << i;
        EXPECT_EQ(g.cascade, e.cascade) << "case " << i;
        EXPECT_EQ(g.minimize, e.minimize) << "case " << i;
    }
    ::EnableMenuItem(::GetSystemMenu(second->m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
}

// One child has no system menu, so CanArrange is FALSE. Even with every item selected (SetSel with
// -1), the arrange and minimize buttons stay off.
TEST_F(MdiTest, WindowListWithoutSystemMenusCannotArrange) {
    AddChild(L"First");
    AddChild(L"Tabbed", WS_CHILD | WS_VISIBLE | WS_CAPTION);
    BOOL canArrange = TRUE;
    ListState both{};
    AfxSetDialogHook([&](CDialog& dialog) {
        auto& dlg = static_cast<CKvoPWindowListDlg&>(dialog);
        canArrange = dlg.CanArrange();
        dlg.GetList().SetSel(-1, TRUE);
        dlg.UpdateButtons();
        both = ReadButtons(dialog);
        dialog.EndDialog(IDCANCEL);
    });
    CKvoPWindowListDlg dlg(frame);
    dlg.DoModal();
    EXPECT_FALSE(canArrange);
    EXPECT_FALSE(both.tileHorz || both.tileVert || both.cascade || both.minimize);
}

TEST_F(MdiTest, WindowListClosingStopsAtTheFirstRefusalAndActivateEnds) {
    CTestChild* first = AddChild(L"First");
    CTestChild* second = AddChild(L"Second");
    CTestChild* third = AddChild(L"Third");
    second->refuseClose = TRUE;
    int remaining = -1;
    INT_PTR activated = 0;
    AfxSetDialogHook([&](CDialog& dialog) {
        auto& dlg = static_cast<CKvoPWindowListDlg&>(dialog);
        dlg.GetList().SetSel(-1, TRUE);
        // From the last item to the first: the loop ends at the window that refuses.
        dialog.SendMessage(WM_COMMAND, IDC_KVOP_WINLIST_CLOSE);
        remaining = dlg.GetList().GetCount();
        // Activate with one selected window ends the dialog.
        dlg.GetList().SendMessage(LB_SETSEL, FALSE, -1);
        dlg.GetList().SetSel(dlg.GetList().FindStringExact(-1, L"Third"), TRUE);
        // Activate with exactly one window selected ends the dialog with IDOK, which the test
        // checks through DoModal's result.
        dialog.SendMessage(WM_COMMAND, IDC_KVOP_WINLIST_ACTIVATE);
    });
    CKvoPWindowListDlg dlg(frame);
    activated = dlg.DoModal();
    EXPECT_EQ(activated, IDOK);
    EXPECT_EQ(remaining, 2);
    // The list runs from the top of the Z order (Third) down to First: First closed, Second
    // refused, and Third was not asked.
    EXPECT_EQ(g_liveChildren, 2);
    EXPECT_TRUE(::IsWindow(third->m_hWnd));
    EXPECT_EQ(frame->MDIGetActive(), (CMDIChildWnd*)third) << "the selected window is activated";
    // Cleared so that TearDown's destroy can close Second.
    second->refuseClose = FALSE;
    (void)first;
}

}  // namespace

namespace {

// The ids of the items of the menu bar's Window menu as it opens.
std::vector<UINT> OpenWindowMenu(CKvoPMenuBar* menuBar) {
    // The Window menu is taken to be the bar's last button; an empty result means it is not a menu
    // button or its popup failed to open. Separators come back as id 0. The popup is closed and
    // pumped so the next call opens a fresh one.
    std::vector<UINT> ids;
    auto* window = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, menuBar->GetButton(menuBar->GetCount() - 1));
    if (!window || !window->OpenPopupMenu(menuBar)) return ids;
    CKvoPPopupMenu* popup = window->GetPopupMenu();
    for (int i = 0; popup && i < popup->GetMenuItemCount(); i++) ids.push_back(popup->GetMenuItem(i)->m_nID);
    if (popup) popup->SendMessage(WM_CLOSE);
    Pump();
    return ids;
}

TEST_F(MdiTest, WindowMenuListsTheChildrenAndTheirItemsActivateThem) {
    CTestChild* first = AddChild(L"First");
    CTestChild* second = AddChild(L"Second");
    // AFX_IDM_FIRST_MDICHILD is the command of the first window item; sending it activates First.
    frame->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(frame->MDIGetActive(), first) << "the first child's item";
    frame->MDIActivate(second);
    const std::vector<UINT> ids = OpenWindowMenu(menuBar);
    // The last three items must be a separator, then one item for each of the two children.
    ASSERT_GE(ids.size(), 5u);
    EXPECT_EQ(ids[ids.size() - 3], 0u) << "a separator before the windows";
    EXPECT_EQ(ids[ids.size() - 2], (UINT)AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(ids.back(), (UINT)AFX_IDM_FIRST_MDICHILD + 1);
    // Opening the menu again must not append the window items a second time.
    EXPECT_EQ(OpenWindowMenu(menuBar), ids) << "a menu opened again lists each window once";
}

TEST_F(MdiTest, WindowsDialogItemNeedsItsCommandAndTheOverflowItem) {
    constexpr UINT kWindowsDialog = 40100;
    // Ten children fill item ids AFX_IDM_FIRST_MDICHILD + 0 through + 9. The tenth stays until a
    // windows-dialog command is enabled, which replaces it.
    for (int i = 0; i < 10; i++) AddChild(L"Doc");
    auto has = [](const std::vector<UINT>& ids, UINT id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    std::vector<UINT> ids = OpenWindowMenu(menuBar);
    EXPECT_TRUE(has(ids, AFX_IDM_FIRST_MDICHILD + 9)) << "without the command the overflow item stays";
    EXPECT_FALSE(has(ids, kWindowsDialog));
    frame->EnableWindowsDialog(kWindowsDialog, L"&Windows...");
    ids = OpenWindowMenu(menuBar);
    EXPECT_FALSE(has(ids, AFX_IDM_FIRST_MDICHILD + 9));
    EXPECT_TRUE(has(ids, kWindowsDialog));
    // The command runs the window list.
    BOOL listed = FALSE;
    // The hook confirms the dialog's runtime class, then ends it so SendMessage returns.
    AfxSetDialogHook([&](CDialog& dialog) {
        listed = dialog.IsKindOf(RUNTIME_CLASS(CKvoPWindowListDlg));
        dialog.EndDialog(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, kWindowsDialog);
    EXPECT_TRUE(listed);
}

}  // namespace

namespace {

// Walks the MDI client's child windows in Z order and keeps those with a permanent CTestChild
// object. The names are sorted so comparisons ignore order.
std::vector<std::wstring> ChildNames(CMDIFrameWnd* frame) {
    std::vector<std::wstring> names;
    for (HWND h = ::GetTopWindow(frame->m_hWndMDIClient); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (auto* child = dynamic_cast<CTestChild*>(CWnd::FromHandlePermanent(h)))
            names.push_back(child->docName.GetString());
    std::sort(names.begin(), names.end());
    return names;
}

// Profile prefix with a trailing backslash; the state is written under it plus "MDIClientArea-0".
constexpr LPCWSTR kMdiProfile = L"Software\\TavlixTests\\MdiState\\";

// b.doc is maximized when saved. After closing all windows and loading, the documents reopen from
// the bottom of the Z order, and b.doc comes back active and maximized.
TEST_F(MdiTest, SavedWindowsComeBackMaximizedFromTheFirstMaximizedOne) {
    frame->Open(L"a.doc");
    CTestChild* second = frame->Open(L"b.doc");
    frame->MDIMaximize(second);
    ASSERT_TRUE(frame->SaveMDIState(kMdiProfile));
    // Every object must be gone before the load, so each child counted afterwards comes from the
    // saved state.
    frame->GetClientArea().CloseAllWindows();
    ASSERT_EQ(g_liveChildren, 0);
    ASSERT_TRUE(frame->LoadMDIState(kMdiProfile));
    EXPECT_EQ(frame->opened, (std::vector<std::wstring>{L"a.doc", L"b.doc"})) << "bottom of the Z order first";
    BOOL maximized = FALSE;
    auto* active = dynamic_cast<CTestChild*>(frame->MDIGetActive(&maximized));
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->docName, CString(L"b.doc"));
    EXPECT_TRUE(maximized);
}

// Three windows are saved, two of them on a.doc. Loading opens each document once through
// CreateDocumentWindow and the extra a.doc window through CreateNewWindow, and it restores tabs
// along with a custom label.
TEST_F(MdiTest, SavedTabsReopenAFurtherWindowOfTheSameDocumentAsANewWindow) {
    frame->Open(L"a.doc");
    frame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);  // a second window of a.doc
    frame->Open(L"b.doc");
    frame->EnableMDITabs(TRUE);
    CKvoPTabWnd& tabs = frame->GetClientArea().GetMDITabs();
    ASSERT_EQ(tabs.GetTabsNum(), 3);
    tabs.SetTabLabel(0, L"Label kept");
    ASSERT_TRUE(frame->SaveMDIState(kMdiProfile));
    // Tabs are turned off before closing, so only the load can switch them back on.
    frame->EnableMDITabs(FALSE);
    frame->GetClientArea().CloseAllWindows();
    frame->added.clear();
    ASSERT_TRUE(frame->LoadMDIState(kMdiProfile));
    EXPECT_TRUE(frame->AreMDITabs());
    EXPECT_EQ(ChildNames(frame), (std::vector<std::wstring>{L"a.doc", L"a.doc", L"b.doc"}));
    EXPECT_EQ(frame->opened.size(), 2u) << "each document opened once";
    EXPECT_EQ(frame->added, (std::vector<std::wstring>{L"a.doc"}));
    ASSERT_EQ(tabs.GetTabsNum(), 3);
    CString label;
    tabs.GetTabLabel(0, label);
    EXPECT_EQ(label, CString(L"Label kept"));
}

// Two damaged copies of a real record are tried. cut drops the last 6 bytes, and huge writes 0x7F
// into the fourth byte of the count at offset 56 (14 * 4). Each must make LoadMDIState fail before
// any window is closed or document opened.
TEST_F(MdiTest, DamagedStateLeavesTheOpenWindowsAlone) {
    frame->Open(L"a.doc");
    frame->Open(L"b.doc");
    ASSERT_TRUE(frame->SaveMDIState(kMdiProfile));
    // The same record cut short, and one whose window count is out of bounds.
    std::vector<BYTE> bytes;
    CString key = CString(kMdiProfile) + L"MDIClientArea-0";
    ASSERT_TRUE(KvoLoadValueBytes(key, L"MDITabsState", bytes));
    std::vector<BYTE> cut(bytes.begin(), bytes.end() - 6);
    std::vector<BYTE> huge = bytes;
    const size_t countAt = 14 * 4;  // after the parameters and the flags
    huge[countAt + 3] = 0x7F;
    // Each bad record is written raw over the saved value before the load is tried.
    for (const auto& bad : {cut, huge}) {
        HKEY hKey = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr), 0);
        ::RegSetValueExW(hKey, L"MDITabsState", 0, REG_BINARY, bad.data(), (DWORD)bad.size());
        ::RegCloseKey(hKey);
        frame->opened.clear();
        EXPECT_FALSE(frame->LoadMDIState(kMdiProfile));
        EXPECT_EQ(g_liveChildren, 2) << "nothing was closed";
        EXPECT_TRUE(frame->opened.empty());
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\TavlixTests\\MdiState");
}

}  // namespace

namespace {

// Whether a window answers WM_GETMINMAXINFO with this size as its maximized and its largest
// tracking size.
bool GrowsTo(CWnd* wnd, CSize size) {
    // Both sizes start at 1x1, so a handler that leaves them untouched fails the check.
    MINMAXINFO info{};
    info.ptMaxSize = info.ptMaxTrackSize = {1, 1};
    wnd->SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&info);
    return CSize(info.ptMaxSize.x, info.ptMaxSize.y) == size &&
           CSize(info.ptMaxTrackSize.x, info.ptMaxTrackSize.y) == size;
}

}  // namespace

// borderGet returns the dock manager's client rect, which lies below the menu bar. borderRequest
// grants even 5000x5000. borderSet with a top of 6 pushes the MDI client down 6 pixels, and an
// empty border undoes that at the end.
TEST_F(MdiTest, InPlaceToolsGetTheSpaceTheBarsLeave) {
    CRect free(0, 0, 0, 0);
    ASSERT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderGet, &free));
    EXPECT_EQ(free, frame->GetDockManager()->clientRect);
    CRect bar;
    menuBar->GetWindowRect(&bar);
    EXPECT_GE(free.top, bar.Height()) << "below the menu bar";
    CRect huge(0, 0, 5000, 5000);
    EXPECT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderRequest, &huge)) << "requests are granted";

    // The space taken is kept from the MDI client.
    CRect border(0, 6, 0, 0);
    EXPECT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderSet, &border));
    CRect client;
    ::GetWindowRect(frame->m_hWndMDIClient, &client);
    frame->ScreenToClient(&client);
    EXPECT_EQ(client.top, free.top + 6);
    border.SetRectEmpty();
    frame->NegotiateBorderSpace(CFrameWnd::borderSet, &border);
}

// The full-screen rect (-4,-30,1300,1000) is 1304x1030. The frame grows to it whenever full-screen
// is active, and the child only when neither MDI tabs nor tab groups are on.
TEST_F(MdiTest, AFullScreenFrameAndItsUntabbedChildrenGrowToTheFullScreenSize) {
    CTestChild* child = AddChild(L"Doc");
    ASSERT_NE(child, nullptr);
    CKvoPFullScreenState& state = frame->m_Impl.GetFullScreenState();
    state.m_rectFullScreen = CRect(-4, -30, 1300, 1000);
    const CSize full = state.m_rectFullScreen.Size();
    enum Tabs { None, MdiTabs, Groups };
    struct Case {
        const char* what;
        BOOL fullScreen;
        Tabs tabs;
        bool childFull;
    } cases[] = {{"not full-screen", FALSE, None, false},
                 {"full-screen", TRUE, None, true},
                 {"full-screen with MDI tabs", TRUE, MdiTabs, false},
                 {"full-screen with tab groups", TRUE, Groups, false}};
    for (const Case& c : cases) {
        state.m_bActive = c.fullScreen;
        if (c.tabs == MdiTabs) frame->EnableMDITabs(TRUE);
        if (c.tabs == Groups) frame->EnableMDITabbedGroups(TRUE);
        EXPECT_EQ(GrowsTo(frame, full), c.fullScreen != FALSE) << c.what;
        EXPECT_EQ(GrowsTo(child, full), c.childFull) << c.what;
        // Each row switches its tabs off again, so the next row starts untabbed.
        if (c.tabs == MdiTabs) frame->EnableMDITabs(FALSE);
        if (c.tabs == Groups) frame->EnableMDITabbedGroups(FALSE);
    }
    // Reset so later code sees the frame as not full-screen.
    state.m_bActive = FALSE;
}

TEST_F(MdiTest, AltMovesTheFocusToTheMenuBarAndEscapeLeavesFullScreenAlone) {
    // lParam for the Alt key-up message, used for both presses.
    const LPARAM lone = (LPARAM)0xC0380001;
    MSG alt{frame->GetSafeHwnd(), WM_SYSKEYUP, VK_MENU, lone};
    frame->SetFocus();
    const HWND before = ::GetFocus();  // the frame hands it to its MDI client
    ASSERT_NE(before, nullptr);
    // A TRUE return means the frame consumed the key.
    EXPECT_TRUE(frame->PreTranslateMessage(&alt));
    EXPECT_EQ(::GetFocus(), menuBar->GetSafeHwnd()) << "Alt gives the menu bar the focus";
    EXPECT_TRUE(frame->PreTranslateMessage(&alt));
    EXPECT_EQ(::GetFocus(), before) << "the same again gives it back";

    CKvoPFullScreenState& state = frame->m_Impl.GetFullScreenState();
    state.m_bActive = TRUE;
    // Fields set by hand so the frame appears to be in an active full-screen setup.
    state.m_nSetUpId = 1;
    state.m_rectSaved = CRect(20, 20, 300, 200);
    MSG escape{frame->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1};
    frame->PreTranslateMessage(&escape);
    EXPECT_TRUE(state.IsActive()) << "the MDI frame stays full-screen";
    // Both fields are reset after the check.
    state.m_bActive = FALSE;
    state.m_nSetUpId = -1;
}

TEST_F(MdiTest, PreviewHidesTheBarsAndTheTabsAndBringsThemBack) {
    ASSERT_TRUE(AddChild(L"A") && AddChild(L"B"));
    CKvoPTabWnd& tabs = frame->GetClientArea().GetMDITabs();
    // Run once with tabs and once without. Entering preview makes the frame its own preview frame,
    // hides the bar and the strip, makes AreMDITabs report FALSE, and keeps the strip hidden
    // through a layout. Leaving preview brings each one back only if it was shown before.
    for (BOOL withTabs : {TRUE, FALSE}) {
        frame->EnableMDITabs(withTabs);
        frame->RecalcLayout();
        ASSERT_TRUE(menuBar->IsWindowVisible());
        ASSERT_EQ(tabs.IsWindowVisible() != FALSE, withTabs != FALSE);
        CPrintPreviewState state;
        frame->OnSetPreviewMode(TRUE, &state);
        EXPECT_EQ(frame->GetPreviewFrame(), frame);
        EXPECT_FALSE(menuBar->IsWindowVisible());
        EXPECT_FALSE(tabs.IsWindowVisible());
        EXPECT_FALSE(frame->AreMDITabs()) << "the tabs count as off during the preview";
        frame->RecalcLayout();
        EXPECT_FALSE(tabs.IsWindowVisible()) << "and the layout keeps them hidden";

        frame->OnSetPreviewMode(FALSE, &state);
        EXPECT_EQ(frame->GetPreviewFrame(), nullptr);
        EXPECT_TRUE(menuBar->IsWindowVisible());
        EXPECT_EQ(tabs.IsWindowVisible() != FALSE, withTabs != FALSE);
        EXPECT_EQ(frame->AreMDITabs() != FALSE, withTabs != FALSE) << "tabs come back only where they were";
    }
}

// A bar docked in child A is floated into a mini frame. That frame hides while B is active or A is
// minimized (WM_SIZE sent directly), shows again when A is reactivated or restored, and is
// destroyed along with A.
TEST_F(MdiTest, AChildsFloatingFramesHideWhileAnotherChildIsActiveOrItIsMinimizedAndGoWithIt) {
    CTestChild* a = AddChild(L"A");
    CTestChild* b = AddChild(L"B");
    ASSERT_TRUE(a && b);
    CKvoPDockManager* manager = a->GetDockManager();
    manager->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPControlBar bar;  // no toolbar: in a frame window it would stay
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 80, 20), a, 0xE810));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    manager->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    frame->MDIActivate(a);
    ASSERT_TRUE(bar.FloatControlBar(CRect(500, 300, 600, 340)));
    ASSERT_NE(bar.GetParentMiniFrame(), nullptr);
    const HWND mini = bar.GetParentMiniFrame()->m_hWnd;
    ASSERT_TRUE(::IsWindowVisible(mini));

    frame->MDIActivate(b);
    EXPECT_FALSE(::IsWindowVisible(mini)) << "another child is active";
    frame->MDIActivate(a);
    EXPECT_TRUE(::IsWindowVisible(mini));
    a->SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_FALSE(::IsWindowVisible(mini)) << "the child is minimized";
    a->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 150));
    EXPECT_TRUE(::IsWindowVisible(mini));

    // Its floating frames go with the child.
    a->DestroyWindow();
    EXPECT_FALSE(::IsWindow(mini));
    EXPECT_FALSE(::IsWindow(bar.GetSafeHwnd()));
    // Lets the deferred destruction of A finish before TearDown.
    Pump();
}

namespace {

// The sizings of a child's client pane and the layouts of a bar docked in the child, in
// order, each with whether the child's docking layout was switched off at that moment.
struct SizingLog {
    // The manager whose layoutDisabled flag is read at each note.
    CKvoPDockManager* manager = nullptr;
    std::vector<std::string> events;
    // Adds " (off)" or " (on)" according to the flag at that moment.
    void Note(const char* what) {
        events.push_back(std::string(what) + (manager->layoutDisabled ? " (off)" : " (on)"));
    }
};

class CLoggingPane : public CWnd {
public:
    SizingLog* log = nullptr;

protected:
    // Notes every WM_SIZE before the normal handling runs.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SIZE && log) log->Note("pane sized");
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CLoggingBar : public CKvoPControlBar {
public:
    SizingLog* log = nullptr;
    // Notes the call before the base layout runs.
    void AdjustLayout() override {
        if (log) log->Note("bar laid out");
        CKvoPControlBar::AdjustLayout();
    }
};

// With no profile, the state goes under the MDIClientArea section. The test then deletes that
// section, writes the same bytes under the former key with no section name, and loading must still
// reopen both documents. If that key cannot be created, the rest of the test is skipped.
TEST_F(MdiTest, WithoutAProfileTheStateHasASectionOfItsOwnAndTheFormerKeyIsStillRead) {
    frame->Open(L"a.doc");
    frame->Open(L"b.doc");
    ASSERT_TRUE(frame->SaveMDIState(nullptr));
    const CString key = KvoGetRegistryPath(L"MDIClientArea", nullptr) + L"MDIClientArea-0";
    const CString former = KvoGetRegistryPath(L"", nullptr) + L"MDIClientArea-0";
    std::vector<BYTE> bytes;
    ASSERT_TRUE(KvoLoadValueBytes(key, L"MDITabsState", bytes)) << "under the section MDIClientArea";
    // The state as an earlier build stored it, under a key without the section name.
    ::RegDeleteTreeW(HKEY_CURRENT_USER, KvoGetRegistryPath(L"MDIClientArea", nullptr).TrimRight(L'\\'));
    HKEY hKey = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, former, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr) == 0) {
        ::RegSetValueExW(hKey, L"MDITabsState", 0, REG_BINARY, bytes.data(), (DWORD)bytes.size());
        ::RegCloseKey(hKey);
        frame->GetClientArea().CloseAllWindows();
        ASSERT_EQ(g_liveChildren, 0);
        frame->opened.clear();
        EXPECT_TRUE(frame->LoadMDIState(nullptr));
        EXPECT_EQ(frame->opened, (std::vector<std::wstring>{L"a.doc", L"b.doc"}));
        ::RegDeleteKeyW(HKEY_CURRENT_USER, former);
    }
}

}  // namespace

// A pane with AFX_IDW_PANE_FIRST and a bar docked at the top sit in the child, which is first
// sized to 300x200. A width change must size the pane with the docking layout off, then lay out
// the bar with it on. A height-only change sizes just the pane.
TEST_F(MdiTest, AnOrdinaryResizeOfAChildSizesItWithTheDockingLayoutOffThenPlacesTheBars) {
    CTestChild* child = AddChild(L"Sized");
    ASSERT_NE(child, nullptr);
    SizingLog log{child->GetDockManager()};
    CLoggingPane pane;
    ASSERT_TRUE(pane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), child, AFX_IDW_PANE_FIRST));
    child->GetDockManager()->EnableDocking(CBRS_ALIGN_ANY);
    CLoggingBar bar;
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 80, 20), child, 0xE811));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    child->GetDockManager()->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    child->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    // Logs are attached only now, so the sizings during setup are not recorded.
    pane.log = bar.log = &log;

    struct Case {
        const char* what;
        CSize size;
        std::vector<std::string> events;
    } cases[] = {
        // The base sizing places the pane on what the bars left, laying out no bar; the bars
        // are laid out once the new width is known.
        {"wider", {360, 200}, {"pane sized (off)", "bar laid out (on)"}},
        {"taller only", {360, 260}, {"pane sized (off)"}},
        {"narrower and lower", {250, 180}, {"pane sized (off)", "bar laid out (on)"}},
    };
    for (const Case& c : cases) {
        log.events.clear();
        child->SetWindowPos(nullptr, 0, 0, c.size.cx, c.size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(log.events, c.events) << c.what;
        // The layout must be switched back on after every resize.
        EXPECT_FALSE(child->GetDockManager()->layoutDisabled) << c.what;
        // The bars and the pane sit where the new size puts them.
        CRect client, dockBar, placed;
        child->GetClientRect(&client);
        // The bar's parent window is measured as the dock bar it sits in.
        bar.GetParent()->GetWindowRect(&dockBar);
        child->ScreenToClient(&dockBar);
        EXPECT_EQ(dockBar.Width(), client.Width()) << c.what;
        pane.GetWindowRect(&placed);
        child->ScreenToClient(&placed);
        EXPECT_EQ(placed, child->GetDockManager()->clientRect) << c.what;
        EXPECT_EQ(placed.bottom, client.bottom) << c.what;
        EXPECT_EQ(placed.top, dockBar.bottom) << c.what;
    }
    // Logs are detached so destroying the windows adds no notes.
    pane.log = bar.log = nullptr;
    bar.DestroyWindow();
    pane.DestroyWindow();
}
