/*
 * Exercises the tab window on real windows: activation and its notifications, the OLE drag-over,
 * inserting, hiding and removing tabs, Ctrl+PageUp/PageDown, automatic colours, strip heights and
 * tab widths, scroll and close buttons, tooltips, edge resizing and layout. TabFixture's Make
 * creates a visible popup CTabParent with the tab window inside it. Add puts a child page in a new
 * tab, and TearDown destroys the parent window before deleting the C++ objects. Tests that loop
 * over styles call TearDown themselves and reset tabs and pages before the next Make. CTabParent
 * logs each changing and change notification with its index, and answers the changing notification
 * with veto.
 */
#include "uiframework/frames/TabWnd.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "uiframework/looks/GlobalData.h"

namespace {

// The parent of the tab window: records the notifications and may veto a change.
class CTabParent : public CWnd {
public:
    // Each entry holds the notification kind and its wParam, the tab index, with -1 meaning that
    // no tab is active.
    std::vector<std::pair<std::string, int>> log;
    // Returned as the result of the changing notification. A nonzero value keeps the old tab
    // active, and the change notification is then not sent.
    BOOL veto = FALSE;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The notification codes are not constants, so each incoming message is compared against
        // the values KvoGetTabMessages returns.
        const KvoTabMessages& m = KvoGetTabMessages();
        if (message == m.changingActiveTab) {
            log.push_back({"changing", (int)wParam});
            return veto;
        }
        if (message == m.changeActiveTab) {
            log.push_back({"change", (int)wParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Counts log entries of one kind. Comparing std::string with a C string adds 1 for each match.
    int Count(const char* what) const {
        int n = 0;
        for (auto& e : log) n += e.first == what;
        return n;
    }
};

struct TabFixture : ::testing::Test {
    CTabParent parent;
    CKvoPTabWnd* tabs = nullptr;
    std::vector<CWnd*> pages;

    // The parent is 20 pixels wider than the tab window. Tabs sit at the bottom unless a location
    // is given. Call Make only once before TearDown, since it creates the parent window again.
    void Make(CKvoPTabWnd::Style style = CKvoPTabWnd::STYLE_3D, int width = 400,
              CKvoPBaseTabWnd::Location location = CKvoPBaseTabWnd::LOCATION_BOTTOM) {
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, L"tabs", WS_POPUP | WS_VISIBLE, CRect(0, 0, width + 20, 300), nullptr, 0));
        tabs = new CKvoPTabWnd;
        ASSERT_TRUE(tabs->Create(style, CRect(0, 0, width, 200), &parent, 100, location));
    }
    // Pages are children of the tab window and owned by the fixture's vector, which TearDown
    // deletes.
    CWnd* Page(int id) {
        auto* page = new CWnd;
        EXPECT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), tabs, id));
        pages.push_back(page);
        return page;
    }
    // The id is computed before Page pushes the new page, so the first page gets 1000, the second
    // 1001, and so on.
    void Add(const wchar_t* label) { tabs->AddTab(Page(1000 + (int)pages.size()), label); }
    // The m_hWnd check and the later nulling of tabs and pages by the looping tests let TearDown
    // run twice: once by hand and once by the test framework.
    void TearDown() override {
        if (parent.m_hWnd) parent.DestroyWindow();
        delete tabs;
        for (auto* page : pages) delete page;
    }
    // Clicks the middle of a tab.
    void Click(int iTab) {
        CRect r;
        ASSERT_TRUE(tabs->GetTabRect(iTab, r));
        CPoint pt = r.CenterPoint();
        tabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        tabs->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    int TextWidth(const wchar_t* text) {
        CClientDC dc(tabs);
        // The label is measured in the global regular font, the font the width test takes the tab
        // labels to use.
        HGDIOBJ old = ::SelectObject(dc.m_hDC, kvoGlobalData.m_fontRegular.m_hObject);
        int cx = dc.GetTextExtent(text, (int)wcslen(text)).cx;
        ::SelectObject(dc.m_hDC, old);
        return cx;
    }
};

}  // namespace

TEST_F(TabFixture, FirstTabIsActivatedWithOneNotificationOfEachKind) {
    Make();
    Add(L"One");
    // The first tab added is activated at once, with exactly one changing and one change
    // notification.
    EXPECT_EQ(tabs->GetActiveTab(), 0);
    EXPECT_EQ(parent.Count("changing"), 1);
    EXPECT_EQ(parent.Count("change"), 1);
    EXPECT_TRUE(pages[0]->GetStyle() & WS_VISIBLE);
    Add(L"Two");
    EXPECT_EQ(tabs->GetActiveTab(), 0) << "later tabs are added inactive";
    EXPECT_FALSE(pages[1]->GetStyle() & WS_VISIBLE);

    // A click activates, with one notification.
    parent.log.clear();
    // Tab 1 is activated by mouse, and only the page of the active tab stays visible.
    Click(1);
    EXPECT_EQ(tabs->GetActiveTab(), 1);
    EXPECT_EQ(parent.Count("change"), 1);
    EXPECT_FALSE(pages[0]->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(pages[1]->GetStyle() & WS_VISIBLE);

    // A parent that vetoes keeps the old tab, and no change is announced.
    parent.log.clear();
    parent.veto = TRUE;
    // With the veto set, the changing notification is still sent, but tab 1 stays active.
    Click(0);
    EXPECT_EQ(tabs->GetActiveTab(), 1);
    EXPECT_EQ(parent.Count("changing"), 1);
    EXPECT_EQ(parent.Count("change"), 0);
    parent.veto = FALSE;

    // Removing every tab announces -1.
    parent.log.clear();
    // Indices shift after each removal, so removing index 0 twice removes both tabs.
    tabs->RemoveTab(0);
    tabs->RemoveTab(0);
    EXPECT_EQ(tabs->GetTabsNum(), 0);
    EXPECT_EQ(tabs->GetActiveTab(), -1);
    ASSERT_FALSE(parent.log.empty());
    // The last notification sent after the final removal reports -1.
    EXPECT_EQ(parent.log.back(), std::make_pair(std::string("change"), -1));
}

// Drives the window's registered OLE drop target directly. Hovering over a tab activates it, but
// every step and the drop itself answer DROPEFFECT_NONE.
TEST_F(TabFixture, AFileDraggedOverATabActivatesItAndIsNeverDroppedThere) {
    Make();
    Add(L"One");
    Add(L"Two");
    Add(L"Three");
    tabs->SetActiveTab(0);
    // A file dragged from elsewhere, through the window's registered OLE target.
    COleDataSource source;
    // An 8-byte movable block cached as Unicode text, so the data object offers some format to the
    // target.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, 8);
    source.CacheGlobalData(CF_UNICODETEXT, block);
    IDropTarget* target = tabs->GetDropTarget().GetInterface();
    ASSERT_NE(target, nullptr);
    // Turns a tab's centre into screen coordinates as a POINTL, the form IDropTarget expects.
    auto at = [&](int iTab) {
        CRect r;
        EXPECT_TRUE(tabs->GetTabRect(iTab, r));
        CPoint p = r.CenterPoint();
        tabs->ClientToScreen(&p);
        return POINTL{p.x, p.y};
    };
    CRect client;
    tabs->GetClientRect(&client);
    // The tabs are at the bottom by default, so 5 pixels below the client top lies over the page
    // and not over the strip.
    CPoint page(client.CenterPoint().x, client.top + 5);  // above the tabs at the bottom
    tabs->ClientToScreen(&page);
    struct Step {
        const char* what;
        POINTL point;
        int active;  // afterwards
    } steps[] = {
        {"enter over the third tab", at(2), 2},
        {"over the second tab", at(1), 1},
        {"over the active tab", at(1), 1},
        {"over the page, off the tabs", POINTL{page.x, page.y}, 1},
    };
    bool entered = false;
    for (const Step& step : steps) {
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        // The first step enters the target, and every later step is a DragOver on the same target.
        const HRESULT hr = entered ? target->DragOver(MK_LBUTTON, step.point, &effect)
                                   : target->DragEnter(source.GetInterface(), MK_LBUTTON, step.point, &effect);
        entered = true;
        EXPECT_EQ(hr, S_OK) << step.what;
        EXPECT_EQ(effect, (DWORD)DROPEFFECT_NONE) << step.what << ": the tab window takes nothing";
        // Moving off the tabs onto the page keeps the last activated tab, index 1.
        EXPECT_EQ(tabs->GetActiveTab(), step.active) << step.what;
    }
    DWORD effect = DROPEFFECT_COPY;
    // Dropping over tab 0 is refused, and the tab count stays at 3.
    EXPECT_EQ(target->Drop(source.GetInterface(), 0, at(0), &effect), S_OK);
    EXPECT_EQ(effect, (DWORD)DROPEFFECT_NONE) << "the drop is refused";
    EXPECT_EQ(tabs->GetTabsNum(), 3);
}

// Inserting a tab renumbers the existing ones. The active index follows the shown window.
TEST_F(TabFixture, InsertingBeforeTheActiveTabKeepsItActive) {
    Make();
    Add(L"A");
    Add(L"B");
    tabs->SetActiveTab(1);
    CWnd* shown = tabs->GetActiveWnd();
    tabs->InsertTab(Page(2000), L"Z", 0);
    // With A, B and B active, inserting Z at 0 gives Z, A, B, so B is now at 2.
    EXPECT_EQ(tabs->GetActiveTab(), 2) << "the index follows the tab";
    EXPECT_EQ(tabs->GetActiveWnd(), shown);
    // Inserting at the active place makes the new tab active without notification.
    parent.log.clear();
    // Inserting Y at the active index 2 gives Z, A, Y, B. Y is active without any notification,
    // and B at 3 becomes the last active tab.
    tabs->InsertTab(Page(2001), L"Y", 2);
    EXPECT_EQ(tabs->GetActiveTab(), 2);
    EXPECT_EQ(tabs->GetActiveWnd(), pages.back());
    EXPECT_EQ(tabs->GetLastActiveTab(), 3);
    EXPECT_TRUE(parent.log.empty());
}

// When the active tab is hidden, the next visible tab after it takes over. If there is none, the
// last visible tab before it takes over. If no tab is visible, no tab is active.
TEST_F(TabFixture, HidingTheActiveTabActivatesTheNextVisibleOne) {
    Make();
    for (const wchar_t* label : {L"A", L"B", L"C", L"D"}) Add(label);
    tabs->SetActiveTab(1);
    // B (1) is active and hidden, so C (2), the next visible tab, takes over.
    tabs->ShowTab(1, FALSE);
    EXPECT_EQ(tabs->GetActiveTab(), 2) << "the next visible tab after it";
    tabs->ShowTab(3, FALSE);
    // D is already hidden, so hiding C leaves only A before it, and A (0) becomes active.
    tabs->ShowTab(2, FALSE);
    EXPECT_EQ(tabs->GetActiveTab(), 0) << "else the last visible one before it";
    parent.log.clear();
    // Hiding A leaves no visible tab. The active index becomes -1 and no notification is sent.
    tabs->ShowTab(0, FALSE);
    EXPECT_EQ(tabs->GetActiveTab(), -1) << "no visible tab: none active";
    EXPECT_TRUE(parent.log.empty()) << "and nothing is sent";
    // Removing a tab before the active one activates the first visible tab at its place.
    tabs->ShowTab(0, TRUE);
    tabs->ShowTab(1, TRUE);
    tabs->ShowTab(2, TRUE);
    tabs->SetActiveTab(2);
    // With A, B and C shown and C active, removing B moves C to index 1, and C is reported active
    // there.
    tabs->RemoveTab(1);
    EXPECT_EQ(tabs->GetActiveTab(), 1);
}

// Ctrl+PageDown and Ctrl+PageUp cycle through the visible tabs only, wrapping at both ends. With
// one visible tab the key is still taken, and without Ctrl it is not taken.
TEST_F(TabFixture, CtrlPageDownWrapsToTheFirstVisibleTab) {
    Make();
    for (const wchar_t* label : {L"A", L"B", L"C"}) Add(label);
    tabs->ShowTab(1, FALSE);
    tabs->SetActiveTab(2);
    BYTE keys[256];
    ::GetKeyboardState(keys);
    // Marks Ctrl as held in this thread's keyboard state. The key messages below carry no modifier
    // of their own.
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    parent.log.clear();
    // Aggregate initialisation sets hwnd, message and wParam, and leaves lParam 0.
    MSG msg{tabs->m_hWnd, WM_KEYDOWN, VK_NEXT, 0};
    // From C (2), with B hidden, the next visible tab wraps to A (0).
    EXPECT_TRUE(tabs->PreTranslateMessage(&msg));
    EXPECT_EQ(tabs->GetActiveTab(), 0);
    EXPECT_EQ(parent.Count("change"), 1) << "one notification per switch";
    msg.wParam = VK_PRIOR;
    // PageUp from A wraps backwards to C, skipping the hidden B.
    EXPECT_TRUE(tabs->PreTranslateMessage(&msg));
    EXPECT_EQ(tabs->GetActiveTab(), 2) << "backwards, skipping the hidden tab";
    // With one visible tab the key is swallowed and nothing changes.
    tabs->ShowTab(0, FALSE);
    // Only C is visible, so the key is consumed and the active tab stays 2.
    EXPECT_TRUE(tabs->PreTranslateMessage(&msg));
    EXPECT_EQ(tabs->GetActiveTab(), 2);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    // With Ctrl released, PreTranslateMessage returns FALSE and leaves the key to others.
    EXPECT_FALSE(tabs->PreTranslateMessage(&msg)) << "without Ctrl the key is not taken";
}

TEST_F(TabFixture, AutomaticColoursStayWithTheirTabs) {
    Make();
    for (const wchar_t* label : {L"A", L"B", L"C"}) Add(label);
    // -1 stands for no background colour of the tab's own.
    EXPECT_EQ(tabs->GetTabBkColor(0), (COLORREF)-1);
    tabs->EnableAutoColor(TRUE);
    const auto& palette = tabs->GetAutoColors();
    // The palette depends on the display depth: eight colours above 8 bits per pixel, five
    // otherwise.
    if (kvoGlobalData.m_nBitsPerPixel > 8) {
        ASSERT_EQ(palette.size(), 8u);
        EXPECT_EQ(palette[0], RGB(148, 175, 230));
    } else {
        ASSERT_EQ(palette.size(), 5u);
    }
    COLORREF second = tabs->GetTabBkColor(1);
    EXPECT_EQ(second, palette[1]);
    // Moving tab 1 to index 2 carries its colour along, so the colour belongs to the tab and not
    // to its index.
    tabs->MoveTab(1, 2);
    EXPECT_EQ(tabs->GetTabBkColor(2), second) << "the colour moved with the tab";
    EXPECT_TRUE(tabs->IsColored());
    // Replacing the palette with a single colour recolours the tabs, and tab 2 takes that colour.
    tabs->SetAutoColors({RGB(1, 2, 3)});
    EXPECT_EQ(tabs->GetTabBkColor(2), RGB(1, 2, 3));
    tabs->EnableAutoColor(FALSE);
    // Turning automatic colours off returns the tabs to -1.
    EXPECT_EQ(tabs->GetTabBkColor(0), (COLORREF)-1);
}

// Fixes the text height at 13 and uses a 10 x 10 image list, so the expected heights do not depend
// on the system font. The global value is restored at the end.
TEST_F(TabFixture, StripHeightsFollowTheStyleTheImagesAndTheText) {
    int savedText = kvoGlobalData.m_nTextHeightHorz;
    kvoGlobalData.m_nTextHeightHorz = 13;
    HIMAGELIST ten = ImageList_Create(10, 10, ILC_COLOR24, 1, 0);
    struct Case {
        CKvoPTabWnd::Style style;
        int height;
    } cases[] = {{CKvoPTabWnd::STYLE_3D, 18}, {CKvoPTabWnd::STYLE_3D_VS2005, 15}, {CKvoPTabWnd::STYLE_3D_SCROLLED, 18}};
    Make();
    for (const Case& c : cases) {
        // The style is changed on the same window before the images are set, so each case is
        // measured under its own style.
        tabs->ModifyTabStyle(c.style);
        tabs->SetImageList(ten);
        EXPECT_EQ(tabs->GetTabsHeight(), c.height) << c.style;
    }
    tabs->ModifyTabStyle(CKvoPTabWnd::STYLE_FLAT);
    // The flat strip is the system's horizontal scroll bar height plus 2, and setting images there
    // fails.
    EXPECT_EQ(tabs->GetTabsHeight(), ::GetSystemMetrics(SM_CYHSCROLL) + 2);
    EXPECT_FALSE(tabs->SetImageList(ten)) << "flat tabs take no images";
    kvoGlobalData.m_nTextHeightHorz = savedText;
    ImageList_Destroy(ten);
}

TEST_F(TabFixture, TabWidthsOverlapsAndShrinking) {
    Make();
    Add(L"Label");
    Add(L"Other");
    const int label = TextWidth(L"Label");
    CRect r0, r1;
    ASSERT_TRUE(tabs->GetTabRect(0, r0));
    // A 3D tab is the label's width plus 12 pixels.
    EXPECT_EQ(r0.Width(), label + 12) << "label + 2 x 4 + 4";
    ASSERT_TRUE(tabs->GetTabRect(1, r1));
    // The next tab starts one pixel after this one ends.
    EXPECT_EQ(r1.left, r0.right + 1);

    // Style 4: the tab adds the strip height and 8, and overlaps its neighbour.
    tabs->ModifyTabStyle(CKvoPTabWnd::STYLE_3D_ONENOTE);
    // The layout is recomputed before measuring, so the rectangles reflect the new style.
    tabs->RecalcLayout();
    CRect area;
    tabs->GetTabsRect(area);
    const int H = area.Height();
    ASSERT_TRUE(tabs->GetTabRect(0, r0));
    ASSERT_TRUE(tabs->GetTabRect(1, r1));
    // A slanted tab adds the strip height and 8 pixels. With a strip of H = 20 the tab is label +
    // 40.
    EXPECT_EQ(r0.Width(), label + 12 + H + 8);
    // It overlaps its neighbour by H - 5 pixels: with H = 20, the second tab starts 15 pixels
    // before the first one's right edge plus one.
    EXPECT_EQ(r1.left, r0.left + r0.Width() + 1 - (H - 4 - 1)) << "overlap of strip height - 5";

    // Style 0, tabs too long for the strip: they shrink to share it, and the short ones
    // keep their width.
    tabs->ModifyTabStyle(CKvoPTabWnd::STYLE_3D);
    // Six long tabs make eight in all, together too wide for the strip, so the widths must be
    // reduced.
    for (int i = 0; i < 6; ++i) Add(L"A rather long label for a tab");
    tabs->GetTabsRect(area);
    // The premise: "Label" is narrower than an eighth of the strip less one, so the first tab need
    // not shrink.
    ASSERT_LT(label + 12, area.Width() / 8 - 1) << "the short tabs are below the fair share";
    CRect last;
    ASSERT_TRUE(tabs->GetTabRect(tabs->GetTabsNum() - 1, last));
    // After shrinking, the last tab ends at most 2 pixels past the strip's right edge.
    EXPECT_LE(last.right, area.right + 2);
    ASSERT_TRUE(tabs->GetTabRect(0, r0));
    EXPECT_EQ(r0.Width(), label + 12) << "a narrow tab keeps its width";
}

// With HideSingleTab on and only one tab, the strip has no height and the page area covers the
// whole client area. A second tab brings the strip back.
TEST_F(TabFixture, HideSingleTabGivesTheWholeAreaToTheWindow) {
    Make();
    tabs->HideSingleTab(TRUE);
    Add(L"Only");
    EXPECT_EQ(tabs->GetTabsHeight(), 0);
    CRect area, client;
    tabs->GetWndArea(area);
    tabs->GetClientRect(&client);
    EXPECT_EQ(area, client) << "no strip, no border";
    Add(L"Second");
    EXPECT_GT(tabs->GetTabsHeight(), 0);
}

// A single ampersand is doubled, and a pair that is already doubled is kept. So "a&&&b" keeps its
// pair and doubles the lone one into four.
TEST(TabWndMenu, AmpersandsAreDoubledOnce) {
    struct Case {
        const wchar_t* label;
        const wchar_t* item;
    } cases[] = {{L"A&B", L"A&&B"}, {L"A&&B", L"A&&B"}, {L"&", L"&&"}, {L"plain", L"plain"}, {L"a&&&b", L"a&&&&b"}};
    for (const Case& c : cases) EXPECT_STREQ((const wchar_t*)CKvoPTabWnd::MenuItemText(c.label), c.item) << c.label;
}

TEST_F(TabFixture, DestroyingTheWindowFreesEveryRecordOnce) {
    Make();
    // The tab window destroys its pages (auto-destroy); each record goes exactly once.
    tabs->m_bAutoDestroyWindow = TRUE;
    Add(L"A");
    Add(L"B");
    tabs->DestroyWindow();
    EXPECT_EQ(tabs->GetTabsNum(), 0);
    // After destruction, no tab records remain and every page's handle is gone.
    for (auto* page : pages) EXPECT_EQ(page->m_hWnd, nullptr);
}

// A 200-pixel strip with eight long labels overflows. Each click of a scroll button moves the
// strip by 20 pixels, and each button is disabled at its end of the range.
TEST_F(TabFixture, ScrollButtonsMoveTheStripAndDisableAtTheEnds) {
    Make(CKvoPTabWnd::STYLE_3D_SCROLLED, 200);
    for (int i = 0; i < 8; ++i) Add(L"A long tab label");
    CKvoPTabButton* left = tabs->GetScrollLeftButton();
    CKvoPTabButton* right = tabs->GetScrollRightButton();
    ASSERT_TRUE(left && right);
    ASSERT_GT(tabs->GetMaxScrollOffset(), 40);
    EXPECT_FALSE(left->IsWindowEnabled()) << "at offset 0";
    EXPECT_TRUE(right->IsWindowEnabled());
    tabs->OnButton(right);
    EXPECT_EQ(tabs->GetScrollOffset(), 20);
    EXPECT_TRUE(left->IsWindowEnabled());
    // Clicks until the right button disables itself, with at most 200 clicks so a button that
    // never disables cannot loop forever.
    for (int i = 0; i < 200 && right->IsWindowEnabled(); ++i) tabs->OnButton(right);
    EXPECT_EQ(tabs->GetScrollOffset(), tabs->GetMaxScrollOffset());
    EXPECT_FALSE(right->IsWindowEnabled()) << "at the maximum";
    tabs->OnButton(left);
    EXPECT_EQ(tabs->GetScrollOffset(), tabs->GetMaxScrollOffset() - 20);
    // The strip leaves room for the buttons on its right.
    CRect area, button;
    tabs->GetTabsRect(area);
    right->GetWindowRect(&button);
    tabs->ScreenToClient(&button);
    // The right scroll button lies past the strip's right edge, outside the tab area.
    EXPECT_GT(button.left, area.right);
}

// In the slanted style a click scrolls by a whole tab, not by pixels, and scrolling back to the
// first tab returns the offset to 0.
TEST_F(TabFixture, SlantedStylesScrollTabByTab) {
    Make(CKvoPTabWnd::STYLE_3D_ONENOTE, 200);
    for (int i = 0; i < 8; ++i) Add(L"Label");
    ASSERT_TRUE(tabs->GetScrollRightButton()->IsWindowEnabled());
    tabs->OnButton(tabs->GetScrollRightButton());
    EXPECT_EQ(tabs->GetFirstShownTab(), 1);
    tabs->OnButton(tabs->GetScrollLeftButton());
    EXPECT_EQ(tabs->GetFirstShownTab(), 0);
    EXPECT_EQ(tabs->GetScrollOffset(), 0);
}

// In tabs-menu mode, tabs that do not fit are given empty rectangles while the first keeps its
// own. The right button stays enabled.
TEST_F(TabFixture, TabsMenuModeHidesTabsThatDoNotFit) {
    Make(CKvoPTabWnd::STYLE_3D_SCROLLED, 200);
    for (int i = 0; i < 8; ++i) Add(L"A long tab label");
    tabs->EnableTabsMenu(TRUE);
    CRect first, last;
    EXPECT_TRUE(tabs->GetTabRect(0, first));
    EXPECT_FALSE(first.IsRectEmpty());
    tabs->GetTabRect(7, last);
    EXPECT_TRUE(last.IsRectEmpty()) << "no room: hidden, reachable through the menu";
    EXPECT_TRUE(tabs->GetScrollRightButton()->IsWindowEnabled());
}

namespace {
// Counts WM_CLOSE and does not pass it on, so the page survives its close.
class CClosingPage : public CWnd {
public:
    int closes = 0;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
        if (m == WM_CLOSE) {
            ++closes;
            return 0;
        }
        return CWnd::WindowProc(m, w, l);
    }
};
}  // namespace

TEST_F(TabFixture, TheCloseButtonClosesTheActiveTabsWindow) {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"tabs", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 300), nullptr, 0));
    tabs = new CKvoPTabWnd;
    // The extra TRUE argument asks for the close button, which the test then finds with a
    // non-empty rectangle.
    ASSERT_TRUE(tabs->Create(CKvoPTabWnd::STYLE_3D_SCROLLED, CRect(0, 0, 400, 200), &parent, 100,
                             CKvoPBaseTabWnd::LOCATION_BOTTOM, TRUE));
    CClosingPage page;
    ASSERT_TRUE(page.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 5, 5), tabs, 7));
    // The page is a stack object here, and the tab window is told not to destroy its page windows.
    tabs->m_bAutoDestroyWindow = FALSE;
    tabs->AddTab(&page, L"Page");
    // Pressing the close button sends WM_CLOSE once to the active tab's window.
    tabs->OnButton(tabs->GetCloseButton());
    EXPECT_EQ(page.closes, 1);
    CRect button;
    tabs->GetCloseButton()->GetWindowRect(&button);
    EXPECT_FALSE(button.IsRectEmpty()) << "shown when asked for";
    parent.DestroyWindow();
}

namespace {
// A parent that answers tooltip requests with the tab's index.
class CTipParent : public CTabParent {
public:
    // Writes "tip " and the tab index into the request, for example "tip 0" for the first tab.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == KvoGetTabMessages().getTabToolTip) {
            auto* request = reinterpret_cast<KvoTabToolTipInfo*>(lParam);
            request->m_strText.Format(L"tip %d", request->m_nTabIndex);
            return 0;
        }
        return CTabParent::WindowProc(message, wParam, lParam);
    }
};
}  // namespace

TEST_F(TabFixture, TabsHaveToolsAndCustomTextsComeFromTheParent) {
    Make();
    Add(L"One");
    Add(L"Two");
    HWND tip = tabs->GetToolTip();
    ASSERT_NE(tip, nullptr);
    // One tooltip tool for each tab: two tools, then one after a removal.
    EXPECT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
    tabs->RemoveTab(1);
    EXPECT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    // A tab shown whole has no tool rectangle (no tip); custom tooltips always have one.
    TTTOOLINFOW info{sizeof(info)};
    info.hwnd = tabs->m_hWnd;
    // Each tool is identified by its tab's m_iTabID, on the tab window's handle.
    info.uId = (UINT_PTR)tabs->GetTabInfo(0)->m_iTabID;
    ASSERT_TRUE(::SendMessageW(tip, TTM_GETTOOLINFOW, 0, (LPARAM)&info));
    // A tab shown whole gets an empty tool rectangle, so no tip appears. Enabling custom tooltips
    // gives it a real rectangle.
    EXPECT_TRUE(CRect(info.rect).IsRectEmpty());
    tabs->EnableCustomToolTips(TRUE);
    ASSERT_TRUE(::SendMessageW(tip, TTM_GETTOOLINFOW, 0, (LPARAM)&info));
    EXPECT_FALSE(CRect(info.rect).IsRectEmpty());

    // The text request goes to the parent.
    CTipParent tipParent;
    ASSERT_TRUE(tipParent.CreateEx(0, nullptr, L"p", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    // Reparenting sends the TTN_NEEDTEXTW request to the answering parent. The old parent is
    // restored afterwards so TearDown destroys the tab window with it.
    tabs->SetParent(&tipParent);
    NMTTDISPINFOW request{};
    request.hdr.hwndFrom = tip;
    request.hdr.idFrom = info.uId;
    request.hdr.code = TTN_NEEDTEXTW;
    tabs->SendMessage(WM_NOTIFY, 0, (LPARAM)&request);
    ASSERT_NE(request.lpszText, nullptr);
    EXPECT_EQ(std::wstring(request.lpszText).rfind(L"tip ", 0), 0u);
    tabs->SetParent(&parent);
    tipParent.DestroyWindow();
}

TEST_F(TabFixture, FlatTabsHaveNoTooltips) {
    Make(CKvoPTabWnd::STYLE_FLAT);
    Add(L"One");
    EXPECT_EQ(tabs->GetToolTip(), nullptr);
}

namespace {
// A parent that allows resizing within bounds and records the result.
class CResizeParent : public CTabParent {
public:
    // Returned for the bounds request. A nonzero result, meaning the bounds are not empty, allows
    // the resize to start.
    CRect bounds;
    std::vector<CRect> completed;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Both messages are registered by name, so this parent gets the same ids the tab window
        // uses.
        if (message == ::RegisterWindowMessageW(L"KvoM_GETDRAGBOUNDS")) {
            *reinterpret_cast<RECT*>(lParam) = bounds;
            return !bounds.IsRectEmpty();
        }
        if (message == ::RegisterWindowMessageW(L"KvoM_ON_DRAGCOMPLETE")) {
            completed.push_back(*reinterpret_cast<RECT*>(lParam));
            return 0;
        }
        return CTabParent::WindowProc(message, wParam, lParam);
    }
};
}  // namespace

// In resize mode 1, a 5-pixel strip along the right edge drags the right edge. The parent supplies
// the bounds and receives the final rectangle. Escape cancels without a report, and empty bounds
// stop the drag from starting.
TEST(TabWndResize, TheStripReportsTheNewRectangleAndEscapeReportsNothing) {
    CResizeParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_POPUP, CRect(100, 100, 600, 400), nullptr, 0));
    auto* tabs = new CKvoPTabWnd;
    ASSERT_TRUE(tabs->Create(CKvoPTabWnd::STYLE_3D, CRect(0, 0, 200, 200), &parent, 100));
    // For a window 200 pixels wide the strip runs from 195 to 200.
    tabs->SetResizeMode(1);
    CRect strip = tabs->GetResizeStrip();
    ASSERT_EQ(strip, CRect(195, 0, 200, 200));
    CRect window;
    tabs->GetWindowRect(&window);
    // The parent allows the right edge to lie between 50 and 400 pixels from the window's left
    // edge.
    parent.bounds = CRect(window.left + 50, window.top, window.left + 400, window.bottom);
    auto press = [&](int screenX, UINT message) {
        ::SetCursorPos(screenX, window.top + 50);
        CPoint client(screenX, window.top + 50);
        tabs->ScreenToClient(&client);
        tabs->SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(client.x, client.y));
    };
    // 197 lies inside the strip, 3 pixels left of its right edge.
    press(window.left + 197, WM_LBUTTONDOWN);
    ASSERT_TRUE(tabs->IsResizing());
    press(window.left + 300, WM_MOUSEMOVE);
    press(window.left + 300, WM_LBUTTONUP);
    ASSERT_EQ(parent.completed.size(), 1u);
    // The grab offset is kept: releasing with the cursor at left + 300 reports a right edge of
    // left + 303.
    EXPECT_EQ(parent.completed[0].right, window.left + 300 + 3) << "the strip's centre follows the cursor";
    EXPECT_EQ(parent.completed[0].left, window.left);
    // Far beyond the bounds: the strip stops at them.
    press(window.left + 197, WM_LBUTTONDOWN);
    press(window.left + 1000, WM_MOUSEMOVE);
    // A move to left + 1000 is clamped to the bounds' right edge, left + 400.
    EXPECT_EQ(tabs->GetResizeDragRect().right, parent.bounds.right);
    // Escape ends it without a report.
    MSG escape{tabs->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
    // Escape is taken by PreTranslateMessage and ends the drag. The report count stays at one.
    EXPECT_TRUE(tabs->PreTranslateMessage(&escape));
    EXPECT_FALSE(tabs->IsResizing());
    EXPECT_EQ(parent.completed.size(), 1u);
    // A parent that gives no bounds: no resizing.
    parent.bounds.SetRectEmpty();
    // With empty bounds, pressing in the strip does not start a resize.
    press(window.left + 197, WM_LBUTTONDOWN);
    EXPECT_FALSE(tabs->IsResizing());
    press(window.left + 197, WM_LBUTTONUP);
    parent.DestroyWindow();
    delete tabs;
}

namespace {
// Returns an empty string when the button has no tooltip control. The tool is looked up under the
// button's own handle.
CString TipOf(CKvoPButton* button) {
    if (!button->GetToolTipCtrl()) return CString();
    wchar_t text[256] = {};
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = button->m_hWnd;
    ti.uId = (UINT_PTR)button->m_hWnd;
    ti.lpszText = text;
    ::SendMessageW(button->GetToolTipCtrl(), TTM_GETTEXTW, 256, (LPARAM)&ti);
    return CString(text);
}
// Holds the button down and answers whether it then repeats its click on a timer.
bool RepeatsWhileHeld(CKvoPButton* button) {
    button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    const bool repeats = ::KillTimer(button->m_hWnd, CKvoPButton::IdAutoRepeat) != FALSE;
    // The release happens away from the button, so letting go adds no extra click.
    button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-50, -50));  // let go away from the button
    return repeats;
}
}  // namespace

// Only the scrolled and flat styles repeat a held scroll button. Every style but flat gives the
// scroll and close buttons tooltips.
TEST_F(TabFixture, HeldScrollButtonsRepeatAndTheButtonsHaveTips) {
    struct Case {
        CKvoPTabWnd::Style style;
        bool repeats, tips;
    } cases[] = {{CKvoPTabWnd::STYLE_3D_SCROLLED, true, true},
                 {CKvoPTabWnd::STYLE_3D_ONENOTE, false, true},
                 {CKvoPTabWnd::STYLE_3D_VS2005, false, true},
                 {CKvoPTabWnd::STYLE_FLAT, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Make(c.style, 200);
        for (int i = 0; i < 8; ++i) Add(L"A long tab label");
        CKvoPTabButton* left = tabs->GetScrollLeftButton();
        CKvoPTabButton* right = tabs->GetScrollRightButton();
        ASSERT_TRUE(left && right);
        EXPECT_EQ(RepeatsWhileHeld(right), c.repeats);
        EXPECT_EQ(RepeatsWhileHeld(left), c.repeats);
        // The close button's tip follows the same rule as the scroll buttons'.
        for (CKvoPButton* button : {(CKvoPButton*)left, (CKvoPButton*)right, (CKvoPButton*)tabs->GetCloseButton()})
            EXPECT_EQ(!TipOf(button).IsEmpty(), c.tips);
        if (c.tips) {
            // In tabs-menu mode the right button opens the menu: another tip, no repeat, and a
            // glyph that shows whether tabs are hidden.
            const CString scrollTip = TipOf(right);
            // In tabs-menu mode the right button opens the menu, so its tip changes and it stops
            // repeating. Turning the mode off restores both, and the glyph goes back to 20.
            tabs->EnableTabsMenu(TRUE);
            EXPECT_NE(TipOf(right), scrollTip);
            EXPECT_FALSE(RepeatsWhileHeld(right));
            EXPECT_EQ(right->m_nGlyph, CKvoPTabWnd::kTabsHiddenGlyph) << "tabs that do not fit are hidden";
            tabs->EnableTabsMenu(FALSE);
            EXPECT_EQ(TipOf(right), scrollTip);
            EXPECT_EQ(right->m_nGlyph, 20);
        }
        // Tears down by hand so the next case's Make can create the parent again.
        TearDown();
        tabs = nullptr;
        pages.clear();
    }
}

TEST_F(TabFixture, ActivatingATabFromCodeMovesTheFocusToItsWindow) {
    Make();
    Add(L"A");
    Add(L"B");
    ::SetForegroundWindow(parent.m_hWnd);
    pages[0]->SetFocus();
    ASSERT_EQ(::GetFocus(), pages[0]->m_hWnd);
    ASSERT_TRUE(tabs->SetActiveTab(1));
    // Activating tab 1 from code moves the keyboard focus from page 0 to page 1.
    EXPECT_EQ(::GetFocus(), pages[1]->m_hWnd);
}

// For flat tabs on top and at the bottom, and for 3D tabs on top, the page area sits against the
// strip. Borderless flat tabs inset the area by one pixel from the client edges.
TEST_F(TabFixture, TheStripAndTheWindowAreaLieWhereTheStyleAndSidePutThem) {
    struct Case {
        CKvoPTabWnd::Style style;
        CKvoPBaseTabWnd::Location location;
    } cases[] = {{CKvoPTabWnd::STYLE_FLAT, CKvoPBaseTabWnd::LOCATION_TOP},
                 {CKvoPTabWnd::STYLE_FLAT, CKvoPBaseTabWnd::LOCATION_BOTTOM},
                 {CKvoPTabWnd::STYLE_3D, CKvoPBaseTabWnd::LOCATION_TOP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.location);
        Make(c.style, 400, c.location);
        Add(L"A");
        Add(L"B");
        CRect strip, area, client;
        tabs->GetTabsRect(strip);
        tabs->GetWndArea(area);
        tabs->GetClientRect(&client);
        const int b = tabs->GetTabBorderSize();
        if (c.location == CKvoPBaseTabWnd::LOCATION_TOP) {
            // With tabs on top, the page area starts one border width below the strip.
            EXPECT_EQ(area.top, strip.bottom + b) << "the window starts a border below the strip";
        } else {
            EXPECT_EQ(area.bottom, strip.top) << "flat tabs: the window ends at the strip";
        }
        // Borderless flat tabs keep one pixel free on the left and on the side away from the
        // strip.
        if (b == 0 && c.style == CKvoPTabWnd::STYLE_FLAT) {
            EXPECT_EQ(area.left, client.left + 1);
            if (c.location == CKvoPBaseTabWnd::LOCATION_TOP)
                EXPECT_EQ(area.bottom, client.bottom - 1);
            else
                EXPECT_EQ(area.top, client.top + 1);
        }
        TearDown();
        tabs = nullptr;
        pages.clear();
    }

    // A slanted strip starts right of its scroll-left button and ends at the buttons on its
    // right, which end at the window's right edge.
    Make(CKvoPTabWnd::STYLE_3D_ONENOTE, 300);
    for (int i = 0; i < 8; ++i) Add(L"Label");
    CRect strip, client, left, right;
    tabs->GetTabsRect(strip);
    tabs->GetClientRect(&client);
    tabs->GetScrollLeftButton()->GetWindowRect(&left);
    tabs->GetScrollRightButton()->GetWindowRect(&right);
    tabs->ScreenToClient(&left);
    tabs->ScreenToClient(&right);
    // The scroll-left button sits one pixel in from the client's left edge and ends one pixel
    // before the strip.
    EXPECT_EQ(left.right, strip.left - 1);
    EXPECT_EQ(left.left, client.left + 1);
    EXPECT_EQ(right.left, strip.right + 1);
    // The right-hand buttons start one pixel after the strip and end within one button width of
    // the client's right edge.
    EXPECT_LT(client.right - right.right, left.Width()) << "no room is kept for the scroll-left button";
}
