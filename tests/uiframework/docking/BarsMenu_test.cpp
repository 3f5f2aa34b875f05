/*
 * Tests the dock manager's bars menu and its show and hide of all bars, using plain fixed bars
 * that report the class names the manager sorts bars by. CKindBar overrides GetRuntimeClass to
 * answer a hand-built CRuntimeClass record, so one bar type can pass for a toolbar, status bar,
 * popup menu bar or docking pane. BuildBarsMenu fills a popup menu and records the ids it added.
 * ProcessBarsMenuCommand answers commands only for those ids, only until the next command, and
 * sets check marks only while barsMenuOpen is set. Items reads a built menu back. Visible judges a
 * bar by the WS_VISIBLE bit of each window between it and the frame.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/uiframework/docking/DockingFixture.h"

namespace {

// Bars of kinds this test program does not link (toolbars, status bars, docking panes): the
// dock manager knows them by their class names, so test bars carry records of those names.
CRuntimeClass g_toolBarRecord = {"CKvoPToolBar", sizeof(CFixedBar), 0xFFFF, nullptr, RUNTIME_CLASS(CKvoPControlBar),
                                 nullptr};
// Status bars are named by this record. ShowAllBars(FALSE) leaves them visible.
CRuntimeClass g_statusBarRecord = {"CKvoPStatusBar", sizeof(CFixedBar), 0xFFFF, nullptr, RUNTIME_CLASS(CKvoPControlBar),
                                   nullptr};
// The base-class pointer names the toolbar record. Even so, the kinds test expects this bar to be
// reported as PopupMenuBar.
CRuntimeClass g_popupMenuBarRecord = {
    "CKvoPPopupMenuBar", sizeof(CFixedBar), 0xFFFF, nullptr, &g_toolBarRecord, nullptr};
CRuntimeClass g_paneRecord = {
    "CKvoPDockingControlBar", sizeof(CFixedBar), 0xFFFF, nullptr, RUNTIME_CLASS(CKvoPControlBar), nullptr};

class CKindBar : public CFixedBar {
public:
    // record may be null. The bar then keeps CFixedBar's own class and counts as an Other bar.
    CKindBar(int length, int thickness, CRuntimeClass* record) : CFixedBar(length, thickness), m_record(record) {}
    CRuntimeClass* GetRuntimeClass() const override { return m_record ? m_record : CFixedBar::GetRuntimeClass(); }
    CRuntimeClass* m_record;
};

struct CheckCatcher : CCmdUI {
    // -1 stays until SetCheck is called, so 1 and 0 show a real answer.
    int check = -1;
    void SetCheck(int nCheck) override { check = nCheck; }
};

struct MenuItem {
    UINT id;
    std::wstring text;  // empty for a separator
};

// Reads every item by position. cch of 63 leaves room for the terminator in the 64-character
// buffer, and longer texts are cut.
std::vector<MenuItem> Items(HMENU menu) {
    std::vector<MenuItem> items;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 63;
        ::GetMenuItemInfoW(menu, i, TRUE, &info);
        items.push_back({info.wID, (info.fType & MFT_SEPARATOR) ? L"" : text});
    }
    return items;
}

class BarsMenu : public FrameFixture {
protected:
    CKindBar* NewKind(int length, UINT id, const wchar_t* text, CRuntimeClass* record,
                      DWORD alignment = CBRS_ALIGN_TOP) {
        // Every test bar is 24 pixels thick. bars keeps each one so the fixture holds all bars it
        // made.
        auto* bar = new CKindBar(length, 24, record);
        bars.push_back(bar);
        EXPECT_TRUE(
            bar->Create(nullptr, WS_CHILD | WS_VISIBLE | alignment, CRect(0, 0, length, 24), frame, id, KvoBarAll));
        bar->EnableDocking(CBRS_ALIGN_ANY);
        bar->SetWindowText(text);
        return bar;
    }
    // Two toolbars at the top and a pane at the left.
    void MakeBars() {
        MakeFrame(400, 300);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        // Standard and Pens claim the toolbar class. Symbols has no record, so it lands after the
        // separator in the full menu.
        standard = NewKind(100, 0x101, L"Standard", &g_toolBarRecord);
        pens = NewKind(80, 0x102, L"Pens", &g_toolBarRecord);
        symbols = NewKind(60, 0x103, L"Symbols", nullptr);
        frame->DockControlBar(standard, AFX_IDW_DOCKBAR_TOP);
        frame->DockControlBar(pens, AFX_IDW_DOCKBAR_TOP);
        frame->DockControlBar(symbols, AFX_IDW_DOCKBAR_LEFT);
        frame->RecalcLayout();
        // The menu is allowed only after the bars are docked and laid out.
        Manager().barsMenuEnabled = TRUE;
    }
    // Seen in the frame: the bar and the dock bar that holds it are visible.
    bool Visible(CWnd* wnd) const {
        // Stops below the frame, so the frame's own visibility does not decide the answer.
        for (HWND h = wnd->m_hWnd; h && h != frame->m_hWnd; h = ::GetParent(h))
            if (!(::GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE)) return false;
        return true;
    }

    CKindBar *standard = nullptr, *pens = nullptr, *symbols = nullptr;
};

TEST_F(BarsMenu, ListsToolbarsThenASeparatorAndTheOtherBars) {
    MakeBars();
    HMENU menu = ::CreatePopupMenu();
    // FALSE lists every bar: the two toolbars, a separator, then Symbols.
    Manager().BuildBarsMenu(menu, FALSE);
    std::vector<MenuItem> items = Items(menu);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].id, 0x101u);
    EXPECT_EQ(items[0].text, L"Standard");
    EXPECT_EQ(items[1].id, 0x102u);
    EXPECT_EQ(items[1].text, L"Pens");
    EXPECT_EQ(items[2].text, L"") << "separator";
    EXPECT_EQ(items[3].id, 0x103u);
    EXPECT_EQ(items[3].text, L"Symbols");
    ::DestroyMenu(menu);

    // Toolbars only: just the two toolbars. A customize command closes the menu.
    menu = ::CreatePopupMenu();
    Manager().customizeCommandId = 0x8000;
    Manager().customizeCommandText = L"Customize...";
    // TRUE lists only toolbars. The customize command then takes the place Symbols had after the
    // separator.
    Manager().BuildBarsMenu(menu, TRUE);
    items = Items(menu);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].text, L"Pens");
    EXPECT_EQ(items[2].text, L"");
    EXPECT_EQ(items[3].id, 0x8000u);
    EXPECT_EQ(items[3].text, L"Customize...");
    EXPECT_TRUE(Manager().IsInBarsMenu(0x102));
    EXPECT_FALSE(Manager().IsInBarsMenu(0x103));
    // Only bar ids count as menu ids. The customize command id is not one of them.
    EXPECT_FALSE(Manager().IsInBarsMenu(0x8000)) << "the customize command is the frame's own";
    ::DestroyMenu(menu);
}

TEST_F(BarsMenu, ChoosingAnItemTogglesItsBarOnce) {
    MakeBars();
    HMENU menu = ::CreatePopupMenu();
    // The menu is destroyed at once, but the ids recorded while building it stay handled.
    Manager().BuildBarsMenu(menu, FALSE);
    ::DestroyMenu(menu);

    // The check marks answer only while the menu is open.
    CheckCatcher ui;
    // The check mark is not set while the menu is closed. Setting barsMenuOpen by hand stands for
    // the menu being open.
    EXPECT_FALSE(Manager().ProcessBarsMenuCommand(0x101, (int)CN_UPDATE_COMMAND_UI, &ui, nullptr));
    Manager().barsMenuOpen = TRUE;
    EXPECT_TRUE(Manager().ProcessBarsMenuCommand(0x101, (int)CN_UPDATE_COMMAND_UI, &ui, nullptr));
    EXPECT_EQ(ui.check, 1);
    Manager().OnBarsMenuClosed();
    EXPECT_FALSE(Manager().barsMenuOpen);
    // 0x1234 was never added to the menu, so the command is not handled.
    EXPECT_FALSE(Manager().ProcessBarsMenuCommand(0x1234, CN_COMMAND, nullptr, nullptr)) << "not a bar of the menu";

    // The command goes through the frame's routing: the bar hides and the frame lays out.
    const int paneTop = InParent(&pane).top;
    // Routing through the frame's OnCmdMsg reaches the dock manager. The toolbar hides and the
    // frame lays out again.
    EXPECT_TRUE(frame->OnCmdMsg(0x101, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(Visible(standard));
    EXPECT_TRUE(Visible(pens));
    // With Standard hidden, the view moves up.
    EXPECT_LT(InParent(&pane).top, paneTop) << "the frame laid out again";
    EXPECT_FALSE(Manager().ProcessBarsMenuCommand(0x101, CN_COMMAND, nullptr, nullptr))
        << "no longer handled until the menu is built again";

    menu = ::CreatePopupMenu();
    Manager().BuildBarsMenu(menu, FALSE);
    ::DestroyMenu(menu);
    Manager().barsMenuOpen = TRUE;
    EXPECT_TRUE(Manager().ProcessBarsMenuCommand(0x101, (int)CN_UPDATE_COMMAND_UI, &ui, nullptr));
    // Standard is hidden, so it gets a check of 0.
    EXPECT_EQ(ui.check, 0) << "a hidden bar has no check mark";
    Manager().barsMenuOpen = FALSE;
    // Once the menu is built again the same command shows Standard.
    EXPECT_TRUE(Manager().ProcessBarsMenuCommand(0x101, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(Visible(standard));

    // A frame that does not allow the menu handles none of its commands.
    menu = ::CreatePopupMenu();
    Manager().BuildBarsMenu(menu, FALSE);
    ::DestroyMenu(menu);
    // A frame that does not allow the bars menu handles no command and shows no context menu.
    Manager().barsMenuEnabled = FALSE;
    EXPECT_FALSE(Manager().ProcessBarsMenuCommand(0x102, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(Visible(pens));
    EXPECT_FALSE(Manager().ShowBarsContextMenu(CPoint(10, 10)));
}

TEST_F(BarsMenu, HideAllAndShowAllRoundTrip) {
    MakeBars();
    CKindBar* status = NewKind(400, 0x104, L"Status", &g_statusBarRecord, CBRS_ALIGN_BOTTOM);
    // The status bar is added to the frame's layout rather than docked.
    frame->AddControlBar(status);
    pens->ShowControlBar(FALSE, FALSE, FALSE);  // hidden before: stays hidden
    frame->RecalcLayout();

    // ShowAllBars answers TRUE when it changed something and FALSE when the bars were already in
    // that state.
    EXPECT_TRUE(Manager().ShowAllBars(FALSE));
    EXPECT_TRUE(Manager().allBarsHidden);
    EXPECT_FALSE(Visible(standard));
    EXPECT_FALSE(Visible(symbols));
    EXPECT_TRUE(Visible(status)) << "the status bar stays";
    EXPECT_FALSE(Manager().ShowAllBars(FALSE)) << "already hidden";

    EXPECT_TRUE(Manager().ShowAllBars(TRUE));
    EXPECT_TRUE(Visible(standard));
    EXPECT_TRUE(Visible(symbols));
    // Pens was hidden before ShowAllBars(FALSE), so ShowAllBars(TRUE) leaves it hidden.
    EXPECT_FALSE(Visible(pens)) << "exactly the bars that were visible come back";
    EXPECT_TRUE(Visible(status));
    EXPECT_FALSE(Manager().ShowAllBars(TRUE));

    // Through the frame: the layout follows.
    const CRect before = InParent(&pane);
    frame->ShowAllBars(FALSE);
    // With Pens already hidden and the others gone, the view fills the top 400 pixels of width
    // down to the status bar.
    EXPECT_EQ(InParent(&pane), CRect(0, 0, 400, before.bottom)) << "only the status bar keeps its place";
    frame->ShowAllBars(TRUE);
    EXPECT_EQ(InParent(&pane), before);
}

TEST_F(BarsMenu, DockingPanesStayWhenTheyAreNotHiddenToo) {
    MakeFrame(400, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKindBar* toolbar = NewKind(100, 0x101, L"Standard", &g_toolBarRecord);
    // A docking pane lies in the frame's layout itself, not in a dock bar.
    CKindBar* pane = NewKind(60, 0x103, L"Symbols", &g_paneRecord, CBRS_ALIGN_LEFT);
    frame->DockControlBar(toolbar, AFX_IDW_DOCKBAR_TOP);
    frame->AddControlBar(pane);
    frame->RecalcLayout();
    // The static flag is read while ShowAllBars runs. It is set back to TRUE straight after the
    // call so later tests see its usual value.
    CKvoPDockManager::s_bHideDockingPanesToo = FALSE;
    EXPECT_TRUE(Manager().ShowAllBars(FALSE));
    CKvoPDockManager::s_bHideDockingPanesToo = TRUE;
    EXPECT_FALSE(Visible(toolbar));
    EXPECT_TRUE(Visible(pane));
    EXPECT_TRUE(Manager().ShowAllBars(TRUE));
    EXPECT_TRUE(Visible(toolbar));

    // Print preview hides every bar, panes too, and brings them back.
    Manager().OnPrintPreviewChange(TRUE);
    EXPECT_TRUE(Manager().printPreview);
    EXPECT_FALSE(Visible(toolbar));
    EXPECT_FALSE(Visible(pane));
    Manager().OnPrintPreviewChange(FALSE);
    EXPECT_FALSE(Manager().printPreview);
    EXPECT_TRUE(Visible(toolbar));
    EXPECT_TRUE(Visible(pane));
}

TEST_F(BarsMenu, BarsTellTheLooksTheirKindAndTheWorkAreaWidth) {
    MakeFrame(400, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    struct Case {
        CRuntimeClass* record;
        KvoBarFacts::Kind kind;
    } cases[] = {{&g_toolBarRecord, KvoBarFacts::ToolBar},
                 {&g_popupMenuBarRecord, KvoBarFacts::PopupMenuBar},
                 {&g_statusBarRecord, KvoBarFacts::StatusBar},
                 {&g_paneRecord, KvoBarFacts::DockingPane},
                 {nullptr, KvoBarFacts::Other}};
    UINT id = 0x101;
    for (const Case& c : cases) {
        CKindBar* bar = NewKind(60, id++, L"bar", c.record);
        frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
        const KvoBarFacts facts = bar->GetFacts();
        EXPECT_EQ(facts.kind, c.kind) << (c.record ? c.record->m_lpszClassName : "plain");
        // The work area width is the 400-pixel width of the frame.
        EXPECT_EQ(facts.nWorkAreaWidth, 400);
        // These bars are docked in dock bars, never in a rebar.
        EXPECT_FALSE(facts.bInReBar);
    }
}

}  // namespace
