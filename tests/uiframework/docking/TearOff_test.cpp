// Tearing a menu off, end to end on real windows: a frame with a menu bar whose menu carries a
// tear-off id, opened by a click on its title; a press on the menu's tear-off caption and a drag
// out of it make a toolbar of the menu's commands that follows the mouse in a floating frame
// until the release places it (or the right button or Esc cancel it). The buttons of the placed
// bar run their commands in the frame.
// Input goes through SendInput from a second thread while this thread pumps messages as the
// program's own loop does (open menus and the frame see the messages first).
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>
#include "tests/support/InputPlayer.h"
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/FrameImpl.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/PopupMenuBar.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarMenuButton.h"

namespace {

const UINT kPen = 33001, kMarker = 33002, kEraser = 33003, kClear = 33004, kCircle = 33005;
const UINT kTearOffId = 0xE990;

// A frame that records its commands and may refuse a tear-off.
class CTearOffFrame : public CKvoPFrameWnd {
public:
    static std::vector<UINT> commands;
    static BOOL refuseTearOff;
    BOOL OnTearOffMenu(CWnd*, CWnd*) override { return !refuseTearOff; }

protected:
    void OnToolCommand(UINT id) { commands.push_back(id); }
    void OnUpdateEraser(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};
std::vector<UINT> CTearOffFrame::commands;
BOOL CTearOffFrame::refuseTearOff = FALSE;

BEGIN_MESSAGE_MAP(CTearOffFrame, CKvoPFrameWnd)
ON_COMMAND_RANGE(33001, 33005, OnToolCommand)
ON_UPDATE_COMMAND_UI(33003, OnUpdateEraser)
END_MESSAGE_MAP()

// The program's loop: the windows from the message's own up to the frame see it first.
void PumpAsTheProgram(HWND frame, const std::function<bool()>& until, DWORD ms = 100) {
    inputplayer::Pump(until, ms, [frame](MSG* msg) { return CWnd::WalkPreTranslateTree(frame, msg) != FALSE; });
}

// The window holding the mouse for a thread, as another thread sees it.
HWND CaptureOf(DWORD thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return ::GetGUIThreadInfo(thread, &info) ? info.hwndCapture : nullptr;
}

// Plays actions from a second thread with short pauses while this thread pumps, until all are
// done; a gesture that could not end by itself (a loop that never took the mouse) ends with
// WM_CANCELMODE to the frame and Esc, so the test never hangs.
void Play(HWND frame, const std::vector<std::function<void()>>& actions) {
    std::atomic<bool> done{false};
    inputplayer::WatchThisThread();
    std::thread player([&] {
        for (const auto& action : actions) {
            action();
            ::Sleep(20);  // a hand's pace
        }
        inputplayer::Settle();
        done = true;
    });
    PumpAsTheProgram(frame, [&] { return done.load(); });
    player.join();
    PumpAsTheProgram(frame, nullptr, 100);
}

std::function<void()> MoveTo(CPoint pt) {
    return [pt] { inputplayer::Send(inputplayer::MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt)); };
}
std::function<void()> Press(DWORD flags) {
    return [flags] { inputplayer::Send(inputplayer::MouseInput(flags)); };
}
std::function<void()> Key(WORD vk) {
    return [vk] {
        inputplayer::KeyInput(vk, false);
        inputplayer::KeyInput(vk, true);
    };
}

struct TearOffFixture : FrameFixture {
    CKvoPMenuBar* menuBar = nullptr;
    HMENU menu = nullptr;
    DWORD thread = ::GetCurrentThreadId();

    void SetUp() override {
        CTearOffFrame::commands.clear();
        CTearOffFrame::refuseTearOff = FALSE;
        makeFrame = [] { return (CKvoPFrameWnd*)new CTearOffFrame; };
        MakeFrame(560, 360);
        // "Tools" tears off; "Edit" does not.
        menu = ::CreateMenu();
        HMENU tools = ::CreatePopupMenu();
        ::AppendMenuW(tools, MF_STRING, kPen, L"&Pen");
        ::AppendMenuW(tools, MF_STRING, kMarker, L"&Marker");
        ::AppendMenuW(tools, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(tools, MF_STRING, kEraser, L"&Eraser\tCtrl+E");
        HMENU shapes = ::CreatePopupMenu();
        ::AppendMenuW(shapes, MF_STRING, kCircle, L"&Circle");
        ::AppendMenuW(tools, MF_POPUP, (UINT_PTR)shapes, L"&Shapes");
        ::AppendMenuW(menu, MF_POPUP, (UINT_PTR)tools, L"&Tools");
        HMENU edit = ::CreatePopupMenu();
        ::AppendMenuW(edit, MF_STRING, kClear, L"&Clear");
        ::AppendMenuW(menu, MF_POPUP, (UINT_PTR)edit, L"&Edit");
        ASSERT_TRUE(::SetMenu(frame->m_hWnd, menu));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        menuBar = new CKvoPMenuBar;
        ASSERT_TRUE(menuBar->CreateEx(frame));
        menuBar->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(menuBar, AFX_IDW_DOCKBAR_TOP);
        frame->RecalcLayout();
        auto* title = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, menuBar->GetButton(0));
        ASSERT_NE(title, nullptr);
        title->SetTearOff(kTearOffId);
        ::SetForegroundWindow(frame->m_hWnd);
        ::SetFocus(frame->m_hWnd);
        PumpAsTheProgram(frame->m_hWnd, nullptr, 300);
    }
    void TearDown() override {
        if (CKvoPPopupMenu* open = CKvoPPopupMenu::GetActiveMenu(); open && ::IsWindow(open->GetSafeHwnd()))
            open->SendMessage(WM_CLOSE);
        PumpAsTheProgram(frame ? frame->m_hWnd : nullptr, nullptr, 50);
        // A test that failed half-way must not leave a button down for the next one.
        inputplayer::Send(inputplayer::MouseInput(MOUSEEVENTF_LEFTUP));
        FrameFixture::TearDown();
        delete menuBar;
        if (::IsMenu(menu)) ::DestroyMenu(menu);
        inputplayer::Pump(nullptr, 50);
    }

    CPoint ScreenCentre(CWnd* wnd, CRect client) {
        wnd->ClientToScreen(&client);
        return client.CenterPoint();
    }
    // Opens the Tools menu with a click on its title, as a user does.
    CKvoPPopupMenu* OpenTools() {
        const CPoint title = ScreenCentre(menuBar, menuBar->GetItemRect(0));
        Play(frame->m_hWnd, {MoveTo(title), Press(MOUSEEVENTF_LEFTDOWN), Press(MOUSEEVENTF_LEFTUP)});
        auto* button = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, menuBar->GetButton(0));
        return button ? button->GetPopupMenu() : nullptr;
    }
    // The press on the menu's tear-off caption and the drag out of it (by `exit`, down into the
    // items unless told otherwise); the placement loop, once it holds the mouse, gets the moves
    // to `drop` and then `finish`.
    std::vector<std::function<void()>> TearOffGesture(CKvoPPopupMenu* popup, CPoint drop,
                                                      std::vector<std::function<void()>> finish,
                                                      CSize exit = CSize(0, 30)) {
        const CPoint caption = ScreenCentre(popup, popup->GetTearOffCaptionRect());
        const HWND popupWnd = popup->m_hWnd;
        const DWORD uiThread = thread;
        std::vector<std::function<void()>> actions = {MoveTo(caption), Press(MOUSEEVENTF_LEFTDOWN),
                                                      MoveTo(caption + CSize(0, 3)), MoveTo(caption + exit)};
        // The loop has begun once a window other than the menu holds the mouse.
        actions.push_back([uiThread, popupWnd] {
            inputplayer::WaitUntil([&] {
                HWND capture = CaptureOf(uiThread);
                return capture && capture != popupWnd;
            });
            inputplayer::Settle();
        });
        const CPoint from = caption + exit;
        for (const POINT& p : inputplayer::Line(from, drop, 6)) actions.push_back(MoveTo(p));
        for (auto& f : finish) actions.push_back(f);
        return actions;
    }
    const std::vector<CKvoPToolBar*>& TornOff() { return frame->m_Impl.GetTearOffBars(); }
    static CRect WindowOf(CWnd* wnd) {
        CRect r;
        wnd->GetWindowRect(&r);
        return r;
    }
};

}  // namespace

// Whatever way floating frames follow the mouse, the placement loop has it.
struct TearOffInModes : TearOffFixture, ::testing::WithParamInterface<int> {
    void SetUp() override {
        TearOffFixture::SetUp();
        CKvoPDockManager::SetDockMode(GetParam());
    }
    void TearDown() override {
        CKvoPDockManager::SetDockMode(KvoDockStandard);
        TearOffFixture::TearDown();
    }
};

INSTANTIATE_TEST_SUITE_P(Modes, TearOffInModes, ::testing::Values(KvoDockStandard, KvoDockImmediate, KvoDockSmart));

TEST_P(TearOffInModes, DraggingTheCaptionOutPlacesAFloatingBarOfTheMenusCommandsThatRunInTheFrame) {
    CKvoPPopupMenu* popup = OpenTools();
    ASSERT_NE(popup, nullptr) << "a click on the title opens the menu";
    ASSERT_FALSE(popup->GetTearOffCaptionRect().IsRectEmpty()) << "the menu can be torn off";
    const HWND popupWnd = popup->m_hWnd;

    // Dropped beside the frame, over the bare desktop: the loop holds the mouse wherever it is.
    const CPoint drop(kLeft + width + 150, kTop + height + 60);
    Play(frame->m_hWnd, TearOffGesture(popup, drop, {Press(MOUSEEVENTF_LEFTUP)}));

    ASSERT_EQ(TornOff().size(), 1u) << "one torn-off bar, kept by the frame";
    CKvoPToolBar* bar = TornOff()[0];
    ASSERT_TRUE(::IsWindow(bar->GetSafeHwnd()));
    EXPECT_EQ(bar->GetDlgCtrlID(), (int)kTearOffId);
    EXPECT_TRUE(bar->IsFloating());
    EXPECT_TRUE(bar->IsWindowVisible());
    CKvoPMiniFrameWnd* mini = bar->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(mini->IsWindowVisible());
    CString name;
    bar->GetWindowText(name);
    EXPECT_STREQ(name.GetString(), L"Tools") << "named after the menu, without its access key";
    std::vector<UINT> ids;
    for (int i = 0; i < bar->GetCount(); i++) ids.push_back(bar->GetItemID(i));
    EXPECT_EQ(ids, (std::vector<UINT>{kPen, kMarker, 0, kEraser, (UINT)-1}));
    EXPECT_STREQ(bar->GetButtonText(3).GetString(), L"&Eraser") << "the text stops at the tab";
    EXPECT_STREQ(bar->GetButtonText(4).GetString(), L"&Shapes");
    auto* shapes = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, bar->GetButton(4));
    ASSERT_NE(shapes, nullptr) << "a sub-menu stays a menu";
    ASSERT_EQ(shapes->GetCommands().size(), 1u);
    EXPECT_EQ(shapes->GetCommands().front()->m_nID, kCircle);

    // The loop kept the cursor where it put it on the frame: 5 pixels below the middle of the
    // top edge, now at the drop point.
    const CRect placed = WindowOf(mini);
    EXPECT_EQ(placed.TopLeft(), CPoint(drop.x - placed.Width() / 2, drop.y - 5)) << RectText(placed);
    EXPECT_EQ(CaptureOf(thread), nullptr) << "the mouse is free again";
    EXPECT_FALSE(::IsWindow(popupWnd)) << "the menu closed";
    EXPECT_EQ(CKvoPPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_TRUE(CTearOffFrame::commands.empty()) << "tearing off runs no command";

    // The frame's idle update reaches the placed bar, and a click on one of its buttons runs
    // the command in the frame.
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(bar->GetButtonStyle(3) & TBBS_DISABLED) << "the frame has the eraser disabled";
    EXPECT_FALSE(bar->GetButtonStyle(1) & TBBS_DISABLED);
    const CPoint marker = ScreenCentre(bar, bar->GetItemRect(1));
    Play(frame->m_hWnd, {MoveTo(marker), Press(MOUSEEVENTF_LEFTDOWN), Press(MOUSEEVENTF_LEFTUP)});
    EXPECT_EQ(CTearOffFrame::commands, std::vector<UINT>{kMarker});

    // Hidden (as from the bars menu) and torn off again: the same bar shows at the mouse point;
    // no second bar.
    bar->ShowControlBar(FALSE, FALSE, FALSE);
    PumpAsTheProgram(frame->m_hWnd, nullptr, 50);
    ASSERT_FALSE(bar->IsWindowVisible());
    popup = OpenTools();
    ASSERT_NE(popup, nullptr);
    const CPoint caption = ScreenCentre(popup, popup->GetTearOffCaptionRect());
    const CPoint out = caption + CSize(0, 30);
    Play(frame->m_hWnd, {MoveTo(caption), Press(MOUSEEVENTF_LEFTDOWN), MoveTo(caption + CSize(0, 3)), MoveTo(out),
                         Press(MOUSEEVENTF_LEFTUP)});
    ASSERT_EQ(TornOff().size(), 1u);
    EXPECT_EQ(TornOff()[0], bar);
    EXPECT_EQ(bar->GetParentMiniFrame(), mini);
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_TRUE(mini->IsWindowVisible());
    EXPECT_EQ(WindowOf(mini).TopLeft(), out) << "the bar comes to where the menu was torn off";
    EXPECT_EQ(WindowOf(mini).Size(), placed.Size()) << "keeping its size";
    EXPECT_EQ(CKvoPPopupMenu::GetActiveMenu(), nullptr) << "and the menu has done its work";
    EXPECT_EQ(CTearOffFrame::commands, std::vector<UINT>{kMarker});
}

TEST_F(TearOffFixture, TheRightButtonOrEscCancelsAndTheMenuShowsAgainWithoutABar) {
    struct Case {
        const char* name;
        std::function<void()> cancel;
    };
    const Case cases[] = {
        {"right button",
         [] {
             inputplayer::Send(inputplayer::MouseInput(MOUSEEVENTF_RIGHTDOWN));
             inputplayer::Send(inputplayer::MouseInput(MOUSEEVENTF_RIGHTUP));
         }},
        {"Esc", Key(VK_ESCAPE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKvoPPopupMenu* popup = OpenTools();
        ASSERT_NE(popup, nullptr);
        const HWND popupWnd = popup->m_hWnd;
        HWND barWnd = nullptr;
        const CPoint away(kLeft + 20, kTop + 300);  // the frame's empty client area
        auto noteBar = [this, &barWnd] { barWnd = CaptureOf(thread); };
        Play(frame->m_hWnd, TearOffGesture(popup, CPoint(420, 330), {noteBar, c.cancel, MoveTo(away)}));
        ASSERT_NE(barWnd, nullptr) << "the placement loop held the mouse";
        EXPECT_NE(barWnd, popupWnd);
        EXPECT_FALSE(::IsWindow(barWnd)) << "the new bar is gone";
        EXPECT_TRUE(TornOff().empty()) << "and the frame does not keep it";
        ASSERT_TRUE(::IsWindow(popupWnd)) << "the menu is still there";
        EXPECT_TRUE(::IsWindowVisible(popupWnd)) << "and shows again";
        // Releasing the left button afterwards away from the menu runs nothing.
        Play(frame->m_hWnd, {Press(MOUSEEVENTF_LEFTUP)});
        EXPECT_TRUE(CTearOffFrame::commands.empty());
        if (::IsWindow(popupWnd)) ::SendMessageW(popupWnd, WM_CLOSE, 0, 0);
        PumpAsTheProgram(frame->m_hWnd, nullptr, 50);
    }
}

TEST_F(TearOffFixture, ACaptionDraggedStraightOutOfTheMenuSidewaysTearsItOffToo) {
    CKvoPPopupMenu* popup = OpenTools();
    ASSERT_NE(popup, nullptr);
    const HWND popupWnd = popup->m_hWnd;
    const CRect window = WindowOf(popup);
    // From the caption's middle to beyond the menu's right edge in one move: over no menu.
    const CSize exit(window.Width(), 0);
    const CPoint drop(kLeft + width - 80, kTop + height - 60);
    Play(frame->m_hWnd, TearOffGesture(popup, drop, {Press(MOUSEEVENTF_LEFTUP)}, exit));
    ASSERT_EQ(TornOff().size(), 1u);
    EXPECT_TRUE(TornOff()[0]->IsFloating());
    EXPECT_FALSE(::IsWindow(popupWnd));
    EXPECT_EQ(CaptureOf(thread), nullptr);
}

TEST_F(TearOffFixture, AMenuWhoseSubMenuIsOpenStillTearsOffByItsCaption) {
    CKvoPPopupMenu* popup = OpenTools();
    ASSERT_NE(popup, nullptr);
    CKvoPPopupMenuBar* items = popup->GetMenuBar();
    const CPoint shapes = ScreenCentre(items, items->GetItemRect(4));
    Play(frame->m_hWnd, {MoveTo(shapes), Press(MOUSEEVENTF_LEFTDOWN), Press(MOUSEEVENTF_LEFTUP)});
    CKvoPPopupMenu* sub = CKvoPPopupMenu::GetActiveMenu();
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->GetParentPopupMenu(), popup) << "the sub-menu is open";
    const HWND popupWnd = popup->m_hWnd;
    const CPoint drop(kLeft + width - 80, kTop + height - 60);
    Play(frame->m_hWnd, TearOffGesture(popup, drop, {Press(MOUSEEVENTF_LEFTUP)}));
    ASSERT_EQ(TornOff().size(), 1u) << "the press on the caption kept the menu";
    EXPECT_TRUE(TornOff()[0]->IsFloating());
    EXPECT_FALSE(::IsWindow(popupWnd));
    EXPECT_EQ(CKvoPPopupMenu::GetActiveMenu(), nullptr) << "the whole chain closed";
}

TEST_F(TearOffFixture, AFrameClosedWhileTheBarIsBeingPlacedEndsThePlacementSafely) {
    CKvoPPopupMenu* popup = OpenTools();
    ASSERT_NE(popup, nullptr);
    const HWND frameWnd = frame->m_hWnd;
    auto closeFrame = [frameWnd] { ::PostMessageW(frameWnd, WM_CLOSE, 0, 0); };
    Play(frameWnd,
         TearOffGesture(popup, CPoint(kLeft + 200, kTop + 200), {closeFrame, MoveTo(CPoint(kLeft + 220, kTop + 220))}));
    EXPECT_FALSE(::IsWindow(frameWnd)) << "the frame closed, and with it its menus and bars";
    frame = nullptr;  // the frame object went with its window
    EXPECT_EQ(CaptureOf(thread), nullptr);
    EXPECT_EQ(CKvoPPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(TearOffFixture, ABarOfTheMenusIdThatTheFrameHasFloatsAtThePointInsteadOfANewOne) {
    CFixedBar* own = NewBar(150, 30, kTearOffId);
    frame->DockControlBar(own, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    ASSERT_FALSE(own->IsFloating());
    CKvoPPopupMenu* popup = OpenTools();
    ASSERT_NE(popup, nullptr);
    const CPoint caption = ScreenCentre(popup, popup->GetTearOffCaptionRect());
    const CPoint out = caption + CSize(0, 30);
    Play(frame->m_hWnd, {MoveTo(caption), Press(MOUSEEVENTF_LEFTDOWN), MoveTo(caption + CSize(0, 3)), MoveTo(out),
                         Press(MOUSEEVENTF_LEFTUP)});
    EXPECT_TRUE(TornOff().empty()) << "no torn-off bar is made";
    ASSERT_NE(own->GetParentMiniFrame(), nullptr);
    EXPECT_EQ(WindowOf(own->GetParentMiniFrame()).TopLeft(), out);
    EXPECT_EQ(CKvoPPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(TearOffFixture, AFrameThatRefusesKeepsTheMenuOpenAndNoBar) {
    CTearOffFrame::refuseTearOff = TRUE;
    CKvoPPopupMenu* popup = OpenTools();
    ASSERT_NE(popup, nullptr);
    const HWND popupWnd = popup->m_hWnd;
    const CPoint caption = ScreenCentre(popup, popup->GetTearOffCaptionRect());
    Play(frame->m_hWnd,
         {MoveTo(caption), Press(MOUSEEVENTF_LEFTDOWN), MoveTo(caption + CSize(0, 3)), MoveTo(caption + CSize(0, 30)),
          MoveTo(CPoint(kLeft + 20, kTop + 300)), Press(MOUSEEVENTF_LEFTUP)});
    EXPECT_TRUE(TornOff().empty());
    EXPECT_EQ(CaptureOf(thread), nullptr);
    EXPECT_TRUE(CTearOffFrame::commands.empty());
    EXPECT_TRUE(::IsWindowVisible(popupWnd)) << "the menu stays open";
    EXPECT_FALSE(popup->IsTearOffTracking());
    EXPECT_FALSE(popup->IsTearOffCaptionActive());
}

TEST_F(TearOffFixture, TheCaptionShowsTheSizeAllCursorAndItsTooltipAndLightsUpWhileTheTipShows) {
    CKvoPPopupMenu* popup = OpenTools();
    ASSERT_NE(popup, nullptr);
    const HWND tip = popup->GetTearOffToolTip();
    ASSERT_NE(tip, nullptr);
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = popup->m_hWnd;
    ti.uId = 1;
    wchar_t text[128] = {};
    ti.lpszText = text;
    ASSERT_TRUE(::SendMessageW(tip, TTM_GETTOOLINFOW, 0, (LPARAM)&ti));
    EXPECT_EQ(CRect(ti.rect), popup->GetTearOffCaptionRect()) << "the tool is the caption";
    EXPECT_STRNE(text, L"");
    EXPECT_FALSE(popup->IsTearOffCaptionActive());

    // Resting on the caption: the size-all cursor, then the tooltip, and the caption lit.
    const CPoint caption = ScreenCentre(popup, popup->GetTearOffCaptionRect());
    Play(frame->m_hWnd, {MoveTo(caption - CSize(0, 1)), MoveTo(caption)});
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_SIZEALL));
    PumpAsTheProgram(frame->m_hWnd, [tip] { return ::IsWindowVisible(tip) != FALSE; });
    EXPECT_TRUE(::IsWindowVisible(tip)) << "the tooltip shows after the delay";
    EXPECT_TRUE(popup->IsTearOffCaptionActive());
    // Onto the items: the tooltip goes and the caption goes dark again.
    const CPoint item = ScreenCentre(popup->GetMenuBar(), popup->GetMenuBar()->GetItemRect(0));
    Play(frame->m_hWnd, {MoveTo(item)});
    PumpAsTheProgram(frame->m_hWnd, [tip] { return !::IsWindowVisible(tip); });
    EXPECT_FALSE(::IsWindowVisible(tip));
    EXPECT_FALSE(popup->IsTearOffCaptionActive());

    // A menu without a tear-off id has neither caption nor tooltip.
    popup->SendMessage(WM_CLOSE);
    PumpAsTheProgram(frame->m_hWnd, nullptr, 50);
    const CPoint editTitle = ScreenCentre(menuBar, menuBar->GetItemRect(1));
    Play(frame->m_hWnd, {MoveTo(editTitle), Press(MOUSEEVENTF_LEFTDOWN), Press(MOUSEEVENTF_LEFTUP)});
    auto* edit = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, menuBar->GetButton(1));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->GetPopupMenu(), nullptr);
    EXPECT_TRUE(edit->GetPopupMenu()->GetTearOffCaptionRect().IsRectEmpty());
    EXPECT_EQ(edit->GetPopupMenu()->GetTearOffToolTip(), nullptr);
}
