/*
 * Checks that an active in-place frame stands in for the top-level frame. While it is active,
 * KvoGetTopFrame returns it, it owns bars menus, it is asked about popup menus, its accelerators
 * give the menus' shortcut texts and it decides whether floating frames may close. CMenuOwner
 * wraps both frame kinds: it counts the menus each one owns, ends them at once, and answers the
 * popup and closing questions from switches the tests set. Activate sends WM_ACTIVATE to the
 * in-place frame. Every test that activates it deactivates it again before the end, and TearDown
 * checks that no in-place frame is left active.
 */
#include "uiframework/frames/TopFrame.h"
#include <gtest/gtest.h>
#include <vector>
#include "tests/uiframework/preview/InPlaceTestSupport.h"
#include "tests/uiframework/bars/BarsTestSupport.h"
#include "uiframework/frames/DockBar.h"
#include "uiframework/looks/KeyboardManager.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/PopupMenuBar.h"
#include "uiframework/frames/ToolBar.h"

namespace {

// Ends any bars menu it is made the owner of, remembering that it was.
template <class Frame>
class CMenuOwner : public Frame {
public:
    // Counts the WM_INITMENUPOPUP messages this frame received, so a test can tell which frame
    // owned a menu.
    int menusOwned = 0;
    // Counts calls to OnShowPopupMenu; tests reset it to 0 so that each round counts on its own.
    int popupsAsked = 0;
    // The answer OnShowPopupMenu gives; FALSE refuses the popup.
    BOOL allowPopups = TRUE;
    // The answer OnCloseMiniFrame gives when a floating frame asks whether it may close.
    BOOL allowClosing = TRUE;
    BOOL OnCloseMiniFrame(CWnd*) override { return allowClosing; }
    BOOL OnShowPopupMenu(CWnd*) override {
        popupsAsked++;
        return allowPopups;
    }

protected:
    // Ends the menu as soon as it is about to show, so the modal menu loop started by a
    // context-menu message returns and SendMessage does not block the test.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_INITMENUPOPUP) {
            menusOwned++;
            ::EndMenu();
        }
        // Passes the message on, including WM_INITMENUPOPUP, so the frame's own handling still
        // runs.
        return Frame::WindowProc(message, wParam, lParam);
    }
};
using CTestFrame = CMenuOwner<CKvoPFrameWnd>;
using CTestTopIPFrame = CMenuOwner<CKvoPOleIPFrameWnd>;

class TopFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CTestFrame;
        // Hidden, as the in-place frame: neither takes the activation the tests send.
        ASSERT_TRUE(frame->Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CRect(300, 40, 700, 340)));
        // Docking must be enabled on the frame before DockControlBar can place the bar.
        frame->EnableDocking(CBRS_ALIGN_ANY);
        bar = NewBar(frame, 0x3701);
        frame->DockControlBar(bar);
        frame->RecalcLayout();
        // Lets a right click on a dock bar open the bars menu; without it no menu would reach
        // either frame.
        frame->GetDockManager()->barsMenuEnabled = TRUE;

        inPlace = new CTestTopIPFrame;
        ASSERT_TRUE(CreateInPlaceFrame(inPlace, 10));
        // The in-place frame enables docking through its dock manager rather than through its own
        // EnableDocking.
        inPlace->GetDockManager()->EnableDocking(CBRS_ALIGN_ANY);
        inPlaceBar = NewBar(inPlace, 0x3702);
        inPlace->DockControlBar(inPlaceBar);
        inPlace->GetDockManager()->barsMenuEnabled = TRUE;
    }
    // Destroys the windows before deleting the bar objects; the bars' windows are children and go
    // with their parents.
    void TearDown() override {
        if (inPlace) inPlace->DestroyWindow();
        if (frame) frame->DestroyWindow();
        delete bar;
        delete inPlaceBar;
        EXPECT_EQ(CKvoPOleIPFrameWnd::GetActiveInPlaceFrame(), nullptr);
    }
    // Creates a flat toolbar with one button, command 0x3710 labelled "Go". Since the function
    // returns a pointer, EXPECT_TRUE is used, because ASSERT_TRUE may only be used in functions
    // returning void.
    static CKvoPToolBar* NewBar(CWnd* site, UINT id) {
        auto* made = new CKvoPToolBar;
        EXPECT_TRUE(made->CreateEx(site, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), id));
        made->InsertButton(CKvoPToolbarButton(0x3710, -1, L"Go"));
        made->SetWindowText(L"Bar");
        made->EnableDocking(CBRS_ALIGN_ANY);
        return made;
    }
    // lParam 0 names no other window taking part in the activation change.
    void Activate(UINT state) { inPlace->SendMessage(WM_ACTIVATE, state, 0); }

    CTestFrame* frame = nullptr;
    CTestTopIPFrame* inPlace = nullptr;
    CKvoPToolBar *bar = nullptr, *inPlaceBar = nullptr;
};

// Steps are cumulative: each step starts from the state the previous one left. forBar is what
// KvoGetTopFrame returns for a window of the frame, and forNoWindow is what it returns for null,
// which is the in-place frame only while it is active.
TEST_F(TopFrameTest, TheActiveInPlaceFrameStandsForTheTopLevelFrameWhileItIsActive) {
    struct Step {
        const char* name;
        bool send;
        UINT activation;
        CFrameWnd* forBar;
        CFrameWnd* forNoWindow;
    } steps[] = {
        {"none active", false, 0, frame, nullptr},
        {"activated", true, WA_ACTIVE, inPlace, inPlace},
        {"deactivated", true, WA_INACTIVE, frame, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.send) Activate(s.activation);
        EXPECT_EQ(KvoGetTopFrame(bar), s.forBar);
        EXPECT_EQ(KvoGetTopFrame(nullptr), s.forNoWindow);
    }
}

// KvoAskFrameHook calls the generic lambda with the frame cast to the first kind it matches, or
// returns the default kBase. The fixture's frame, a subclass, yields kFrame, so the lambda sees it
// as CKvoPFrameWnd. A plain CFrameWnd and null match no kind.
TEST_F(TopFrameTest, AHookIsAskedOfTheFirstFrameKindTheFrameIs) {
    CKvoPMDIFrameWnd mdi;
    CKvoPOleDocIPFrameWnd docInPlace;
    CFrameWnd plain;
    enum Kind { kBase, kMdi, kFrame, kInPlace };
    // Each instantiation returns the kind its pointer type stands for; if constexpr drops the
    // returns that do not apply.
    auto kind = [](auto* f) {
        using T = std::remove_pointer_t<decltype(f)>;
        if constexpr (std::is_same_v<T, CKvoPMDIFrameWnd>) return kMdi;
        if constexpr (std::is_same_v<T, CKvoPFrameWnd>) return kFrame;
        return kInPlace;
    };
    struct Case {
        CFrameWnd* frame;
        Kind asked;
    } cases[] = {
        {&mdi, kMdi}, {frame, kFrame}, {inPlace, kInPlace}, {&docInPlace, kInPlace}, {&plain, kBase}, {nullptr, kBase},
    };
    // The frame's address is streamed so that a failure names the case.
    for (const Case& c : cases) EXPECT_EQ(KvoAskFrameHook(c.frame, kBase, kind), c.asked) << (void*)c.frame;
}

TEST_F(TopFrameTest, ABarsMenuOpenedFromADockBarIsOwnedByTheActiveInPlaceFrame) {
    auto* dockBar = DYNAMIC_DOWNCAST(CKvoPDockBar, bar->GetParent());
    ASSERT_NE(dockBar, nullptr);
    CRect rect;
    dockBar->GetWindowRect(&rect);
    // Two pixels inside the dock bar's top-left corner, in screen coordinates, as WM_CONTEXTMENU
    // carries them.
    const LPARAM at = MAKELPARAM(rect.left + 2, rect.top + 2);

    // Without an in-place frame the frame owns the menu; with one, the in-place frame does.
    dockBar->SendMessage(WM_CONTEXTMENU, (WPARAM)dockBar->GetSafeHwnd(), at);
    EXPECT_EQ(frame->menusOwned, 1);
    EXPECT_EQ(inPlace->menusOwned, 0);
    // From here on the same click gives the menu to the in-place frame and leaves the frame's
    // count at 1.
    Activate(WA_ACTIVE);
    dockBar->SendMessage(WM_CONTEXTMENU, (WPARAM)dockBar->GetSafeHwnd(), at);
    EXPECT_EQ(frame->menusOwned, 1);
    EXPECT_EQ(inPlace->menusOwned, 1);
    Activate(WA_INACTIVE);
}

// The popup's owner is the frame, yet the in-place frame's answer decides, first refusing and then
// allowing.
TEST_F(TopFrameTest, APopupMenuIsAskedOfTheActiveInPlaceFrameWhichMayRefuseIt) {
    Activate(WA_ACTIVE);
    for (BOOL allow : {FALSE, TRUE}) {
        SCOPED_TRACE(allow);
        inPlace->allowPopups = allow;
        HMENU menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_STRING, 0x3710, L"Go");
        auto* popup = new CKvoPPopupMenu;
        const BOOL made = popup->Create(frame, 100, 100, menu);
        EXPECT_EQ(made, allow) << "the in-place frame's answer decides";
        EXPECT_EQ(inPlace->popupsAsked, 1);
        EXPECT_EQ(frame->popupsAsked, 0) << "the owner's own frame is not asked";
        inPlace->popupsAsked = 0;
        // Only a popup that was created becomes the active menu and needs closing.
        if (made) {
            EXPECT_EQ(CKvoPPopupMenu::GetActiveMenu(), popup);
            popup->SendMessage(WM_CLOSE);
        }
        // Also passes at once when the popup was refused, since no active menu ever appeared.
        EXPECT_TRUE(PumpUntil([] { return CKvoPPopupMenu::GetActiveMenu() == nullptr; }));
        ::DestroyMenu(menu);
    }
    Activate(WA_INACTIVE);
}

// Only the in-place frame has Ctrl+G bound to 0x3710, so a shortcut text on the menu item can only
// come from its table.
TEST_F(TopFrameTest, MenuShortcutTextsComeFromTheActiveInPlaceFramesAccelerators) {
    CKvoPKeyboardManager keyboard;
    ACCEL go = {FVIRTKEY | FCONTROL, 'G', 0x3710};
    inPlace->m_hAccelTable = ::CreateAcceleratorTableW(&go, 1);
    Activate(WA_ACTIVE);
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 0x3710, L"Go");
    auto* popup = new CKvoPPopupMenu;
    ASSERT_TRUE(popup->Create(frame, 100, 100, menu));
    CKvoPToolbarButton* item = popup->GetMenuBar()->GetButton(0);
    ASSERT_NE(item, nullptr);
    // The tab separates the label from its shortcut text.
    EXPECT_NE(item->m_strText.Find(L"\t"), -1) << "the frame of the menu's owner has no such key";
    popup->SendMessage(WM_CLOSE);
    EXPECT_TRUE(PumpUntil([] { return CKvoPPopupMenu::GetActiveMenu() == nullptr; }));
    ::DestroyMenu(menu);
    Activate(WA_INACTIVE);
}

// The accelerator is sent three times. With a menu open it closes the menu and no command runs. In
// customize mode it is swallowed. Only the third time, with neither, does command 0x3710 run once.
TEST_F(TopFrameTest, AnAcceleratorClosesAnOpenMenuOfTheInPlaceFrameInsteadOfRunning) {
    struct Recorder : CTestTopIPFrame {
        std::vector<UINT> run;
        BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
            if (nID == 0x3710 && nCode == CN_COMMAND && !pExtra) {
                run.push_back(nID);
                return TRUE;
            }
            return CTestTopIPFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        }
    };
    // Replaces the fixture's in-place frame with a Recorder so that the command can be seen.
    inPlace->DestroyWindow();
    auto* recorder = new Recorder;
    inPlace = recorder;
    ASSERT_TRUE(CreateInPlaceFrame(inPlace, 10));
    Activate(WA_ACTIVE);
    // A high word of 1 marks the WM_COMMAND as coming from an accelerator.
    const WPARAM accelerator = MAKEWPARAM(0x3710, 1);

    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 0x3711, L"Other");
    auto* popup = new CKvoPPopupMenu;
    ASSERT_TRUE(popup->Create(frame, 100, 100, menu));
    inPlace->SendMessage(WM_COMMAND, accelerator);
    EXPECT_TRUE(recorder->run.empty()) << "the key closed the menu";
    EXPECT_TRUE(PumpUntil([] { return CKvoPPopupMenu::GetActiveMenu() == nullptr; }));
    ::DestroyMenu(menu);

    // Customize mode is turned off straight after the send, so the last step runs outside it.
    CKvoPToolBar::SetCustomizeMode(TRUE);
    inPlace->SendMessage(WM_COMMAND, accelerator);
    CKvoPToolBar::SetCustomizeMode(FALSE);
    EXPECT_TRUE(recorder->run.empty()) << "no command runs while the toolbars are customized";

    inPlace->SendMessage(WM_COMMAND, accelerator);
    EXPECT_EQ(recorder->run, std::vector<UINT>{0x3710});
    Activate(WA_INACTIVE);
}

// With no in-place frame active the floating frame asks its own frame. Once the in-place frame is
// active, that frame's allowClosing alone gives the answer, FALSE and then TRUE.
TEST_F(TopFrameTest, AFloatingFrameMayCloseWhenTheActiveInPlaceFrameAllowsIt) {
    ASSERT_TRUE(bar->FloatControlBar(CRect(500, 400, 600, 440)));
    CKvoPMiniFrameWnd* floating = bar->GetParentMiniFrame();
    ASSERT_NE(floating, nullptr);
    frame->allowClosing = FALSE;
    EXPECT_FALSE(floating->CanClose()) << "its own frame is asked while no in-place frame is active";
    Activate(WA_ACTIVE);
    for (BOOL allow : {FALSE, TRUE}) {
        inPlace->allowClosing = allow;
        EXPECT_EQ(floating->CanClose(), allow);
    }
    Activate(WA_INACTIVE);
}

TEST_F(TopFrameTest, ADoubleClickInTheInPlaceFrameOutsideAnOpenMenuClosesIt) {
    Activate(WA_ACTIVE);
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 0x3710, L"Go");
    auto* popup = new CKvoPPopupMenu;
    ASSERT_TRUE(popup->Create(frame, 300, 300, menu));
    // The popup sits at (300, 300) on the screen, while the double click is at (5, 5) in the
    // in-place frame's client area, outside the popup. It goes straight to PreTranslateMessage
    // without being posted.
    MSG click{inPlace->GetSafeHwnd(), WM_RBUTTONDBLCLK, 0, MAKELPARAM(5, 5)};
    inPlace->PreTranslateMessage(&click);
    EXPECT_TRUE(PumpUntil([] { return CKvoPPopupMenu::GetActiveMenu() == nullptr; }));
    ::DestroyMenu(menu);
    Activate(WA_INACTIVE);
}

}  // namespace
