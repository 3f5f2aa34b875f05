/*
 * Tests a status bar with three panes, the message pane with id 0, then the caps and page panes,
 * in a popup frame shown without activation. The counting subclass hooks each pane's drawing, so a
 * test can tell whether a change repainted and which animation frame was drawn. The tests cover
 * the layout and the size grip's hit test, pane text and window text, the index 255, the
 * animation's timer ticks, double-click commands and the frame's prompts shown in the message
 * pane. The last test uses the same fixture from outside the anonymous namespace.
 */
#include "uiframework/frames/StatusBar.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "control/res/CommandIds.h"
#include "uiframework/frames/FrameWnd.h"

namespace {

// kPagePane is also the timer id that the animation test sends.
constexpr UINT kCapsPane = 0x3101, kPagePane = 0x3102;

// A bar that counts how often each pane is drawn.
class CCountingStatusBar : public CKvoPStatusBar {
public:
    std::vector<int> frames;  // the frame shown at each paint of an animated pane
    int paints = 0;
    void OnDrawPane(CDC* pDC, CKvoPStatusBarPaneInfo& pane) override {
        ++paints;
        // Only panes with an animation record a frame; others count as paints only.
        if (pane.nFrameCount > 0) frames.push_back(pane.nCurrFrame);
        CKvoPStatusBar::OnDrawPane(pDC, pane);
    }
};

class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new CKvoPFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, L"status", WS_POPUP, CRect(0, 0, 600, 300), nullptr, nullptr));
        // Shown without activation: Wine takes seconds to destroy an active window.
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP));
        // The pane with id 0 is the one the tests expect to carry SBPS_STRETCH.
        const UINT ids[] = {0, kCapsPane, kPagePane};
        ASSERT_TRUE(bar.SetIndicators(ids, 3));
        // The bar is placed at the frame's bottom before it paints for the first time.
        frame->RecalcLayout();
        bar.UpdateWindow();
    }
    void TearDown() override {
        // A frame whose window is already gone is not destroyed again.
        if (frame->m_hWnd) frame->DestroyWindow();
    }
    std::wstring WindowText() {
        wchar_t buffer[64] = {};
        // The buffer holds 63 characters and the terminator.
        bar.SendMessage(WM_GETTEXT, 64, (LPARAM)buffer);
        return buffer;
    }
    CKvoPFrameWnd* frame = nullptr;  // deletes itself with its window
    CCountingStatusBar bar;
};

TEST_F(StatusBarTest, SitsAtTheFrameBottomWithTheMessagePaneStretching) {
    CRect window, client;
    bar.GetWindowRect(&window);
    frame->ScreenToClient(&window);
    frame->GetClientRect(&client);
    EXPECT_EQ(window.bottom, client.bottom);
    EXPECT_EQ(bar.GetPaneStyle(0) & SBPS_STRETCH, (UINT)SBPS_STRETCH);
    CRect message, page;
    bar.GetItemRect(0, &message);
    bar.GetItemRect(2, &page);
    EXPECT_GT(message.Width(), page.Width());
    // The page pane ends at least one scroll bar width left of the client's right edge, leaving
    // room for the grip.
    EXPECT_LE(page.right, client.right - ::GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(bar.HitTestPane(page.CenterPoint()), bar.GetPaneRecord(2));
    EXPECT_EQ(bar.CommandToIndex(kPagePane), 2);
    EXPECT_EQ(bar.CommandToIndex(0x9999), -1);
    // The size grip, inside the bar's right border, answers the frame's sizing.
    CPoint grip(client.right - 9, window.CenterPoint().y);
    frame->ClientToScreen(&grip);
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y)), HTBOTTOMRIGHT);
    // With SM_CXVSCROLL at 17 the point moves from right - 9 to right - 30, past the grip and into
    // the client.
    grip.x -= ::GetSystemMetrics(SM_CXVSCROLL) + 4;
    EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y)), HTCLIENT);
}

TEST_F(StatusBarTest, PaneTextRepaintsOnlyWhenItChangesAndWindowTextIsTheMessagePane) {
    bar.paints = 0;
    EXPECT_TRUE(bar.SetPaneText(1, L"CAP"));
    EXPECT_GT(bar.paints, 0);
    bar.paints = 0;
    // The same text a second time must not repaint.
    EXPECT_TRUE(bar.SetPaneText(1, L"CAP"));
    EXPECT_EQ(bar.paints, 0);
    EXPECT_TRUE(bar.SetPaneText(1, L""));
    // An empty text is stored as no text, so the null text that follows is no change and paints
    // nothing.
    EXPECT_EQ(bar.GetPaneRecord(1)->lpszText, nullptr);
    bar.paints = 0;
    EXPECT_TRUE(bar.SetPaneText(1, nullptr));
    EXPECT_EQ(bar.paints, 0);

    // WM_SETTEXT writes pane 0, and WM_GETTEXT and WM_GETTEXTLENGTH read it back.
    EXPECT_EQ(bar.SendMessage(WM_SETTEXT, 0, (LPARAM)L"Ready"), 0);
    EXPECT_EQ(bar.GetPaneText(0), CString(L"Ready"));
    EXPECT_EQ(WindowText(), L"Ready");
    EXPECT_EQ(bar.SendMessage(WM_GETTEXTLENGTH), 5);
    wchar_t small[3] = {L'x', L'x', L'x'};
    // Three characters of room hold "Re" and its terminator; the third x is overwritten.
    EXPECT_EQ(bar.SendMessage(WM_GETTEXT, 3, (LPARAM)small), 3);
    EXPECT_EQ(std::wstring(small), L"Re");
    // A size of zero copies nothing and returns 0.
    EXPECT_EQ(bar.SendMessage(WM_GETTEXT, 0, (LPARAM)small), 0);
}

TEST_F(StatusBarTest, IndexOutOfRangeIsIgnoredAnd255NamesTheStretchingPane) {
    struct Case {
        int index;
        const wchar_t* expected;  // the message pane's text after the call
    };
    EXPECT_EQ(bar.GetPaneRecord(-1), nullptr);
    EXPECT_EQ(bar.GetPaneRecord(3), nullptr);
    EXPECT_FALSE(bar.SetPaneText(3, L"lost"));
    // While pane 0 stretches, index 255 names it.
    EXPECT_TRUE(bar.SetPaneText(255, L"stretch"));
    EXPECT_EQ(bar.GetPaneText(0), CString(L"stretch"));
    EXPECT_EQ(bar.GetPaneRecord(255), bar.GetPaneRecord(0));
    // Without a stretching pane, 255 names nothing.
    bar.SetPaneStyle(0, SBPS_NORMAL);
    EXPECT_EQ(bar.GetPaneRecord(255), nullptr);
    EXPECT_FALSE(bar.SetPaneText(255, L"nowhere"));
    // With no stretching pane the tip goes nowhere, so pane 0 keeps an empty tip.
    bar.SetTipText(255, L"tip");
    EXPECT_TRUE(bar.GetTipText(0).IsEmpty());
    bar.SetTipText(2, L"Page number");
    EXPECT_EQ(bar.GetTipText(2), CString(L"Page number"));
    // A bar without panes answers nothing for any index.
    CKvoPStatusBar empty;
    // This bar was never created and has no panes.
    EXPECT_EQ(empty.GetPaneRecord(255), nullptr);
    EXPECT_EQ(empty.SendMessage(WM_SETTEXT, 0, (LPARAM)L"x"), 0);
}

TEST_F(StatusBarTest, AnimationStepsThroughItsFramesOnTimerTicksAndIconsSizeThePane) {
    HIMAGELIST frames = ::ImageList_Create(16, 16, ILC_MASK | ILC_COLORDDB, 3, 0);
    // Three copies of one icon give three frames.
    for (int i = 0; i < 3; ++i) ::ImageList_AddIcon(frames, ::LoadIconW(nullptr, IDI_APPLICATION));
    CRect before;
    bar.GetItemRect(2, &before);
    // The ticks counted below are the WM_TIMER messages sent by hand, with the page pane's id as
    // the timer id.
    bar.SetPaneAnimation(2, frames, 100000);
    ::ImageList_Destroy(frames);  // the bar keeps its own copy
    CKvoPStatusBarPaneInfo* pane = bar.GetPaneRecord(2);
    ASSERT_NE(pane->hImage, nullptr);
    EXPECT_EQ(pane->nFrameCount, 3);
    EXPECT_EQ(pane->cxIcon, 16);
    CRect after;
    bar.GetItemRect(2, &after);
    // The pane grows by the icon's width of 16.
    EXPECT_GT(after.Width(), before.Width());
    bar.frames.clear();
    for (int tick = 0; tick < 4; ++tick) bar.SendMessage(WM_TIMER, kPagePane);
    // The drawing starts at frame 0, and each tick steps one frame and wraps after the third: 1,
    // 2, 0, 1.
    EXPECT_EQ(bar.frames, (std::vector<int>{1, 2, 0, 1}));
    // An icon stops the animation; null removes the picture.
    bar.SetPaneIcon(2, ::LoadIconW(nullptr, IDI_INFORMATION));
    // The pane record is read again after the call, through the pointer taken earlier.
    EXPECT_EQ(pane->nFrameCount, 0);
    EXPECT_NE(pane->hImage, nullptr);
    bar.SetPaneIcon(2, nullptr);
    EXPECT_EQ(pane->hImage, nullptr);
}

TEST_F(StatusBarTest, DoubleClickPostsThePanesCommandOnlyWhenEnabled) {
    std::vector<UINT> posted;
    CRect page;
    bar.GetItemRect(2, &page);
    const LPARAM at = MAKELPARAM(page.CenterPoint().x, page.CenterPoint().y);
    auto collect = [&] {
        MSG msg;
        // Only WM_COMMAND messages posted to the frame are removed, so each check sees just what
        // its double-click posted.
        while (::PeekMessageW(&msg, frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            posted.push_back(LOWORD(msg.wParam));
    };
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    collect();
    // Double-clicks post nothing until EnablePaneDoubleClick is called.
    EXPECT_TRUE(posted.empty());
    bar.EnablePaneDoubleClick();
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    collect();
    EXPECT_EQ(posted, std::vector<UINT>{kPagePane});
}

}  // namespace

TEST_F(StatusBarTest, TheFramesPromptsAndMenuSelectionsShowInTheMessagePane) {
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, ID_EDIT_COPY, L"Copy");
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const wchar_t* shown;
    };
    // Each case first sets the pane to "before", so an empty expected text shows that the message
    // cleared the pane.
    const Case cases[] = {
        // A command's prompt is its string up to the newline.
        {"prompt by id", WM_SETMESSAGESTRING, ID_EDIT_CUT, 0, L"Cut the selection"},
        {"prompt by text", WM_SETMESSAGESTRING, 0, (LPARAM)L"Drawing a line", L"Drawing a line"},
        {"menu item", WM_MENUSELECT, MAKEWPARAM(ID_EDIT_COPY, MF_STRING), (LPARAM)menu, L"Copy the selection"},
        {"sub-menu", WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), (LPARAM)menu, L""},
        {"id without a string", WM_SETMESSAGESTRING, 0x7FFE, 0, L""},
        {"menu closed: the idle message", WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0, L""},
    };
    for (const Case& c : cases) {
        bar.SetPaneText(0, L"before");
        frame->SendMessage(c.message, c.wParam, c.lParam);
        EXPECT_EQ(WindowText(), c.shown) << c.name;
    }
    // The closed menu left the idle message as the last one shown.
    EXPECT_EQ(frame->GetLastMessageId(), (UINT)AFX_IDS_IDLEMESSAGE);
    // The frame answers WM_SETMESSAGESTRING with the id it showed before, here the idle message.
    EXPECT_EQ(frame->SendMessage(WM_SETMESSAGESTRING, ID_EDIT_CUT), (LRESULT)AFX_IDS_IDLEMESSAGE);
    ::DestroyMenu(menu);
}
